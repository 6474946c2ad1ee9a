/*
 * Implements the hover tip popup. create_tip makes a hidden STATIC popup owned by the dialog and a
 * 9-point Arial font. show_tip measures the text, sizes and places the popup below the given point
 * and arms a repeating timer. Each WM_TIMER counts ticks_left_ down and hides the tip at zero.
 * hide_tip, WM_CANCELMODE and WM_DESTROY stop the timer. The window owns font_, which is deleted
 * before a new one is made and in the destructor.
 */
#include "dialogs/dlg_tip_window.h"

#include "dialogs/dlg_window_services.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/timers.h"
#include "platform/win/win_styles.h"

namespace {

constexpr unsigned tick_ms = 3000;
constexpr int ticks_per_show = 2;
constexpr int font_points = 9;
constexpr ui::Color tip_background = gfx::rgb(255, 255, 200);
constexpr int margin = 3;

}  // namespace

CTipWnd::~CTipWnd() {
    stop_timer();
    release_drawing_objects();
}

bool CTipWnd::create_tip(ui::Hwnd owner, unsigned timer_id) {
    timer_id_ = timer_id;
    owner_ = owner;
    // With timer id 0 this count is never read, because every tick branch checks timer_id_ first.
    ticks_per_show_ = timer_id ? ticks_per_show : 0;
    // A second create_tip would otherwise leave the previous font undeleted.
    release_drawing_objects();
    font_ = ui::create_font({"Arial", ui::height_for_points(font_points, ui::screen().dpi)});
    ui::create_params p;
    p.class_name = "STATIC";
    p.style = ui::WS_POPUP;
    // A placeholder size; show_tip sets the real one once the text is measured.
    p.rect = {0, 0, 1, 1};
    p.parent = owner;
    return create(p);
}

void CTipWnd::show_tip(const std::string& text, ui::Point point) {
    if (!ui::is_window(hwnd())) return;
    // The same tip is not shown again where it stands; once hidden it may show there again.
    if (timer_id_ && shown_once_ && point.x == position_.x && point.y == position_.y) return;
    position_ = point;
    shown_once_ = true;
    if (timer_id_) {
        // The timer is started only when none is pending, and a repeat show only resets the count.
        // The tip therefore hides one to two ticks after its last show: a show just before a tick
        // leaves about 3000 ms, a show just after one about 6000 ms.
        if (ticks_left_ == 0) ui::set_timer(hwnd(), timer_id_, tick_ms);
        ticks_left_ = ticks_per_show_;
    }
    text_ = text;
    const ui::text_size measured = ui::measure_text(font_, text_);
    // The text plus the margin on each side: text 100 by 14 pixels gives a box of 106 by 20.
    cx_ = measured.cx + 2 * margin;
    cy_ = measured.cy + 2 * margin;
    ui::Point at = ui::client_to_screen(owner_, point);
    // Moves the tip down by the cursor height less 12 pixels, so it sits under the pointer: a
    // 32-pixel cursor puts it 20 pixels below the point.
    at.y += ui::get_system_metrics(ui::SM_CYCURSOR) - 12;
    // SWP_NOACTIVATE leaves the dialog active while the tip shows.
    ui::set_window_pos(hwnd(), ui::HWND_TOPMOST, at.x, at.y, cx_, cy_, ui::SWP_NOACTIVATE | ui::SWP_SHOWWINDOW);
    keep_window_on_screen(hwnd(), ui::window_rect(hwnd()));
    ui::open_popup(hwnd(), ui::popup_kind::tip);
}

void CTipWnd::hide_tip() {
    stop_timer();
    ui::close_popup(hwnd());
    // The window may not exist yet or any more when hide_tip is called.
    if (ui::is_window(hwnd())) ui::show_window(hwnd(), ui::SW_HIDE);
    shown_once_ = false;
}

void CTipWnd::stop_timer() {
    if (timer_id_ && ticks_left_ && ui::is_window(hwnd())) ui::kill_timer(hwnd(), timer_id_);
    // A count of 0 marks the timer as stopped, so the next show_tip starts it again.
    ticks_left_ = 0;
}

void CTipWnd::release_drawing_objects() {
    if (font_) ui::delete_font(font_);
    font_ = 0;
}

void CTipWnd::paint() {
    gfx::draw_context* dc = ui::begin_paint(hwnd());
    if (!dc) return;
    dc->set_font(ui::face_of(font_));
    ui::Rect box{0, 0, cx_, cy_};
    dc->fill_rect(box, tip_background);
    // Colour 0 gives the black frame; the text below is also black, drawn over the yellow fill.
    dc->frame_rect(box, 0);
    dc->set_text_color(0);
    dc->set_transparent_background(true);
    // Inset by the same margin show_tip added, so the text fills the measured box.
    ui::Rect text_box = box.inflate(-margin, -margin);
    dc->draw_text(text_box, text_, gfx::DT_LEFT | gfx::DT_NOPREFIX);
}

bool CTipWnd::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    switch (msg) {
    case ui::WM_PAINT:
        paint();
        *result = 0;
        return true;
    case ui::WM_ERASEBKGND:
        *result = 1;
        return true;
    case ui::WM_TIMER:
        // Ticks from other timer ids are ignored; the tip hides when the count reaches zero.
        if (timer_id_ && w == timer_id_ && --ticks_left_ <= 0) hide_tip();
        *result = 0;
        return true;
    // The person typed or pressed a button.
    case ui::WM_CANCELMODE:
        hide_tip();
        *result = 0;
        return true;
    case ui::WM_DESTROY:
        // A tip never ticks on after its dialog is gone.
        stop_timer();
        // Returning false lets the default destroy handling run as well.
        return false;
    default: return ui::window::OnWndMsg(msg, w, l, result);
    }
}
