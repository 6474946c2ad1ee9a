// Connects the trace object to the library's own outputs: the debugger stand-in, the log
// file, the error dialog owned by the application window, and the developer folder of the
// current application. Start-up calls it before the Ruby bridge adds the console.
#pragma once

void install_trace_sinks();
