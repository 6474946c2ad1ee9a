// The list control with per-cell tips that the selection list is built on.
#include <algorithm>
#include <cstring>

#include "dialogs/dlg_list_boxes.h"
#include "platform/win/core/drop_files.h"

void CMyListCtrl::attach(ui::Hwnd list) {
    hwnd_ = list;
    ui::drag_accept_files(list, true);
    // Passing LVS_EX_INFOTIP as both mask and value switches on that one extended style and leaves
    // the others as they were; with it the list sends the LVN_GETINFOTIPA requests that
    // on_get_info_tip answers.
    ui::send_message(list, ui::LVM_SETEXTENDEDLISTVIEWSTYLE, ui::LVS_EX_INFOTIP, ui::LVS_EX_INFOTIP);
}

std::string CMyListCtrl::get_cell_text(int row, int column) const {
    if (row == -1 || column == -1) return {};
    std::string text;
    ui::LVITEM item;
    item.iSubItem = column;
    item.text_out = &text;
    ui::send_message(hwnd_, ui::LVM_GETITEMTEXTA, static_cast<ui::Wparam>(row), reinterpret_cast<ui::Lparam>(&item));
    return text;
}

CMyListCtrl::cell CMyListCtrl::hit_test_cell(ui::Point point) const {
    ui::LVHITTESTINFO info;
    info.pt = point;
    ui::send_message(hwnd_, ui::LVM_SUBITEMHITTEST, 0, reinterpret_cast<ui::Lparam>(&info));
    if (!(info.flags & ui::LVHT_ONITEMLABEL)) return {};
    return {info.iItem, info.iSubItem};
}

void CMyListCtrl::on_get_info_tip(ui::NMLVGETINFOTIP& request) const {
    const std::string text = get_cell_text(request.iItem, request.iSubItem);
    // With cchTextMax 5 and the text "abcdefg", room is 4: "abcd" is copied and the terminator
    // lands at index 4. A size of zero or less returns first, so room never wraps below zero.
    if (text.empty() || !request.pszText || request.cchTextMax <= 0) return;
    const size_t room = static_cast<size_t>(request.cchTextMax) - 1;
    const size_t length = std::min(text.size(), room);
    std::memcpy(request.pszText, text.data(), length);
    request.pszText[length] = '\0';
}

std::optional<CMyListCtrl::tool> CMyListCtrl::tool_hit_test(ui::Point point) const {
    const cell at = hit_test_cell(point);
    if (at.row < 0) return std::nullopt;
    // Row times the column count plus column: unique however many columns the list has.
    const uintptr_t columns = static_cast<uintptr_t>(std::max(1, ui::list_view_columns(hwnd_)));
    // With 3 columns, row 2 column 1 gets id 7. A list reporting no columns counts as one, so rows
    // still get ids of their own; the rectangle is the whole client area, so only the id differs
    // from cell to cell.
    return tool{static_cast<uintptr_t>(at.row) * columns + static_cast<uintptr_t>(at.column), ui::client_rect(hwnd_)};
}

void CMyListCtrl::draw_item(const ui::DRAWITEMSTRUCT& draw) const {
    auto* dc = static_cast<gfx::draw_context*>(draw.hDC);
    if (!dc) return;
    ui::draw_list_view_row(hwnd_, *dc, static_cast<int>(draw.itemID), draw.rcItem);
    dc->frame_rect(draw.rcItem.inflate(-1, -1), 0x000000);
}
