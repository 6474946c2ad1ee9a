// Popup menus: entries with command ids, separators, check marks and check bitmaps, and
// sub-menus. Tracking a menu is a modal run answered by the user agent ('menu <entry>');
// the default agent dismisses it. Every tracked menu is recorded with what it offered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/raster.h"
#include "platform/win/core/gdi_objects.h"
#include "platform/win/menu_state.h"
#include "platform/win/win_types.h"

namespace ui {

constexpr unsigned MF_STRING = 0x0, MF_GRAYED = 0x1, MF_DISABLED = 0x2, MF_BITMAP = 0x4, MF_CHECKED = 0x8,
                   MF_POPUP = 0x10, MF_OWNERDRAW = 0x100, MF_SEPARATOR = 0x800, MF_BYCOMMAND = 0x0,
                   MF_BYPOSITION = 0x400;
constexpr unsigned TPM_LEFTALIGN = 0x0, TPM_CENTERALIGN = 0x4, TPM_RIGHTALIGN = 0x8, TPM_TOPALIGN = 0x0,
                   TPM_RIGHTBUTTON = 0x2, TPM_NONOTIFY = 0x80, TPM_RETURNCMD = 0x100;

Hmenu create_popup_menu();
bool destroy_menu(Hmenu menu);  // with its sub-menus
bool is_menu(Hmenu menu);
// id_or_submenu is the command id, or the sub-menu's handle with MF_POPUP.
bool append_menu(Hmenu menu, unsigned flags, uintptr_t id_or_submenu, const std::string& text);
bool set_menu_item_bitmaps(Hmenu menu, unsigned item, unsigned flags, Hbitmap unchecked, Hbitmap checked);

// With TPM_RETURNCMD answers the chosen id (0: none); otherwise posts WM_COMMAND with the
// id to the owner and answers whether an entry was chosen.
int track_popup_menu(Hmenu menu, unsigned flags, int x, int y, Hwnd owner);

const std::vector<tracked_menu_record>& tracked_menus();

// An open menu as a person sees it: its picture with one row highlighted (or none: -1), and
// the rows of its entries (separators too) from the top of that picture, between a margin
// above and below.
constexpr int menu_margin = 2, menu_separator_height = 8;
struct menu_row {
    int top = 0, bottom = 0;
    const menu_entry_record* entry = nullptr;
};
std::vector<menu_row> menu_rows(const std::vector<menu_entry_record>& entries);
gfx::raster render_menu(const std::vector<menu_entry_record>& entries, int highlight = -1);

}  // namespace ui
