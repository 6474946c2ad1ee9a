// Building the library's load-time state and starting it, once per process.
#pragma once

// Connects the foundation to Ruby (console, exiting flag), switches tracing on and looks
// up the host's Ruby classes. Called by the initialisation function.
void start_library();
