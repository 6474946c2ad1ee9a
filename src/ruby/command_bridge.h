// Connects the dialog commands to the plug-in's Ruby at start-up.
#pragma once

void install_command_hooks();
