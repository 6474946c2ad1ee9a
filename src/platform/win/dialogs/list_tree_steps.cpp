/*
 * Carries out user agent steps on list views and tree views by sending them the messages a host
 * program would: a row from cells split on '|', a node from a path split on '>', a selection made
 * by clicking where the entry shows, a double click on the selected entry, and a one-line
 * description of the content. Each step answers an empty string on success and an error text
 * otherwise. Rows are found by '#index' or first-column text and nodes by path, an exact match
 * winning over one that differs only in case.
 */
#include "platform/win/dialogs/list_tree_steps.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/gfx/draw_context.h"
#include "platform/win/controls/date_time_picker.h"
#include "platform/win/controls/html_view.h"
#include "platform/win/controls/views/list_view.h"
#include "platform/win/controls/views/tree_view.h"
#include "platform/win/core/control_list_model.h"
#include "platform/win/core/metrics.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

bool is_class(Hwnd h, const char* name) { return same_text_ignoring_case(class_name(h), name); }

// Only spaces are trimmed: "  a b " gives "a b", and a text of spaces gives an empty one.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Always answers at least one part: "a||b" gives "a", "" and "b", and an empty text gives one
// empty part.
std::vector<std::string> split(const std::string& text, const std::string& separator, bool trim) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    if (trim)
        for (std::string& p : parts) p = trimmed(p);
    return parts;
}

// A picture of the list's size: a light tile in a dark frame.
int add_plain_picture(Himagelist images) {
    // -1 when the image list has no icon size; otherwise whatever index image_list_add answers.
    int cx = 0, cy = 0;
    if (!image_list_icon_size(images, cx, cy)) return -1;
    gfx::raster tile(cx, cy);
    gfx::draw_context dc(tile);
    dc.fill_rect({0, 0, cx, cy}, gfx::rgb(0xC8, 0xD8, 0xE8));
    dc.frame_rect({0, 0, cx, cy}, gfx::rgb(0x40, 0x40, 0x40));
    return image_list_add(images, create_bitmap(std::move(tile)), 0);
}

std::string add_row(Hwnd ctl, const std::string& text) {
    // split never answers an empty vector, so cells[0] below always exists; the cells are not
    // trimmed.
    const std::vector<std::string> cells = split(text, "|", false);
    const bool report = (window_style(ctl) & LVS_TYPEMASK) == LVS_REPORT;
    // The columns share the width that stays once the rows to come bring a vertical bar,
    // so that bar does not make them wider than the list.
    const int shared = client_rect(ctl).width() - ((window_style(ctl) & WS_VSCROLL) ? 0 : get_system_metrics(SM_CXVSCROLL));
    // Only a report view gets columns, and only those beyond its present count, each the shared
    // width divided by the cell count: a 300-pixel client without a bar, a 20-pixel bar width and
    // three cells give 280/3 = 93.
    if (report)
        for (int c = list_view_columns(ctl); c < static_cast<int>(cells.size()); ++c) {
            LVCOLUMN column;
            column.pszText = "";
            column.cx = shared / static_cast<int>(cells.size());
            send_message(ctl, LVM_INSERTCOLUMNA, static_cast<Wparam>(c), reinterpret_cast<Lparam>(&column));
        }
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = list_view_count(ctl);
    item.pszText = cells[0].c_str();
    const Himagelist pictures = static_cast<Himagelist>(
        send_message(ctl, LVM_GETIMAGELIST, static_cast<Wparam>(report ? LVSIL_SMALL : LVSIL_NORMAL)));
    // Outside the report view a row gets its own tile only when the normal image list exists.
    if (!report && pictures) {
        item.mask |= LVIF_IMAGE;
        item.iImage = add_plain_picture(pictures);
    }
    const int row = static_cast<int>(send_message(ctl, LVM_INSERTITEMA, 0, reinterpret_cast<Lparam>(&item)));
    if (row < 0) return "took no row";
    // Cells after the first become subitems 1, 2 and so on of the row the insert answered.
    for (size_t c = 1; c < cells.size(); ++c) {
        LVITEM cell;
        cell.iSubItem = static_cast<int>(c);
        cell.pszText = cells[c].c_str();
        send_message(ctl, LVM_SETITEMTEXTA, static_cast<Wparam>(row), reinterpret_cast<Lparam>(&cell));
    }
    return {};
}

std::string node_text(Hwnd ctl, Htreeitem node) {
    std::string text;
    TVITEM item;
    item.mask = TVIF_TEXT;
    item.hItem = node;
    item.text_out = &text;
    send_message(ctl, TVM_GETITEMA, 0, reinterpret_cast<Lparam>(&item));
    return text;
}

Htreeitem child_named(Hwnd ctl, Htreeitem parent, const std::string& name) {
    // The first node whose text matches exactly wins; failing that, the first that matches
    // ignoring case.
    Htreeitem loose = 0;
    // Under TVI_ROOT the walk starts at the first root node, otherwise at the parent's first
    // child; siblings follow by TVGN_NEXT.
    Htreeitem node = parent == TVI_ROOT ? send_message(ctl, TVM_GETNEXTITEM, TVGN_ROOT, 0)
                                        : send_message(ctl, TVM_GETNEXTITEM, TVGN_CHILD, parent);
    for (; node; node = send_message(ctl, TVM_GETNEXTITEM, TVGN_NEXT, node)) {
        const std::string text = node_text(ctl, node);
        if (text == name) return node;
        if (!loose && same_text_ignoring_case(text, name)) loose = node;
    }
    return loose;
}

// Walks one trimmed name per level from the root: "Fruit > Apple" finds the root node Fruit, then
// its child Apple; any name not found gives 0.
Htreeitem find_node(Hwnd ctl, const std::string& path) {
    Htreeitem node = TVI_ROOT;
    for (const std::string& name : split(path, ">", true))
        if (!(node = child_named(ctl, node, name))) return 0;
    return node;
}

// Adds the missing nodes of the path; the new node's branch opens, as a host shows what
// it added.
std::string add_node(Hwnd ctl, const std::string& path) {
    Htreeitem parent = TVI_ROOT;
    const std::vector<std::string> names = split(path, ">", true);
    for (size_t i = 0; i < names.size(); ++i) {
        // Every name but the last reuses an existing child; the last is always inserted, so adding
        // "A > B" twice gives A two children named B.
        Htreeitem node = i + 1 < names.size() ? child_named(ctl, parent, names[i]) : 0;
        if (!node) {
            TVINSERTSTRUCT insert;
            insert.hParent = parent;
            insert.item.mask = TVIF_TEXT;
            insert.item.pszText = names[i].c_str();
            node = send_message(ctl, TVM_INSERTITEMA, 0, reinterpret_cast<Lparam>(&insert));
            if (!node) return "took no node '" + names[i] + "'";
        }
        // Each parent below the root is expanded as the walk passes it, opening the branch down to
        // the new node.
        if (parent != TVI_ROOT) send_message(ctl, TVM_EXPAND, TVE_EXPAND, parent);
        parent = node;
    }
    return {};
}

int find_row(Hwnd ctl, const step_word& entry) {
    const std::string& text = entry.text;
    // An unquoted '#' with one to nine digits is a row index, e.g. "#3" is row 3, and -1 past the
    // last row; the length bound keeps atoi within int. A quoted "#3" or a lone '#' is searched as
    // text.
    if (!entry.quoted && text.size() > 1 && text[0] == '#' &&
        text.find_first_not_of("0123456789", 1) == std::string::npos && text.size() < 11) {
        const int index = std::atoi(text.c_str() + 1);
        return index < list_view_count(ctl) ? index : -1;
    }
    int loose = -1;
    // The text search looks at the first column only: an exact match at once, otherwise the first
    // that differs only in case.
    for (int i = 0; i < list_view_count(ctl); ++i) {
        const std::string cell = list_view_cell(ctl, i, 0);
        if (cell == text) return i;
        if (loose < 0 && same_text_ignoring_case(cell, text)) loose = i;
    }
    return loose;
}

Lparam middle_of(const Rect& r) { return make_lparam((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

void click_at(Hwnd ctl, Lparam at) {
    send_message(ctl, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The button-up goes only to a control that still exists after the button-down, whose handling
    // may have destroyed it.
    if (is_window(ctl)) send_message(ctl, WM_LBUTTONUP, 0, at);
}

// Where a click reaches the selected row, list entry or node; the middle of the control without one.
Lparam selected_point(Hwnd ctl) {
    // The search from -1 answers the first selected row; LVIR_LABEL in left asks for that row's
    // label rectangle.
    if (is_class(ctl, LISTVIEW_CLASS)) {
        const int row = static_cast<int>(send_message(ctl, LVM_GETNEXTITEM, static_cast<Wparam>(-1), LVNI_SELECTED));
        Rect r{LVIR_LABEL, 0, 0, 0};
        if (row >= 0 && send_message(ctl, LVM_GETITEMRECT, static_cast<Wparam>(row), reinterpret_cast<Lparam>(&r)))
            return middle_of(r);
    } else if (is_class(ctl, TREEVIEW_CLASS)) {
        TVITEMRECT r;
        r.item = send_message(ctl, TVM_GETNEXTITEM, TVGN_CARET, 0);
        if (r.item && send_message(ctl, TVM_GETITEMRECT, 1, reinterpret_cast<Lparam>(&r))) return middle_of(r.rect);
    } else if (is_class(ctl, "LISTBOX")) {
        // A list box row is placed from the top visible row: selection 5, top 2 and height 16 give
        // y = 3*16 + 8 = 56; no selection (-1) or a row above the top falls through to the middle.
        const int row = static_cast<int>(send_message(ctl, LB_GETCURSEL));
        const int top = static_cast<int>(send_message(ctl, LB_GETTOPINDEX));
        const int height = static_cast<int>(send_message(ctl, LB_GETITEMHEIGHT));
        if (row >= top) return make_lparam(client_rect(ctl).right / 2, (row - top) * height + height / 2);
    }
    return middle_of(client_rect(ctl));
}

// Each row is its cells joined by '|', at least the first even without columns, with '*' after a
// selected row: "list view: a|1*, b|2".
std::string describe_rows(Hwnd h) {
    std::string out = "list view:";
    for (int i = 0; i < list_view_count(h); ++i) {
        std::string row;
        for (int c = 0; c < std::max(1, list_view_columns(h)); ++c) row += (c ? "|" : "") + list_view_cell(h, i, c);
        const bool selected = send_message(h, LVM_GETITEMSTATE, static_cast<Wparam>(i), LVIS_SELECTED) != 0;
        out += (i ? ", " : " ") + row + (selected ? "*" : "");
    }
    return out;
}

// Siblings are joined by ", ", the selected node marked with '*', and each node's children follow
// in parentheses, recursively: "A* (B, C), D".
std::string describe_nodes(Hwnd h, Htreeitem first) {
    std::string out;
    const Htreeitem selected = send_message(h, TVM_GETNEXTITEM, TVGN_CARET, 0);
    for (Htreeitem node = first; node; node = send_message(h, TVM_GETNEXTITEM, TVGN_NEXT, node)) {
        out += (out.empty() ? "" : ", ") + node_text(h, node) + (node == selected ? "*" : "");
        if (const Htreeitem child = send_message(h, TVM_GETNEXTITEM, TVGN_CHILD, node))
            out += " (" + describe_nodes(h, child) + ")";
    }
    return out;
}

// The middle of the part of `r` that the control shows: where a person clicks a row whose
// label or picture shows only in part. Empty when none of it shows.
std::optional<Point> shown_middle(Hwnd ctl, const Rect& r) {
    // Clipping to the client rect puts the click where a partly shown row or node shows rather
    // than off the control.
    const Rect shown = r.intersect(client_rect(ctl));
    if (shown.empty()) return std::nullopt;
    return Point{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
}

// Clicks the row on its label, or on its picture where the label is out of sight (a
// thumbnail taller than the list); a row the list shows no part of, even scrolled to it,
// is not clicked.
std::string click_row(Hwnd ctl, int row, const std::string& name) {
    // The row is scrolled into view first; the label and then the picture are tried, a part being
    // clicked only when the point at its middle hit-tests back to this row.
    send_message(ctl, LVM_ENSUREVISIBLE, static_cast<Wparam>(row), 0);
    for (const unsigned part : {LVIR_LABEL, LVIR_ICON}) {
        Rect r{static_cast<int>(part), 0, 0, 0};
        send_message(ctl, LVM_GETITEMRECT, static_cast<Wparam>(row), reinterpret_cast<Lparam>(&r));
        const std::optional<Point> at = shown_middle(ctl, r);
        if (!at) continue;
        LVHITTESTINFO hit;
        hit.pt = *at;
        if (send_message(ctl, LVM_HITTEST, 0, reinterpret_cast<Lparam>(&hit)) != row) continue;
        click_at(ctl, make_lparam(at->x, at->y));
        return {};
    }
    return "shows no part of row '" + name + "', even scrolled to it";
}

std::string click_node(Hwnd ctl, Htreeitem node, const std::string& name) {
    send_message(ctl, TVM_ENSUREVISIBLE, 0, node);
    TVITEMRECT r;
    r.item = node;
    send_message(ctl, TVM_GETITEMRECT, 1, reinterpret_cast<Lparam>(&r));
    const std::optional<Point> at = shown_middle(ctl, r.rect);
    if (!at) return "shows no part of node '" + name + "', even scrolled to it";
    click_at(ctl, make_lparam(at->x, at->y));
    return {};
}

}  // namespace

std::string add_view_entry(Hwnd ctl, const std::string& text) {
    if (is_class(ctl, LISTVIEW_CLASS)) return add_row(ctl, text);
    if (is_class(ctl, TREEVIEW_CLASS)) return add_node(ctl, text);
    return "takes rows or nodes only in a list view or tree view";
}



std::string select_view_entry(Hwnd ctl, const step_word& entry) {
    if (is_class(ctl, LISTVIEW_CLASS)) {
        const int row = find_row(ctl, entry);
        if (row < 0) return "has no row '" + entry.text + "'";
        return click_row(ctl, row, entry.text);
    }
    if (is_class(ctl, TREEVIEW_CLASS)) {
        const Htreeitem node = find_node(ctl, entry.text);
        if (!node) return "has no node '" + entry.text + "'";
        return click_node(ctl, node, entry.text);
    }
    return "is not a list view or tree view";
}

// Button-down, button-up, WM_LBUTTONDBLCLK and button-up follow the order of a real double click,
// each later message going only to a control that still exists.
std::string double_click(Hwnd ctl) {
    const Lparam at = selected_point(ctl);
    click_at(ctl, at);
    if (is_window(ctl)) send_message(ctl, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    if (is_window(ctl)) send_message(ctl, WM_LBUTTONUP, 0, at);
    return {};
}

std::string describe_view(Hwnd h) {
    if (is_class(h, LISTVIEW_CLASS)) return describe_rows(h);
    if (is_class(h, TREEVIEW_CLASS)) return "tree: " + describe_nodes(h, send_message(h, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    if (is_class(h, DATETIMEPICK_CLASS))
        return std::string((window_style(h) & DTS_TIMEFORMAT) == DTS_TIMEFORMAT ? "time: " : "date: ") + date_time_text(h);
    if (is_class(h, HTMLVIEW_CLASS)) {
        std::string text = html_plain_text(document_html(h));
        // Newlines become spaces so the description stays on one line.
        for (char& c : text)
            if (c == '\n') c = ' ';
        return "html: " + text;
    }
    return {};
}

}  // namespace ui
