// Colours of the display that the image operations recolour to.
#pragma once

#include <cstdint>

// The grey that marks the background of the library's button pictures.
constexpr uint32_t background_grey = 0xC0C0C0;  // RGB(192, 192, 192)

// The system colour of button faces (COLOR_BTNFACE).
uint32_t button_face_color();
