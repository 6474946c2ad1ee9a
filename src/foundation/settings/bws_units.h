// Length units of the host's model: conversion, the display text of a length and the
// reading of a typed length. The model stores lengths in inches.
#pragma once

#include <string>

enum length_unit : int {
    UNIT_FOOT = 0,
    UNIT_INCH = 1,
    UNIT_METER = 10,
    UNIT_MM = 11,
    UNIT_CM = 12,
    UNIT_DATABASE = 100,  // source: the display unit; target: inches
    UNIT_INCH_OR_MM = 101,  // source or target: inches; parse_length: mm when metric, else inches
};

// The model's display unit.
struct cl_length {
    int units = UNIT_INCH;
};

// The module's one display-unit record.
cl_length& length_units();

bool is_metric_unit(const cl_length& record);

double convert_length(const cl_length& record, int from, int to, double x);

// A length in inches written in the display unit: 2' 6", 25.4mm ...
std::string format_length(const cl_length& record, double inches);

// A typed length ("5'6", "5-6", "2.5cm", "7") in inches; a bare number is in bare_unit.
double parse_length(const cl_length& record, const std::string& text, int bare_unit);

bool is_near_zero(double x);
