#pragma once

#include <ruby.h>

// Defines the 100 methods of the class Lumivane on klass, in the table's order.
void Init_DLL_calls(VALUE klass);
