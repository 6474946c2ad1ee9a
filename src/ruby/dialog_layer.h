// Connects the dialog windows to the Ruby bridge at start-up: the plug-in's Ruby
// callbacks, the host window, and the dialog loader of the launch services.
#pragma once

void install_dialog_layer();
