// The BUTTON class: push buttons, check boxes, radio buttons (with their groups), group
// boxes and owner-drawn buttons. A click is a press and release: the button takes the
// focus and the mouse capture, an automatic kind changes its check, and the parent gets
// BN_CLICKED. While the button is held it looks pushed only with the mouse over it, and a
// release elsewhere is no click.
#include "platform/win/controls/buttons/buttons.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// Per-window state of one BUTTON. check holds a BST_ value, pushed decides whether the button is
// drawn sunk, and image is whatever BM_SETIMAGE stored; paint_push draws it only under BS_BITMAP.
struct button_model : detail::class_data {
    int check = BST_UNCHECKED;
    bool pushed = false;
    bool held = false;  // the left button went down on it and is not up yet
    uintptr_t image = 0;
};

// The other automatic radio buttons of the group lose their check.
void uncheck_group_mates(Hwnd hwnd) {
    Hwnd parent = parent_of(hwnd);
    // Each mate is unchecked through BM_SETCHECK, so it runs through button_proc like any other
    // caller's request. Plain BS_RADIOBUTTON mates are not touched and keep their check.
    for (Hwnd mate : dialog_group_of(parent, hwnd))
        if (mate != hwnd && is_button_class(mate, BS_AUTORADIOBUTTON)) send_message(mate, BM_SETCHECK, BST_UNCHECKED);
}

// The automatic kinds change their check before BN_CLICKED goes out. Every other kind only
// notifies the parent.
void click(Hwnd hwnd) {
    button_model& m = control_model<button_model>(hwnd);
    switch (button_type(hwnd)) {
    case BS_AUTOCHECKBOX: m.check = m.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
    // Cycles unchecked (0), checked (1), indeterminate (2), then back to 0.
    case BS_AUTO3STATE: m.check = (m.check + 1) % 3; break;
    case BS_AUTORADIOBUTTON:
        // The button checks itself first; uncheck_group_mates then skips it by comparing handles.
        m.check = BST_CHECKED;
        uncheck_group_mates(hwnd);
        break;
    default: break;
    }
    notify_parent_command(hwnd, BN_CLICKED);
}

// Owner-drawn buttons count as non-default push buttons here, so is_push_button is true for them
// too.
unsigned dialog_code(Hwnd hwnd) {
    switch (button_type(hwnd)) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

constexpr unsigned centred = gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE;

// A 12 x 12 round mark, row by row.
constexpr uint16_t radio_ring[12] = {0x0F0, 0x30C, 0x402, 0x402, 0x801, 0x801, 0x801, 0x801, 0x402, 0x402, 0x30C, 0x0F0};
// Each entry is one row of 12 pixels, with bit 11 as the leftmost column. For example, 0x0F0
// lights columns 4 to 7.
constexpr uint16_t radio_inside[12] = {0x000, 0x0F0, 0x3FC, 0x3FC, 0x7FE, 0x7FE, 0x7FE, 0x7FE, 0x3FC, 0x3FC, 0x0F0, 0x000};
constexpr uint16_t radio_dot[12] = {0, 0, 0, 0, 0x060, 0x0F0, 0x0F0, 0x060, 0, 0, 0, 0};

// Sets a pixel for each set bit, reading bit 11 - b for column b. Pixels whose bit is clear are
// left as they were, so several masks can be layered at the same origin.
void draw_rows(gfx::draw_context& dc, int x, int y, const uint16_t (&rows)[12], Color c) {
    for (int r = 0; r < 12; ++r)
        for (int b = 0; b < 12; ++b)
            if (rows[r] >> (11 - b) & 1) dc.set_pixel(x + b, y + r, c);
}

// Disabled text is drawn twice: first in the highlight colour one pixel down and right, then in
// grey at the true place, which gives an embossed look. Enabled text uses the text colour already
// set on dc.
void draw_label(gfx::draw_context& dc, Hwnd hwnd, Rect r, unsigned flags) {
    bool enabled = is_effectively_enabled(hwnd);
    std::string text = window_text(hwnd);
    if (!enabled) {
        dc.set_text_color(sys_color(COLOR_BTNHIGHLIGHT));
        Rect shade = r.offset(1, 1);
        dc.draw_text(shade, text, flags);
        dc.set_text_color(sys_color(COLOR_GRAYTEXT));
    }
    dc.draw_text(r, text, flags);
}

void paint_push(Hwnd hwnd, gfx::draw_context& dc, const button_model& m, Rect r) {
    bool is_default = button_type(hwnd) == BS_DEFPUSHBUTTON;
    // The default button gets a one-pixel outer frame, and everything else is drawn one pixel
    // further in.
    if (is_default) {
        dc.frame_rect(r, sys_color(COLOR_WINDOWFRAME));
        r = r.inflate(-1, -1);
    }
    if (m.pushed) dc.draw_3d_rect(r, sys_color(COLOR_BTNSHADOW), sys_color(COLOR_BTNSHADOW));
    else draw_edge(dc, r, edge::raised);
    Rect inner = r.inflate(-2, -2);
    // Pushed contents move one pixel down and right, so they look pressed.
    if (m.pushed) inner = inner.offset(1, 1);
    // The image is used only with BS_BITMAP and a handle that resolves to pixels; otherwise the
    // text is drawn. The image is centred: a 16-pixel image in a 60-pixel inner rect starts 22
    // pixels in.
    if (const gfx::raster* image = bitmap_pixels(static_cast<Hbitmap>(m.image)); image && (window_style(hwnd) & BS_BITMAP)) {
        dc.bit_blt(inner.left + (inner.width() - image->width) / 2, inner.top + (inner.height() - image->height) / 2, *image);
    } else {
        unsigned flags = (window_style(hwnd) & BS_MULTILINE) ? gfx::DT_CENTER | gfx::DT_WORDBREAK : centred;
        draw_label(dc, hwnd, inner, flags);
    }
    if (focus() == hwnd) dc.focus_rect(r.inflate(-3, -3));
}

void paint_check(Hwnd hwnd, gfx::draw_context& dc, const button_model& m, const Rect& r) {
    uint32_t t = button_type(hwnd);
    bool radio = t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
    bool left_text = (window_style(hwnd) & BS_LEFTTEXT) != 0;
    // The 13-pixel box sits at the right edge with BS_LEFTTEXT and at the left edge otherwise,
    // centred vertically. A 20-pixel-high rect puts it 3 pixels down.
    int box_x = left_text ? r.right - 13 : r.left, box_y = r.top + (r.height() - 13) / 2;
    Color field = is_effectively_enabled(hwnd) ? sys_color(COLOR_WINDOW) : sys_color(COLOR_BTNFACE);
    if (radio) {
        draw_rows(dc, box_x, box_y, radio_inside, field);
        // The ring is drawn after the inside so the outline stays on top of the field.
        draw_rows(dc, box_x, box_y, radio_ring, sys_color(COLOR_BTNSHADOW));
        if (m.check == BST_CHECKED) draw_rows(dc, box_x, box_y, radio_dot, sys_color(COLOR_WINDOWTEXT));
    } else {
        Rect box{box_x, box_y, box_x + 13, box_y + 13};
        // An indeterminate box keeps the button face and gets its mark in the shadow colour
        // instead of the text colour.
        dc.fill_rect(box, m.check == BST_INDETERMINATE ? sys_color(COLOR_BTNFACE) : field);
        draw_edge(dc, box, edge::sunken);
        if (m.check != BST_UNCHECKED) {
            Color mark = m.check == BST_CHECKED ? sys_color(COLOR_WINDOWTEXT) : sys_color(COLOR_BTNSHADOW);
            // The mark is three rows thick. Each pass draws a short stroke down to (5, 7) and a
            // long stroke up to (10, 2), each one row lower than the last.
            for (int k = 0; k < 3; ++k) {
                dc.line({box_x + 3, box_y + 5 + k}, {box_x + 5, box_y + 7 + k}, mark);
                dc.line({box_x + 5, box_y + 7 + k}, {box_x + 10, box_y + 2 + k}, mark);
            }
        }
    }
    // The text gets whatever is left beside the box, less 17 pixels (13 for the box and 4 for the
    // gap).
    Rect text = left_text ? Rect{r.left, r.top, r.right - 17, r.bottom} : Rect{r.left + 17, r.top, r.right, r.bottom};
    unsigned flags = (window_style(hwnd) & BS_MULTILINE) ? gfx::DT_WORDBREAK : gfx::DT_VCENTER | gfx::DT_SINGLELINE;
    if (left_text) flags |= gfx::DT_RIGHT;
    draw_label(dc, hwnd, text, flags);
    if (focus() == hwnd) {
        // DT_CALCRECT only resizes measured to the text and draws nothing. The focus rect is one
        // pixel larger than the text on each side, centred vertically in the text area.
        Rect measured = text;
        dc.draw_text(measured, window_text(hwnd), flags | gfx::DT_CALCRECT);
        int top = text.top + (text.height() - measured.height()) / 2;
        dc.focus_rect({text.left - 1, top - 1, text.left + measured.width() + 1, top + measured.height() + 1});
    }
}

void paint_group(Hwnd hwnd, gfx::draw_context& dc, const Rect& r) {
    // The etched frame starts half a line down, so its top edge runs through the middle of the
    // caption.
    int half = dc.line_height() / 2;
    draw_edge(dc, {r.left, r.top + half, r.right, r.bottom}, edge::etched);
    std::string text = window_text(hwnd);
    if (text.empty()) return;
    Rect label{r.left + 8, r.top, r.right - 8, r.top + dc.line_height()};
    Rect measured = label;
    dc.draw_text(measured, text, gfx::DT_SINGLELINE | gfx::DT_CALCRECT);
    // The caption's strip is erased in the background colour, with 2 pixels spare on each side, so
    // the frame line does not show through the text. An empty caption leaves the frame whole.
    dc.fill_rect({label.left - 2, label.top, label.left + measured.width() + 2, label.bottom}, dc.background());
    draw_label(dc, hwnd, label, gfx::DT_SINGLELINE);
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const button_model& m) {
    Rect r = client_rect(hwnd);
    // face is whatever prepare_control_colors answers for WM_CTLCOLORBTN, with COLOR_BTNFACE
    // passed as the default.
    Color face = prepare_control_colors(hwnd, dc, WM_CTLCOLORBTN, sys_color(COLOR_BTNFACE));
    dc.set_text_color(sys_color(COLOR_BTNTEXT));
    dc.set_background(face);
    uint32_t t = button_type(hwnd);
    // Owner-drawn buttons get no fill here; the parent draws everything, told the pushed, focus
    // and disabled states.
    if (t == BS_OWNERDRAW) {
        send_draw_item(hwnd, dc, ODT_BUTTON, r,
                       (m.pushed ? ODS_SELECTED : 0) | (focus() == hwnd ? ODS_FOCUS : 0) |
                           (is_effectively_enabled(hwnd) ? 0 : ODS_DISABLED));
        return;
    }
    dc.fill_rect(r, face);
    if (t == BS_GROUPBOX) paint_group(hwnd, dc, r);
    else if (is_check_or_radio(hwnd) && !(window_style(hwnd) & BS_PUSHLIKE)) paint_check(hwnd, dc, m, r);
    else paint_push(hwnd, dc, m, r);
}

}  // namespace

uint32_t button_type(Hwnd hwnd) { return window_style(hwnd) & BS_TYPEMASK; }

bool is_button_class(Hwnd hwnd, uint32_t type) { return class_name(hwnd) == "BUTTON" && button_type(hwnd) == type; }

std::vector<window_class> button_classes() { return {{"BUTTON", button_proc}, {"STATIC", static_proc}}; }

bool is_push_button(Hwnd hwnd) {
    // Goes by dialog_code, so both default and non-default push kinds, owner-drawn included,
    // answer true.
    return class_name(hwnd) == "BUTTON" && (dialog_code(hwnd) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

void show_as_default_button(Hwnd hwnd, bool is_default) {
    const uint32_t type = button_type(hwnd);
    if (class_name(hwnd) != "BUTTON" || (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)) return;
    // Only push and default push buttons are changed. The other low-word style bits are kept and
    // only the type bits are replaced; BM_SETSTYLE keeps the high word.
    send_message(hwnd, BM_SETSTYLE, (window_style(hwnd) & 0xFFFF & ~BS_TYPEMASK) | (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
}

bool is_check_or_radio(Hwnd hwnd) {
    if (class_name(hwnd) != "BUTTON") return false;
    switch (button_type(hwnd)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON: return true;
    default: return false;
    }
}

Lresult button_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    button_model& m = control_model<button_model>(hwnd);
    switch (msg) {
    case WM_GETDLGCODE: return dialog_code(hwnd);
    // Kinds without a check always report BST_UNCHECKED.
    case BM_GETCHECK: return is_check_or_radio(hwnd) ? m.check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (is_check_or_radio(hwnd)) {
            uint32_t t = button_type(hwnd);
            int wanted = static_cast<int>(w);
            // Three-state kinds take the value modulo 3, so 5 becomes indeterminate. Two-state
            // kinds turn any non-zero value into checked, so 2 becomes checked.
            m.check = (t == BS_3STATE || t == BS_AUTO3STATE) ? wanted % 3 : (wanted ? BST_CHECKED : BST_UNCHECKED);
        }
        return 0;
    case BM_GETSTATE:
        return (is_check_or_radio(hwnd) ? m.check : 0) | (m.pushed ? BST_PUSHED : 0) | (focus() == hwnd ? BST_FOCUS : 0);
    // Changes only the look: held stays as it was and no click follows.
    case BM_SETSTATE: m.pushed = w != 0; return 0;
    case BM_SETSTYLE:
        // Only the low 16 style bits are replaced; the high word is kept.
        set_window_style(hwnd, (window_style(hwnd) & ~0xFFFFu) | static_cast<uint32_t>(w & 0xFFFF));
        return 0;
    case BM_GETIMAGE: return static_cast<Lresult>(m.image);
    case BM_SETIMAGE: {
        uintptr_t old = m.image;
        m.image = static_cast<uintptr_t>(l);
        return static_cast<Lresult>(old);
    }
    // A simulated press and release. Since no move comes between them, pushed is still true at the
    // release and click runs. A group box ignores the press, so it gets no click.
    case BM_CLICK:
        if (is_effectively_enabled(hwnd)) {
            send_message(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            send_message(hwnd, WM_LBUTTONUP, 0, 0);
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (button_type(hwnd) == BS_GROUPBOX || !is_effectively_enabled(hwnd)) return 0;
        m.pushed = m.held = true;
        set_focus(hwnd);
        // The capture keeps mouse messages coming after the pointer leaves the button, so pushed
        // can follow it and the release is still seen.
        set_capture(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        if (m.held) {
            const Point at = lparam_point(l);
            // Leaving the client rect unpushes the button, and coming back pushes it again; this
            // decides whether the release counts.
            m.pushed = client_rect(hwnd).contains(at.x, at.y);
        }
        return 0;
    case WM_LBUTTONUP: {
        // A release without a press that started here is ignored.
        if (!m.held) return 0;
        // over is read before the state is cleared, because click must not run while the button
        // still looks pushed or holds the capture.
        const bool over = m.pushed;
        m.pushed = m.held = false;
        if (get_capture() == hwnd) release_capture();
        if (over) click(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the press is over without a click.
        if (static_cast<Hwnd>(l) != hwnd) m.pushed = m.held = false;
        return 0;
    case WM_SETFOCUS:
        if (window_style(hwnd) & BS_NOTIFY) notify_parent_command(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (window_style(hwnd) & BS_NOTIFY) notify_parent_command(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        // Space clicks through BM_CLICK, so it takes the same enabled check and the same press and
        // release path as the mouse.
        if (w == VK_SPACE) send_message(hwnd, BM_CLICK);
        return 0;
    // All other messages, painting included, go to painted_control_proc with this file's paint.
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

}  // namespace ui
