// The dialog's tooltip control, the relay of mouse messages to it and the answer to its
// text requests.
#include "dialogs/dlg_tool_tips.h"

#include <algorithm>
#include <cstring>

#include "dialogs/dyn_dialog.h"
#include "platform/win/controls/tooltip.h"
#include "platform/win/dialogs/dialog_template.h"
#include "platform/win/win_styles.h"

namespace {

// Only these four messages reach the tooltip control; relay_to_dialog_tool_tips drops all others.
bool is_mouse_message(unsigned msg) {
    return msg == ui::WM_MOUSEMOVE || msg == ui::WM_MOUSELEAVE || msg == ui::WM_LBUTTONDOWN || msg == ui::WM_RBUTTONDOWN;
}

// The item's text for its tooltip: its "tool_tip", else its "help_label".
std::string tool_tip_of(const cl_dynamic_dialog& dialog, ui::Hwnd tool) {
    const auto& items = dialog.items();
    // The search runs from the last item to the first, so when two items share a window the later
    // one's text wins. Skipped items never answer.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const cl_dialog_item& item = **it;
        if (item.data.skip || item.hwnd() != tool) continue;
        // An empty tool_tip falls back to help_label. If that is empty too, OnToolTipText leaves
        // the request unanswered.
        return item.data.tool_tip.empty() ? item.data.help_label : item.data.tool_tip;
    }
    return {};
}

// As many UTF-16 units as the buffer holds before its end mark, never half a pair.
std::u16string cut_utf16(std::u16string text, size_t room) {
    if (text.size() <= room) return text;
    // A high surrogate in the last kept unit would lose its low half, so it is dropped as well.
    // Text "ab" plus a pair (4 units) with room 3 keeps "ab".
    const bool splits_pair = text[room - 1] >= 0xD800 && text[room - 1] <= 0xDBFF;
    text.resize(splits_pair ? room - 1 : room);
    return text;
}

}  // namespace

std::string cut_to_whole_characters(const std::string& text, size_t room) {
    if (text.size() <= room) return text;
    // For "é" stored as C3 A9 at bytes 9 and 10 with room 10, byte 10 is a continuation byte, so
    // end backs up to 9 and 9 bytes are kept.
    size_t end = room;
    // Back over continuation bytes to the start of the character the cut falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

ui::Hwnd create_dialog_tool_tips(cl_dynamic_dialog& dialog) {
    ui::create_params p;
    p.class_name = ui::TOOLTIPS_CLASS;
    p.style = ui::WS_POPUP;
    p.exstyle = ui::WS_EX_TOPMOST;
    p.parent = dialog.hwnd();
    const ui::Hwnd tips = ui::create_window(p);
    if (!tips) return 0;
    for (const auto& item : dialog.items()) {
        // Only items with their own tool_tip get a tool, although the text lookup also falls back
        // to help_label.
        if (item->data.skip || item->data.tool_tip.empty() || !ui::is_window(item->hwnd())) continue;
        ui::TOOLINFOA tool;
        // With TTF_IDISHWND the tool is the item's whole window, and the control reports that
        // handle back in idFrom.
        tool.uFlags = ui::TTF_IDISHWND | ui::TTF_CENTERTIP;
        tool.hwnd = dialog.hwnd();
        tool.uId = item->hwnd();
        // The control asks for the text each time it shows, through the TTN_NEEDTEXT requests
        // answered by OnToolTipText.
        tool.lpszText = ui::text_callback();
        ui::send_message(tips, ui::TTM_ADDTOOLA, 0, reinterpret_cast<ui::Lparam>(&tool));
    }
    return tips;
}

void relay_to_dialog_tool_tips(ui::Hwnd from, unsigned msg, ui::Wparam w, ui::Lparam l) {
    if (!is_mouse_message(msg)) return;
    // Climbs from `from` through its parents to the first window whose handler is a
    // cl_dynamic_dialog. A window inside no dialog relays nothing.
    for (ui::Hwnd up = from; up; up = ui::parent_of(up))
        if (auto* dialog = dynamic_cast<cl_dynamic_dialog*>(ui::handler_of(up))) {
            ui::relay_to_tooltip(dialog->tool_tips, from, msg, w, l);
            return;
        }
}

bool cl_dynamic_dialog::OnToolTipText(ui::NMHDR& request, ui::Lresult* result) {
    // idFrom holds the item's window handle, because every tool was registered with TTF_IDISHWND.
    const std::string text = tool_tip_of(*this, static_cast<ui::Hwnd>(request.idFrom));
    if (text.empty()) return false;
    if (request.code == ui::TTN_NEEDTEXTA) {
        auto& answer = reinterpret_cast<ui::NMTTDISPINFOA&>(request);
        // One byte of szText is kept for the terminating zero, which memcpy copies along with the
        // text.
        const std::string cut = cut_to_whole_characters(text, sizeof answer.szText - 1);
        std::memcpy(answer.szText, cut.c_str(), cut.size() + 1);
        answer.lpszText = answer.szText;
    } else {
        auto& answer = reinterpret_cast<ui::NMTTDISPINFOW&>(request);
        // The UTF-8 text is converted to UTF-16 first, then cut by units, again leaving room for
        // the zero.
        const std::u16string cut = cut_utf16(ui::utf8_to_utf16(text), std::size(answer.szText) - 1);
        std::copy(cut.begin(), cut.end(), answer.szText);
        answer.szText[cut.size()] = u'\0';
        answer.lpszText = answer.szText;
    }
    *result = 0;
    return true;
}
