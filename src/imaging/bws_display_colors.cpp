/*
 * Reads the button-face colour from the system metrics.
 */
#include "imaging/bws_display_colors.h"

#include "platform/win/core/metrics.h"

uint32_t button_face_color() { return ui::sys_color(ui::COLOR_BTNFACE); }
