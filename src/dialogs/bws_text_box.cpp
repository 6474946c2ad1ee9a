/*
 * Runs the modal text viewer. The constructor converts line ends, takes a title from the first
 * line when none is given, and runs the dialog built by text_box_template before it returns.
 * OnInitDialog recolours the button pictures, restores the stored geometry and lays out the
 * controls. After that, WM_SIZE lays the controls out again and WM_MOVE stores the geometry in
 * profile globals. Find and Copy are owner-drawn buttons that reach on_find and on_copy through
 * OnCommand and are painted by draw_button. The initialised flag keeps position and size from
 * being stored while the window is still being placed.
 */
#include "dialogs/bws_text_box.h"

#include <cctype>

#include "dialogs/dlg_hover_button.h"
#include "dialogs/dlg_window_services.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/core/clipboard.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog_template.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/window_placement.h"
#include "platform/win/win_styles.h"

namespace {

using namespace ui;

// WS_THICKFRAME makes the viewer resizable, and layout() then repositions every control from the
// new client size.
constexpr uint32_t dialog_style = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr uint32_t child = WS_CHILD | WS_VISIBLE;

// Profile variables for the last position, size and maximized state. restore_geometry presets all
// five and reads them, and save_geometry writes them.
const char* const x_name = "icomm_text_box_dialog_x";
const char* const y_name = "icomm_text_box_dialog_y";
const char* const width_name = "icomm_text_box_dialog_wd";
const char* const height_name = "icomm_text_box_dialog_ht";
const char* const maximized_name = "bcomm_text_box_maximized";

constexpr int gap = 4;
// A stored width or height below 40 counts as unusable and is replaced by the 320 x 480 default.
// This includes the preset 0 of a first run.
constexpr int smallest_stored = 40;
constexpr int default_width = 320, default_height = 480;

// Lowers each byte through unsigned char, which keeps bytes above 127 out of tolower's negative
// range. The length never changes, so positions found in the lowered copy are also positions in
// the original text.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Converts a position and size into the edge rectangle that move_window takes.
void place(Hwnd control, int x, int y, int width, int height) { move_window(control, {x, y, x + width, y + height}); }

}  // namespace

std::vector<uint8_t> text_box_template() {
    // These positions only matter until layout() runs, because it moves and stretches the controls
    // to fit the client area. Only the widths of the bottom-row controls carry over.
    dialog_template tpl{dialog_style, 0, 0, 0, 170, 294, "", "", "Dialog", 8, "MS Shell Dlg", {}};
    tpl.items = {
        {"EDIT", "", child | ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0, 7, 7,
         156, 245, IDC_TEXT_BOX_TEXT},
        {"EDIT", "", child | ES_AUTOHSCROLL | WS_BORDER, 0, 7, 277, 76, 14, IDC_TEXT_BOX_SEARCH},
        {"BUTTON", "Find", child | BS_OWNERDRAW, 0, 83, 277, 16, 14, IDC_TEXT_BOX_FIND},
        {"BUTTON", "Copy", child | BS_OWNERDRAW, 0, 102, 277, 16, 14, IDC_TEXT_BOX_COPY},
        {"BUTTON", "OK", child | BS_PUSHBUTTON | WS_TABSTOP, 0, 123, 277, 41, 14, IDOK},
    };
    return build_dialog_template(tpl);
}

// The result is a half-open range [first, second). Example: text "abcab", search "AB", from 3
// finds (3, 5). From 4 nothing follows, so the search wraps to the start and finds (0, 2). An
// empty search never matches.
std::optional<std::pair<size_t, size_t>> find_text_ignoring_case(const std::string& text, const std::string& search,
                                                                 size_t from) {
    if (search.empty()) return std::nullopt;
    const std::string haystack = lower(text), needle = lower(search);
    size_t at = from <= haystack.size() ? haystack.find(needle, from) : std::string::npos;
    // Searches again from the start only when the first search began after position 0, so a search
    // that started at 0 is never repeated.
    if (at == std::string::npos && from > 0) at = haystack.find(needle);
    if (at == std::string::npos) return std::nullopt;
    return std::make_pair(at, at + needle.size());
}

// Example: "a\nb" becomes "a\r\nb". If any CR LF is already present the text is returned
// unchanged, so lone line feeds elsewhere in it stay as they are.
std::string text_box_line_ends(const std::string& text) {
    if (text.find("\r\n") != std::string::npos) return text;
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

cl_text_box::cl_text_box(Hwnd parent, const std::string& text, const std::string& title)
    : ui::dialog(text_box_template(), parent), viewer_title(title), viewer_text(text_box_line_ends(text)) {
    // The title is taken only when the first line is non-empty, so a text that opens with a line
    // break keeps an empty title.
    const size_t first_line_end = viewer_text.find("\r\n");
    if (viewer_title.empty() && first_line_end != std::string::npos && first_line_end > 0)
        viewer_title = viewer_text.substr(0, first_line_end);
    // do_modal_dialog returns only when the dialog ends. A negative result means the viewer could
    // not be shown, which is reported here.
    modal_result = do_modal_dialog(*this, "cl_text_box");
    if (modal_result < 0)
        BWS_TRACE("cl_text_box::cl_text_box", TRACE_KIND_ERROR)("Cannot load text box. bws_common is probably not included.");
}

bool cl_text_box::OnInitDialog() {
    // The pictures' light grey is the button face, whatever colour that is here.
    const Color face = sys_color(COLOR_BTNFACE);
    find_image = text_box_bitmap(IDB_TEXT_BOX_FIND);
    copy_image = text_box_bitmap(IDB_TEXT_BOX_COPY);
    // Replaces every pixel that is exactly the pictures' 192, 192, 192 background with the button
    // face colour, so the pictures blend into the owner-drawn buttons.
    for (gfx::raster* image : {&find_image, &copy_image})
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                uint8_t* px = image->at(x, y);
                if (px[0] == 192 && px[1] == 192 && px[2] == 192) {
                    // The pixel bytes are stored blue, green, red, so the face colour is split
                    // into its channels in that order.
                    px[0] = gfx::blue_of(face);
                    px[1] = gfx::green_of(face);
                    px[2] = gfx::red_of(face);
                }
            }
    set_window_text(hwnd(), viewer_title);
    ui::dialog::OnInitDialog();
    // The window stays hidden while restore_geometry moves and sizes it, then layout() fits the
    // controls to the resulting client area.
    show_window(hwnd(), SW_HIDE);
    restore_geometry();
    layout();
    // restore_geometry may have maximized the window, and showing it the same way keeps that
    // state.
    show_window(hwnd(), is_zoomed(hwnd()) ? SW_SHOWMAXIMIZED : SW_SHOW);
    // Set only now, so the WM_MOVE and WM_SIZE messages sent while placing the window do not
    // overwrite the stored position and size.
    initialised = true;
    return true;
}

void cl_text_box::DoDataExchange(bool save) {
    const Hwnd text = GetDlgItem(IDC_TEXT_BOX_TEXT), search = GetDlgItem(IDC_TEXT_BOX_SEARCH);
    // With save true, both fields are read into viewer_text and search_text (UpdateData(true) in
    // on_find and OnOK). With save false, the members are written into the fields.
    if (save) {
        viewer_text = window_text(text);
        search_text = window_text(search);
    } else {
        set_window_text(text, viewer_text);
        set_window_text(search, search_text);
    }
}

void cl_text_box::restore_geometry() {
    cl_global_variable_array& globals = global_variables();
    // The presets give a first run zeros everywhere, which the checks below turn into the default
    // size and a place over the owner.
    for (const char* name : {x_name, y_name, width_name, height_name})
        globals.preset_global_int(name, SAVE_PROFILE, 0, false, false, 0);
    globals.preset_global_bool(maximized_name, SAVE_PROFILE, false, false, false, 0);
    const int x = globals.get_global_int(x_name), y = globals.get_global_int(y_name);
    int width = globals.get_global_int(width_name), height = globals.get_global_int(height_name);
    if (width < smallest_stored) width = default_width;
    if (height < smallest_stored) height = default_height;
    // The corner is never stored, so there it has no place of its own yet: it opens over
    // its owner rather than in the screen's corner.
    const Hwnd owner = owner_of(hwnd());
    const Rect stored{x, y, x + width, y + height};
    // save_geometry never stores a top-left corner of 0, 0, so 0, 0 means no position was ever
    // saved. Example, first run: the rectangle 0, 0, 320, 480 is centred on the owner's window
    // rect. Without an owner it stays at 0, 0.
    const bool placed = x != 0 || y != 0 || !owner;
    keep_window_on_screen(hwnd(), placed ? stored : centred_on_screen(stored, window_rect(owner)));
    // The maximized state is written as an int by save_geometry, so it is read back as one.
    show_window(hwnd(), globals.get_global_int(maximized_name) ? SW_SHOWMAXIMIZED : SW_RESTORE);
}

void cl_text_box::layout() {
    const Hwnd ok = GetDlgItem(IDOK), find = GetDlgItem(IDC_TEXT_BOX_FIND), copy = GetDlgItem(IDC_TEXT_BOX_COPY),
               search = GetDlgItem(IDC_TEXT_BOX_SEARCH), text = GetDlgItem(IDC_TEXT_BOX_TEXT);
    // The bottom row's height is the OK button's height. A zero height means the button has no
    // size yet, and nothing is placed.
    const int b = window_rect(ok).height();
    if (b == 0) return;
    const Rect client = client_rect(hwnd());
    const int row = client.bottom - b - gap;
    int x = gap;
    // Search field, Find, Copy and OK go left to right along the bottom row with a 4-pixel gap
    // between them, each keeping its current width.
    for (Hwnd control : {search, find, copy, ok}) {
        const int width = window_rect(control).width();
        place(control, x, row, width, b);
        x += width + gap;
    }
    // Enter in the search field searches.
    send_message(hwnd(), DM_SETDEFID, IDC_TEXT_BOX_FIND);
    // Example: client 500 high and buttons 23 high. The field runs from 4 to 470 and the row from
    // 473 to 496, leaving 3 pixels between them.
    place(text, gap, gap, client.width() - 2 * gap, client.height() - b - 11);
    // Only a restored window stores its rectangle, so the stored size is always the normal,
    // non-maximized size.
    if (initialised && !is_iconic(hwnd()) && !is_zoomed(hwnd())) save_geometry();
}

void cl_text_box::save_geometry() {
    cl_global_variable_array& globals = global_variables();
    // When maximized, only the flag is written and the last normal rectangle is kept, so
    // un-maximizing on the next run returns to it.
    if (is_zoomed(hwnd())) {
        globals.set_global_int(maximized_name, 1);
        return;
    }
    if (!initialised || is_iconic(hwnd())) return;
    const Rect r = window_rect(hwnd());
    // A corner at exactly 0, 0 is not stored, because restore_geometry reads 0, 0 as "never
    // placed".
    if (r.left == 0 && r.top == 0) return;
    globals.set_global_int(x_name, r.left);
    globals.set_global_int(y_name, r.top);
    globals.set_global_int(width_name, r.width());
    globals.set_global_int(height_name, r.height());
    // Writing the rectangle also clears the maximized flag, since a normal window is being saved.
    globals.set_global_int(maximized_name, 0);
}

void cl_text_box::on_find() {
    UpdateData(true);
    if (search_text.empty()) {
        do_message_box("No text entered for search.", "Find Text", MB_OK);
        return;
    }
    // The field's own text: what the user sees, edits included.
    const Hwnd text = GetDlgItem(IDC_TEXT_BOX_TEXT);
    // The search starts at the end of the current selection, so pressing Find again moves to the
    // next hit and wraps around after the last one.
    uint32_t start = 0, end = 0;
    send_message(text, EM_GETSEL, reinterpret_cast<Wparam>(&start), reinterpret_cast<Lparam>(&end));
    const auto hit = find_text_ignoring_case(window_text(text), search_text, end);
    if (!hit) {
        do_message_box(format_text("Text: '%s' not found in List", search_text), "Find Text", MB_OK);
        return;
    }
    // Selects the hit and scrolls the field until it is visible.
    send_message(text, EM_SETSEL, hit->first, static_cast<Lparam>(hit->second));
    send_message(text, EM_SCROLLCARET);
}

void cl_text_box::on_copy() {
    const Hwnd text = GetDlgItem(IDC_TEXT_BOX_TEXT);
    // The user's selection is remembered so it can be put back after the select-all that copying
    // needs.
    uint32_t start = 0, end = 0;
    send_message(text, EM_GETSEL, reinterpret_cast<Wparam>(&start), reinterpret_cast<Lparam>(&end));
    // A selection from 0 to -1 selects the whole text, so WM_COPY copies all of it.
    send_message(text, EM_SETSEL, 0, -1);
    send_message(text, WM_COPY);
    send_message(text, EM_SETSEL, start, static_cast<Lparam>(end));
    do_message_box("Entire list copied to the clipboard.", "Copy Statistics", MB_OK);
}

void cl_text_box::OnOK() {
    // Saves the field's text, with any edits, into viewer_text, where the caller reads it after
    // the constructor returns.
    UpdateData(true);
    EndDialog(IDOK);
}

bool cl_text_box::OnCommand(Wparam w, Lparam l) {
    // Only clicks on Find and Copy are handled here. Every other command, OK included, goes to the
    // base dialog.
    if (high_word(w) != BN_CLICKED) return ui::dialog::OnCommand(w, l);
    switch (static_cast<int>(low_word(w))) {
    case IDC_TEXT_BOX_FIND: on_find(); return true;
    case IDC_TEXT_BOX_COPY: on_copy(); return true;
    default: return ui::dialog::OnCommand(w, l);
    }
}

bool cl_text_box::OnWndMsg(unsigned msg, Wparam w, Lparam l, Lresult* result) {
    switch (msg) {
    // WM_SIZE and WM_MOVE return false, so the default handling still runs after layout or saving.
    case WM_SIZE:
        layout();
        return false;
    case WM_MOVE:
        save_geometry();
        return false;
    case WM_NCHITTEST:
        // The grip in the corner sizes the window, as its frame's corner does.
        if (is_zoomed(hwnd()) || !on_size_grip(hwnd(), lparam_point(l))) return false;
        *result = HTBOTTOMRIGHT;
        return true;
    case WM_ERASEBKGND: {
        *result = Default();
        if (auto* dc = reinterpret_cast<gfx::draw_context*>(w)) {
            // The grip is drawn in the window's own coordinates.
            const Rect outer = window_rect(hwnd()), inner = client_rect_in_screen(hwnd());
            const gfx::point origin = dc->origin();
            // Shifts the origin by the client area's offset inside the window, so window
            // coordinates land correctly in a client-area context.
            dc->set_origin({origin.x - (inner.left - outer.left), origin.y - (inner.top - outer.top)});
            draw_size_grip(hwnd(), *dc);
            dc->set_origin(origin);
        }
        return true;
    }
    case WM_DRAWITEM:
        if (const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(l)) draw_button(*draw);
        *result = 1;
        return true;
    default: return ui::dialog::OnWndMsg(msg, w, l, result);
    }
}

void cl_text_box::draw_button(const DRAWITEMSTRUCT& draw) {
    // Any control other than Find or Copy gets no picture and is left undrawn, as is a button
    // whose picture is empty.
    const gfx::raster* image = draw.CtlID == IDC_TEXT_BOX_FIND   ? &find_image
                               : draw.CtlID == IDC_TEXT_BOX_COPY ? &copy_image
                                                                 : nullptr;
    auto* dc = static_cast<gfx::draw_context*>(draw.hDC);
    if (!image || image->empty() || !dc) return;
    // The button is filled with the face colour first, so any area outside the picture matches the
    // recoloured background.
    dc->fill_rect(draw.rcItem, sys_color(COLOR_BTNFACE));
    // A fresh button state: the viewer's buttons do not follow the mouse.
    const CHoverButton state;
    draw_image_button(*dc, draw.rcItem, state, draw.itemState, *image, true, false);
}
