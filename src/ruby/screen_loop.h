// The host's message loop in screen mode: a Ruby thread that delivers what the person does
// in modeless windows between the plug-in's calls, under Ruby's lock like every call into
// the library; it sleeps without the lock until there is something to do.
#pragma once

// Starts the screen mode when the environment asks for it, and its loop.
void start_screen_loop();
