// List and combo boxes of dialog items: filling them from the value table, selecting by
// key or text, and the selection to and from the bound variable.
#include "dcl/dcl_keywords.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/files/bws_language.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/win_messages.h"

namespace {

// The messages of one kind of list control.
struct list_messages {
    // Each line of a list or combo box stores, as its item data, the index of its entry in values,
    // so lines can be sorted or filtered and still lead back to their entry; the select and get
    // helpers read that index back. The two message tables let each list box and combo box
    // function share one helper, chosen by the combo flag. list_control checks the item's kind and
    // finds the control by id in the parent window before any message is sent, and selecting in an
    // empty control fills it first.
    unsigned reset, add, insert, set_data, get_data, count, get_sel, set_sel;
};
constexpr list_messages list_box_messages{ui::LB_RESETCONTENT, ui::LB_ADDSTRING,   ui::LB_INSERTSTRING,
                                          ui::LB_SETITEMDATA,  ui::LB_GETITEMDATA, ui::LB_GETCOUNT,
                                          ui::LB_GETCURSEL,    ui::LB_SETCURSEL};
constexpr list_messages combo_box_messages{ui::CB_RESETCONTENT, ui::CB_ADDSTRING,   ui::CB_INSERTSTRING,
                                           ui::CB_SETITEMDATA,  ui::CB_GETITEMDATA, ui::CB_GETCOUNT,
                                           ui::CB_GETCURSEL,    ui::CB_SETCURSEL};

const list_messages& messages_of(bool combo) { return combo ? combo_box_messages : list_box_messages; }

// The pointer is valid only while text lives, so it is passed straight into a send_message call.
ui::Lparam text_param(const std::string& text) { return reinterpret_cast<ui::Lparam>(text.c_str()); }

}  // namespace

// A negative or out-of-range index gives an empty text.
std::string cl_dialog_item::get_value_text(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= values.size()) return {};
    return values[static_cast<size_t>(index)].texts[0];
}

// The global text is split at each newline into one entry per piece, keeping empty pieces:
// "a\nb\n" gives the three entries "a", "b" and an empty one, and an empty text gives a single
// empty entry.
void cl_dialog_item::fill_values_from_global() {
    values.clear();
    const std::string text = get_global_String(data.list_box_values, false);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        cl_dcl_value entry;
        entry.texts[0] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        values.push_back(entry);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// A kind mismatch is traced, with complaint as its format, and gives 0; so does an item with no
// parent window.
ui::Hwnd cl_dialog_item::list_control(bool combo, const char* complaint) {
    if (kind != (combo ? DCL_KIND_COMBO_BOX : DCL_KIND_LIST_BOX)) {
        BWS_TRACE("cl_dialog_item::list_control", TRACE_KIND_DEBUG_ERROR)(complaint, data.sid);
        return 0;
    }
    const ui::Hwnd up = ui::parent_of(hwnd());
    return up ? ui::dlg_item(up, control_id) : 0;
}

bool cl_dialog_item::fill_list_control(bool combo) {
    const ui::Hwnd h = list_control(combo, combo ? "Control not a combo box: %s" : "Control not a list box: %s");
    if (!h) return false;
    const list_messages& m = messages_of(combo);
    // The control is emptied each time, so a refill never duplicates lines.
    ui::send_message(h, m.reset);
    // Only combo boxes take entries from the global list text, and only when they have none yet.
    if (combo && values.empty() && !data.list_box_values.empty()) fill_values_from_global();
    // With a filter name, that global is first preset and then read as the filter; with no name
    // the filter is 0.
    const int filter = data.value_table_filter.empty() ? 0 : [&] {
        global_variables().preset_global_int(data.value_table_filter, SAVE_GLOBAL, -9999, true, false, 0);
        return static_cast<int>(global_variables().get_global_int(data.value_table_filter, false));
    }();
    int next = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const cl_dcl_value& entry = values[i];
        // Unfiltered entries always show; a filtered entry shows only when its filter equals the
        // current one.
        if (entry.filtered != 0 && entry.filter != filter) continue;
        const std::string shown = translate(entry.texts[0]);
        // With no_sort, lines are inserted at the running position next, in entry order; otherwise
        // the control places each line and answers which line it used.
        const ui::Lresult at = data.no_sort ? ui::send_message(h, m.insert, static_cast<ui::Wparam>(next), text_param(shown))
                                            : ui::send_message(h, m.add, 0, text_param(shown));
        ++next;
        // A negative answer means the line was not added, so it gets no entry index.
        if (at >= 0) ui::send_message(h, m.set_data, static_cast<ui::Wparam>(at), static_cast<ui::Lparam>(i));
    }
    return true;
}

void cl_dialog_item::update_list_box() { fill_list_control(false); }
void cl_dialog_item::update_combo_box() { fill_list_control(true); }

namespace {

// The entry index stored with the selected line, or -1.
int selected_entry(ui::Hwnd h, const list_messages& m) {
    const ui::Lresult line = ui::send_message(h, m.get_sel);
    if (line < 0) return -1;
    // The stored data is the index in values set by fill_list_control.
    return static_cast<int>(ui::send_message(h, m.get_data, static_cast<ui::Wparam>(line)));
}

// Selects the first line whose stored entry is `wanted`; answers whether there was one.
// An empty list is filled first, so a list bound to a key or a text shows its entries.
template <class Wanted>
bool select_first_line(cl_dialog_item& item, ui::Hwnd h, bool combo, Wanted wanted) {
    const list_messages& m = messages_of(combo);
    if (ui::send_message(h, m.count) == 0) {
        if (combo) item.update_combo_box();
        else item.update_list_box();
    }
    const int lines = static_cast<int>(ui::send_message(h, m.count));
    for (int line = 0; line < lines; ++line) {
        // Lines whose stored index is out of range are passed over.
        const auto entry = static_cast<size_t>(ui::send_message(h, m.get_data, static_cast<ui::Wparam>(line)));
        if (entry < item.values.size() && wanted(item.values[entry])) {
            ui::send_message(h, m.set_sel, static_cast<ui::Wparam>(line));
            return true;
        }
    }
    return false;
}

void select_by_key(cl_dialog_item& item, ui::Hwnd h, bool combo, int key) {
    // When no line has the key, the selection is cleared by selecting -1.
    if (!select_first_line(item, h, combo, [&](const auto& entry) { return entry.value == key; }))
        ui::send_message(h, messages_of(combo).set_sel, static_cast<ui::Wparam>(-1));
}

// The list box compares translated texts, the combo box untranslated ones.
void select_by_text(cl_dialog_item& item, ui::Hwnd h, bool combo, const std::string& text) {
    auto same_text = [&](const auto& entry) {
        const std::string& stored = entry.texts[0];
        return (combo ? stored : translate(stored)) == text;
    };
    // When no line matches, the text becomes the control's window text instead.
    if (select_first_line(item, h, combo, same_text)) return;
    BWS_TRACE("cl_dialog_item::select_by_text")("SetWindowText: %s", text);
    ui::set_window_text(h, text);
}

std::string selected_text(cl_dialog_item& item, ui::Hwnd h, bool combo) {
    const int entry = selected_entry(h, messages_of(combo));
    // With no selection, the answer is the control's own window text rather than an entry's text.
    if (entry < 0) {
        std::string text = ui::window_text(h);
        BWS_TRACE("cl_dialog_item::selected_text")("GetWindowText: %s", text);
        return text;
    }
    return item.get_value_text(entry);
}

int selected_key(cl_dialog_item& item, ui::Hwnd h, bool combo) {
    const int entry = selected_entry(h, messages_of(combo));
    // -1 also stands for no selection or a stored index out of range.
    if (entry < 0 || static_cast<size_t>(entry) >= item.values.size()) return -1;
    return item.values[static_cast<size_t>(entry)].value;
}

}  // namespace

void cl_dialog_item::select_list_box_by_value(int key) {
    if (ui::Hwnd h = list_control(false, "Control not a list box: %s")) select_by_key(*this, h, false, key);
}

void cl_dialog_item::select_combo_box_by_value(int key) {
    if (ui::Hwnd h = list_control(true, "Control not a combo box: %s")) select_by_key(*this, h, true, key);
}

void cl_dialog_item::select_list_box_by_text(const std::string& text) {
    if (ui::Hwnd h = list_control(false, "Control not a list box: %s")) select_by_text(*this, h, false, text);
}

void cl_dialog_item::select_combo_box_by_text(const std::string& text) {
    if (ui::Hwnd h = list_control(true, "Control not a combo box: %s")) select_by_text(*this, h, true, text);
}

int cl_dialog_item::get_value_from_list_box() {
    const ui::Hwnd h = list_control(false, "Control not a list box: %s");
    return h ? selected_key(*this, h, false) : -1;
}

int cl_dialog_item::get_value_from_combo_box() {
    const ui::Hwnd h = list_control(true, "Control not a combo box: %s");
    return h ? selected_key(*this, h, true) : -1;
}

std::string cl_dialog_item::get_text_from_list_box() {
    const ui::Hwnd h = list_control(false, "Control not a list box: %s");
    return h ? selected_text(*this, h, false) : std::string();
}

std::string cl_dialog_item::get_text_from_combo_box() {
    const ui::Hwnd h = list_control(true, "Control not a combo box: %s");
    return h ? selected_text(*this, h, true) : std::string();
}

void cl_dialog_item::set_variable_from_list_box() {
    // Nothing is written for an unbound or read-only item; with no line selected, the key written
    // is -1.
    if (!bound() || data.read_only) return;
    if (ui::Hwnd h = list_control(false, "Control not a list box: %s"))
        set_global_int(data.get_global_name(), selected_key(*this, h, false), data.get_global_save_type());
}

void cl_dialog_item::set_variable_from_combo_box() {
    if (!bound() || data.read_only) return;
    const ui::Hwnd h = list_control(true, "Control not a combo box: %s");
    if (!h) return;
    const std::string name = data.get_global_name();
    // A global whose name starts with 's' receives the selected text; any other receives the key.
    if (name[0] == 's')
        set_global_String(name, selected_text(*this, h, true), data.get_global_save_type());
    else
        set_global_int(name, selected_key(*this, h, true), data.get_global_save_type());
}

void cl_dialog_item::select_list_box_from_variable() {
    if (!bound()) return;
    select_list_box_by_value(get_variable_int());
}

void cl_dialog_item::select_combo_box_from_variable() {
    // The first non-empty name among profile, database global, global variable and option global,
    // in that order, names the variable; with none of them set, nothing is selected.
    std::string name;
    for (const dcl_text* candidate : {&data.profile, &data.database_global, &data.global_variable, &data.option_global})
        if (!candidate->empty()) {
            name = *candidate;
            break;
        }
    if (name.empty()) return;
    // A text variable selects by text unless that text is empty; then, like any other variable, it
    // selects by its integer value.
    if (name[0] == 's') {
        const std::string text = get_variable_text();
        if (!text.empty()) {
            select_combo_box_by_text(text);
            return;
        }
    }
    select_combo_box_by_value(get_variable_int());
}
