/*
 * Draws bitmap buttons and runs a button whose picture follows the mouse. draw_image_button works
 * on a copy of the picture. It greys the copy or blends its background into the button face, draws
 * a raised or sunken edge and stretches the copy into the rectangle. CHoverButton creates its
 * tooltip on the first message once it has a window and relays every message to it. It keeps hover
 * and tracking from the mouse notices, and when a WM_DRAWITEM reaches it, it copies one cell of
 * its three-cell state bitmap. The tooltip goes with WM_DESTROY, WM_NCDESTROY or the destructor.
 */
#include "dialogs/dlg_hover_button.h"

#include "imaging/bws_display_colors.h"
#include "imaging/bws_fit_rect.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/tooltip.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/win_styles.h"

namespace {

// One millisecond: the hover notice comes almost as soon as the mouse enters. The same value is
// the tooltip's initial delay.
constexpr unsigned hover_time_ms = 1;

// Pixels are stored blue, green, red; these two read and write them in that order.
gfx::Color pixel_of(const uint8_t* p) { return gfx::rgb(p[2], p[1], p[0]); }
void put_pixel(uint8_t* p, gfx::Color c) { p[0] = gfx::blue_of(c), p[1] = gfx::green_of(c), p[2] = gfx::red_of(c); }

// Every pixel that is not the face becomes the face darkened by the pixel's brightness.
void grey_out(gfx::raster& image, gfx::Color face) {
    // Brightness runs from 0 to 765. With face (240,240,240), a red pixel (255,0,0) has brightness
    // 255 and becomes 240*255/765 = 80 in each channel; white becomes the face and black stays
    // black.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.at(x, y);
            if (pixel_of(p) == face) continue;
            const int brightness = p[0] + p[1] + p[2];
            put_pixel(p, gfx::rgb(static_cast<uint8_t>(gfx::red_of(face) * brightness / 765),
                                  static_cast<uint8_t>(gfx::green_of(face) * brightness / 765),
                                  static_cast<uint8_t>(gfx::blue_of(face) * brightness / 765)));
        }
}

// Only exact matches change.
void replace_color(gfx::raster& image, gfx::Color from, gfx::Color to) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (pixel_of(image.at(x, y)) == from) put_pixel(image.at(x, y), to);
}

}  // namespace

void draw_image_button(gfx::draw_context& dc, const gfx::rect& r, const CHoverButton& button, unsigned item_state,
                       const gfx::raster& image, bool greyed, bool keep_rect) {
    const bool selected = (item_state & ui::ODS_SELECTED) != 0;
    const bool disabled = (item_state & ui::ODS_DISABLED) != 0;
    const gfx::Color face = ui::sys_color(ui::COLOR_BTNFACE);
    gfx::rect inside = r.inflate(-2, -2);
    // The pressed picture moves one pixel right and down only on buttons that draw their edge.
    if (button.draws_edge && selected) inside = inside.offset(1, 1);
    // The caller's image stays as it was; all recolouring happens on this copy.
    gfx::raster picture = image;
    if (greyed && disabled) grey_out(picture, face);
    // A disabled button that is neither pressed nor hovered gets no edge. Its background_grey
    // pixels turn into the face so the picture blends with the button.
    if (!disabled || selected || button.hover)
        ui::draw_edge(dc, r, selected ? ui::edge::sunken : ui::edge::raised);
    else
        replace_color(picture, background_grey, face);
    // Unless keep_rect, the target shrinks to the picture's aspect ratio inside the inner
    // rectangle.
    if (!keep_rect) {
        RECT target{inside.left, inside.top, inside.right, inside.bottom};
        fit_rect_to_aspect_ratio(target, RECT{0, 0, picture.width, picture.height}, "");
        inside = {target.left, target.top, target.right, target.bottom};
    }
    dc.stretch_blt(inside, picture, {0, 0, picture.width, picture.height});
}

// width and height are the size of one cell; the draw code reads cells 0 to 2 side by side, so the
// bitmap needs to be three cells wide.
void CHoverButton::set_bitmap(gfx::raster states, int width, int height) {
    states_ = std::move(states);
    width_ = width;
    height_ = height;
}

CHoverButton::~CHoverButton() { destroy_tool_tip(); }

void CHoverButton::destroy_tool_tip() {
    if (ui::is_window(tool_tip_)) ui::destroy_window(tool_tip_);
    // The handle is zeroed so the next check does not use a destroyed window.
    tool_tip_ = 0;
}

bool CHoverButton::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    // The tooltip goes with the button; a button on its way out makes none.
    if (msg == ui::WM_DESTROY || msg == ui::WM_NCDESTROY) {
        destroy_tool_tip();
        return ui::window::OnWndMsg(msg, w, l, result);
    }
    // The tooltip is made on the first message after the button has a window, and again whenever
    // it has been destroyed.
    if (!ui::is_window(tool_tip_) && ui::is_window(hwnd())) {
        ui::create_params p;
        p.class_name = ui::TOOLTIPS_CLASS;
        p.style = ui::WS_POPUP;
        p.exstyle = ui::WS_EX_TOPMOST;
        p.parent = hwnd();
        tool_tip_ = ui::create_window(p);
        // The tooltip starts switched off.
        ui::send_message(tool_tip_, ui::TTM_ACTIVATE, 0);
    }
    // Every message, mouse moves included, reaches the tooltip before the button handles it.
    ui::relay_to_tooltip(tool_tip_, hwnd(), msg, w, l);
    switch (msg) {
    case ui::WM_MOUSEMOVE:
        // Tracking is asked for once per entry; the tooltip's initial delay is set at the same
        // time.
        if (!tracking) {
            ui::TRACKMOUSEEVENT request;
            request.dwFlags = ui::TME_HOVER | ui::TME_LEAVE;
            request.hwndTrack = hwnd();
            request.dwHoverTime = hover_time_ms;
            tracking = ui::track_mouse_event(request);
            ui::send_message(tool_tip_, ui::TTM_SETDELAYTIME, ui::TTDT_INITIAL, hover_time_ms);
        }
        break;
    case ui::WM_MOUSEHOVER: hover = true; break;
    case ui::WM_MOUSELEAVE:
        tracking = false;
        hover = false;
        break;
    default: break;
    }
    return ui::window::OnWndMsg(msg, w, l, result);
}

bool CHoverButton::OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    // Only WM_DRAWITEM is handled here, and only once a state bitmap is set; everything else goes
    // to the default handler.
    if (msg != ui::WM_DRAWITEM || states_.empty()) return ui::window::OnChildNotify(msg, w, l, result);
    const auto& draw = *reinterpret_cast<const ui::DRAWITEMSTRUCT*>(l);
    auto* dc = static_cast<gfx::draw_context*>(draw.hDC);
    if (!dc) return false;
    // Pressed wins over hover. With 24-pixel cells, a hovered button copies source x 48 to 72.
    const int state = (draw.itemState & ui::ODS_SELECTED) ? 1 : hover ? 2 : 0;
    dc->stretch_blt({0, 0, width_, height_}, states_, {state * width_, 0, state * width_ + width_, height_});
    *result = 1;
    return true;
}
