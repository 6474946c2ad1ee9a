// The trace sinks for a test: the ones start-up installs, so lines reach the debugger
// stand-in and the log file as in the product; a test that collects error reports passes
// where they go, and they then take the error dialog's place.
#pragma once

#include <functional>
#include <utility>

#include "foundation/ui/bws_trace_outputs.h"
#include "foundation/trace/bws_trace_sinks.h"

inline void install_test_trace_sinks(std::function<void(const cl_error_report&)> error_reports = {}) {
    trace_sinks() = cl_trace_sinks{};
    install_trace_sinks();
    if (error_reports) trace_sinks().error_dialog = std::move(error_reports);
}

inline void remove_test_trace_sinks() { trace_sinks() = cl_trace_sinks{}; }
