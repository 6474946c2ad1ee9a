// The EDIT class: single- and multi-line text with a selection, a limit for typing,
// read-only and password styles. Setting the text (WM_SETTEXT) sends EN_UPDATE and
// EN_CHANGE, as the platform's edit control does. A person types one character at a time
// (WM_CHAR, Backspace among them) and moves the caret with the arrow, Home and End keys.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/gfx/utf8_text.h"
#include "platform/win/clipboard.h"
#include "platform/win/controls.h"
#include "platform/win/metrics.h"
#include "platform/win/painting.h"
#include "platform/win/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// The limit in bytes until EM_LIMITTEXT sets another.
constexpr int default_limit = 30000;

// Selection offsets are bytes into the stored text. sel_end is the caret and sel_start the anchor,
// in either order. A password of 0 shows the text plainly.
struct edit_model : detail::class_data {
    int sel_start = 0, sel_end = 0;
    int limit = default_limit;
    bool modified = false;
    char password = 0;
};

int text_length(Hwnd hwnd) { return static_cast<int>(stored_text(hwnd).size()); }

// The stored text can change without the model, for example through WM_SETTEXT or store_text, so
// each use clamps the offsets first.
void clamp_selection(Hwnd hwnd, edit_model& m) {
    int n = text_length(hwnd);
    m.sel_start = std::clamp(m.sel_start, 0, n);
    m.sel_end = std::clamp(m.sel_end, 0, n);
}

// Every change sends EN_UPDATE before EN_CHANGE, WM_SETTEXT included.
void changed(Hwnd hwnd) {
    notify_parent_command(hwnd, EN_UPDATE);
    notify_parent_command(hwnd, EN_CHANGE);
}

// What typing can put into the control: its case style, digits only, one line.
std::string typed_form(Hwnd hwnd, const std::string& text) {
    uint32_t style = window_style(hwnd);
    std::string out;
    for (char c : text) {
        if (!(style & ES_MULTILINE) && (c == '\r' || c == '\n')) continue;
        if ((style & ES_NUMBER) && !std::isdigit(static_cast<unsigned char>(c))) continue;
        if (style & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (style & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out += c;
    }
    return out;
}

void replace_selection(Hwnd hwnd, edit_model& m, const std::string& text) {
    clamp_selection(hwnd, m);
    std::string current = stored_text(hwnd);
    // The anchor may follow the caret, so the range is ordered before it is replaced.
    int a = std::min(m.sel_start, m.sel_end), b = std::max(m.sel_start, m.sel_end);
    current.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), text);
    store_text(hwnd, current);
    // The selection collapses to a caret just after the inserted text.
    m.sel_start = m.sel_end = a + static_cast<int>(text.size());
    m.modified = true;
    changed(hwnd);
}

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The caret positions one character before and after `at`, never inside a UTF-8 sequence.
int previous_character(const std::string& text, int at) {
    // Steps back past continuation bytes onto a lead byte. In "aé" (bytes a, C3, A9), moving back
    // from 3 lands on 1.
    if (at <= 0) return 0;
    do --at;
    while (at > 0 && is_continuation_byte(text[static_cast<size_t>(at)]));
    return at;
}

int next_character(const std::string& text, int at) {
    const int n = static_cast<int>(text.size());
    if (at >= n) return n;
    do ++at;
    while (at < n && is_continuation_byte(text[static_cast<size_t>(at)]));
    return at;
}

// WM_CHAR: the character replaces the selection; Backspace takes the selection, else the
// character before the caret. Typing past the limit changes nothing and says EN_MAXTEXT.
void type_character(Hwnd hwnd, edit_model& m, unsigned code) {
    const uint32_t style = window_style(hwnd);
    if (style & ES_READONLY) return;
    clamp_selection(hwnd, m);
    if (code == VK_BACK) {
        // With no selection, Backspace first selects the character before the caret. At offset 0
        // that selection stays empty and nothing changes.
        if (m.sel_start == m.sel_end) m.sel_start = previous_character(stored_text(hwnd), m.sel_end);
        if (m.sel_start != m.sel_end) replace_selection(hwnd, m, "");
        return;
    }
    // Enter inserts CR LF only in a multi-line edit; other control characters are ignored.
    const bool line_end = code == '\r' && (style & ES_MULTILINE);
    if (code < 0x20 && !line_end) return;
    const std::string typed = line_end ? "\r\n" : typed_form(hwnd, gfx::utf8_of(code));
    if (typed.empty()) return;
    // kept is the length minus the selection being replaced. With limit 10, a 10-byte text and a
    // 2-byte selection, one typed byte makes 9 and is accepted. A multi-byte character counts its
    // full UTF-8 length.
    const int kept = text_length(hwnd) - std::abs(m.sel_end - m.sel_start);
    if (kept + static_cast<int>(typed.size()) > m.limit) {
        notify_parent_command(hwnd, EN_MAXTEXT);
        return;
    }
    replace_selection(hwnd, m, typed);
}

// WM_KEYDOWN: the caret keys (with Shift they move the selection's end) and Delete.
void press_key(Hwnd hwnd, edit_model& m, int vk) {
    clamp_selection(hwnd, m);
    const std::string& text = stored_text(hwnd);
    // With Shift held, only sel_end moves and the anchor stays put.
    const bool extend = is_key_down(VK_SHIFT);
    int to = m.sel_end;
    switch (vk) {
    case VK_LEFT: to = previous_character(text, m.sel_end); break;
    case VK_RIGHT: to = next_character(text, m.sel_end); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = text_length(hwnd); break;
    case VK_DELETE:
        if (window_style(hwnd) & ES_READONLY) return;
        // Delete with no selection takes the next character; at the end of the text it does
        // nothing.
        if (m.sel_start == m.sel_end) m.sel_end = next_character(text, m.sel_end);
        if (m.sel_start != m.sel_end) replace_selection(hwnd, m, "");
        return;
    default: return;
    }
    m.sel_end = to;
    if (!extend) m.sel_start = to;
}

int line_count(const std::string& text) {
    // Counts LF characters, so an empty text is one line.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const edit_model& m) {
    Rect r = client_rect(hwnd);
    uint32_t style = window_style(hwnd);
    // A disabled or read-only edit paints in static colours on the button face and draws no caret.
    bool plain = is_effectively_enabled(hwnd) && !(style & ES_READONLY);
    Color field = prepare_control_colors(hwnd, dc, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                         sys_color(plain ? COLOR_WINDOW : COLOR_BTNFACE));
    dc.fill_rect(r, field);
    std::string text = stored_text(hwnd);
    // Masks by characters, not bytes, and only in a single-line edit.
    if (m.password && !(style & ES_MULTILINE)) text.assign(static_cast<size_t>(gfx::character_count(text)), m.password);
    Rect inside = r.inflate(-1, -1);
    unsigned align = (style & ES_CENTER) ? gfx::DT_CENTER : (style & ES_RIGHT) ? gfx::DT_RIGHT : gfx::DT_LEFT;
    unsigned flags = gfx::DT_NOPREFIX | align;
    if (style & ES_MULTILINE) {
        if (!(style & ES_AUTOHSCROLL)) flags |= gfx::DT_WORDBREAK;
    } else {
        flags |= gfx::DT_SINGLELINE;
    }
    dc.draw_text(inside, text, flags);
    if (focus() == hwnd && plain) {
        // The caret's x is the width of the displayed text before sel_end. It is drawn only for a
        // single-line, left-aligned edit.
        int x = inside.left + dc.text_width(text.substr(0, static_cast<size_t>(std::min<int>(m.sel_end, static_cast<int>(text.size())))));
        if (!(style & ES_MULTILINE) && align == gfx::DT_LEFT) dc.fill_rect({x, inside.top, x + 1, inside.top + dc.line_height()}, dc.text_color());
    }
}

}  // namespace

typing edit_user_type(Hwnd hwnd, const std::string& text) {
    if (window_style(hwnd) & ES_READONLY) return typing::not_typable;
    edit_model& m = control_model<edit_model>(hwnd);
    std::string typed = typed_form(hwnd, text);
    // The whole text is replaced, so the limit is checked against the typed text alone. Unlike
    // WM_SETTEXT, this sets the modified flag.
    if (typed.size() > static_cast<size_t>(m.limit)) {
        notify_parent_command(hwnd, EN_MAXTEXT);
        return typing::beyond_limit;
    }
    m.sel_start = 0;
    m.sel_end = text_length(hwnd);
    replace_selection(hwnd, m, typed);
    return typing::done;
}

Lresult edit_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    edit_model& m = control_model<edit_model>(hwnd);
    switch (msg) {
    case WM_CREATE:
        if (window_style(hwnd) & ES_PASSWORD) m.password = '*';
        return 0;
    case WM_SETTEXT:
        // Resets the selection and the modified flag, yet still sends the change notifications.
        store_text(hwnd, l ? reinterpret_cast<const char*>(l) : "");
        m.sel_start = m.sel_end = 0;
        m.modified = false;
        changed(hwnd);
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
               ((window_style(hwnd) & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
    case EM_GETSEL: {
        clamp_selection(hwnd, m);
        if (w) *reinterpret_cast<uint32_t*>(w) = static_cast<uint32_t>(m.sel_start);
        if (l) *reinterpret_cast<uint32_t*>(l) = static_cast<uint32_t>(m.sel_end);
        // Packs start into the low word and end into the high word.
        return static_cast<Lresult>(make_lparam(m.sel_start, m.sel_end) & 0xFFFFFFFF);
    }
    case EM_SETSEL: {
        int start = static_cast<int>(static_cast<intptr_t>(w)), end = static_cast<int>(l);
        // A start of -1 collapses the selection onto the caret. An end below 0 selects to the end,
        // so (0, -1) selects all.
        if (start == -1) {
            m.sel_start = m.sel_end = std::min(m.sel_end, text_length(hwnd));
            return 0;
        }
        if (end < 0) end = text_length(hwnd);
        m.sel_start = start;
        m.sel_end = end;
        clamp_selection(hwnd, m);
        return 0;
    }
    case EM_REPLACESEL:
        replace_selection(hwnd, m, l ? reinterpret_cast<const char*>(l) : "");
        return 0;
    case EM_LIMITTEXT:
        // A limit of 0 means the largest allowed.
        m.limit = w == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<Wparam>(w, 0x7FFFFFFE));
        return 0;
    case EM_GETLIMITTEXT: return m.limit;
    case EM_SCROLLCARET: return 1;
    case WM_COPY: {
        clamp_selection(hwnd, m);
        const int a = std::min(m.sel_start, m.sel_end), b = std::max(m.sel_start, m.sel_end);
        // Nothing is copied from a password edit or from an empty selection.
        if (b > a && !m.password)
            set_clipboard_text(stored_text(hwnd).substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
        return 0;
    }
    case EM_GETMODIFY: return m.modified ? 1 : 0;
    case EM_SETMODIFY: m.modified = w != 0; return 0;
    case EM_GETLINECOUNT: return line_count(stored_text(hwnd));
    case EM_SETREADONLY:
        set_window_style(hwnd, w ? window_style(hwnd) | ES_READONLY : window_style(hwnd) & ~ES_READONLY);
        return 1;
    case EM_SETPASSWORDCHAR: m.password = static_cast<char>(w); return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(m.password);
    case WM_SETFOCUS: notify_parent_command(hwnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: notify_parent_command(hwnd, EN_KILLFOCUS); return 0;
    case WM_LBUTTONDOWN:
        if (is_effectively_enabled(hwnd)) set_focus(hwnd);
        return 0;
    case WM_CHAR: type_character(hwnd, m, static_cast<unsigned>(w)); return 0;
    case WM_KEYDOWN: press_key(hwnd, m, static_cast<int>(w)); return 0;
    // Painting and every other message go to painted_control_proc with this paint.
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

}  // namespace ui
