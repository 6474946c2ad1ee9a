// Message, notification and key numbers of the window layer, with the values the Windows
// interfaces document.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/win_types.h"

namespace ui {

using Wparam = uintptr_t;
using Lparam = intptr_t;
using Lresult = intptr_t;

// WM_USER opens the range each window class defines for itself, so the WM_USER + n messages below
// mean different things per class (PBM_SETRANGE, TBM_GETRANGEMIN and DM_SETDEFID share one
// number); WM_APP opens the application's range.
constexpr unsigned WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
                   WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
                   WM_ENABLE = 0x000A, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E,
                   WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_ERASEBKGND = 0x0014, WM_SHOWWINDOW = 0x0018,
                   WM_CANCELMODE = 0x001F, WM_SETCURSOR = 0x0020, WM_NEXTDLGCTL = 0x0028, WM_DRAWITEM = 0x002B,
                   WM_MEASUREITEM = 0x002C, WM_SETFONT = 0x0030, WM_GETFONT = 0x0031, WM_COPYDATA = 0x004A,
                   WM_NOTIFY = 0x004E, WM_HELP = 0x0053, WM_CONTEXTMENU = 0x007B, WM_NCCREATE = 0x0081,
                   WM_NCDESTROY = 0x0082, WM_NCHITTEST = 0x0084, WM_NCACTIVATE = 0x0086, WM_GETDLGCODE = 0x0087,
                   WM_NCMOUSEMOVE = 0x00A0, WM_NCLBUTTONDOWN = 0x00A1, WM_NCLBUTTONUP = 0x00A2, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101,
                   WM_CHAR = 0x0102, WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112,
                   WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115, WM_INITMENUPOPUP = 0x0117,
                   WM_CTLCOLORMSGBOX = 0x0132, WM_CTLCOLOREDIT = 0x0133, WM_CTLCOLORLISTBOX = 0x0134,
                   WM_CTLCOLORBTN = 0x0135, WM_CTLCOLORDLG = 0x0136, WM_CTLCOLORSCROLLBAR = 0x0137,
                   WM_CTLCOLORSTATIC = 0x0138, WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201,
                   WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204,
                   WM_RBUTTONUP = 0x0205, WM_MOUSEWHEEL = 0x020A, WM_MOUSEHWHEEL = 0x020E, WM_CAPTURECHANGED = 0x0215,
                   WM_DROPFILES = 0x0233, WM_MOUSEHOVER = 0x02A1,
                   WM_MOUSELEAVE = 0x02A3, WM_USER = 0x0400, WM_APP = 0x8000;

// What WM_NCHITTEST answers: which part of a window a screen point is on.
constexpr int HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2, HTSYSMENU = 3,
              HTHSCROLL = 6, HTVSCROLL = 7, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13, HTTOPRIGHT = 14,
              HTBOTTOM = 15, HTBOTTOMLEFT = 16, HTBOTTOMRIGHT = 17, HTBORDER = 18, HTCLOSE = 20;
// WM_ACTIVATE's low word of wParam: the window lost the activation or got it.
constexpr unsigned WA_INACTIVE = 0, WA_ACTIVE = 1;
// One notch of the mouse wheel, in the high word of WM_MOUSEWHEEL's and WM_MOUSEHWHEEL's wParam.
constexpr int WHEEL_DELTA = 120;

// Notifications reflected back to the control that sent them (WM_xxx + 0x2000).
constexpr unsigned OCM_BASE = 0x2000, OCM_COMMAND = OCM_BASE + WM_COMMAND, OCM_NOTIFY = OCM_BASE + WM_NOTIFY,
                   OCM_DRAWITEM = OCM_BASE + WM_DRAWITEM;

// Dialog default-button messages, in the dialog class's own range.
constexpr unsigned DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1;
// DM_GETDEFID's answer carries this in its high word when the dialog has a default button, with
// the button's id in the low word.
constexpr unsigned DC_HASDEFID = 0x534B;

// Button notifications, in the high word of the WM_COMMAND wParam a button sends its parent.
constexpr unsigned BN_CLICKED = 0, BN_DOUBLECLICKED = 5, BN_SETFOCUS = 6, BN_KILLFOCUS = 7;
constexpr unsigned BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1, BM_GETSTATE = 0x00F2, BM_SETSTATE = 0x00F3,
                   BM_SETSTYLE = 0x00F4, BM_CLICK = 0x00F5, BM_GETIMAGE = 0x00F6, BM_SETIMAGE = 0x00F7;
// BM_GETCHECK answers one of the first three; BST_PUSHED and BST_FOCUS are bits BM_GETSTATE
// combines with the check state.
constexpr int BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2, BST_PUSHED = 4, BST_FOCUS = 8;

// Edit notifications, in the high word of WM_COMMAND's wParam.
constexpr unsigned EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400,
                   EN_MAXTEXT = 0x0501;
// EM_LIMITTEXT and EM_SETLIMITTEXT are one message under two names, both 0x00C5.
constexpr unsigned EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_SCROLLCARET = 0x00B7, EM_GETMODIFY = 0x00B8, EM_SETMODIFY = 0x00B9,
                   EM_GETLINECOUNT = 0x00BA, EM_REPLACESEL = 0x00C2, EM_LIMITTEXT = 0x00C5,
                   EM_SETLIMITTEXT = 0x00C5, EM_SETPASSWORDCHAR = 0x00CC, EM_GETPASSWORDCHAR = 0x00D2,
                   EM_SETREADONLY = 0x00CF, EM_GETLIMITTEXT = 0x00D5;
constexpr unsigned WM_UNDO = 0x0304;

// Arrives in the high word of WM_COMMAND's wParam, as the other notifications do.
constexpr unsigned STN_CLICKED = 0;
constexpr unsigned STM_SETIMAGE = 0x0172, STM_GETIMAGE = 0x0173;

// Messages to SCROLLBAR controls; scrollbar_proc answers them.
constexpr unsigned SBM_SETPOS = 0x00E0, SBM_GETPOS = 0x00E1, SBM_SETRANGE = 0x00E2, SBM_GETRANGE = 0x00E3,
                   SBM_SETSCROLLINFO = 0x00E9, SBM_GETSCROLLINFO = 0x00EA;
// Request codes in the low word of WM_HSCROLL's and WM_VSCROLL's wParam; with the two thumb codes
// the high word carries the position.
constexpr unsigned SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
                   SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8;
// The same requests as WM_HSCROLL names them.
constexpr unsigned SB_LINELEFT = SB_LINEUP, SB_LINERIGHT = SB_LINEDOWN, SB_PAGELEFT = SB_PAGEUP, SB_PAGERIGHT = SB_PAGEDOWN;
// PBM_SETRANGE packs a 16-bit low and high into lParam's halves, while PBM_SETRANGE32 takes whole
// ints in wParam and lParam.
constexpr unsigned PBM_SETRANGE = WM_USER + 1, PBM_SETPOS = WM_USER + 2, PBM_SETRANGE32 = WM_USER + 6,
                   PBM_GETRANGE = WM_USER + 7, PBM_GETPOS = WM_USER + 8;
// The up-down control's range and position as full 32-bit values.
constexpr unsigned UDM_SETRANGE32 = WM_USER + 111, UDM_GETRANGE32 = WM_USER + 112, UDM_SETPOS32 = WM_USER + 113,
                   UDM_GETPOS32 = WM_USER + 114;
// Style bits: UDS_WRAP moves past one end of the range to the other; UDS_ARROWKEYS lets the arrow
// keys step the position.
constexpr uint32_t UDS_WRAP = 0x0001, UDS_ARROWKEYS = 0x0020;
// Trackbar messages; the setters carry their value in lParam, except the tick frequency in wParam.
constexpr unsigned TBM_GETPOS = WM_USER, TBM_GETRANGEMIN = WM_USER + 1, TBM_GETRANGEMAX = WM_USER + 2,
                   TBM_SETPOS = WM_USER + 5, TBM_SETRANGEMIN = WM_USER + 7, TBM_SETRANGEMAX = WM_USER + 8,
                   TBM_SETTICFREQ = WM_USER + 20;
// Codes in the low word of a trackbar's WM_HSCROLL; they share numbers with the matching SB_
// requests.
constexpr unsigned TB_PAGEUP = 2, TB_PAGEDOWN = 3, TB_THUMBPOSITION = 4, TB_THUMBTRACK = 5, TB_ENDTRACK = 8;
// Tab control messages; the A suffix marks the narrow-character forms.
constexpr unsigned TCM_GETITEMCOUNT = 0x1304, TCM_GETITEMA = 0x1305, TCM_INSERTITEMA = 0x1307, TCM_DELETEITEM = 0x1308,
                   TCM_GETITEMRECT = 0x130A, TCM_GETCURSEL = 0x130B, TCM_SETCURSEL = 0x130C;
// The mask bit saying a TCITEM's text is meant.
constexpr unsigned TCIF_TEXT = 0x0001;
// A tab header: the text is carried whole, in and out.
struct TCITEM {
    // Text is named by default, so an item built in code carries its text without setting the
    // mask.
    unsigned mask = TCIF_TEXT;
    std::string text;
};
// The low and high ends of a progress bar's range.
struct PBRANGE {
    int iLow = 0, iHigh = 0;
};
// Mask bits saying which SCROLLINFO fields a set writes or a get fills; SIF_ALL names all four.
constexpr unsigned SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_TRACKPOS = 0x10,
                   SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
struct SCROLLINFO {
    unsigned fMask = 0;
    // The range is inclusive at both ends: 0..99 holds 100 positions.
    int nMin = 0, nMax = 0;
    // A page of 0 means no page; scroll_thumb then gives no thumb.
    unsigned nPage = 0;
    // nTrackPos is the position during a drag of the thumb.
    int nPos = 0, nTrackPos = 0;
};

// List box messages, each answered in its own number range.
constexpr unsigned LB_ADDSTRING = 0x0180, LB_INSERTSTRING = 0x0181, LB_DELETESTRING = 0x0182,
                   LB_RESETCONTENT = 0x0184, LB_SETSEL = 0x0185, LB_SETCURSEL = 0x0186, LB_GETSEL = 0x0187,
                   LB_GETCURSEL = 0x0188, LB_GETTEXT = 0x0189, LB_GETTEXTLEN = 0x018A, LB_GETCOUNT = 0x018B,
                   LB_SELECTSTRING = 0x018C, LB_GETTOPINDEX = 0x018E, LB_FINDSTRING = 0x018F,
                   LB_GETSELCOUNT = 0x0190, LB_GETSELITEMS = 0x0191, LB_SETTOPINDEX = 0x0197,
                   LB_GETITEMDATA = 0x0199, LB_SETITEMDATA = 0x019A, LB_GETITEMHEIGHT = 0x01A1,
                   LB_FINDSTRINGEXACT = 0x01A2;
// List box notifications, in WM_COMMAND's high word.
constexpr unsigned LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SELCANCEL = 3, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5;
// The answer of a list box message that failed or found nothing.
constexpr int LB_ERR = -1;

// CB_SETMINVISIBLE and CB_GETMINVISIBLE lie outside the 0x014x block the other combo box messages
// use.
constexpr unsigned CB_GETEDITSEL = 0x0140, CB_LIMITTEXT = 0x0141, CB_SETEDITSEL = 0x0142, CB_ADDSTRING = 0x0143,
                   CB_DELETESTRING = 0x0144, CB_GETCOUNT = 0x0146, CB_GETCURSEL = 0x0147, CB_GETLBTEXT = 0x0148,
                   CB_GETLBTEXTLEN = 0x0149, CB_INSERTSTRING = 0x014A, CB_RESETCONTENT = 0x014B,
                   CB_FINDSTRING = 0x014C, CB_SELECTSTRING = 0x014D, CB_SETCURSEL = 0x014E,
                   CB_SHOWDROPDOWN = 0x014F, CB_GETITEMDATA = 0x0150, CB_SETITEMDATA = 0x0151,
                   CB_GETDROPPEDSTATE = 0x0157, CB_FINDSTRINGEXACT = 0x0158, CB_SETMINVISIBLE = 0x1701,
                   CB_GETMINVISIBLE = 0x1702;
// Combo box notifications, in WM_COMMAND's high word.
constexpr unsigned CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3, CBN_KILLFOCUS = 4, CBN_EDITCHANGE = 5,
                   CBN_EDITUPDATE = 6, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8, CBN_SELENDOK = 9;
// The answer of a combo box message that failed or found nothing.
constexpr int CB_ERR = -1;

// WM_NOTIFY codes (negative numbers carried in an unsigned field).
constexpr unsigned NM_CLICK = static_cast<unsigned>(-2), NM_DBLCLK = static_cast<unsigned>(-3),
                   NM_RCLICK = static_cast<unsigned>(-5), HDN_ITEMCLICKA = static_cast<unsigned>(-302),
                   HDN_ITEMCLICKW = static_cast<unsigned>(-322), TTN_NEEDTEXTA = static_cast<unsigned>(-520),
                   TTN_NEEDTEXTW = static_cast<unsigned>(-530), TCN_SELCHANGE = static_cast<unsigned>(-551),
                   TCN_SELCHANGING = static_cast<unsigned>(-552);

// The header every WM_NOTIFY lParam points to; a handler reads `code` before treating the rest as
// a longer structure.
struct NMHDR {
    // The control that sent the notification.
    Hwnd hwndFrom = 0;
    // That control's identifier.
    uintptr_t idFrom = 0;
    // One of the NM_, HDN_, TTN_ or TCN_ codes above, negative numbers seen as unsigned.
    unsigned code = 0;
};

// Virtual-key codes as WM_KEYDOWN's wParam carries them; VK_MENU is the Alt key, VK_PRIOR and
// VK_NEXT are Page Up and Page Down.
constexpr int VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D,
              VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
              VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
              VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_DELETE = 0x2E, VK_APPS = 0x5D, VK_F1 = 0x70, VK_F4 = 0x73,
              VK_F10 = 0x79;
// The modifier keys held with a key press.
enum key_modifier : unsigned { no_modifier = 0, with_shift = 1, with_ctrl = 2, with_alt = 4 };

// Bits WM_GETDLGCODE answers, ORed together; DLGC_WANTMESSAGE is the same bit as DLGC_WANTALLKEYS.
constexpr unsigned DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
                   DLGC_HASSETSEL = 0x0008, DLGC_DEFPUSHBUTTON = 0x0010, DLGC_UNDEFPUSHBUTTON = 0x0020,
                   DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080, DLGC_STATIC = 0x0100,
                   DLGC_BUTTON = 0x2000, DLGC_WANTMESSAGE = DLGC_WANTALLKEYS;

// Bits in a mouse message's wParam for the buttons and modifier keys held at the time.
constexpr unsigned MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008;

// Show commands for show_window.
constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOWNOACTIVATE = 4,
              SW_SHOW = 5, SW_MINIMIZE = 6, SW_SHOWNA = 8, SW_RESTORE = 9;
// Flags ORed together for set_window_pos; SWP_NOSIZE and SWP_NOMOVE keep the size or position
// passed from being used.
constexpr unsigned SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOREDRAW = 0x0008,
                   SWP_NOACTIVATE = 0x0010, SWP_FRAMECHANGED = 0x0020, SWP_SHOWWINDOW = 0x0040,
                   SWP_HIDEWINDOW = 0x0080;
// Insert-after values of set_window_pos.
constexpr Hwnd HWND_TOP = 0, HWND_BOTTOM = 1, HWND_TOPMOST = 0xFFFFFFFF, HWND_NOTOPMOST = 0xFFFFFFFE;

// Mouse tracking requests; TME_CANCEL, the high bit, withdraws the ones it is ORed with.
constexpr unsigned TME_HOVER = 0x00000001, TME_LEAVE = 0x00000002, TME_CANCEL = 0x80000000;
// Asks for the system's own hover time.
constexpr unsigned HOVER_DEFAULT = 0xFFFFFFFF;

// Negative indices for reading and writing a window's style, extended style, identifier and user
// data.
constexpr int GWL_STYLE = -16, GWL_EXSTYLE = -20, GWLP_ID = -12, GWLP_USERDATA = -21;
// Byte offsets in a dialog's extra data: DWLP_MSGRESULT holds the result a dialog procedure sets
// for its message.
constexpr int DWLP_MSGRESULT = 0, DWLP_USER = 16;

// Whether a message is added to or removed from a window's message filter.
constexpr unsigned MSGFLT_ADD = 1, MSGFLT_REMOVE = 2;

// Packing of the two 16-bit halves of a message parameter.
constexpr Wparam make_wparam(unsigned low, unsigned high) { return (low & 0xFFFF) | (Wparam(high & 0xFFFF) << 16); }
// Each half is cut to 16 bits and packed as unsigned: make_lparam(-1, -1) gives the 32-bit pattern
// 0xFFFFFFFF, which lparam_point reads back as (-1, -1).
constexpr Lparam make_lparam(int low, int high) {
    return static_cast<Lparam>(static_cast<uint32_t>((low & 0xFFFF) | (static_cast<uint32_t>(high & 0xFFFF) << 16)));
}
// WM_CONTEXTMENU that the keyboard made (the context-menu key, Shift+F10) carries the
// point (-1, -1) in place of the mouse's.
constexpr Lparam context_menu_from_keys = make_lparam(-1, -1);
// Both halves are answered as unsigned values 0..65535; high_word ignores bits above 32.
constexpr unsigned low_word(uintptr_t v) { return static_cast<unsigned>(v & 0xFFFF); }
constexpr unsigned high_word(uintptr_t v) { return static_cast<unsigned>((v >> 16) & 0xFFFF); }
// The point a mouse message carries, each half signed (GET_X_LPARAM, GET_Y_LPARAM).
constexpr Point lparam_point(Lparam l) {
    // The int16_t casts restore the sign: a low word of 0xFFFF becomes x = -1, so points left of
    // or above the client origin survive.
    return {static_cast<int16_t>(low_word(static_cast<uintptr_t>(l))), static_cast<int16_t>(high_word(static_cast<uintptr_t>(l)))};
}

}  // namespace ui
