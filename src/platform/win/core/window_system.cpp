/*
 * Keeps the record behind each window handle in the layer's window state and builds creation,
 * destruction, text, styles, longs, visibility, enabling, focus and activation on it. ready_state
 * sets the state up on first use with a terminal window and the standard classes. Every message
 * goes through deliver, which reports it to the spy, marks the top-level window to be drawn again
 * and counts the record busy. destroy_window takes windows out of the state at once but holds
 * their post_nc_destroy callbacks in a shared batch until none of them is inside a delivery.
 * Activation reorders top_levels so owned windows stay above their owners, and gives a window back
 * the focus it kept.
 */
#include "platform/win/core/window_system.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <unistd.h>

#include "platform/win/core/held_press.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/layer_context.h"
#include "platform/win/win_styles.h"
#include "platform/win/core/window_placement.h"
#include "platform/win/core/window_records.h"

namespace ui {

using detail::destroy_batch;
using detail::window_rec;
using detail::window_state;

namespace {

// Class names are stored and looked up in upper case, so lookups ignore letter case.
std::string upper(const std::string& s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

window_state& state() { return detail::layer().windows; }

// Uses state() rather than ready_state(), so a lookup never creates the terminal window.
std::shared_ptr<window_rec> find(Hwnd hwnd) {
    auto it = state().live.find(hwnd);
    return it == state().live.end() ? nullptr : it->second;
}

// A field of a live window's record; the field's empty value for a handle that names none.
template <class T>
T field_of(Hwnd hwnd, T window_rec::*field) {
    auto rec = find(hwnd);
    return rec ? (*rec).*field : T{};
}

bool is_child_style(uint32_t style) { return (style & WS_CHILD) != 0; }

// The callbacks run only once no window of the batch is inside a delivery. The list is swapped out
// first, so a later call from another unbusy guard finds it empty and does nothing. Each handler
// is cleared before its callback runs.
void finish_batch_if_idle(const std::shared_ptr<destroy_batch>& batch) {
    if (!batch || batch->windows.empty()) return;
    for (const auto& w : batch->windows)
        if (w->busy > 0) return;
    std::vector<std::shared_ptr<window_rec>> windows;
    windows.swap(batch->windows);
    for (const auto& w : windows) {
        window_handler* handler = w->handler;
        w->handler = nullptr;
        w->batch.reset();
        if (handler) handler->post_nc_destroy(w->handle);
    }
}

// Something in the window may have changed its picture: its top-level window is marked to
// be drawn again, and so are the popups it owns, which show its state (a list, a tip).
void mark_for_redraw(window_rec& rec) {
    window_rec* top = &rec;
    // A parent handle that no longer names a window stops the climb at the last record found.
    while (top->parent)
        if (auto parent = find(top->parent)) top = parent.get();
        else break;
    // A top-level window already marked returns early, so its owned popups are not marked again
    // until take_redraw_mark clears the mark.
    if (top->redraw) return;
    top->redraw = true;
    for (Hwnd h : state().top_levels)
        if (auto owned = find(h); owned && owned->owner == top->handle) owned->redraw = true;
}

Lresult deliver(const std::shared_ptr<window_rec>& rec, unsigned msg, Wparam w, Lparam l) {
    // The spy sees every delivered message first, even one that a held press then takes.
    if (state().spy) state().spy(rec->handle, msg, w, l);
    mark_for_redraw(*rec);
    // busy counts nested deliveries. The guard lowers it on every return, and for a window
    // destroyed during the delivery it tries to finish the batch.
    ++rec->busy;
    struct unbusy {
        const std::shared_ptr<window_rec>& rec;
        ~unbusy() {
            --rec->busy;
            if (!rec->alive) finish_batch_if_idle(rec->batch);
        }
    } guard{rec};
    // A held press (on a scroll bar, a caption or a sizing edge) takes the mouse's messages
    // before the window's own code.
    if (std::optional<Lresult> taken = take_held_press_message(rec->handle, msg, w, l)) return *taken;
    // A handler attached to the window comes before the class procedure; with neither,
    // generic_window_proc answers.
    if (rec->handler) return rec->handler->window_proc(rec->handle, msg, w, l);
    return rec->proc ? rec->proc(rec->handle, msg, w, l) : generic_window_proc(rec->handle, msg, w, l);
}

void make_terminal(window_state& s) {
    auto rec = std::make_shared<window_rec>();
    rec->handle = detail::layer().next.window++;
    rec->class_key = "CONSOLEWINDOWCLASS";
    rec->text = "Terminal";
    rec->style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE;
    // The terminal's client area covers the primary screen, so its window rectangle reaches past
    // the screen by the frame and caption.
    rec->rect = window_rect_for_client(screen().primary, rec->style, 0);
    pid_t parent = getppid();
    // The parent process is used when it is above 0 and differs from ours, else 1.
    rec->process = parent > 0 && static_cast<uint32_t>(parent) != our_process() ? static_cast<uint32_t>(parent) : 1;
    s.live[rec->handle] = rec;
    s.top_levels.push_back(rec->handle);
    s.terminal = s.foreground = rec->handle;
}

window_state& ready_state() {
    window_state& s = state();
    // The terminal handle doubles as the mark that setup is done. emplace keeps the first of two
    // classes whose names match in upper case.
    if (!s.terminal) {
        make_terminal(s);
        for (const window_class& c : detail::standard_window_classes()) s.classes.emplace(upper(c.name), c);
    }
    return s;
}

void collect_subtree(Hwnd hwnd, std::vector<Hwnd>& pre_order) {
    // Pre-order: each window comes before its children, which destroy_window relies on for the
    // order of WM_DESTROY.
    pre_order.push_back(hwnd);
    if (auto rec = find(hwnd))
        for (Hwnd c : rec->children) collect_subtree(c, pre_order);
}

// Children are destroyed last first, so the search starts at the end: closing a dialog
// stays linear in its controls.
void unlink(const std::shared_ptr<window_rec>& rec) {
    window_state& s = state();
    auto parent = rec->parent ? find(rec->parent) : nullptr;
    // The index holds (id, handle) pairs, so removing one child leaves others that share its id.
    if (parent) parent->children_by_id.erase({rec->id, rec->handle});
    std::vector<Hwnd>& list = parent ? parent->children : s.top_levels;
    // std::next(it).base() turns the reverse iterator into the forward one at the same element.
    if (auto it = std::find(list.rbegin(), list.rend(), rec->handle); it != list.rend()) list.erase(std::next(it).base());
    if (s.focus == rec->handle) s.focus = 0;
    if (s.active == rec->handle) s.active = 0;
    // The foreground falls back to the terminal, never to 0.
    if (s.foreground == rec->handle) s.foreground = s.terminal;
}

// The id with the parent's index of children by id kept in step.
void set_id(window_rec& rec, int id) {
    if (auto parent = rec.parent ? find(rec.parent) : nullptr) {
        parent->children_by_id.erase({rec.id, rec.handle});
        parent->children_by_id.emplace(id, rec.handle);
    }
    rec.id = id;
}

}  // namespace

namespace detail {
window_state& window_records() { return ready_state(); }
std::shared_ptr<window_rec> find_window(Hwnd hwnd) { return find(hwnd); }
Lresult deliver_message(const std::shared_ptr<window_rec>& rec, unsigned msg, Wparam w, Lparam l) {
    return deliver(rec, msg, w, l);
}
}  // namespace detail

Lresult window_handler::window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    return def_window_proc(hwnd, msg, w, l);
}

Hwnd create_window(const create_params& p, window_handler* handler) {
    window_state& s = ready_state();
    std::string key = upper(p.class_name);
    auto cls = s.classes.find(key);
    // An unregistered class fails with 0.
    if (cls == s.classes.end()) return 0;
    bool child = is_child_style(p.style);
    // A child needs a live parent. For a top-level window the parent argument names its owner
    // instead.
    if (child && !find(p.parent)) return 0;
    auto rec = std::make_shared<window_rec>();
    rec->handle = detail::layer().next.window++;
    rec->class_key = key;
    rec->proc = cls->second.proc;
    rec->class_style = cls->second.style;
    rec->text = p.text;
    rec->style = p.style;
    rec->exstyle = p.exstyle;
    rec->rect = p.rect;
    // Only children keep an id; a top-level window's id is 0.
    rec->id = child ? p.id : 0;
    rec->topmost = (p.exstyle & WS_EX_TOPMOST) != 0;
    rec->accepts_files = (p.exstyle & WS_EX_ACCEPTFILES) != 0;
    rec->process = our_process();
    rec->handler = handler;
    // The owner is the top-level window of whatever handle was passed, so a popup created over a
    // control is owned by that control's top-level window.
    if (child) rec->parent = p.parent;
    else rec->owner = p.parent ? top_level_of(p.parent) : 0;
    // The window is registered and linked before WM_NCCREATE, so its handlers can already find it,
    // its parent and it through dlg_item.
    s.live[rec->handle] = rec;
    if (child) {
        auto parent = find(p.parent);
        parent->children.push_back(rec->handle);
        parent->children_by_id.emplace(rec->id, rec->handle);
    } else {
        s.top_levels.push_back(rec->handle);
    }
    Hwnd hwnd = rec->handle;
    Lparam params = reinterpret_cast<Lparam>(&p);
    // WM_NCCREATE answering 0, or WM_CREATE answering -1, destroys the window and fails. WM_CREATE
    // is skipped when the window went during WM_NCCREATE.
    if (!send_message(hwnd, WM_NCCREATE, 0, params) || (is_window(hwnd) && send_message(hwnd, WM_CREATE, 0, params) == -1)) {
        destroy_window(hwnd);
        return 0;
    }
    // A handler that destroys the window during WM_CREATE makes creation answer 0.
    return is_window(hwnd) ? hwnd : 0;
}

bool destroy_window(Hwnd hwnd) {
    auto rec = find(hwnd);
    // The destroying flag stops a second destruction started from a WM_DESTROY handler.
    if (!rec || rec->destroying) return false;
    // Owned windows go first, as the platform destroys them with their owner.
    for (Hwnd t : std::vector<Hwnd>(state().top_levels))
        if (auto owned = find(t); owned && owned->owner == hwnd) destroy_window(t);
    // The subtree is collected after the owned windows are gone, and records already being
    // destroyed are left out.
    std::vector<Hwnd> pre_order;
    collect_subtree(hwnd, pre_order);
    std::vector<std::shared_ptr<window_rec>> recs;
    for (Hwnd h : pre_order)
        if (auto r = find(h); r && !r->destroying) {
            r->destroying = true;
            recs.push_back(r);
        }
    // The window is hidden by clearing the bit alone, with no WM_SHOWWINDOW.
    if (rec->style & WS_VISIBLE) rec->style &= ~WS_VISIBLE;
    // WM_DESTROY goes parent first, in pre-order. WM_NCDESTROY then goes children first, in
    // reverse.
    for (const auto& r : recs) send_message(r->handle, WM_DESTROY);
    auto batch = std::make_shared<destroy_batch>();
    for (auto it = recs.rbegin(); it != recs.rend(); ++it) {
        send_message((*it)->handle, WM_NCDESTROY);
        batch->windows.push_back(*it);
    }
    // Records are unlinked only after all messages, so WM_DESTROY and WM_NCDESTROY handlers still
    // find their windows, parents and siblings.
    for (auto it = recs.rbegin(); it != recs.rend(); ++it) {
        unlink(*it);
        (*it)->alive = false;
        (*it)->batch = batch;
        state().live.erase((*it)->handle);
    }
    // With nothing busy the callbacks run now; otherwise the last unbusy guard of the batch runs
    // them.
    finish_batch_if_idle(batch);
    return true;
}

void attach_handler(Hwnd hwnd, window_handler* handler) {
    if (auto rec = find(hwnd)) rec->handler = handler;
}

window_handler* handler_of(Hwnd hwnd) { return field_of(hwnd, &window_rec::handler); }

// Handle 0 is never a window. The call also sets the state up on first use.
bool is_window(Hwnd hwnd) { return hwnd && ready_state().live.count(hwnd) != 0; }

std::string class_name(Hwnd hwnd) { return field_of(hwnd, &window_rec::class_key); }

uint32_t class_style(Hwnd hwnd) { return field_of(hwnd, &window_rec::class_style); }

Hwnd parent_of(Hwnd hwnd) { return field_of(hwnd, &window_rec::parent); }

Hwnd owner_of(Hwnd hwnd) { return field_of(hwnd, &window_rec::owner); }

Hwnd top_level_of(Hwnd hwnd) {
    while (Hwnd p = parent_of(hwnd)) hwnd = p;
    // parent_of answers 0 for a dead handle, so a chain that ends in one answers 0 here.
    return is_window(hwnd) ? hwnd : 0;
}

std::vector<Hwnd> children_of(Hwnd hwnd) { return field_of(hwnd, &window_rec::children); }

std::vector<Hwnd> top_level_windows() { return ready_state().top_levels; }

// True for descendants at any depth, false for the window itself.
bool is_child_of(Hwnd parent, Hwnd hwnd) {
    for (Hwnd p = parent_of(hwnd); p; p = parent_of(p))
        if (p == parent) return true;
    return false;
}

Hwnd dlg_item(Hwnd parent, int id) {
    auto rec = find(parent);
    if (!rec) return 0;
    // Pairs sort by id, then handle, so the lower bound with handle 0 reaches the first child with
    // that id, the one whose handle sorts first.
    auto first = rec->children_by_id.lower_bound({id, Hwnd{0}});
    return first != rec->children_by_id.end() && first->first == id ? first->second : 0;
}

int control_id(Hwnd hwnd) { return field_of(hwnd, &window_rec::id); }

uint32_t owner_process(Hwnd hwnd) { return field_of(hwnd, &window_rec::process); }

uint32_t our_process() { return static_cast<uint32_t>(getpid()); }

std::string window_text(Hwnd hwnd) {
    if (!is_window(hwnd)) return {};
    std::string text;
    // WM_GETTEXT carries a std::string, as generic_window_proc expects.
    send_message(hwnd, WM_GETTEXT, 0, reinterpret_cast<Lparam>(&text));
    return text;
}

void set_window_text(Hwnd hwnd, const std::string& text) {
    send_message(hwnd, WM_SETTEXT, 0, reinterpret_cast<Lparam>(text.c_str()));
}

const std::string& stored_text(Hwnd hwnd) {
    // A static empty string keeps the returned reference valid for a dead handle.
    static const std::string none;
    auto rec = find(hwnd);
    return rec ? rec->text : none;
}

void store_text(Hwnd hwnd, const std::string& text) {
    if (auto rec = find(hwnd)) {
        rec->text = text;
        mark_for_redraw(*rec);
    }
}

uint32_t window_style(Hwnd hwnd) { return field_of(hwnd, &window_rec::style); }

uint32_t window_exstyle(Hwnd hwnd) { return field_of(hwnd, &window_rec::exstyle); }

void set_window_style(Hwnd hwnd, uint32_t style) {
    if (auto rec = find(hwnd)) {
        rec->style = style;
        mark_for_redraw(*rec);
    }
}

void set_window_exstyle(Hwnd hwnd, uint32_t exstyle) {
    if (auto rec = find(hwnd)) {
        rec->exstyle = exstyle;
        // topmost and accepts_files follow the extended style bits, so they stay in step with it.
        rec->topmost = (exstyle & WS_EX_TOPMOST) != 0;
        rec->accepts_files = (exstyle & WS_EX_ACCEPTFILES) != 0;
        mark_for_redraw(*rec);
    }
}

intptr_t window_long(Hwnd hwnd, int index) {
    auto rec = find(hwnd);
    if (!rec) return 0;
    switch (index) {
    case GWL_STYLE: return rec->style;
    case GWL_EXSTYLE: return rec->exstyle;
    case GWLP_ID: return rec->id;
    default: {
        auto it = rec->longs.find(index);
        return it == rec->longs.end() ? 0 : it->second;
    }
    }
}

intptr_t set_window_long(Hwnd hwnd, int index, intptr_t value) {
    auto rec = find(hwnd);
    if (!rec) return 0;
    // The old value is read before any change and answered.
    intptr_t old = window_long(hwnd, index);
    switch (index) {
    case GWL_STYLE: rec->style = static_cast<uint32_t>(value); break;
    // The extended style goes through set_window_exstyle to keep its flags in step, and the id
    // goes through set_id to keep the parent's index in step.
    case GWL_EXSTYLE: set_window_exstyle(hwnd, static_cast<uint32_t>(value)); break;
    case GWLP_ID: set_id(*rec, static_cast<int>(value)); break;
    default: rec->longs[index] = value; break;
    }
    mark_for_redraw(*rec);
    return old;
}

bool show_window(Hwnd hwnd, int command) {
    auto rec = find(hwnd);
    if (!rec) return false;
    bool was = (rec->style & WS_VISIBLE) != 0;
    // Any command but SW_HIDE shows the window, minimizing included.
    bool now = command != SW_HIDE;
    // Placement changes before the visible bit, so WM_MOVE and WM_SIZE from a maximize come before
    // WM_SHOWWINDOW.
    detail::apply_show_placement(hwnd, command);
    if (was != now) {
        if (now) rec->style |= WS_VISIBLE;
        else rec->style &= ~WS_VISIBLE;
        send_message(hwnd, WM_SHOWWINDOW, now ? 1 : 0);
    }
    // A top-level window is activated on each show, even when it was already visible, unless the
    // command is one of the two no-activate ones.
    if (now && !rec->parent && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) set_active_window(hwnd);
    // The is_window checks matter because WM_SHOWWINDOW or activation handlers may destroy the
    // window.
    if (now && !was && is_window(hwnd) && rec->class_key == DIALOG_CLASS) dialog_became_visible(hwnd);
    // Hiding the window that has the focus, or one that contains it, clears the focus without
    // WM_KILLFOCUS.
    if (!now && is_window(hwnd) && (state().focus == hwnd || is_child_of(hwnd, state().focus))) state().focus = 0;
    return was;
}

bool is_window_visible(Hwnd hwnd) {
    // Visible only when the window and every ancestor carry WS_VISIBLE. A dead handle has style 0
    // and counts as hidden.
    for (; hwnd; hwnd = parent_of(hwnd))
        if (!(window_style(hwnd) & WS_VISIBLE)) return false;
    return true;
}

bool enable_window(Hwnd hwnd, bool enable) {
    auto rec = find(hwnd);
    if (!rec) return false;
    bool was_disabled = (rec->style & WS_DISABLED) != 0;
    // Equal values mean the request changes the state: enabling a disabled window clears the bit
    // and sends WM_ENABLE with 1. The answer is whether it was disabled before.
    if (was_disabled == enable) {
        if (enable) rec->style &= ~WS_DISABLED;
        else rec->style |= WS_DISABLED;
        send_message(hwnd, WM_ENABLE, enable ? 1 : 0);
    }
    return was_disabled;
}

bool is_window_enabled(Hwnd hwnd) { return is_window(hwnd) && !(window_style(hwnd) & WS_DISABLED); }

bool is_effectively_enabled(Hwnd hwnd) {
    if (!is_window(hwnd)) return false;
    for (; hwnd; hwnd = parent_of(hwnd))
        if (window_style(hwnd) & WS_DISABLED) return false;
    return true;
}

bool is_topmost(Hwnd hwnd) {
    auto rec = find(hwnd);
    return rec && rec->topmost;
}

Hwnd set_focus(Hwnd hwnd) {
    window_state& s = ready_state();
    Hwnd old = s.focus;
    if (hwnd && !is_window(hwnd)) return 0;
    if (old == hwnd) return old;
    // Focusing into another top-level window activates that window first.
    if (hwnd && top_level_of(hwnd) != s.active) set_active_window(top_level_of(hwnd));
    // WM_KILLFOCUS carries the new focus and WM_SETFOCUS the old one; the focus changes between
    // the two.
    if (old && is_window(old)) send_message(old, WM_KILLFOCUS, hwnd);
    s.focus = hwnd;
    if (hwnd) send_message(hwnd, WM_SETFOCUS, old);
    return old;
}

Hwnd focus() { return ready_state().focus; }
Hwnd active_window() { return ready_state().active; }
Hwnd foreground_window() { return ready_state().foreground; }

namespace {

bool owned_by(Hwnd hwnd, Hwnd owner) {
    for (Hwnd o = owner_of(hwnd); o; o = owner_of(o))
        if (o == owner) return true;
    return false;
}

// Moves `group` to the end of `order`, in the group's own order.
void move_to_end(std::vector<Hwnd>& order, const std::vector<Hwnd>& group) {
    order.erase(std::remove_if(order.begin(), order.end(),
                               [&](Hwnd h) { return std::find(group.begin(), group.end(), h) != group.end(); }),
                order.end());
    order.insert(order.end(), group.begin(), group.end());
}

// The window with the windows it owns at any depth, above it in their order among themselves.
std::vector<Hwnd> owned_group(const window_state& s, Hwnd hwnd) {
    std::vector<Hwnd> group{hwnd};
    for (Hwnd h : s.top_levels)
        if (owned_by(h, hwnd)) group.push_back(h);
    return group;
}

// The activated window comes above every other with the windows of its owner's family, as
// owned windows stay above their owners: first its shown owners' group, then above that the
// window itself with the windows it owns.
void bring_to_top(window_state& s, Hwnd hwnd) {
    Hwnd root = hwnd;
    // The climb goes up the owner chain only while each owner is of our process and visible.
    for (Hwnd o = owner_of(root); o && owner_process(o) == our_process() && is_window_visible(o); o = owner_of(o)) root = o;
    // The root's group goes up first, then the activated window's group above it, so the window
    // and what it owns end on top.
    move_to_end(s.top_levels, owned_group(s, root));
    move_to_end(s.top_levels, owned_group(s, hwnd));
}

}  // namespace

void set_active_window(Hwnd hwnd) {
    window_state& s = ready_state();
    if (hwnd && !is_window(hwnd)) return;
    Hwnd old = s.active;
    if (old == hwnd) return;
    // The window that loses the activation keeps the focus it had, to get it back with it.
    if (auto rec = find(old); rec && s.focus && top_level_of(s.focus) == old) rec->kept_focus = s.focus;
    s.active = hwnd;
    if (hwnd) {
        // The foreground follows each activation.
        s.foreground = hwnd;
        bring_to_top(s, hwnd);
    }
    // The window that loses the activation keeps no capture: an open drop-down list closes.
    if (const Hwnd holder = get_capture();
        holder && (!hwnd || (top_level_of(holder) != hwnd && owner_of(top_level_of(holder)) != hwnd)))
        release_capture();
    // The old window is told before the new one, and each is checked again because its handlers
    // may destroy windows.
    if (old && is_window(old)) {
        send_message(old, WM_NCACTIVATE, 0);
        if (is_window(old)) send_message(old, WM_ACTIVATE, WA_INACTIVE, static_cast<Lparam>(hwnd));
    }
    if (!hwnd || !is_window(hwnd)) return;
    send_message(hwnd, WM_NCACTIVATE, 1);
    if (is_window(hwnd)) send_message(hwnd, WM_ACTIVATE, WA_ACTIVE, static_cast<Lparam>(old));
    // The window activated again, with the focus nowhere (its window went, or another
    // program took it), gets the focus it had.
    auto rec = find(hwnd);
    // The kept focus is cleared even when it is not used.
    const Hwnd kept = rec ? std::exchange(rec->kept_focus, 0) : 0;
    // The focus comes back only when this window is still active, nothing has the focus, and the
    // kept window is still inside it and enabled up its parent chain.
    if (s.active == hwnd && !s.focus && top_level_of(kept) == hwnd && is_effectively_enabled(kept)) set_focus(kept);
}

// The foreground returns to the terminal and the focus is cleared after deactivation.
void lose_activation() {
    window_state& s = ready_state();
    if (!s.active) return;
    set_active_window(0);
    s.foreground = s.terminal;
    set_focus(0);
}

Hwnd terminal_window() { return ready_state().terminal; }

void invalidate_window(Hwnd hwnd) {
    if (auto rec = find(hwnd)) mark_for_redraw(*rec);
}

// Reads and clears the mark in one step, so each mark is taken once.
bool take_redraw_mark(Hwnd top) {
    auto rec = find(top);
    return rec && std::exchange(rec->redraw, false);
}

void drag_accept_files(Hwnd hwnd, bool accept) {
    if (auto rec = find(hwnd)) {
        // The flag and the extended style bit are kept in step.
        rec->accepts_files = accept;
        if (accept) rec->exstyle |= WS_EX_ACCEPTFILES;
        else rec->exstyle &= ~WS_EX_ACCEPTFILES;
    }
}

bool accepts_files(Hwnd hwnd) {
    auto rec = find(hwnd);
    return rec && rec->accepts_files;
}

// Always succeeds; both arguments are ignored.
bool change_window_message_filter(unsigned, unsigned) { return true; }

namespace detail {

class_data* window_class_data(Hwnd hwnd) {
    auto rec = find(hwnd);
    return rec ? rec->data.get() : nullptr;
}

class_data& set_window_class_data(Hwnd hwnd, std::unique_ptr<class_data> data) {
    auto rec = find(hwnd);
    // Data for a dead handle goes to orphan_data, replacing any kept before, so the caller still
    // gets a reference that lives on.
    if (!rec) {
        state().orphan_data = std::move(data);
        return *state().orphan_data;
    }
    rec->data = std::move(data);
    return *rec->data;
}

void destroy_top_level_windows() {
    // The list is copied because destroy_window changes top_levels while it runs; the terminal
    // window stays.
    window_state& s = state();
    for (Hwnd t : std::vector<Hwnd>(s.top_levels))
        if (t != s.terminal) destroy_window(t);
}

}  // namespace detail
}  // namespace ui
