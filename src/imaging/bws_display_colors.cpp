#include "imaging/bws_display_colors.h"

uint32_t button_face_color() { return 0xC0C0C0; }
