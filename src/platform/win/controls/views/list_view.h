// The list view (SysListView32): rows of cells in report view, or pictures with a label in
// icon view, drawn from the list's image lists. Text travels as elsewhere in the layer: a
// set takes a NUL-terminated const char*, a get fills a std::string*. Only an info tip
// request carries a fixed buffer, as the platform's does.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/controls/views/image_lists.h"
#include "platform/win/core/window_system.h"

namespace ui {

constexpr const char* LISTVIEW_CLASS = "SysListView32";

constexpr uint32_t LVS_ICON = 0x0000, LVS_REPORT = 0x0001, LVS_SMALLICON = 0x0002, LVS_LIST = 0x0003,
                   LVS_TYPEMASK = 0x0003, LVS_SINGLESEL = 0x0004, LVS_SHOWSELALWAYS = 0x0008,
                   LVS_AUTOARRANGE = 0x0100, LVS_OWNERDRAWFIXED = 0x0400, LVS_NOCOLUMNHEADER = 0x4000;
constexpr uint32_t LVS_EX_GRIDLINES = 0x0001, LVS_EX_FULLROWSELECT = 0x0020, LVS_EX_INFOTIP = 0x0400;

constexpr unsigned LVM_FIRST = 0x1000, LVM_GETIMAGELIST = LVM_FIRST + 2, LVM_SETIMAGELIST = LVM_FIRST + 3,
                   LVM_GETITEMCOUNT = LVM_FIRST + 4, LVM_GETITEMA = LVM_FIRST + 5, LVM_SETITEMA = LVM_FIRST + 6,
                   LVM_INSERTITEMA = LVM_FIRST + 7, LVM_DELETEITEM = LVM_FIRST + 8,
                   LVM_DELETEALLITEMS = LVM_FIRST + 9, LVM_GETNEXTITEM = LVM_FIRST + 12,
                   LVM_GETITEMRECT = LVM_FIRST + 14, LVM_HITTEST = LVM_FIRST + 18,
                   LVM_ENSUREVISIBLE = LVM_FIRST + 19, LVM_INSERTCOLUMNA = LVM_FIRST + 27,
                   LVM_GETCOLUMNWIDTH = LVM_FIRST + 29, LVM_SETITEMSTATE = LVM_FIRST + 43,
                   LVM_GETITEMSTATE = LVM_FIRST + 44, LVM_GETITEMTEXTA = LVM_FIRST + 45,
                   LVM_SETITEMTEXTA = LVM_FIRST + 46, LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54,
                   LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55, LVM_SUBITEMHITTEST = LVM_FIRST + 57;

constexpr int LVSIL_NORMAL = 0, LVSIL_SMALL = 1, LVSIL_STATE = 2;
constexpr unsigned LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8;
constexpr unsigned LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2;
constexpr unsigned LVNI_ALL = 0x0, LVNI_FOCUSED = 0x1, LVNI_SELECTED = 0x2;
constexpr unsigned LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2;
constexpr unsigned LVHT_NOWHERE = 0x1, LVHT_ONITEMICON = 0x2, LVHT_ONITEMLABEL = 0x4,
                   LVHT_ONITEMSTATEICON = 0x8, LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;

constexpr unsigned LVN_ITEMCHANGED = static_cast<unsigned>(-101), LVN_GETINFOTIPA = static_cast<unsigned>(-157);
constexpr int INFOTIPSIZE = 1024;

struct LVITEM {
    unsigned mask = 0;
    int iItem = 0, iSubItem = 0;
    unsigned state = 0, stateMask = 0;
    const char* pszText = nullptr;  // set
    std::string* text_out = nullptr;  // get
    int iImage = 0;
    Lparam lParam = 0;
};

struct LVCOLUMN {
    const char* pszText = nullptr;
    int cx = 0;
};

struct LVHITTESTINFO {
    Point pt;
    unsigned flags = 0;
    int iItem = -1, iSubItem = 0;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1, iSubItem = 0;
    unsigned uNewState = 0, uOldState = 0, uChanged = 0;
    Point ptAction;
    Lparam lParam = 0;
};

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1, iSubItem = 0;
    Point ptAction;
};

struct NMLVGETINFOTIP {
    NMHDR hdr;
    unsigned dwFlags = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iItem = -1, iSubItem = 0;
    Lparam lParam = 0;
};

// What a list view shows, for the user agent and tests: the text of a cell, the picture
// index of a row, and the tip the list shows now (empty when none).
std::string list_view_cell(Hwnd hwnd, int item, int subitem);
int list_view_count(Hwnd hwnd);
int list_view_columns(Hwnd hwnd);
std::string list_view_tip(Hwnd hwnd);
// Draws one row as the list itself does, into `where` (report view: the row's cells).
void draw_list_view_row(Hwnd hwnd, gfx::draw_context& dc, int item, const Rect& where);

constexpr unsigned ODT_LISTVIEW = 102;

}  // namespace ui
