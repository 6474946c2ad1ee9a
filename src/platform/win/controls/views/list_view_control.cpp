// The list view's model, geometry, painting, the mouse and the keys: a click selects the
// row under it (or clears the selection on empty space) before NM_CLICK; a right click
// selects the row under it before NM_RCLICK; a double click sends NM_DBLCLK; resting the
// mouse on a cell of a list with info tips asks the parent for the cell's tip. Up, Down,
// Home, End, Page Up and Page Down (in icon view also Left and Right) select as a click
// does and bring the row into sight.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/win/controls/controls.h"
#include "platform/win/controls/views/list_view.h"
#include "platform/win/controls/views/tree_view.h"
#include "platform/win/controls/views/view_keys.h"
#include "platform/win/controls/views/views.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

struct list_row {
    std::vector<std::string> cells;
    int image = -1;
    unsigned state = 0;
    Lparam param = 0;
};

struct list_column {
    std::string text;
    int width = 0;
};

struct list_view_model : detail::class_data {
    std::vector<list_column> columns;
    std::vector<list_row> rows;
    Himagelist images[3] = {0, 0, 0};
    uint32_t exstyle = 0;
    int top = 0;  // first row (report) or first line of pictures (icon view) shown
    int left = 0;  // the content's first pixel column in sight
    std::string tip;
};

list_view_model& model(Hwnd hwnd) { return control_model<list_view_model>(hwnd); }
bool is_icon_view(Hwnd hwnd) { return (window_style(hwnd) & LVS_TYPEMASK) == LVS_ICON; }
bool valid_row(const list_view_model& m, int item) { return item >= 0 && item < static_cast<int>(m.rows.size()); }

text_size cell_size(Hwnd hwnd) { return font_cell(static_cast<Hfont>(send_message(hwnd, WM_GETFONT))); }

int header_height(Hwnd hwnd, const list_view_model& m) {
    if (is_icon_view(hwnd) || m.columns.empty() || (window_style(hwnd) & LVS_NOCOLUMNHEADER)) return 0;
    return cell_size(hwnd).cy + 6;
}

int row_height(Hwnd hwnd, const list_view_model& m) {
    int cx = 0, cy = 0;
    image_list_icon_size(m.images[LVSIL_SMALL], cx, cy);
    return std::max(cell_size(hwnd).cy + 2, cy);
}

// Icon view: every row is a cell of the picture above its one-line label.
struct icon_grid {
    int width = 0, height = 0, per_line = 1, picture_cx = 0, picture_cy = 0;
};

icon_grid grid_of(Hwnd hwnd, const list_view_model& m) {
    icon_grid g;
    image_list_icon_size(m.images[LVSIL_NORMAL], g.picture_cx, g.picture_cy);
    g.width = std::max(g.picture_cx + 8, 72);
    g.height = g.picture_cy + cell_size(hwnd).cy + 10;
    g.per_line = std::max(1, client_rect(hwnd).width() / g.width);
    return g;
}

int column_left(const list_view_model& m, int column) {
    int x = 0;
    for (int c = 0; c < column && c < static_cast<int>(m.columns.size()); ++c) x += m.columns[static_cast<size_t>(c)].width;
    return x;
}

int column_width(Hwnd hwnd, const list_view_model& m, int column) {
    if (m.columns.empty()) return client_rect(hwnd).width();
    return m.columns[static_cast<size_t>(column)].width;
}

Rect row_bounds(Hwnd hwnd, const list_view_model& m, int item) {
    if (is_icon_view(hwnd)) {
        const icon_grid g = grid_of(hwnd, m);
        const int x = (item % g.per_line) * g.width - m.left, y = (item / g.per_line - m.top) * g.height;
        return {x, y, x + g.width, y + g.height};
    }
    const int h = row_height(hwnd, m), y = header_height(hwnd, m) + (item - m.top) * h;
    const int width = m.columns.empty() ? client_rect(hwnd).width() : column_left(m, static_cast<int>(m.columns.size()));
    return {-m.left, y, width - m.left, y + h};
}

Rect icon_rect(Hwnd hwnd, const list_view_model& m, int item) {
    const Rect b = row_bounds(hwnd, m, item);
    if (is_icon_view(hwnd)) {
        const icon_grid g = grid_of(hwnd, m);
        const int x = b.left + (g.width - g.picture_cx) / 2;
        return {x, b.top + 2, x + g.picture_cx, b.top + 2 + g.picture_cy};
    }
    int cx = 0, cy = 0;
    if (!image_list_icon_size(m.images[LVSIL_SMALL], cx, cy)) return {b.left, b.top, b.left, b.bottom};
    return {b.left + 2, b.top, b.left + 2 + cx, b.top + cy};
}

Rect label_rect(Hwnd hwnd, const list_view_model& m, int item) {
    const Rect b = row_bounds(hwnd, m, item), icon = icon_rect(hwnd, m, item);
    if (is_icon_view(hwnd)) return {b.left + 2, icon.bottom + 2, b.right - 2, b.bottom - 2};
    return {icon.right, b.top, b.left + column_width(hwnd, m, 0), b.bottom};
}

Rect cell_rect(Hwnd hwnd, const list_view_model& m, int item, int column) {
    if (column == 0) return label_rect(hwnd, m, item);
    const Rect b = row_bounds(hwnd, m, item);
    const int left = b.left + column_left(m, column);
    return {left, b.top, left + column_width(hwnd, m, column), b.bottom};
}

LVHITTESTINFO hit_test(Hwnd hwnd, const list_view_model& m, Point pt) {
    LVHITTESTINFO info;
    info.pt = pt;
    info.flags = LVHT_NOWHERE;
    if (!client_rect(hwnd).contains(pt.x, pt.y) || pt.y < header_height(hwnd, m)) return info;
    for (int i = 0; i < static_cast<int>(m.rows.size()); ++i) {
        if (icon_rect(hwnd, m, i).contains(pt.x, pt.y)) info.flags = LVHT_ONITEMICON;
        else if (label_rect(hwnd, m, i).contains(pt.x, pt.y)) info.flags = LVHT_ONITEMLABEL;
        else if (!is_icon_view(hwnd) && row_bounds(hwnd, m, i).contains(pt.x, pt.y)) info.flags = LVHT_ONITEMLABEL;
        else continue;
        info.iItem = i;
        for (int c = 1; c < static_cast<int>(m.columns.size()); ++c)
            if (cell_rect(hwnd, m, i, c).contains(pt.x, pt.y)) info.iSubItem = c;
        return info;
    }
    return info;
}

std::string& cell_text(list_row& row, int column) {
    if (column >= static_cast<int>(row.cells.size())) row.cells.resize(static_cast<size_t>(column) + 1);
    return row.cells[static_cast<size_t>(column)];
}

std::string cell_of(const list_view_model& m, int item, int column) {
    if (!valid_row(m, item) || column < 0) return {};
    const list_row& row = m.rows[static_cast<size_t>(item)];
    return column < static_cast<int>(row.cells.size()) ? row.cells[static_cast<size_t>(column)] : std::string();
}

// Changes one row's state bits; the parent hears LVN_ITEMCHANGED when they changed.
void change_state(Hwnd hwnd, int item, unsigned state, unsigned mask) {
    list_view_model& m = model(hwnd);
    if (!valid_row(m, item)) return;
    const unsigned old_state = m.rows[static_cast<size_t>(item)].state;
    const unsigned new_state = (old_state & ~mask) | (state & mask);
    if (new_state == old_state) return;
    m.rows[static_cast<size_t>(item)].state = new_state;
    NMLISTVIEW change;
    change.hdr.code = LVN_ITEMCHANGED;
    change.iItem = item;
    change.uNewState = new_state;
    change.uOldState = old_state;
    change.uChanged = LVIF_STATE;
    change.lParam = m.rows[static_cast<size_t>(item)].param;
    notify_parent(hwnd, change.hdr);
}

// Selecting a row of a single-selection list clears the others first, as focusing one
// row does; each other row hears one change.
void set_state(Hwnd hwnd, int item, unsigned state, unsigned mask) {
    const int count = static_cast<int>(model(hwnd).rows.size());
    if (item < 0) {
        for (int i = 0; i < count; ++i) change_state(hwnd, i, state, mask);
        return;
    }
    unsigned cleared = mask & state & LVIS_FOCUSED;
    if ((window_style(hwnd) & LVS_SINGLESEL) && (mask & state & LVIS_SELECTED)) cleared |= LVIS_SELECTED;
    if (cleared)
        for (int i = 0; i < count; ++i)
            if (i != item) change_state(hwnd, i, 0, cleared);
    change_state(hwnd, item, state, mask);
}

// Lines are rows, or in icon view lines of pictures; `room` is how many fit whole.
int line_of(Hwnd hwnd, const list_view_model& m, int item) {
    return is_icon_view(hwnd) ? item / grid_of(hwnd, m).per_line : item;
}

int line_count(Hwnd hwnd, const list_view_model& m) {
    const int rows = static_cast<int>(m.rows.size());
    return rows == 0 ? 0 : line_of(hwnd, m, rows - 1) + 1;
}

int room(Hwnd hwnd, const list_view_model& m) {
    const int line_height = is_icon_view(hwnd) ? grid_of(hwnd, m).height : row_height(hwnd, m);
    return std::max(1, (client_rect(hwnd).height() - header_height(hwnd, m)) / std::max(1, line_height));
}

// Pixels across the content: the columns of a report, the pictures of a line in icon view
// (wider than the list only where one picture is), else the list's own width.
int content_width(Hwnd hwnd, const list_view_model& m) {
    if (is_icon_view(hwnd)) {
        const icon_grid g = grid_of(hwnd, m);
        return g.per_line * g.width;
    }
    return m.columns.empty() ? 0 : column_left(m, static_cast<int>(m.columns.size()));
}

// The list adds its vertical bar while not every row fits, and its horizontal bar while
// its content is wider than it, and keeps its top row and left column within reach; an
// icon view keeps the bars its style gave it, as its grid follows its width.
view_extent extent(Hwnd hwnd, const list_view_model& m) {
    return {line_count(hwnd, m), room(hwnd, m), content_width(hwnd, m)};
}

void fit_scrolling(Hwnd hwnd, list_view_model& m) {
    fit_view_scrolling(hwnd, !is_icon_view(hwnd), [&] { return extent(hwnd, m); }, m.top, m.left);
}

// The least scroll that shows the row: its line down, and across its first cell (in icon
// view its picture's cell), or that cell's left part where it is wider than the list.
void ensure_visible(Hwnd hwnd, list_view_model& m, int item) {
    if (!valid_row(m, item)) return;
    m.top = top_showing(line_of(hwnd, m, item), m.top, room(hwnd, m));
    const Rect b = row_bounds(hwnd, m, item);
    const int right = is_icon_view(hwnd) ? b.right : b.left + column_width(hwnd, m, 0);
    m.left = left_showing(b.left + m.left, right + m.left, m.left, client_rect(hwnd).width());
}

// Messages after which the rows, their height or the room for them may have changed.
bool changes_lines(unsigned msg) {
    switch (msg) {
    case LVM_SETIMAGELIST:
    case LVM_INSERTITEMA:
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS:
    case LVM_ENSUREVISIBLE:
    case LVM_INSERTCOLUMNA:
    case WM_SIZE:
    case WM_SETFONT:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_KEYDOWN: return true;
    default: return false;
    }
}

Lresult insert_item(Hwnd hwnd, const LVITEM* item) {
    if (!item || item->iSubItem != 0) return -1;
    list_view_model& m = model(hwnd);
    const int at = std::clamp(item->iItem, 0, static_cast<int>(m.rows.size()));
    list_row row;
    row.cells.emplace_back((item->mask & LVIF_TEXT) && item->pszText ? item->pszText : "");
    if (item->mask & LVIF_IMAGE) row.image = item->iImage;
    if (item->mask & LVIF_PARAM) row.param = item->lParam;
    if (item->mask & LVIF_STATE) row.state = item->state & item->stateMask;
    m.rows.insert(m.rows.begin() + at, std::move(row));
    return at;
}

Lresult get_item(const list_view_model& m, LVITEM* item) {
    if (!item || !valid_row(m, item->iItem)) return 0;
    const list_row& row = m.rows[static_cast<size_t>(item->iItem)];
    if ((item->mask & LVIF_TEXT) && item->text_out) *item->text_out = cell_of(m, item->iItem, item->iSubItem);
    if (item->mask & LVIF_IMAGE) item->iImage = row.image;
    if (item->mask & LVIF_PARAM) item->lParam = row.param;
    if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
    return 1;
}

Lresult set_item(Hwnd hwnd, const LVITEM* item) {
    list_view_model& m = model(hwnd);
    if (!item || !valid_row(m, item->iItem)) return 0;
    list_row& row = m.rows[static_cast<size_t>(item->iItem)];
    if ((item->mask & LVIF_TEXT) && item->pszText) cell_text(row, item->iSubItem) = item->pszText;
    if (item->mask & LVIF_IMAGE) row.image = item->iImage;
    if (item->mask & LVIF_PARAM) row.param = item->lParam;
    if (item->mask & LVIF_STATE) set_state(hwnd, item->iItem, item->state, item->stateMask);
    return 1;
}

Lresult next_item(const list_view_model& m, int start, unsigned flags) {
    for (int i = start + 1; i < static_cast<int>(m.rows.size()); ++i) {
        const unsigned state = m.rows[static_cast<size_t>(i)].state;
        if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
        if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
        return i;
    }
    return -1;
}

Lresult item_rect(Hwnd hwnd, const list_view_model& m, int item, Rect* r) {
    if (!r || !valid_row(m, item)) return 0;
    switch (static_cast<unsigned>(r->left)) {
    case LVIR_ICON: *r = icon_rect(hwnd, m, item); break;
    case LVIR_LABEL: *r = label_rect(hwnd, m, item); break;
    default: *r = row_bounds(hwnd, m, item); break;
    }
    return 1;
}

void notify_activate(Hwnd hwnd, unsigned code, const LVHITTESTINFO& hit) {
    NMITEMACTIVATE activate;
    activate.hdr.code = code;
    activate.iItem = hit.iItem;
    activate.iSubItem = hit.iSubItem;
    activate.ptAction = hit.pt;
    notify_parent(hwnd, activate.hdr);
}

LVHITTESTINFO press_at(Hwnd hwnd, Lparam l) {
    const Point pt = mouse_press(hwnd, l);
    return hit_test(hwnd, model(hwnd), pt);
}

void select_only(Hwnd hwnd, int item) {
    if (item < 0) {
        set_state(hwnd, -1, 0, LVIS_SELECTED);
        return;
    }
    set_state(hwnd, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The parent may answer a tip for the cell under the mouse; the buffer comes filled with a
// truncated cell's full text and is read up to its first NUL or its end.
void ask_for_tip(Hwnd hwnd) {
    list_view_model& m = model(hwnd);
    m.tip.clear();
    if (!(m.exstyle & LVS_EX_INFOTIP)) return;
    const LVHITTESTINFO hit = hit_test(hwnd, m, screen_to_client(hwnd, cursor_pos()));
    if (hit.iItem < 0) return;
    std::vector<char> buffer(INFOTIPSIZE, '\0');
    const std::string text = cell_of(m, hit.iItem, hit.iSubItem);
    const int room = cell_rect(hwnd, m, hit.iItem, hit.iSubItem).width() - 4;
    if (measure_text(static_cast<Hfont>(send_message(hwnd, WM_GETFONT)), text).cx > room)
        std::memcpy(buffer.data(), text.data(), std::min(text.size(), buffer.size() - 1));
    NMLVGETINFOTIP request;
    request.hdr.code = LVN_GETINFOTIPA;
    request.pszText = buffer.data();
    request.cchTextMax = INFOTIPSIZE;
    request.iItem = hit.iItem;
    request.iSubItem = hit.iSubItem;
    request.lParam = m.rows[static_cast<size_t>(hit.iItem)].param;
    notify_parent(hwnd, request.hdr);
    if (is_window(hwnd)) model(hwnd).tip.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

void draw_label(gfx::draw_context& dc, Rect r, const std::string& text, unsigned flags) {
    r = r.inflate(-2, 0);
    dc.draw_text(r, text, flags | gfx::DT_NOPREFIX | gfx::DT_SINGLELINE | gfx::DT_END_ELLIPSIS);
}

void draw_row(Hwnd hwnd, gfx::draw_context& dc, const list_view_model& m, int item, const Rect& where) {
    const list_row& row = m.rows[static_cast<size_t>(item)];
    const Rect b = row_bounds(hwnd, m, item);
    const int dx = where.left - b.left, dy = where.top - b.top;
    const bool selected = (row.state & LVIS_SELECTED) && (focus() == hwnd || (window_style(hwnd) & LVS_SHOWSELALWAYS));
    const Color mark = focus() == hwnd ? sys_color(COLOR_HIGHLIGHT) : sys_color(COLOR_BTNFACE);
    const Color mark_text = focus() == hwnd ? sys_color(COLOR_HIGHLIGHTTEXT) : sys_color(COLOR_WINDOWTEXT);
    const Rect icon = icon_rect(hwnd, m, item).offset(dx, dy);
    image_list_draw(m.images[is_icon_view(hwnd) ? LVSIL_NORMAL : LVSIL_SMALL], row.image, dc, icon.left, icon.top);
    const size_t columns = is_icon_view(hwnd) || m.columns.empty() ? 1 : m.columns.size();
    for (size_t c = 0; c < columns; ++c) {
        const Rect cell = cell_rect(hwnd, m, item, static_cast<int>(c)).offset(dx, dy);
        const bool marked = selected && (c == 0 || (m.exstyle & LVS_EX_FULLROWSELECT));
        if (marked) dc.fill_rect(cell, mark);
        dc.set_text_color(marked ? mark_text : sys_color(COLOR_WINDOWTEXT));
        draw_label(dc, cell, c < row.cells.size() ? row.cells[c] : std::string(),
                   is_icon_view(hwnd) ? gfx::DT_CENTER : gfx::DT_VCENTER);
    }
}

// Where the list shows that it has the keyboard: its focused row, else its first, else
// its empty inside.
Rect focus_mark(Hwnd hwnd, const list_view_model& m, int header) {
    const Rect inside = client_rect(hwnd);
    if (m.rows.empty()) return {inside.left + 1, header + 1, inside.right - 1, inside.bottom - 1};
    int row = 0;
    for (int i = 0; i < static_cast<int>(m.rows.size()); ++i)
        if (m.rows[static_cast<size_t>(i)].state & LVIS_FOCUSED) row = i;
    return row_bounds(hwnd, m, row);
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const list_view_model& m) {
    const Rect client = client_rect(hwnd);
    dc.fill_rect(client, prepare_control_colors(hwnd, dc, WM_CTLCOLORLISTBOX, sys_color(COLOR_WINDOW)));
    const int header = header_height(hwnd, m);
    if (header) {
        int x = -m.left;
        for (const list_column& column : m.columns) {
            const Rect r{x, 0, x + column.width, header};
            dc.fill_rect(r, sys_color(COLOR_BTNFACE));
            draw_edge(dc, r, edge::raised_thin);
            dc.set_text_color(sys_color(COLOR_BTNTEXT));
            draw_label(dc, r.inflate(-2, 0), column.text, gfx::DT_VCENTER);
            x += column.width;
        }
        dc.fill_rect({x, 0, client.right, header}, sys_color(COLOR_BTNFACE));
    }
    for (int i = 0; i < static_cast<int>(m.rows.size()); ++i) {
        const Rect b = row_bounds(hwnd, m, i);
        if (b.bottom <= header || b.top >= client.bottom) continue;
        if (!is_icon_view(hwnd) && (window_style(hwnd) & LVS_OWNERDRAWFIXED)) {
            const auto& row = m.rows[static_cast<size_t>(i)];
            send_draw_item(hwnd, dc, ODT_LISTVIEW, b, (row.state & LVIS_SELECTED) ? ODS_SELECTED : 0,
                           static_cast<unsigned>(i), static_cast<uintptr_t>(row.param));
            continue;
        }
        draw_row(hwnd, dc, m, i, b);
        if (m.exstyle & LVS_EX_GRIDLINES) dc.frame_rect(b, sys_color(COLOR_BTNFACE));
    }
    // Rows drawn by their owner show the focus as their owner draws them.
    const bool owner_drawn = !is_icon_view(hwnd) && (window_style(hwnd) & LVS_OWNERDRAWFIXED) && !m.rows.empty();
    if (focus() == hwnd && !owner_drawn) dc.focus_rect(focus_mark(hwnd, m, header));
}

// The messages about rows: adding, reading, changing, finding and removing them.
std::optional<Lresult> row_request(Hwnd hwnd, list_view_model& m, unsigned msg, Wparam w, Lparam l) {
    switch (msg) {
    case LVM_GETITEMCOUNT: return static_cast<Lresult>(m.rows.size());
    case LVM_INSERTITEMA: return insert_item(hwnd, reinterpret_cast<const LVITEM*>(l));
    case LVM_GETITEMA: return get_item(m, reinterpret_cast<LVITEM*>(l));
    case LVM_SETITEMA: return set_item(hwnd, reinterpret_cast<const LVITEM*>(l));
    case LVM_DELETEITEM:
        if (!valid_row(m, static_cast<int>(w))) return 0;
        m.rows.erase(m.rows.begin() + static_cast<long>(w));
        return 1;
    case LVM_DELETEALLITEMS:
        m.rows.clear();
        m.top = 0;
        m.left = 0;
        return 1;
    case LVM_GETNEXTITEM: return next_item(m, static_cast<int>(static_cast<intptr_t>(w)), static_cast<unsigned>(l));
    case LVM_GETITEMRECT: return item_rect(hwnd, m, static_cast<int>(w), reinterpret_cast<Rect*>(l));
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(l);
        if (!info) return -1;
        *info = hit_test(hwnd, m, info->pt);
        return info->iItem;
    }
    case LVM_ENSUREVISIBLE:
        ensure_visible(hwnd, m, static_cast<int>(w));
        return 1;
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEM*>(l);
        if (!item) return 0;
        set_state(hwnd, static_cast<int>(static_cast<intptr_t>(w)), item->state, item->stateMask);
        return 1;
    }
    case LVM_GETITEMSTATE:
        return valid_row(m, static_cast<int>(w)) ? static_cast<Lresult>(m.rows[w].state & static_cast<unsigned>(l)) : 0;
    case LVM_GETITEMTEXTA: {
        auto* item = reinterpret_cast<LVITEM*>(l);
        if (!item) return 0;
        const std::string text = cell_of(m, static_cast<int>(w), item->iSubItem);
        if (item->text_out) *item->text_out = text;
        return static_cast<Lresult>(text.size());
    }
    case LVM_SETITEMTEXTA: {
        const auto* item = reinterpret_cast<const LVITEM*>(l);
        if (!item || !valid_row(m, static_cast<int>(w)) || item->iSubItem < 0) return 0;
        cell_text(m.rows[w], item->iSubItem) = item->pszText ? item->pszText : "";
        return 1;
    }
    default: return std::nullopt;
    }
}

// The messages about the list's set-up: its image lists, columns and extended styles.
std::optional<Lresult> setup_request(list_view_model& m, unsigned msg, Wparam w, Lparam l) {
    switch (msg) {
    case LVM_GETIMAGELIST: return w < 3 ? m.images[w] : 0;
    case LVM_SETIMAGELIST: {
        if (w >= 3) return 0;
        const Himagelist previous = m.images[w];
        m.images[w] = static_cast<Himagelist>(l);
        return previous;
    }
    case LVM_INSERTCOLUMNA: {
        const auto* column = reinterpret_cast<const LVCOLUMN*>(l);
        if (!column) return -1;
        const size_t at = std::min(static_cast<size_t>(w), m.columns.size());
        m.columns.insert(m.columns.begin() + static_cast<long>(at), {column->pszText ? column->pszText : "", column->cx});
        return static_cast<Lresult>(at);
    }
    case LVM_GETCOLUMNWIDTH: return w < m.columns.size() ? m.columns[w].width : 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const uint32_t previous = m.exstyle, mask = w ? static_cast<uint32_t>(w) : 0xFFFFFFFFu;
        m.exstyle = (m.exstyle & ~mask) | (static_cast<uint32_t>(l) & mask);
        return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return m.exstyle;
    default: return std::nullopt;
    }
}

// A press of the left button selects the row under it, or none on empty space; the second
// press of a double click selects as well: the wheel may have brought another row under
// the mouse since the first.
void click(Hwnd hwnd, unsigned msg, Lparam l) {
    const LVHITTESTINFO hit = press_at(hwnd, l);
    select_only(hwnd, hit.iItem);
    notify_activate(hwnd, msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK, hit);
}

void right_click(Hwnd hwnd, Lparam l) {
    const LVHITTESTINFO hit = press_at(hwnd, l);
    if (hit.iItem >= 0) select_only(hwnd, hit.iItem);
    notify_activate(hwnd, NM_RCLICK, hit);
}

// The mouse's rest asks for the tip of the cell under it.
void track_hover(Hwnd hwnd) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = hwnd;
    track.dwHoverTime = HOVER_DEFAULT;
    track_mouse_event(track);
}

// The row the keys move from: the focused one, else the first selected one, else none.
int key_row(const list_view_model& m) {
    int selected = -1;
    for (int i = 0; i < static_cast<int>(m.rows.size()); ++i) {
        const unsigned state = m.rows[static_cast<size_t>(i)].state;
        if (state & LVIS_FOCUSED) return i;
        if (selected < 0 && (state & LVIS_SELECTED)) selected = i;
    }
    return selected;
}

// Where a key moves the selection: Home and End to the first and last row, the other keys
// by lines (rows, or in icon view lines of pictures, to the picture in the same place of
// the line or the last one), in icon view Left and Right by a picture.
std::optional<int> row_after_key(Hwnd hwnd, const list_view_model& m, int vk) {
    const int from = key_row(m), last = static_cast<int>(m.rows.size()) - 1;
    if (last < 0) return std::nullopt;
    if (vk == VK_HOME || vk == VK_END) return vk == VK_HOME ? 0 : last;
    if (is_icon_view(hwnd) && (vk == VK_LEFT || vk == VK_RIGHT))
        return from < 0 ? 0 : std::clamp(from + (vk == VK_LEFT ? -1 : 1), 0, last);
    const int across = is_icon_view(hwnd) ? grid_of(hwnd, m).per_line : 1;
    const std::optional<int> line =
        line_after_key(vk, from < 0 ? -1 : from / across, line_count(hwnd, m), m.top, room(hwnd, m));
    if (!line) return std::nullopt;
    return std::min(*line * across + (from < 0 ? 0 : from % across), last);
}

// The keys move the selection as a click on the row does and keep the row in sight; a
// report has no rows beside each other, so Left and Right scroll it sideways.
void press_key(Hwnd hwnd, Wparam vk) {
    if (!is_icon_view(hwnd) && (vk == VK_LEFT || vk == VK_RIGHT)) {
        send_message(hwnd, WM_HSCROLL, make_wparam(vk == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0));
        return;
    }
    const std::optional<int> row = row_after_key(hwnd, model(hwnd), static_cast<int>(vk));
    if (!row) return;
    select_only(hwnd, *row);
    if (is_window(hwnd)) ensure_visible(hwnd, model(hwnd), *row);
}

Lresult handle_message(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    list_view_model& m = model(hwnd);
    if (std::optional<Lresult> answer = row_request(hwnd, m, msg, w, l)) return *answer;
    if (std::optional<Lresult> answer = setup_request(m, msg, w, l)) return *answer;
    const auto line_width = [&] { return cell_size(hwnd).cx; };
    if (take_view_scroll_message(hwnd, msg, w, [&] { return extent(hwnd, m); }, line_width, m.top, m.left)) return 0;
    switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: click(hwnd, msg, l); return 0;
    case WM_RBUTTONDOWN: right_click(hwnd, l); return 0;
    case WM_MOUSEMOVE: track_hover(hwnd); return 0;
    case WM_MOUSEHOVER: ask_for_tip(hwnd); return 0;
    case WM_MOUSELEAVE: m.tip.clear(); return 0;
    case WM_KEYDOWN: press_key(hwnd, w); return 0;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

}  // namespace

Lresult list_view_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    return fitted_after(hwnd, handle_message(hwnd, msg, w, l), changes_lines(msg),
                        [](Hwnd h) { fit_scrolling(h, model(h)); });
}

std::string list_view_cell(Hwnd hwnd, int item, int subitem) {
    return is_window(hwnd) ? cell_of(model(hwnd), item, subitem) : std::string();
}

int list_view_count(Hwnd hwnd) { return is_window(hwnd) ? static_cast<int>(model(hwnd).rows.size()) : 0; }

int list_view_columns(Hwnd hwnd) { return is_window(hwnd) ? static_cast<int>(model(hwnd).columns.size()) : 0; }

std::string list_view_tip(Hwnd hwnd) { return is_window(hwnd) ? model(hwnd).tip : std::string(); }

void draw_list_view_row(Hwnd hwnd, gfx::draw_context& dc, int item, const Rect& where) {
    if (!is_window(hwnd) || !valid_row(model(hwnd), item)) return;
    draw_row(hwnd, dc, model(hwnd), item, where);
}

std::vector<window_class> view_classes() {
    return {{LISTVIEW_CLASS, list_view_proc, CS_DBLCLKS}, {TREEVIEW_CLASS, tree_view_proc, CS_DBLCLKS}};
}

}  // namespace ui
