// The tree view (SysTreeView32): nodes under nodes, each a label with an optional picture
// of the tree's image list; children show while their node is expanded. Text travels as
// elsewhere in the layer: a set takes a const char*, a get fills a std::string*.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/controls/views/image_lists.h"
#include "platform/win/core/window_system.h"

namespace ui {

constexpr const char* TREEVIEW_CLASS = "SysTreeView32";

using Htreeitem = intptr_t;
constexpr Htreeitem TVI_ROOT = -0x10000, TVI_FIRST = -0x0FFFF, TVI_LAST = -0x0FFFE, TVI_SORT = -0x0FFFD;

constexpr uint32_t TVS_HASBUTTONS = 0x0001, TVS_HASLINES = 0x0002, TVS_LINESATROOT = 0x0004,
                   TVS_EDITLABELS = 0x0008, TVS_SHOWSELALWAYS = 0x0020;

constexpr unsigned TV_FIRST = 0x1100, TVM_INSERTITEMA = TV_FIRST + 0, TVM_DELETEITEM = TV_FIRST + 1,
                   TVM_EXPAND = TV_FIRST + 2, TVM_GETITEMRECT = TV_FIRST + 4, TVM_GETCOUNT = TV_FIRST + 5,
                   TVM_SETIMAGELIST = TV_FIRST + 9, TVM_GETNEXTITEM = TV_FIRST + 10,
                   TVM_SELECTITEM = TV_FIRST + 11, TVM_GETITEMA = TV_FIRST + 12, TVM_SETITEMA = TV_FIRST + 13,
                   TVM_HITTEST = TV_FIRST + 17, TVM_ENSUREVISIBLE = TV_FIRST + 20;

constexpr unsigned TVGN_ROOT = 0x0, TVGN_NEXT = 0x1, TVGN_PREVIOUS = 0x2, TVGN_PARENT = 0x3, TVGN_CHILD = 0x4,
                   TVGN_FIRSTVISIBLE = 0x5, TVGN_NEXTVISIBLE = 0x6, TVGN_CARET = 0x9;
constexpr unsigned TVE_COLLAPSE = 0x1, TVE_EXPAND = 0x2, TVE_TOGGLE = 0x3;
constexpr int TVSIL_NORMAL = 0, TVSIL_STATE = 2;
constexpr unsigned TVIF_TEXT = 0x1, TVIF_IMAGE = 0x2, TVIF_PARAM = 0x4, TVIF_STATE = 0x8, TVIF_HANDLE = 0x10,
                   TVIF_SELECTEDIMAGE = 0x20;
constexpr unsigned TVIS_SELECTED = 0x2, TVIS_EXPANDED = 0x20;
constexpr unsigned TVC_UNKNOWN = 0x0, TVC_BYMOUSE = 0x1, TVC_BYKEYBOARD = 0x2;
constexpr unsigned TVHT_NOWHERE = 0x1, TVHT_ONITEMICON = 0x2, TVHT_ONITEMLABEL = 0x4, TVHT_ONITEMINDENT = 0x8,
                   TVHT_ONITEMBUTTON = 0x10, TVHT_ONITEMRIGHT = 0x20, TVHT_ONITEMSTATEICON = 0x40,
                   TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;

constexpr unsigned TVN_SELCHANGINGA = static_cast<unsigned>(-401), TVN_SELCHANGEDA = static_cast<unsigned>(-402),
                   TVN_GETDISPINFOA = static_cast<unsigned>(-403), TVN_KEYDOWN = static_cast<unsigned>(-412);

struct TVITEM {
    unsigned mask = 0;
    Htreeitem hItem = 0;
    unsigned state = 0, stateMask = 0;
    const char* pszText = nullptr;    // set
    std::string* text_out = nullptr;  // get
    int iImage = 0, iSelectedImage = 0;
    Lparam lParam = 0;
};

struct TVINSERTSTRUCT {
    Htreeitem hParent = TVI_ROOT, hInsertAfter = TVI_LAST;
    TVITEM item;
};

struct TVHITTESTINFO {
    Point pt;
    unsigned flags = 0;
    Htreeitem hItem = 0;
};

struct NMTREEVIEW {
    NMHDR hdr;
    unsigned action = 0;
    TVITEM itemOld, itemNew;
    Point ptDrag;
};

// TVM_GETITEMRECT asks for the rectangle of `item` (its label only when wparam is set).
struct TVITEMRECT {
    Htreeitem item = 0;
    Rect rect;
};

}  // namespace ui
