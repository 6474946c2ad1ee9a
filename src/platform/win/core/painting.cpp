/*
 * Draws windows into a gfx::draw_context. The frame, caption, edges and frame scroll bars are
 * painted here; the client area is left to the window through WM_ERASEBKGND and WM_PAINT, with the
 * context registered per window so begin_paint can find it during those two messages.
 * paint_window_tree then recurses into each visible child, shifting origin and clip for it and
 * restoring both afterwards. caption_bar, scroll_bar_rect and close_box compute, in window
 * coordinates, the same rectangles the painter uses.
 */
#include "platform/win/core/painting.h"

#include <algorithm>
#include <map>

#include "platform/win/core/metrics.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/scroll_tracking.h"
#include "platform/win/layer_context.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

std::map<Hwnd, gfx::draw_context*>& paints() { return detail::layer().paints; }

// The width of the frame outside the client area's own edges.
int frame_width(Hwnd hwnd) {
    Rect in = non_client_insets(frame_style(hwnd), window_exstyle(hwnd));
    // The left inset also counts the client edge (2) and static edge (1); taking them off leaves
    // the frame alone, e.g. an inset of 4 with WS_EX_CLIENTEDGE gives a frame of 2.
    return in.left - ((window_exstyle(hwnd) & WS_EX_CLIENTEDGE) ? 2 : 0) - ((window_exstyle(hwnd) & WS_EX_STATICEDGE) ? 1 : 0);
}

void paint_caption(Hwnd hwnd, gfx::draw_context& dc) {
    uint32_t style = window_style(hwnd);
    Rect bar = caption_bar(hwnd);
    // Being either the active or the foreground window paints the caption as active.
    bool active = active_window() == hwnd || foreground_window() == hwnd;
    Color left = sys_color(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // A gradient drawn one pixel column at a time: the mix weight runs from 0 at the left edge
    // towards 255 at the right, e.g. 127 at x = 100 in a bar 200 wide; std::max avoids dividing by
    // zero for an empty bar.
    for (int x = bar.left; x < bar.right; ++x)
        dc.fill_rect({x, bar.top, x + 1, bar.bottom}, gfx::mix(left, active ? gfx::rgb(166, 202, 240) : gfx::rgb(192, 192, 192),
                                                               (x - bar.left) * 255 / std::max(1, bar.width())));
    dc.set_font(face_of(default_gui_font()));
    dc.set_text_color(sys_color(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    dc.set_transparent_background(true);
    int buttons_left = bar.right;
    // Buttons are laid right to left, each 16 pixels wide with a 2-pixel gap; buttons_left moves
    // to the new button's left edge so the next one sits beside it.
    auto caption_button = [&](const char* glyph) {
        Rect b{buttons_left - 18, bar.top + 2, buttons_left - 2, bar.bottom - 2};
        dc.fill_rect(b, sys_color(COLOR_BTNFACE));
        draw_edge(dc, b, edge::raised);
        dc.set_text_color(sys_color(COLOR_BTNTEXT));
        Rect t = b;
        dc.draw_text(t, glyph, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
        buttons_left = b.left;
    };
    if (style & WS_SYSMENU) caption_button("x");
    if (window_exstyle(hwnd) & WS_EX_CONTEXTHELP) caption_button("?");
    // Restored because each caption button switched the colour to button text.
    dc.set_text_color(sys_color(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // The title ends 2 pixels before the leftmost caption button.
    Rect text{bar.left + 4, bar.top, buttons_left - 2, bar.bottom};
    dc.draw_text(text, window_text(hwnd), gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
}

// The part of the window within its frame, caption and edges: the client area and its
// scroll bars, in window coordinates.
Rect inside_frame(Hwnd hwnd) {
    const uint32_t ex = window_exstyle(hwnd);
    const Rect outer = window_rect(hwnd);
    const int frame = frame_width(hwnd);
    Rect r = Rect{0, 0, outer.width(), outer.height()}.inflate(-frame, -frame);
    // Needs every bit of WS_CAPTION, not just one of them, as paint_non_client and caption_bar do.
    if ((frame_style(hwnd) & WS_CAPTION) == WS_CAPTION) r.top += get_system_metrics(SM_CYCAPTION);
    if (ex & WS_EX_CLIENTEDGE) r = r.inflate(-2, -2);
    if (ex & WS_EX_STATICEDGE) r = r.inflate(-1, -1);
    return r;
}

void paint_non_client(Hwnd hwnd, gfx::draw_context& dc) {
    uint32_t style = frame_style(hwnd), ex = window_exstyle(hwnd);
    Rect outer = window_rect(hwnd);
    Rect r{0, 0, outer.width(), outer.height()};
    int frame = frame_width(hwnd);
    // A frame 1 pixel wide is a single line in the frame colour, a wider one a raised 3D edge, and
    // 0 draws nothing.
    if (frame == 1) {
        dc.frame_rect(r, sys_color(COLOR_WINDOWFRAME));
    } else if (frame > 1) {
        dc.fill_rect(r, sys_color(COLOR_BTNFACE));
        draw_edge(dc, r, edge::raised);
    }
    r = r.inflate(-frame, -frame);
    if ((style & WS_CAPTION) == WS_CAPTION) {
        paint_caption(hwnd, dc);
        r.top += get_system_metrics(SM_CYCAPTION);
    }
    if (ex & WS_EX_CLIENTEDGE) draw_edge(dc, r, edge::sunken);
    if (ex & WS_EX_STATICEDGE) {
        // With both extended edges, the static edge sits just inside the 2-pixel client edge.
        const Rect edge_rect = (ex & WS_EX_CLIENTEDGE) ? r.inflate(-2, -2) : r;
        dc.draw_3d_rect(edge_rect, sys_color(COLOR_BTNSHADOW), sys_color(COLOR_BTNHIGHLIGHT));
    }
    for (int bar : {SB_VERT, SB_HORZ}) {
        const Rect where = scroll_bar_rect(hwnd, bar);
        if (!where.empty())
            draw_scroll_bar(dc, lay_out_scroll_bar(where, bar == SB_VERT, scroll_info(hwnd, bar)), pressed_scroll_part(hwnd, bar));
    }
    // Where both bars meet, the square between their ends belongs to neither.
    const Rect vertical = scroll_bar_rect(hwnd, SB_VERT), horizontal = scroll_bar_rect(hwnd, SB_HORZ);
    // Filled in the face colour; the vertical bar's left and right with the horizontal bar's top
    // and bottom give the corner square.
    if (!vertical.empty() && !horizontal.empty())
        dc.fill_rect({vertical.left, horizontal.top, vertical.right, horizontal.bottom}, sys_color(COLOR_BTNFACE));
}

// A filled triangle pointing out of the arrow box, its tip a pixel at the box's middle.
void draw_arrow(gfx::draw_context& dc, const Rect& box, bool vertical, bool forward, Color color) {
    // For a 16 x 16 box, depth is 4 and the centre is (7, 7); a forward vertical arrow draws rows
    // at y = 9, 8, 7, 6, 1 to 7 pixels wide, pointing down; a back arrow runs the other way from y
    // = 5.
    const int depth = std::max(1, std::min(box.width(), box.height()) / 4);
    const int cx = box.left + (box.width() - 1) / 2, cy = box.top + (box.height() - 1) / 2;
    for (int i = 0; i < depth; ++i) {
        // Row i from the tip spans 2i+1 pixels across.
        const int along = (forward ? depth / 2 - i : i - depth / 2);
        if (vertical) dc.fill_rect({cx - i, cy + along, cx + i + 1, cy + along + 1}, color);
        else dc.fill_rect({cx + along, cy - i, cx + along + 1, cy + i + 1}, color);
    }
}

}  // namespace

void draw_scroll_bar(gfx::draw_context& dc, const scroll_bar_parts& parts, scroll_part pressed) {
    // The track colour lies halfway between face and highlight.
    const Color track = gfx::mix(sys_color(COLOR_BTNFACE), sys_color(COLOR_BTNHIGHLIGHT), 128);
    dc.fill_rect(parts.whole, track);
    if (pressed == scroll_part::page_back || pressed == scroll_part::page_forward) {
        const bool back = pressed == scroll_part::page_back;
        const Rect& t = parts.thumb;
        // The held page area runs from the arrow to the thumb on the pressed side, e.g. for
        // page_back on a vertical bar from the first arrow's bottom to the thumb's top.
        const Rect held = parts.vertical ? Rect{parts.whole.left, back ? parts.first_arrow.bottom : t.bottom, parts.whole.right,
                                                back ? t.top : parts.last_arrow.top}
                                         : Rect{back ? parts.first_arrow.right : t.right, parts.whole.top,
                                                back ? t.left : parts.last_arrow.left, parts.whole.bottom};
        dc.fill_rect(held, sys_color(COLOR_3DDKSHADOW));
    }
    // An empty thumb means nothing scrolls: no thumb box is drawn and the arrows use the grey text
    // colour.
    const bool scrolls = !parts.thumb.empty();
    auto box = [&](const Rect& b, bool held) {
        dc.fill_rect(b, sys_color(COLOR_BTNFACE));
        if (held) dc.frame_rect(b, sys_color(COLOR_BTNSHADOW));
        else draw_edge(dc, b, edge::raised);
    };
    const bool first_held = pressed == scroll_part::line_back, last_held = pressed == scroll_part::line_forward;
    box(parts.first_arrow, first_held);
    box(parts.last_arrow, last_held);
    if (scrolls) box(parts.thumb, false);
    const Color arrow = sys_color(scrolls ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // A pressed arrow moves a pixel down and right, as a pushed button's face does.
    draw_arrow(dc, parts.first_arrow.offset(first_held, first_held), parts.vertical, false, arrow);
    draw_arrow(dc, parts.last_arrow.offset(last_held, last_held), parts.vertical, true, arrow);
}

Rect caption_bar(Hwnd hwnd) {
    if ((window_style(hwnd) & WS_CAPTION) != WS_CAPTION) return {};
    const int frame = frame_width(hwnd);
    return {frame, frame, window_rect(hwnd).width() - frame, frame + get_system_metrics(SM_CYCAPTION) - 1};
}

Rect scroll_bar_rect(Hwnd hwnd, int bar) {
    const uint32_t style = frame_style(hwnd);
    const Rect r = inside_frame(hwnd);
    const int size = get_system_metrics(SM_CXVSCROLL);
    if (bar == SB_VERT && (style & WS_VSCROLL))
        return {r.right - size, r.top, r.right, r.bottom - ((style & WS_HSCROLL) ? size : 0)};
    if (bar == SB_HORZ && (style & WS_HSCROLL))
        return {r.left, r.bottom - size, r.right - ((style & WS_VSCROLL) ? size : 0), r.bottom};
    return {};
}

Rect close_box(Hwnd hwnd) {
    const Rect bar = caption_bar(hwnd);
    if (bar.empty() || !(window_style(hwnd) & WS_SYSMENU)) return {};
    // The same place where paint_caption draws its first button, the close box.
    return {bar.right - 18, bar.top + 2, bar.right - 2, bar.bottom - 2};
}

gfx::draw_context* begin_paint(Hwnd hwnd) {
    auto it = paints().find(hwnd);
    // The map holds a window only between its WM_ERASEBKGND and WM_PAINT in paint_window_tree, so
    // a call at any other time answers null.
    return it == paints().end() ? nullptr : it->second;
}

gfx::font_face face_of(Hfont font) {
    // A null font falls back to the default GUI font.
    return drawing_face(font_of(font ? font : default_gui_font()));
}

Color prepare_control_colors(Hwnd hwnd, gfx::draw_context& dc, unsigned ctlcolor_msg, Color background) {
    dc.set_font(face_of(static_cast<Hfont>(send_message(hwnd, WM_GETFONT))));
    dc.set_text_color(sys_color(is_effectively_enabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    dc.set_background(background);
    dc.set_transparent_background(true);
    // The parent gets the context in wparam and the control in lparam; whatever background it sets
    // is what the function answers.
    if (Hwnd parent = parent_of(hwnd)) send_message(parent, ctlcolor_msg, reinterpret_cast<Wparam>(&dc), static_cast<Lparam>(hwnd));
    return dc.background();
}

void draw_edge(gfx::draw_context& dc, const gfx::rect& r, edge kind) {
    Color hi = sys_color(COLOR_BTNHIGHLIGHT), light = sys_color(COLOR_3DLIGHT), shadow = sys_color(COLOR_BTNSHADOW),
          dark = sys_color(COLOR_3DDKSHADOW);
    switch (kind) {
    case edge::raised:
        dc.draw_3d_rect(r, light, dark);
        dc.draw_3d_rect(r.inflate(-1, -1), hi, shadow);
        break;
    case edge::sunken:
        dc.draw_3d_rect(r, shadow, hi);
        dc.draw_3d_rect(r.inflate(-1, -1), dark, light);
        break;
    case edge::etched:
        dc.draw_3d_rect(r, shadow, hi);
        dc.draw_3d_rect(r.inflate(-1, -1), hi, shadow);
        break;
    case edge::raised_thin: dc.draw_3d_rect(r, hi, shadow); break;
    case edge::sunken_thin: dc.draw_3d_rect(r, shadow, hi); break;
    }
}

void draw_stock_icon(gfx::draw_context& dc, int x, int y, uintptr_t icon) {
    // The hand icon is red, the exclamation yellow, all others blue; marks other than x, ! and ?
    // are an i.
    Color fill = icon == IDI_HAND ? gfx::rgb(204, 0, 0) : icon == IDI_EXCLAMATION ? gfx::rgb(240, 200, 0) : gfx::rgb(0, 70, 200);
    const char* mark = icon == IDI_HAND ? "x" : icon == IDI_EXCLAMATION ? "!" : icon == IDI_QUESTION ? "?" : "i";
    for (int py = 0; py < 32; ++py)
        for (int px = 0; px < 32; ++px) {
            // Doubled offsets from the centre at 15.5 keep the shape symmetric: the circle's
            // radius is 14.5 pixels, and the exclamation triangle covers rows 2 to 29 with a
            // half-width of about (py - 1) / 2, e.g. 14 at row 29.
            int dx = 2 * px - 31, dy = 2 * py - 31;
            bool inside = icon == IDI_EXCLAMATION ? py >= 2 && py <= 29 && 2 * std::abs(px - 15) <= py - 1
                                                  : dx * dx + dy * dy <= 29 * 29;
            if (inside) dc.set_pixel(x + px, y + py, fill);
        }
    dc.set_font(drawing_face({"MS Shell Dlg", 26, 700}));
    dc.set_text_color(icon == IDI_EXCLAMATION ? gfx::rgb(0, 0, 0) : gfx::rgb(255, 255, 255));
    dc.set_transparent_background(true);
    Rect r{x, y + 4, x + 32, y + 30};
    dc.draw_text(r, mark, gfx::DT_CENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
}

void paint_window_tree(Hwnd hwnd, gfx::draw_context& dc) {
    if (!is_window(hwnd)) return;
    gfx::point device = dc.origin();
    // Stored offset by the device origin so it can be restored after the origin moves; the last
    // line takes the offset off again.
    gfx::rect saved_clip = dc.clip().offset(device.x, device.y);
    Rect outer = window_rect(hwnd);
    dc.intersect_clip({0, 0, outer.width(), outer.height()});
    paint_non_client(hwnd, dc);
    Rect in = non_client_insets(frame_style(hwnd), window_exstyle(hwnd));
    Rect client = client_rect(hwnd);
    dc.set_origin({device.x + in.left, device.y + in.top});
    // From here the origin is the client area's top-left, shifted by the non-client insets.
    dc.intersect_clip(client);
    // Kept so WM_PAINT starts with the client clip even if the WM_ERASEBKGND handler changed it.
    gfx::rect client_clip = dc.clip();
    paints()[hwnd] = &dc;
    send_message(hwnd, WM_ERASEBKGND, reinterpret_cast<Wparam>(&dc));
    dc.set_clip(client_clip);
    send_message(hwnd, WM_PAINT);
    // Removed before the children paint, so begin_paint for this window answers null while they
    // do.
    paints().erase(hwnd);
    Point client_origin = client_to_screen(hwnd, {0, 0});
    for (Hwnd child : children_of(hwnd)) {
        if (!(window_style(child) & WS_VISIBLE)) continue;
        Rect cr = window_rect(child);
        // Child and client positions are both in screen coordinates, so their difference places
        // the child within the parent's client area, e.g. client at (100, 50) and child at (110,
        // 60) gives (10, 10).
        dc.set_origin({device.x + in.left + cr.left - client_origin.x, device.y + in.top + cr.top - client_origin.y});
        // The parent's client clip, moved into the child's coordinates, keeps the child from
        // drawing outside the parent's client area.
        dc.set_clip(client_clip.offset(client_origin.x - cr.left, client_origin.y - cr.top));
        paint_window_tree(child, dc);
    }
    dc.set_origin(device);
    dc.set_clip(saved_clip.offset(-device.x, -device.y));
}

void render_window(Hwnd hwnd, gfx::raster& into) {
    const Rect r = window_rect(hwnd);
    const int width = std::max(0, r.width()), height = std::max(0, r.height());
    // A new raster is made only when the size changes.
    if (into.width != width || into.height != height) into = gfx::raster(width, height);
    if (into.empty()) return;
    gfx::draw_context dc(into);
    // The whole raster starts in the face colour before the tree paints over it.
    dc.fill_rect({0, 0, into.width, into.height}, sys_color(COLOR_BTNFACE));
    paint_window_tree(hwnd, dc);
}

gfx::raster render_window(Hwnd hwnd) {
    gfx::raster out;
    render_window(hwnd, out);
    return out;
}

}  // namespace ui
