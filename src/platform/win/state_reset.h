// Starts the window layer afresh between tests: every window of ours is destroyed, then
// the layer's whole state (layer_context.h) is replaced by a new one.
#pragma once

namespace ui {

void reset();

}  // namespace ui
