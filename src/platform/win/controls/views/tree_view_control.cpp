// The tree view's model, geometry, painting, the mouse and the keys: a click on a node
// selects it before NM_CLICK; a double click sends NM_DBLCLK and, when the parent leaves
// it, opens or closes the node; a right click sends NM_RCLICK and leaves the selection
// alone. Up, Down, Home, End, Page Up and Page Down select among the shown nodes as a click
// does; Left and Right close and open nodes and go to the parent or the first child.
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/win/controls/controls.h"
#include "platform/win/controls/views/tree_view.h"
#include "platform/win/controls/views/view_keys.h"
#include "platform/win/controls/views/views.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// Pixels per level of depth. geometry shifts each level right by this much, hit_test treats the
// band this wide just left of a picture as the node's button, and paint draws its connector from
// half of it.
constexpr int indent = 19;

// One node. parent is TVI_ROOT for a top-level node, and children holds the node's children in the
// order they are shown.
struct tree_node {
    std::string text;
    Htreeitem parent = TVI_ROOT;
    std::vector<Htreeitem> children;
    int image = 0, selected_image = 0;
    unsigned state = 0;
    Lparam param = 0;
    // The label's width in the tree's font, measured when first asked for: the tree's
    // width is asked for after every change, over every node in sight.
    mutable int text_width = -1;
};

// State of one tree. nodes owns every node by handle, and roots lists the top-level nodes in
// order. next only ever grows and starts at 1, so 0 never names a node and means "none", for
// selected as for the answers. top counts rows of the shown list, not pixels.
struct tree_view_model : detail::class_data {
    std::map<Htreeitem, tree_node> nodes;
    std::vector<Htreeitem> roots;
    Htreeitem next = 1;
    Htreeitem selected = 0;
    int top = 0;  // first visible row shown
    int left = 0;  // the first pixel column in sight
    Himagelist images = 0;
};

tree_view_model& model(Hwnd hwnd) { return control_model<tree_view_model>(hwnd); }

// Gives null for any handle with no node, including 0 and TVI_ROOT, since neither is ever a key.
tree_node* node_of(tree_view_model& m, Htreeitem item) {
    auto it = m.nodes.find(item);
    return it == m.nodes.end() ? nullptr : &it->second;
}

const tree_node* node_of(const tree_view_model& m, Htreeitem item) {
    auto it = m.nodes.find(item);
    return it == m.nodes.end() ? nullptr : &it->second;
}

// Any parent without a node, TVI_ROOT among them, maps to the top-level list.
std::vector<Htreeitem>& siblings_of(tree_view_model& m, Htreeitem parent) {
    tree_node* p = node_of(m, parent);
    return p ? p->children : m.roots;
}

// Walks depth first and lists each node before its children. It descends only into expanded nodes,
// so a node under any closed ancestor stays out even when its own expanded flag is set. at()
// relies on every listed child handle having a node.
void collect_visible(const tree_view_model& m, const std::vector<Htreeitem>& level, std::vector<Htreeitem>& out) {
    for (Htreeitem item : level) {
        out.push_back(item);
        const tree_node& n = m.nodes.at(item);
        if (n.state & TVIS_EXPANDED) collect_visible(m, n.children, out);
    }
}

// Rebuilt on every call. A node's row is its index here, counted from the first top-level node,
// not from the top of the window.
std::vector<Htreeitem> visible_nodes(const tree_view_model& m) {
    std::vector<Htreeitem> out;
    collect_visible(m, m.roots, out);
    return out;
}

// Counts the ancestors: 0 for a top-level node, 1 for its child, and so on.
int depth_of(const tree_view_model& m, Htreeitem item) {
    int depth = 0;
    for (const tree_node* n = node_of(m, item); n && n->parent != TVI_ROOT; n = node_of(m, n->parent)) ++depth;
    return depth;
}

Hfont font_of_tree(Hwnd hwnd) { return static_cast<Hfont>(send_message(hwnd, WM_GETFONT)); }

// The taller of the font's cell plus 2 and the pictures. With a 16-pixel cell and 16-pixel
// pictures that is max(18, 16) = 18. cy starts at 0, so the font decides when no picture height is
// reported.
int row_height(Hwnd hwnd, const tree_view_model& m) {
    int cx = 0, cy = 0;
    image_list_icon_size(m.images, cx, cy);
    return std::max(font_cell(font_of_tree(hwnd)).cy + 2, cy);
}

// Rectangles in client coordinates after scrolling. Rows above top get negative y.
struct node_geometry {
    Rect row, icon, label;
    int level = 0;  // indents before the node's icon
};

// text_width of -1 means not yet measured. set_node and WM_SETFONT put it back to -1.
int label_width(Hwnd hwnd, const tree_node& n) {
    if (n.text_width < 0) n.text_width = measure_text(font_of_tree(hwnd), n.text).cx;
    return n.text_width;
}

// Example: a child of a top-level node, drawn with TVS_LINESATROOT, has level 1 + 1 = 2, so x = 38
// - left. With 16-pixel pictures and left 0, the icon spans 38..54 and the label starts after a
// 2-pixel gap at 56. A 40-pixel text gives label.right = 56 + 40 + 4 = 100, the 4 being the
// 2-pixel padding paint removes on each side.
node_geometry geometry(Hwnd hwnd, const tree_view_model& m, Htreeitem item, int row) {
    const int h = row_height(hwnd, m), y = (row - m.top) * h;
    const int level = depth_of(m, item) + ((window_style(hwnd) & TVS_LINESATROOT) ? 1 : 0);
    const int x = level * indent - m.left;
    int cx = 0, cy = 0;
    const bool pictures = image_list_icon_size(m.images, cx, cy);
    node_geometry g;
    g.level = level;
    g.row = {0, y, client_rect(hwnd).width(), y + h};
    g.icon = {x, y, x + (pictures ? cx : 0), y + h};
    const int text = label_width(hwnd, m.nodes.at(item));
    // Without pictures the icon has no width and the label starts right at x.
    g.label = {g.icon.right + (pictures ? 2 : 0), y, g.icon.right + (pictures ? 2 : 0) + text + 4, y + h};
    return g;
}

// Finds the row under the point, then tests in this order: picture, label, the space left of the
// picture, and last the space right of the label.
TVHITTESTINFO hit_test(Hwnd hwnd, const tree_view_model& m, Point pt) {
    TVHITTESTINFO info;
    info.pt = pt;
    info.flags = TVHT_NOWHERE;
    // A point outside the client area hits nothing and leaves hItem 0.
    if (!client_rect(hwnd).contains(pt.x, pt.y)) return info;
    const std::vector<Htreeitem> shown = visible_nodes(m);
    for (size_t row = 0; row < shown.size(); ++row) {
        const node_geometry g = geometry(hwnd, m, shown[row], static_cast<int>(row));
        if (!g.row.contains(pt.x, pt.y)) continue;
        info.hItem = shown[row];
        if (g.icon.contains(pt.x, pt.y)) info.flags = TVHT_ONITEMICON;
        else if (g.label.contains(pt.x, pt.y)) info.flags = TVHT_ONITEMLABEL;
        else if (pt.x < g.icon.left)
            info.flags = (window_style(hwnd) & TVS_HASBUTTONS) && !m.nodes.at(shown[row]).children.empty() &&
                                 pt.x >= g.icon.left - indent
                             ? TVHT_ONITEMBUTTON
                             : TVHT_ONITEMINDENT;
        else info.flags = TVHT_ONITEMRIGHT;
        // The first row containing the point decides.
        return info;
    }
    // Below the last shown row: TVHT_NOWHERE with hItem 0.
    return info;
}

// Fills the item halves of NMTREEVIEW, carrying no text. For 0 or a removed handle only the mask
// and handle are set.
TVITEM describe(const tree_view_model& m, Htreeitem item) {
    TVITEM out;
    out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    out.hItem = item;
    if (auto it = m.nodes.find(item); it != m.nodes.end()) {
        out.state = it->second.state;
        out.lParam = it->second.param;
        out.iImage = it->second.image;
        out.iSelectedImage = it->second.selected_image;
    }
    return out;
}

// Whole rows that fit, never less than 1: a 100-pixel client with 18-pixel rows gives 5.
int room(Hwnd hwnd, const tree_view_model& m) {
    return std::max(1, client_rect(hwnd).height() / std::max(1, row_height(hwnd, m)));
}

// Opens the branches above the node and scrolls the least that shows it: its row, and
// across its picture and label, or their left part where they are wider than the tree.
void ensure_visible(Hwnd hwnd, tree_view_model& m, Htreeitem item) {
    // Marks each ancestor expanded directly, so a hidden node becomes part of the shown list
    // before its row is looked up.
    for (tree_node* n = node_of(m, item); n && n->parent != TVI_ROOT; n = node_of(m, n->parent))
        if (tree_node* p = node_of(m, n->parent)) p->state |= TVIS_EXPANDED;
    const std::vector<Htreeitem> shown = visible_nodes(m);
    const int row = static_cast<int>(std::find(shown.begin(), shown.end(), item) - shown.begin());
    // top is updated before geometry is asked, so the rectangles below are in the new vertical
    // position.
    m.top = top_showing(row, m.top, room(hwnd, m));
    const node_geometry g = geometry(hwnd, m, item, row);
    // Adding left back turns the rectangles into content pixels, which left_showing compares with
    // the current left and the client width.
    m.left = left_showing(g.icon.left + m.left, g.label.right + m.left, m.left, client_rect(hwnd).width());
}

// Pixels across the shown nodes: to the end of the widest label.
int content_width(Hwnd hwnd, const tree_view_model& m) {
    const std::vector<Htreeitem> shown = visible_nodes(m);
    int width = 0;
    for (size_t row = 0; row < shown.size(); ++row)
        width = std::max(width, geometry(hwnd, m, shown[row], static_cast<int>(row)).label.right + m.left);
    return width;
}

// The tree adds its vertical bar while not every shown node fits, and its horizontal bar
// while a label reaches beyond its width, and keeps its top row and left column within reach.
view_extent extent(Hwnd hwnd, const tree_view_model& m) {
    // Built from the number of shown nodes, the rows that fit and the content width, each
    // recomputed on every call.
    return {static_cast<int>(visible_nodes(m).size()), room(hwnd, m), content_width(hwnd, m)};
}

// The lambda lets fit_view_scrolling recompute the extent, and it may change top and left.
void fit_scrolling(Hwnd hwnd, tree_view_model& m) {
    fit_view_scrolling(hwnd, true, [&] { return extent(hwnd, m); }, m.top, m.left);
}

// Messages after which the shown nodes, their height or the room for them may have changed.
bool changes_rows(unsigned msg) {
    switch (msg) {
    case TVM_INSERTITEMA:
    case TVM_DELETEITEM:
    case TVM_EXPAND:
    case TVM_SETITEMA:
    case TVM_SETIMAGELIST:
    case TVM_SELECTITEM:
    case TVM_ENSUREVISIBLE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_SIZE:
    case WM_SETFONT:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_KEYDOWN: return true;
    default: return false;
    }
}

// Moves the selection with TVN_SELCHANGING (an answer other than 0 refuses) and
// TVN_SELCHANGED.
bool select_node(Hwnd hwnd, Htreeitem item, unsigned action) {
    tree_view_model& m = model(hwnd);
    // An unknown nonzero handle is refused, while 0 clears the selection.
    if (item && !node_of(m, item)) return false;
    // Selecting the selected node again sends no notifications.
    if (item == m.selected) return true;
    NMTREEVIEW change;
    change.action = action;
    change.itemOld = describe(m, m.selected);
    change.itemNew = describe(m, item);
    change.hdr.code = TVN_SELCHANGINGA;
    // Stops if the parent refuses or destroyed the tree during TVN_SELCHANGING.
    if (notify_parent(hwnd, change.hdr) || !is_window(hwnd)) return false;
    // The model is fetched again because the parent's handler may have changed the tree, and item
    // may be gone by now.
    tree_view_model& after = model(hwnd);
    if (item && !node_of(after, item)) return false;
    // Only select_node sets or clears TVIS_SELECTED, because insert_node and set_node strip that
    // bit.
    if (tree_node* old = node_of(after, after.selected)) old->state &= ~TVIS_SELECTED;
    after.selected = item;
    if (tree_node* n = node_of(after, item)) {
        n->state |= TVIS_SELECTED;
        ensure_visible(hwnd, after, item);
    }
    // Both halves are described again so TVN_SELCHANGED reports the state after the change. If the
    // old node was deleted meanwhile, its half keeps only the handle.
    change.itemOld = describe(after, change.itemOld.hItem);
    change.itemNew = describe(after, item);
    change.hdr.code = TVN_SELCHANGEDA;
    notify_parent(hwnd, change.hdr);
    return true;
}

Lresult insert_node(Hwnd hwnd, const TVINSERTSTRUCT* insert) {
    tree_view_model& m = model(hwnd);
    // The parent must be TVI_ROOT or an existing node, and 0 is the failure answer.
    if (!insert || (insert->hParent != TVI_ROOT && !node_of(m, insert->hParent))) return 0;
    tree_node n;
    n.parent = insert->hParent;
    const TVITEM& item = insert->item;
    if ((item.mask & TVIF_TEXT) && item.pszText) n.text = item.pszText;
    if (item.mask & TVIF_IMAGE) n.image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE) n.selected_image = item.iSelectedImage;
    if (item.mask & TVIF_PARAM) n.param = item.lParam;
    // Only the bits in stateMask are taken, never the selected bit.
    if (item.mask & TVIF_STATE) n.state = item.state & item.stateMask & ~TVIS_SELECTED;
    const Htreeitem handle = m.next++;
    std::vector<Htreeitem>& level = siblings_of(m, insert->hParent);
    auto at = level.end();
    // TVI_FIRST puts the node at the front, and TVI_LAST or an unknown insert-after handle leaves
    // it at the end.
    if (insert->hInsertAfter == TVI_FIRST) {
        at = level.begin();
    } else if (insert->hInsertAfter == TVI_SORT) {
        // TVI_SORT inserts before the first sibling whose text compares greater as a std::string,
        // so equal texts go after the existing ones. For example, "banana" lands between "apple"
        // and "cherry".
        at = std::find_if(level.begin(), level.end(), [&](Htreeitem other) { return m.nodes.at(other).text > n.text; });
    } else if (insert->hInsertAfter != TVI_LAST) {
        at = std::find(level.begin(), level.end(), insert->hInsertAfter);
        // A known sibling handle places the new node right after it.
        if (at != level.end()) ++at;
    }
    level.insert(at, handle);
    // The node is added to nodes only after the sort lambda has read n.text.
    m.nodes.emplace(handle, std::move(n));
    return handle;
}

void erase_node(tree_view_model& m, Htreeitem item) {
    tree_node* n = node_of(m, item);
    if (!n) return;
    // Iterates over a copy because each recursive call removes its child from n->children.
    // Children go first, so their parent still exists when they unlink themselves.
    for (Htreeitem child : std::vector<Htreeitem>(n->children)) erase_node(m, child);
    std::vector<Htreeitem>& level = siblings_of(m, n->parent);
    level.erase(std::remove(level.begin(), level.end(), item), level.end());
    // Clears the selection without any notification.
    if (m.selected == item) m.selected = 0;
    // Erasing other keys from a std::map leaves n valid, so this node is erased last.
    m.nodes.erase(item);
}

Lresult next_node(tree_view_model& m, unsigned code, Htreeitem item) {
    switch (code) {
    // These codes ignore item.
    case TVGN_ROOT: return m.roots.empty() ? 0 : m.roots.front();
    case TVGN_CARET: return m.selected;
    case TVGN_FIRSTVISIBLE: {
        const std::vector<Htreeitem> shown = visible_nodes(m);
        // The node at the top row, or 0 when top is past the shown list.
        return m.top < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(m.top)] : 0;
    }
    default: break;
    }
    tree_node* n = node_of(m, item);
    if (!n) return 0;
    switch (code) {
    case TVGN_CHILD: return n->children.empty() ? 0 : n->children.front();
    // A top-level node reports parent 0, not TVI_ROOT.
    case TVGN_PARENT: return n->parent == TVI_ROOT ? 0 : n->parent;
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        const std::vector<Htreeitem>& level = siblings_of(m, n->parent);
        auto at = std::find(level.begin(), level.end(), item);
        // item is always found, since every node sits in its parent's list or in roots.
        if (code == TVGN_NEXT) return at + 1 < level.end() ? *(at + 1) : 0;
        return at != level.begin() ? *(at - 1) : 0;
    }
    case TVGN_NEXTVISIBLE: {
        const std::vector<Htreeitem> shown = visible_nodes(m);
        auto at = std::find(shown.begin(), shown.end(), item);
        // 0 when item is hidden, unknown or the last shown node.
        return at != shown.end() && at + 1 < shown.end() ? *(at + 1) : 0;
    }
    default: return 0;
    }
}

bool expand(tree_view_model& m, Htreeitem item, unsigned code) {
    tree_node* n = node_of(m, item);
    if (!n) return false;
    // Only the low two bits count, so a code of 0 fails. Any valid code succeeds, even on a node
    // without children, and sends no notification.
    switch (code & 0x3) {
    case TVE_COLLAPSE: n->state &= ~TVIS_EXPANDED; break;
    case TVE_EXPAND: n->state |= TVIS_EXPANDED; break;
    case TVE_TOGGLE: n->state ^= TVIS_EXPANDED; break;
    default: return false;
    }
    // A selected node inside a closed branch stays selected, as the platform keeps it.
    return true;
}

Lresult get_node(tree_view_model& m, TVITEM* item) {
    if (!item) return 0;
    tree_node* n = node_of(m, item->hItem);
    if (!n) return 0;
    // Text is copied only into a supplied text_out.
    if ((item->mask & TVIF_TEXT) && item->text_out) *item->text_out = n->text;
    if (item->mask & TVIF_IMAGE) item->iImage = n->image;
    if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n->selected_image;
    if (item->mask & TVIF_PARAM) item->lParam = n->param;
    // Only the asked bits come back, so a stateMask of 0 reads state 0.
    if (item->mask & TVIF_STATE) item->state = n->state & item->stateMask;
    return 1;
}

Lresult set_node(tree_view_model& m, const TVITEM* item) {
    if (!item) return 0;
    tree_node* n = node_of(m, item->hItem);
    if (!n) return 0;
    if ((item->mask & TVIF_TEXT) && item->pszText) {
        n->text = item->pszText;
        // The old measured width no longer fits the new text.
        n->text_width = -1;
    }
    if (item->mask & TVIF_IMAGE) n->image = item->iImage;
    if (item->mask & TVIF_SELECTEDIMAGE) n->selected_image = item->iSelectedImage;
    if (item->mask & TVIF_PARAM) n->param = item->lParam;
    if (item->mask & TVIF_STATE) {
        // Only bits in stateMask change, never the selected one. With state EXPANDED, stateMask
        // EXPANDED|SELECTED and item->state 0, only EXPANDED is cleared.
        const unsigned mask = item->stateMask & ~TVIS_SELECTED;
        n->state = (n->state & ~mask) | (item->state & mask);
    }
    return 1;
}

// The point comes from mouse_press and is tested against the model as it stands now.
TVHITTESTINFO press_at(Hwnd hwnd, Lparam l) {
    const Point pt = mouse_press(hwnd, l);
    return hit_test(hwnd, model(hwnd), pt);
}

// Returns the parent's answer; double_click reads nonzero as "handled".
Lresult notify_code(Hwnd hwnd, unsigned code) {
    NMHDR header;
    header.code = code;
    return notify_parent(hwnd, header);
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const tree_view_model& m) {
    const Rect client = client_rect(hwnd);
    // The background uses what prepare_control_colors gives for WM_CTLCOLOREDIT, with the window
    // colour passed as the fallback.
    dc.fill_rect(client, prepare_control_colors(hwnd, dc, WM_CTLCOLOREDIT, sys_color(COLOR_WINDOW)));
    const std::vector<Htreeitem> shown = visible_nodes(m);
    const bool lines = (window_style(hwnd) & TVS_HASLINES) != 0;
    Rect mark;
    for (size_t row = 0; row < shown.size(); ++row) {
        const node_geometry g = geometry(hwnd, m, shown[row], static_cast<int>(row));
        // Rows outside the client area are skipped.
        if (g.row.bottom <= 0 || g.row.top >= client.bottom) continue;
        const tree_node& n = m.nodes.at(shown[row]);
        const int mid = (g.row.top + g.row.bottom) / 2;
        // Dotted connectors on every second pixel for indented nodes. With icon.left 38, x = 38 -
        // 9 - 1 = 28, the horizontal dots fall at 28, 30 … 36, and the vertical ones run from the
        // row top to its middle.
        if (lines && g.level > 0) {
            const int x = g.icon.left - indent / 2 - 1;
            for (int px = x; px < g.icon.left - 1; px += 2) dc.set_pixel(px, mid, sys_color(COLOR_BTNSHADOW));
            for (int py = g.row.top; py < mid; py += 2) dc.set_pixel(x, py, sys_color(COLOR_BTNSHADOW));
        }
        image_list_draw(m.images, (n.state & TVIS_SELECTED) ? n.selected_image : n.image, dc, g.icon.left, g.icon.top);
        // The selection shows while the tree has focus, or always with TVS_SHOWSELALWAYS, then in
        // the button face colour.
        const bool marked = (n.state & TVIS_SELECTED) && (focus() == hwnd || (window_style(hwnd) & TVS_SHOWSELALWAYS));
        if (marked) dc.fill_rect(g.label, focus() == hwnd ? sys_color(COLOR_HIGHLIGHT) : sys_color(COLOR_BTNFACE));
        dc.set_text_color(marked && focus() == hwnd ? sys_color(COLOR_HIGHLIGHTTEXT) : sys_color(COLOR_WINDOWTEXT));
        Rect text = g.label.inflate(-2, 0);
        dc.draw_text(text, n.text, gfx::DT_NOPREFIX | gfx::DT_SINGLELINE | gfx::DT_VCENTER);
        // The focus mark comes only from drawn rows. The selected label replaces a mark taken from
        // the first row.
        if (focus() == hwnd && (n.state & TVIS_SELECTED)) mark = g.label;
        else if (focus() == hwnd && row == 0 && mark.empty()) mark = g.label;
    }
    // The tree shows that it has the keyboard on its selected node, else its first, else
    // on its empty inside.
    if (focus() == hwnd) dc.focus_rect(shown.empty() ? client.inflate(-1, -1) : mark);
}

// next is left as it is, so handles from before the clear never come back.
void delete_all(tree_view_model& m) {
    m.nodes.clear();
    m.roots.clear();
    m.selected = 0;
    m.top = 0;
    m.left = 0;
}

// TVM_GETITEMRECT: the node's row, or with w its label, while the node is shown.
Lresult node_rect(Hwnd hwnd, const tree_view_model& m, Wparam w, TVITEMRECT* request) {
    // Hidden or unknown nodes answer 0. A shown node's rectangle may lie outside the client area
    // when scrolled away.
    if (!request) return 0;
    const std::vector<Htreeitem> shown = visible_nodes(m);
    auto at = std::find(shown.begin(), shown.end(), request->item);
    if (at == shown.end()) return 0;
    const node_geometry g = geometry(hwnd, m, request->item, static_cast<int>(at - shown.begin()));
    request->rect = w ? g.label : g.row;
    return 1;
}

// The messages about nodes: adding, reading, changing, finding, selecting and removing them.
std::optional<Lresult> node_request(Hwnd hwnd, tree_view_model& m, unsigned msg, Wparam w, Lparam l) {
    // For the handle messages the Lparam is the node's handle.
    const Htreeitem item = static_cast<Htreeitem>(l);
    switch (msg) {
    case TVM_INSERTITEMA: return insert_node(hwnd, reinterpret_cast<const TVINSERTSTRUCT*>(l));
    case TVM_DELETEITEM:
        // TVI_ROOT or 0 empties the tree without sending any selection notification.
        if (item == TVI_ROOT || l == 0) {
            delete_all(m);
            return 1;
        }
        if (!node_of(m, item)) return 0;
        erase_node(m, item);
        return 1;
    case TVM_EXPAND: return expand(m, item, static_cast<unsigned>(w)) ? 1 : 0;
    case TVM_GETITEMRECT: return node_rect(hwnd, m, w, reinterpret_cast<TVITEMRECT*>(l));
    // Counts every node, shown or not.
    case TVM_GETCOUNT: return static_cast<Lresult>(m.nodes.size());
    case TVM_SETIMAGELIST: {
        // Only the normal list is kept. A state list is refused with 0.
        if (static_cast<int>(w) != TVSIL_NORMAL) return 0;
        const Himagelist previous = m.images;
        m.images = static_cast<Himagelist>(l);
        return previous;
    }
    case TVM_GETNEXTITEM: return next_node(m, static_cast<unsigned>(w), item);
    case TVM_SELECTITEM:
        // Only TVGN_CARET selects; other codes answer 0.
        if (static_cast<unsigned>(w) != TVGN_CARET) return 0;
        return select_node(hwnd, item, TVC_UNKNOWN) ? 1 : 0;
    case TVM_GETITEMA: return get_node(m, reinterpret_cast<TVITEM*>(l));
    case TVM_SETITEMA: return set_node(m, reinterpret_cast<const TVITEM*>(l));
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(l);
        if (!info) return 0;
        *info = hit_test(hwnd, m, info->pt);
        return info->hItem;
    }
    case TVM_ENSUREVISIBLE:
        if (!node_of(m, item)) return 0;
        ensure_visible(hwnd, m, item);
        return 1;
    // Not a node message, so handle_message goes on with it.
    default: return std::nullopt;
    }
}

// A press on a node's button opens or closes it, a press on the node selects it.
void click(Hwnd hwnd, Lparam l) {
    const TVHITTESTINFO hit = press_at(hwnd, l);
    // A press on a button toggles the node without selecting it.
    if (hit.flags & TVHT_ONITEMBUTTON) expand(model(hwnd), hit.hItem, TVE_TOGGLE);
    else if (hit.flags & TVHT_ONITEM) select_node(hwnd, hit.hItem, TVC_BYMOUSE);
    // NM_CLICK goes out for every press, even on empty space, while the tree still exists.
    if (is_window(hwnd)) notify_code(hwnd, NM_CLICK);
}

// The second press selects the node under it, which the wheel may have changed; the node
// opens or closes unless the parent takes NM_DBLCLK.
void double_click(Hwnd hwnd, Lparam l) {
    const TVHITTESTINFO hit = press_at(hwnd, l);
    // Only picture or label hits select and toggle; button and indent hits do neither.
    if (hit.flags & TVHT_ONITEM) select_node(hwnd, hit.hItem, TVC_BYMOUSE);
    if (!is_window(hwnd)) return;
    // A nonzero answer to NM_DBLCLK keeps the node as it is, and the model is fetched again after
    // the notifications.
    if (!notify_code(hwnd, NM_DBLCLK) && is_window(hwnd) && (hit.flags & TVHT_ONITEM))
        expand(model(hwnd), hit.hItem, TVE_TOGGLE);
}

// Left closes an open node, else goes to its parent; Right opens a closed node, else goes
// to its first child.
void fold_by_key(Hwnd hwnd, tree_view_model& m, bool left) {
    const tree_node* n = node_of(m, m.selected);
    if (!n) return;
    const bool open = (n->state & TVIS_EXPANDED) != 0, has_children = !n->children.empty();
    // On a leaf, Right does nothing. Left on a closed top-level node does nothing either.
    if (left && open && has_children) expand(m, m.selected, TVE_COLLAPSE);
    else if (left && n->parent != TVI_ROOT) select_node(hwnd, n->parent, TVC_BYKEYBOARD);
    else if (!left && has_children && !open) expand(m, m.selected, TVE_EXPAND);
    else if (!left && has_children) select_node(hwnd, n->children.front(), TVC_BYKEYBOARD);
}

// The keys move the selection among the shown nodes, as a click on a node does, and keep
// it in sight.
void press_key(Hwnd hwnd, int vk) {
    tree_view_model& m = model(hwnd);
    if (vk == VK_LEFT || vk == VK_RIGHT) return fold_by_key(hwnd, m, vk == VK_LEFT);
    const std::vector<Htreeitem> shown = visible_nodes(m);
    const auto at = std::find(shown.begin(), shown.end(), m.selected);
    // -1 when nothing is selected or the selected node sits in a closed branch, and line_after_key
    // decides from there.
    const int from = at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
    const std::optional<int> row = line_after_key(vk, from, static_cast<int>(shown.size()), m.top, room(hwnd, m));
    if (!row) return;
    const Htreeitem target = shown[static_cast<size_t>(*row)];
    // Runs only when the move was accepted and the tree survived the notifications.
    if (select_node(hwnd, target, TVC_BYKEYBOARD) && is_window(hwnd)) ensure_visible(hwnd, model(hwnd), target);
}

Lresult handle_message(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    tree_view_model& m = model(hwnd);
    // Node messages are answered first and bypass the scrolling and painting code below.
    if (std::optional<Lresult> answer = node_request(hwnd, m, msg, w, l)) return *answer;
    // One horizontal scroll step is the font's cell width.
    const auto line_width = [&] { return font_cell(font_of_tree(hwnd)).cx; };
    if (take_view_scroll_message(hwnd, msg, w, [&] { return extent(hwnd, m); }, line_width, m.top, m.left)) return 0;
    switch (msg) {
    // Asks a dialog to pass the arrow keys to the tree.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: click(hwnd, l); return 0;
    case WM_LBUTTONDBLCLK: double_click(hwnd, l); return 0;
    case WM_RBUTTONDOWN:
        // The press is tested and then dropped, leaving the selection unchanged.
        press_at(hwnd, l);
        notify_code(hwnd, NM_RCLICK);
        return 0;
    case WM_KEYDOWN: press_key(hwnd, static_cast<int>(w)); return 0;
    case WM_SETFONT:
        // Cached widths were measured in the old font.
        for (auto& entry : m.nodes) entry.second.text_width = -1;
        return painted_control_proc(hwnd, msg, w, l, paint, m);
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

}  // namespace

// fitted_after gets handle_message's answer, whether rows may have changed, and the lambda that
// refits the scroll bars for that window's model.
Lresult tree_view_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    return fitted_after(hwnd, handle_message(hwnd, msg, w, l), changes_rows(msg),
                        [](Hwnd h) { fit_scrolling(h, model(h)); });
}

}  // namespace ui
