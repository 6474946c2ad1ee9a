/*
 * Drawing helpers for owner-drawn dialog controls. They turn written line breaks into a chosen
 * text, name colours from a fixed table, and pick black or white text for a background. They also
 * draw nested frames that shrink the rectangle as they go, and draw centred text while keeping the
 * context's text colour.
 */
#include "dialogs/dyn_dialog_draw.h"

#include "platform/win/core/metrics.h"

namespace {

// Red goes in the low byte and blue in the third byte: rgb(255, 214, 170) is 0xAAD6FF.
constexpr ui::Color rgb(int r, int g, int b) { return static_cast<ui::Color>(r | (g << 8) | (b << 16)); }

struct named_color {
    ui::Color color;
    const char* name;
};
// The names are shown to users as they have always been spelled.
constexpr named_color color_names[] = {
    {rgb(0, 0, 0), "Black"},
    {rgb(128, 0, 0), "Maroon"},
    {rgb(255, 0, 0), "Red"},
    {rgb(0, 128, 0), "Green"},
    {rgb(128, 128, 0), "Olive"},
    {rgb(0, 255, 0), "Lime"},
    {rgb(255, 255, 0), "Yellow"},
    {rgb(0, 0, 128), "Navy Blue"},
    {rgb(128, 0, 128), "Purple"},
    {rgb(0, 128, 128), "Teal"},
    {rgb(128, 128, 128), "Gray"},
    {rgb(255, 214, 170), "Incandescent"},
    {rgb(255, 244, 229), "Flourescent - warm"},
    {rgb(244, 255, 250), "Flourescent - standard"},
    {rgb(0, 0, 255), "Blue"},
    {rgb(255, 0, 255), "Fuscia"},
    {rgb(0, 255, 255), "Aqua Blue"},
    {rgb(255, 255, 255), "White"},
};

void shrink(ui::Rect& r) { r = r.inflate(-1, -1); }

}  // namespace

std::string replace_written_line_breaks(const std::string& text, const std::string& with) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash without a following n, including one at the end, is copied as it is. With
        // `with` set to a space, the written text Line\nTwo becomes Line Two.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += with;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string color_name(ui::Color color) {
    for (const named_color& entry : color_names)
        if (entry.color == (color & 0xFFFFFF)) return entry.name;
    return {};
}

ui::Color text_color_on(ui::Color color) {
    const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    ui::Color text = ui::sys_color(ui::COLOR_BTNTEXT);
    // The three rules run in order and a later match wins, so any green above 128 gives black. For
    // example, rgb(200, 100, 50) matches only the second rule and gets white.
    if ((r >= 128 && (g >= 128 || b >= 128)) || (g >= 128 && b >= 128)) text = 0;
    if ((r < 128 && (g < 128 || b < 128)) || (g < 128 && b <= 128)) text = 0xFFFFFF;
    if (g > 128) text = 0;
    return text;
}

void draw_3d_frame(gfx::draw_context& dc, ui::Rect& r, int flags) {
    // r is updated to the area inside the frames: one pixel for the outer frame, and two more for
    // raised or sunken. Flags 6 therefore leave it three pixels smaller on each side.
    const bool raised = (flags & 2) != 0, black = (flags & 4) != 0;
    dc.frame_rect(r, black || !raised ? 0 : ui::sys_color(ui::COLOR_BTNHIGHLIGHT));
    shrink(r);
    if (raised) {
        dc.draw_3d_rect(r, ui::sys_color(ui::COLOR_BTNHIGHLIGHT), ui::sys_color(ui::COLOR_BTNSHADOW));
        shrink(r);
        dc.draw_3d_rect(r, ui::sys_color(ui::COLOR_3DLIGHT), ui::sys_color(ui::COLOR_BTNSHADOW));
        shrink(r);
    } else if (flags & 1) {
        dc.frame_rect(r, ui::sys_color(ui::COLOR_3DDKSHADOW));
        shrink(r);
        dc.frame_rect(r, ui::sys_color(ui::COLOR_3DLIGHT));
        shrink(r);
    }
}

void draw_centered_text(gfx::draw_context& dc, const ui::Rect& r, const std::string& text, ui::Color color) {
    const ui::Color previous = dc.text_color();
    dc.set_text_color(color);
    dc.set_transparent_background(true);
    ui::Rect box = r;
    dc.draw_text(box, text, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
    dc.set_text_color(previous);
}

