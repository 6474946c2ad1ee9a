#include "foundation/trace/bws_trace_sinks.h"

namespace {

// Built when the library is loaded, like trace_settings, so it is destroyed after every
// object that the start-up builds and may still trace while it goes.
cl_trace_sinks sinks;

}  // namespace

cl_trace_sinks& trace_sinks() { return sinks; }
