// The tab control (SysTabControl32): a row of headers with a text each and one selected
// header, framed while the control has the focus. A click takes the focus; a click on a
// header, or Left and Right for the header beside the selected one, tells the parent
// TCN_SELCHANGING, which may refuse it, then selects it and tells TCN_SELCHANGE. It turns
// the pages of its dialog: it claims Ctrl with PageDown, PageUp or Tab wherever the focus
// is, and chooses the next or previous header for them, round at the ends.
// Setting the selection by message tells nobody.
#include <algorithm>
#include <vector>

#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/date_time_picker.h"
#include "platform/win/controls/html_view.h"
#include "platform/win/controls/tooltip.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

struct tab_model : detail::class_data {
    std::vector<std::string> labels;
    int current = -1;
    // Where each header starts (and, last, where the row ends), measured once per change of
    // the labels or the font: a paint of many headers must not measure each one again.
    mutable std::vector<int> lefts;
    mutable Hfont measured_font = 0;
};

constexpr int first_left = 2, header_top = 2, text_room = 12, selected_rise = 2;

int header_height(Hwnd hwnd) { return font_cell(static_cast<Hfont>(send_message(hwnd, WM_GETFONT))).cy + 6; }

// Headers stand side by side from the left, each as wide as its text and some room.
const std::vector<int>& header_lefts(Hwnd hwnd, const tab_model& m) {
    const Hfont font = static_cast<Hfont>(send_message(hwnd, WM_GETFONT));
    if (m.lefts.size() == m.labels.size() + 1 && m.measured_font == font) return m.lefts;
    m.lefts.assign(1, first_left);
    for (const std::string& label : m.labels) m.lefts.push_back(m.lefts.back() + measure_text(font, label).cx + text_room);
    m.measured_font = font;
    return m.lefts;
}

Rect header_rect(Hwnd hwnd, const tab_model& m, int index) {
    const std::vector<int>& lefts = header_lefts(hwnd, m);
    const size_t i = static_cast<size_t>(index);
    return {lefts[i], header_top, lefts[i + 1], header_top + header_height(hwnd)};
}

int hit_test(Hwnd hwnd, const tab_model& m, int x, int y) {
    for (int i = 0; i < static_cast<int>(m.labels.size()); ++i)
        if (header_rect(hwnd, m, i).inflate(0, selected_rise).contains(x, y)) return i;
    return -1;
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const tab_model& m) {
    const Rect r = client_rect(hwnd);
    const Color face = prepare_control_colors(hwnd, dc, WM_CTLCOLORSTATIC, sys_color(COLOR_BTNFACE));
    dc.fill_rect(r, face);
    const int body_top = header_top + header_height(hwnd);
    draw_edge(dc, {r.left, body_top, r.right, r.bottom}, edge::raised);
    for (int i = 0; i < static_cast<int>(m.labels.size()); ++i) {
        Rect h = header_rect(hwnd, m, i);
        if (h.left - selected_rise >= r.right) break;
        const bool selected = i == m.current;
        if (selected) h = {h.left - selected_rise, h.top - selected_rise, h.right + selected_rise, h.bottom + 1};
        dc.fill_rect(h, face);
        dc.fill_rect({h.left, h.top, h.right, h.top + 1}, sys_color(COLOR_BTNHIGHLIGHT));
        dc.fill_rect({h.left, h.top, h.left + 1, h.bottom}, sys_color(COLOR_BTNHIGHLIGHT));
        dc.fill_rect({h.right - 2, h.top + 1, h.right - 1, h.bottom}, sys_color(COLOR_BTNSHADOW));
        dc.fill_rect({h.right - 1, h.top + 1, h.right, h.bottom}, sys_color(COLOR_3DDKSHADOW));
        Rect text = h;
        dc.set_text_color(sys_color(is_window_enabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        dc.set_transparent_background(true);
        dc.draw_text(text, m.labels[static_cast<size_t>(i)], gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
        if (selected && focus() == hwnd) dc.focus_rect(h.inflate(-3, -3));
    }
}

// A person's choice of a header: the parent may refuse it before it changes.
bool choose_header(Hwnd hwnd, tab_model& m, int index) {
    if (index < 0 || index >= static_cast<int>(m.labels.size())) return false;
    if (index == m.current) return true;
    NMHDR changing;
    changing.code = TCN_SELCHANGING;
    if (notify_parent(hwnd, changing) != 0) return false;
    m.current = index;
    NMHDR changed;
    changed.code = TCN_SELCHANGE;
    notify_parent(hwnd, changed);
    return true;
}

bool is_page_key(int vk) { return is_key_down(VK_CONTROL) && (vk == VK_NEXT || vk == VK_PRIOR || vk == VK_TAB); }

void press_key(Hwnd hwnd, tab_model& m, int vk) {
    if (is_page_key(vk)) {
        const int count = static_cast<int>(m.labels.size());
        const bool back = vk == VK_PRIOR || (vk == VK_TAB && is_key_down(VK_SHIFT));
        if (count > 0) choose_header(hwnd, m, (m.current + (back ? count - 1 : 1)) % count);
    } else if (vk == VK_LEFT || vk == VK_RIGHT) {
        choose_header(hwnd, m, m.current + (vk == VK_LEFT ? -1 : 1));
    }
}

}  // namespace

Lresult tab_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    tab_model& m = control_model<tab_model>(hwnd);
    const int count = static_cast<int>(m.labels.size());
    switch (msg) {
    case TCM_GETITEMCOUNT: return count;
    case TCM_INSERTITEMA: {
        const auto* item = reinterpret_cast<const TCITEM*>(l);
        if (!item) return -1;
        const int at = std::clamp(static_cast<int>(w), 0, count);
        m.labels.insert(m.labels.begin() + at, item->text);
        m.lefts.clear();
        if (m.current < 0) m.current = 0;
        else if (at <= m.current && count > 0) ++m.current;
        return at;
    }
    case TCM_GETITEMA: {
        auto* item = reinterpret_cast<TCITEM*>(l);
        if (!item || static_cast<int>(w) < 0 || static_cast<int>(w) >= count) return 0;
        item->text = m.labels[w];
        return 1;
    }
    case TCM_DELETEITEM: {
        const int at = static_cast<int>(w);
        if (at < 0 || at >= count) return 0;
        m.labels.erase(m.labels.begin() + at);
        m.lefts.clear();
        if (m.current >= static_cast<int>(m.labels.size()) || (at < m.current)) --m.current;
        return 1;
    }
    case TCM_GETITEMRECT: {
        auto* r = reinterpret_cast<Rect*>(l);
        if (!r || static_cast<int>(w) < 0 || static_cast<int>(w) >= count) return 0;
        *r = header_rect(hwnd, m, static_cast<int>(w));
        return 1;
    }
    case TCM_GETCURSEL: return m.current;
    case TCM_SETCURSEL: {
        const int at = static_cast<int>(w);
        if (at < 0 || at >= count) return -1;
        const int previous = m.current;
        m.current = at;
        return previous;
    }
    case WM_LBUTTONDOWN:
        set_focus(hwnd);
        choose_header(hwnd, m, hit_test(hwnd, m, static_cast<int16_t>(l & 0xFFFF), static_cast<int16_t>((l >> 16) & 0xFFFF)));
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | (is_page_key(static_cast<int>(w)) ? DLGC_WANTMESSAGE : 0);
    case WM_KEYDOWN:
        press_key(hwnd, m, static_cast<int>(w));
        return 0;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

bool tab_user_pick(Hwnd hwnd, int index) {
    if (!is_window_enabled(hwnd)) return false;
    return choose_header(hwnd, control_model<tab_model>(hwnd), index);
}

std::vector<window_class> common_control_classes() {
    return {{TAB_CLASS, tab_proc},
            {TOOLTIPS_CLASS, tooltip_proc},
            {DATETIMEPICK_CLASS, date_time_proc},
            {HTMLVIEW_CLASS, html_view_proc}};
}

}  // namespace ui
