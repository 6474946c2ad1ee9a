// The dialog of the scroll tests: a report list of 60 rows in three columns, taller and
// wider than its box, and OK, run modally on the desktop. It writes where its window, the
// list's bars, a point in the list's first row and one further right in it are (desktop
// window coordinates) and how many rows are in sight, then each row a person selects, the
// row and column of each click and double click on the list, and how the run ended.
#include <string>

#include "platform/win/controls/views/list_view.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_bars.h"
#include "probe_dialog.h"

namespace {

constexpr int ID_LIST = 100, row_count = 60;
constexpr const char* column_names[] = {"Row", "Size", "Place"};
constexpr int column_widths[] = {120, 120, 160};
// A point of the first row in the second column while the list shows its start, in the
// third once it shows its end.
constexpr int wide_x = 150;

ui::dialog_template probe_template() {
    using namespace ui;
    dialog_template t = probe_frame("Scroll probe", 160, 120);
    t.items = {
        {LISTVIEW_CLASS, "", WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE, 7, 7,
         146, 86, ID_LIST},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 103, 99, 50, 14, IDOK},
    };
    return t;
}

class probe_dialog : public ui::dialog {
public:
    probe_dialog() : dialog(ui::build_dialog_template(probe_template())) {}

protected:
    bool OnInitDialog() override {
        const ui::Hwnd list = GetDlgItem(ID_LIST);
        for (int c = 0; c < 3; ++c) {
            ui::LVCOLUMN column;
            column.pszText = column_names[c];
            column.cx = column_widths[c];
            ui::send_message(list, ui::LVM_INSERTCOLUMNA, static_cast<ui::Wparam>(c), reinterpret_cast<ui::Lparam>(&column));
        }
        for (int i = 0; i < row_count; ++i) {
            const std::string cells[] = {"row " + std::to_string(i), std::to_string(1000 + i * 7) + " KB",
                                         "/far/away/folder/" + std::to_string(i)};
            ui::LVITEM item;
            item.mask = ui::LVIF_TEXT;
            item.iItem = i;
            item.pszText = cells[0].c_str();
            ui::send_message(list, ui::LVM_INSERTITEMA, 0, reinterpret_cast<ui::Lparam>(&item));
            for (int c = 1; c < 3; ++c) {
                ui::LVITEM cell;
                cell.iSubItem = c;
                cell.pszText = cells[c].c_str();
                ui::send_message(list, ui::LVM_SETITEMTEXTA, static_cast<ui::Wparam>(i), reinterpret_cast<ui::Lparam>(&cell));
            }
        }
        const ui::Rect frame = write_window_size(hwnd()), box = ui::window_rect(list);
        const ui::Rect bar = ui::scroll_bar_rect(list, ui::SB_VERT).offset(box.left - frame.left, box.top - frame.top);
        const ui::Rect hbar = ui::scroll_bar_rect(list, ui::SB_HORZ).offset(box.left - frame.left, box.top - frame.top);
        ui::Rect row{ui::LVIR_BOUNDS, 0, 0, 0};
        ui::send_message(list, ui::LVM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&row));
        const int row_y = (row.top + row.bottom) / 2;
        const ui::Point first = ui::client_to_screen(list, {row.left + 20, row_y}), wide = ui::client_to_screen(list, {wide_x, row_y});
        std::printf("bar %d %d %d\n", (bar.left + bar.right) / 2, bar.top, bar.bottom);
        std::printf("hbar %d %d %d\n", hbar.left, hbar.right, (hbar.top + hbar.bottom) / 2);
        std::printf("first_row %d %d\n", first.x - frame.left, first.y - frame.top);
        std::printf("wide_cell %d %d\n", wide.x - frame.left, wide.y - frame.top);
        std::printf("page %u\n", ui::scroll_info(list, ui::SB_VERT).nPage);
        write_middle("ok", GetDlgItem(ui::IDOK), frame);
        std::fflush(stdout);
        return dialog::OnInitDialog();
    }
    bool OnNotify(ui::Wparam w, ui::Lparam l, ui::Lresult* result) override {
        const auto* change = reinterpret_cast<const ui::NMLISTVIEW*>(l);
        if (change->hdr.code == ui::LVN_ITEMCHANGED && (change->uNewState & ~change->uOldState & ui::LVIS_SELECTED)) {
            std::printf("selected %d\n", change->iItem);
            std::fflush(stdout);
        }
        // Quick clicks at one place make a double click, whose second press tells where it hit too.
        const auto* click = reinterpret_cast<const ui::NMITEMACTIVATE*>(l);
        if (click->hdr.code == ui::NM_CLICK || click->hdr.code == ui::NM_DBLCLK) {
            std::printf("clicked %d %d\n", click->iItem, click->iSubItem);
            std::fflush(stdout);
        }
        return dialog::OnNotify(w, l, result);
    }
};

}  // namespace

int main() {
    probe_dialog dlg;
    return run_probe_on_screen(dlg) ? 0 : 2;
}
