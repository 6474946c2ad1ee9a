/*
 * Keeps popup menus in the layer's menu state as item lists keyed by handle, where a sub-menu
 * entry holds the sub-menu's handle as its id. Tracking copies the menu tree into a record of
 * entries and runs a modal loop that a menu_player answers with the user agent's steps. It then
 * stores that record, with the chosen id, among the tracked menus and reports the choice by return
 * value or by a posted WM_COMMAND. menu_rows and render_menu lay out and draw one level of entries
 * for the player's snapshots and for the popup windows.
 */
#include "platform/win/menus/menus.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/gfx/draw_context.h"
#include "platform/win/core/control_list_model.h"
#include "platform/win/core/fonts.h"
#include "platform/win/agent/key_names.h"
#include "platform/win/menus/menu_navigation.h"
#include "platform/win/core/metrics.h"
#include "platform/win/dialogs/modal_run.h"
#include "platform/win/core/painting.h"
#include "platform/win/agent/snapshot.h"
#include "platform/win/layer_context.h"
#include "platform/win/core/window_system.h"

namespace ui {
namespace {

using detail::menu_item;

detail::menu_state& state() { return detail::layer().menus; }

std::vector<menu_item>* items_of(Hmenu menu) {
    auto it = state().menus.find(menu);
    return it == state().menus.end() ? nullptr : &it->second;
}

// By position indexes only this menu's own list, so position 5 of a three-entry menu gives null.
// By command it searches depth-first into sub-menus, skipping separators, and the first entry with
// the id wins.
menu_item* item_of(Hmenu menu, unsigned item, unsigned flags) {
    std::vector<menu_item>* items = items_of(menu);
    if (!items) return nullptr;
    if (flags & MF_BYPOSITION) return item < items->size() ? &(*items)[item] : nullptr;
    for (menu_item& m : *items) {
        if (m.flags & MF_POPUP) {
            if (menu_item* inner = item_of(static_cast<Hmenu>(m.id), item, flags)) return inner;
        } else if (m.id == item && !(m.flags & MF_SEPARATOR)) {
            return &m;
        }
    }
    return nullptr;
}

// Copies the tree recursively so the record does not depend on the menu's handles later; a
// sub-menu entry gets id 0 and carries its entries in `submenu`.
std::vector<menu_entry_record> record_of(Hmenu menu) {
    std::vector<menu_entry_record> out;
    if (std::vector<menu_item>* items = items_of(menu))
        for (const menu_item& m : *items) {
            menu_entry_record r{(m.flags & MF_POPUP) ? 0u : static_cast<unsigned>(m.id), m.text, m.flags, m.unchecked,
                                m.checked, {}};
            if (m.flags & MF_POPUP) r.submenu = record_of(static_cast<Hmenu>(m.id));
            out.push_back(std::move(r));
        }
    return out;
}

// Finds an entry by id (an unquoted number) or label, searching sub-menus too.
const menu_entry_record* find_entry(const std::vector<menu_entry_record>& entries, const step_word& w) {
    // Only unquoted all-digit text is an id: 12 compares ids, while a quoted "12" or an empty word
    // compares labels.
    bool by_id = !w.quoted && !w.text.empty() && w.text.find_first_not_of("0123456789") == std::string::npos;
    for (const menu_entry_record& e : entries) {
        // An entry with a sub-menu is never matched itself; only its entries are searched, and the
        // first match in depth-first order wins.
        if (!e.submenu.empty() || (e.flags & MF_POPUP)) {
            if (const menu_entry_record* inner = find_entry(e.submenu, w)) return inner;
            continue;
        }
        if (e.flags & MF_SEPARATOR) continue;
        // Labels compare ignoring case and prefix marks on both sides, so a word open matches an
        // entry &Open.
        if (by_id ? e.id == static_cast<unsigned>(std::atoi(w.text.c_str()))
                  : same_text_ignoring_case(gfx::without_prefix_marks(e.text), gfx::without_prefix_marks(w.text)))
            return &e;
    }
    return nullptr;
}

// Writes one line per entry, indented four spaces per level: separators as ----, sub-menus as
// their label and >, other entries as id and label with check and grey marks. `labels` collects
// only the entries that can be chosen, greyed ones included.
void describe(const std::vector<menu_entry_record>& entries, const std::string& indent, std::string& text,
              std::vector<std::string>& labels) {
    for (const menu_entry_record& e : entries) {
        if (e.flags & MF_SEPARATOR) {
            text += indent + "----\n";
            continue;
        }
        std::string label = gfx::without_prefix_marks(e.text);
        std::string marks = std::string((e.flags & MF_CHECKED) ? " [x]" : "") + ((e.flags & MF_GRAYED) ? " (grey)" : "");
        text += indent + (e.flags & MF_POPUP ? label + " >" : std::to_string(e.id) + " " + label) + marks + "\n";
        if (!(e.flags & MF_POPUP)) labels.push_back(label);
        describe(e.submenu, indent + "    ", text, labels);
    }
}

}  // namespace

// Rows begin below the top margin; an entry is the font's cell height plus 4 tall, a separator 8.
// With a cell height of 13, entries [item, separator, item] give rows 2–19, 19–27 and 27–44. Each
// row points into `entries`, so that vector must outlive the rows.
std::vector<menu_row> menu_rows(const std::vector<menu_entry_record>& entries) {
    const Hfont font = default_gui_font();
    const int row = font_cell(font).cy + 4;
    std::vector<menu_row> rows;
    int y = menu_margin;
    for (const menu_entry_record& e : entries) {
        const int height = (e.flags & MF_SEPARATOR) ? menu_separator_height : row;
        rows.push_back({y, y + height, &e});
        y += height;
    }
    return rows;
}

// Entries in rows, a check bitmap (or a check mark) at the left, separators as lines, a
// sub-menu's arrow at the right. The highlighted row is drawn in the highlight colours; a
// greyed one keeps its grey text on them.
gfx::raster render_menu(const std::vector<menu_entry_record>& entries, int highlight) {
    const Hfont font = default_gui_font();
    const int check_width = 18;
    const std::vector<menu_row> rows = menu_rows(entries);
    int width = 0;
    for (const menu_entry_record& e : entries) width = std::max(width, measure_text(font, gfx::without_prefix_marks(e.text)).cx);
    // The width is the widest label plus the check column and 24 pixels for the arrow and padding.
    width += check_width + 24;
    // The last row's bottom plus the lower margin: 44 + 2 = 46 in the example above; an empty menu
    // is just the two margins, 4.
    const int height = (rows.empty() ? menu_margin : rows.back().bottom) + menu_margin;
    gfx::raster picture(width, height);
    gfx::draw_context dc(picture);
    dc.set_font(face_of(font));
    dc.fill_rect({0, 0, width, height}, sys_color(COLOR_MENU));
    draw_edge(dc, {0, 0, width, height}, edge::raised);
    dc.set_transparent_background(true);
    for (size_t i = 0; i < rows.size(); ++i) {
        const menu_row& r = rows[i];
        const menu_entry_record& e = *r.entry;
        // `highlight` counts separators as rows, but a separator is never lit, and -1 lights
        // nothing.
        const bool lit = static_cast<int>(i) == highlight && !(e.flags & MF_SEPARATOR);
        if (lit) dc.fill_rect({menu_margin + 1, r.top, width - menu_margin - 1, r.bottom}, sys_color(COLOR_HIGHLIGHT));
        if (e.flags & MF_SEPARATOR) {
            const int middle = (r.top + r.bottom) / 2;
            dc.line({menu_margin + 2, middle}, {width - menu_margin - 2, middle}, sys_color(COLOR_BTNSHADOW));
            continue;
        }
        // When the entry's bitmap has no pixels, a checked entry gets a drawn x in its place
        // instead.
        const Hbitmap mark = (e.flags & MF_CHECKED) ? e.checked : e.unchecked;
        if (const gfx::raster* bitmap = bitmap_pixels(mark))
            dc.bit_blt(menu_margin + 2, r.top + (r.bottom - r.top - bitmap->height) / 2, *bitmap);
        // Grey text wins over the highlight colours, so a lit greyed entry stays grey.
        dc.set_text_color(sys_color((e.flags & MF_GRAYED) ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        if ((e.flags & MF_CHECKED) && !bitmap_pixels(mark)) dc.text_out(menu_margin + 4, r.top + 2, "x");
        dc.text_out(menu_margin + check_width, r.top + 2, gfx::without_prefix_marks(e.text));
        if (e.flags & MF_POPUP) dc.text_out(width - menu_margin - 10, r.top + 2, ">");
    }
    return picture;
}

namespace {

// Steps of the user agent on an open menu: an entry chosen by id or label, keys as a person
// presses them inside the menu, Cancel, and a picture of the first level as it is lit.
class menu_player : public modal_player {
public:
    // Keeps a reference to the record, which must outlive the player; track_popup_menu keeps both
    // on its stack for the whole run.
    explicit menu_player(const tracked_menu_record& record) : record_(record), navigation_(record.entries) {}

    modal_view view() const override {
        modal_view v{"menu", 0, "", "", {}, &record_};
        describe(record_.entries, "", v.text, v.buttons);
        if (!v.text.empty()) v.text.pop_back();
        return v;
    }

    // Cancel dismisses, any other press is a named key fed to the navigation, a snapshot draws the
    // first level with its current highlight at the menu's point, and a menu step chooses an entry
    // unless it is greyed or disabled.
    std::string play(const agent_step& step) override {
        if (step.verb == step_verb::press) {
            if (same_text_ignoring_case(step.arg(0), "Cancel")) {
                navigation_.dismiss();
                return {};
            }
            const std::optional<named_key> key = key_from_name(step.arg(0));
            if (!key) return step_does_not_fit(step, view());
            navigation_.press(key->vk);
            return {};
        }
        if (step.verb == step_verb::snapshot) {
            std::string error;
            save_window_snapshot(top_level_of(record_.owner),
                                 render_menu(record_.entries, navigation_.levels().front().highlight), record_.at,
                                 snapshot_path(step.arg(0)), error);
            return error;
        }
        if (step.verb != step_verb::menu) return step_does_not_fit(step, view());
        const menu_entry_record* e = find_entry(record_.entries, step.words[0]);
        if (!e) return "the menu has no entry '" + step.arg(0) + "'";
        if (e->flags & (MF_GRAYED | MF_DISABLED)) return "the menu entry '" + step.arg(0) + "' is disabled";
        chosen_ = static_cast<int>(e->id);
        done_ = true;
        return {};
    }

    // The default agent ends the run with nothing chosen.
    void play_default() override { done_ = true; }
    // The run also ends when the keys chose an entry or dismissed the menu through the navigation.
    bool ended() const override { return done_ || navigation_.outcome() != menu_outcome::open; }
    std::string answer_text() const override { return chosen() ? std::to_string(chosen()) : "nothing"; }
    // A choice made by keys wins over a menu step; 0 means nothing was chosen.
    int chosen() const {
        return navigation_.outcome() == menu_outcome::chosen ? static_cast<int>(navigation_.chosen_id()) : chosen_;
    }

private:
    const tracked_menu_record& record_;
    menu_navigation navigation_;
    bool done_ = false;
    int chosen_ = 0;
};

void erase_menu(Hmenu menu) {
    std::vector<menu_item>* items = items_of(menu);
    if (!items) return;
    // The items are copied first because erasing the map entry frees the vector `items` points
    // into; a sub-menu reached twice is simply not found the second time.
    std::vector<menu_item> copy = *items;
    state().menus.erase(menu);
    for (const menu_item& m : copy)
        if (m.flags & MF_POPUP) erase_menu(static_cast<Hmenu>(m.id));
}

}  // namespace

Hmenu create_popup_menu() {
    // Handles come from a counter, so each is new; indexing the map inserts an empty item list.
    Hmenu h = detail::layer().next.menu++;
    state().menus[h];
    return h;
}

bool destroy_menu(Hmenu menu) {
    if (!items_of(menu)) return false;
    erase_menu(menu);
    return true;
}

bool is_menu(Hmenu menu) { return items_of(menu) != nullptr; }

bool append_menu(Hmenu menu, unsigned flags, uintptr_t id_or_submenu, const std::string& text) {
    std::vector<menu_item>* items = items_of(menu);
    // Fails for an unknown menu or a sub-menu handle that is not a live menu; separators keep no
    // text and bitmaps start at 0.
    if (!items || ((flags & MF_POPUP) && !is_menu(static_cast<Hmenu>(id_or_submenu)))) return false;
    items->push_back({flags, id_or_submenu, (flags & MF_SEPARATOR) ? std::string() : text, 0, 0});
    return true;
}

bool set_menu_item_bitmaps(Hmenu menu, unsigned item, unsigned flags, Hbitmap unchecked, Hbitmap checked) {
    menu_item* m = item_of(menu, item, flags);
    if (!m) return false;
    m->unchecked = unchecked;
    m->checked = checked;
    return true;
}

int track_popup_menu(Hmenu menu, unsigned flags, int x, int y, Hwnd owner) {
    if (!is_menu(menu)) return 0;
    // The record is a snapshot of the tree as it stands when tracking starts.
    tracked_menu_record record{owner, {x, y}, flags, record_of(menu), 0};
    menu_player player(record);
    {
        // The menu's loop is modal: the host's loop between calls waits until it has ended.
        modal_depth_scope counted;
        run_modal_steps(player);
    }
    record.chosen = player.chosen();
    // Every tracked menu is recorded, a dismissed one with chosen 0.
    state().tracked.push_back(record);
    // TPM_RETURNCMD answers the id and posts nothing; otherwise WM_COMMAND goes to the owner
    // unless TPM_NONOTIFY, and the answer is 1 or 0.
    if (flags & TPM_RETURNCMD) return record.chosen;
    if (record.chosen && !(flags & TPM_NONOTIFY)) post_message(owner, WM_COMMAND, static_cast<Wparam>(record.chosen), 0);
    return record.chosen != 0;
}

const std::vector<tracked_menu_record>& tracked_menus() { return state().tracked; }

}  // namespace ui
