// The window side of a dialog item: its label and control windows by kind, enabling,
// owner drawing of buttons and colour swatches, and the clicks and notifications that run
// its command lists.
#include <cmath>
#include <exception>

#include "dcl/dcl_keywords.h"
#include "dialogs/dlg_tool_tips.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "dialogs/dyn_dialog_draw.h"
#include "dialogs/dyn_dialog_table.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/choosers/choosers.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/win_styles.h"

namespace {

// create_control first takes a label out of the item's rectangle in dialog units, then makes the
// label's STATIC window, then passes boxed kinds to their own creators once box_class_fits has
// confirmed the item's class, and builds every other kind from window_class and window_style.
// Clicks and key presses all lead to OnBnClicked. It saves the shared current_button_dialog and
// continue_button_commands, runs run_click_lists, and then restores them. Each step of
// run_click_lists stops once the dialog window is gone or continue_button_commands has been
// cleared. Arrow keys store their name in last_arrow_key_name before the dialog's arrow list runs.
constexpr int label_control_id = 0xFFFF;
// An edit child with this id tells its item of each change; only a trace line follows.
constexpr unsigned combo_edit_child_id = 7;

// The box class a kind needs, with the text reported when the item is of another class.
template <class Box>
bool is_box(const cl_dialog_item& item, const char* what) {
    // The cast yields null when the item's dynamic class is neither Box nor derived from it; the
    // error trace is then the only report, and create_control makes no window.
    if (dynamic_cast<const Box*>(&item)) return true;
    BWS_TRACE("cl_dialog_item::create_control", TRACE_KIND_ERROR)("Cannot load %s control.", what);
    return false;
}

// Kinds not listed need no particular box class and always pass.
bool box_class_fits(const cl_dialog_item& item) {
    switch (item.kind) {
    case DCL_KIND_IMAGE_BOX:
    case DCL_KIND_IMAGE_BUTTON:
    case DCL_KIND_ICON_BUTTON:
    case DCL_KIND_CMENU: return is_box<cl_image_box>(item, "image_box");
    case DCL_KIND_VALUE_BOX:
    case DCL_KIND_SLIDER: return is_box<cl_value_box>(item, "value_box");
    case DCL_KIND_TAB_CTRL: return is_box<cl_tabs_box>(item, "tab_ctrl");
    case DCL_KIND_LIST_TREE:
    case DCL_KIND_LIST_TREE_NOCHK: return is_box<cl_tree_ctrl_box>(item, "tree_ctrl");
    case DCL_KIND_THUMBNAIL_BOX: return is_box<cl_thumbnail_box>(item, "thumbnail");
    case DCL_KIND_SELECTION_LIST_BOX: return is_box<dlg_selection_list_box>(item, "selection_list_box");
    case DCL_KIND_DATE_BOX:
    case DCL_KIND_TIME_BOX: return is_box<cl_date_ctrl_box>(item, "date_ctrl");
    case DCL_KIND_PROGRESS: return is_box<cl_dlg_progress_bar>(item, "progress_bar");
    case DCL_KIND_RICHEDIT_BOX: return is_box<cl_richedit_box>(item, "richedit");
    case DCL_KIND_HTML_BOX: return is_box<cl_html_box>(item, "html");
    default: return true;
    }
}

// Colour boxes and colour buttons share the swatch drawing in DrawItem and the colour chooser in
// run_click_lists.
bool is_color_item(int kind) { return kind == DCL_KIND_COLOR_BOX || kind == DCL_KIND_COLOR_BUTTON; }

// Where what the keys open for an item stands: under it, from its left edge.
ui::Point lower_left_corner(ui::Hwnd item) {
    // window_rect is in screen coordinates (place_tab_page converts it with screen_to_client), so
    // this point suits a menu or tip placed on screen.
    const ui::Rect r = ui::window_rect(item);
    return {r.left, r.bottom};
}

}  // namespace

bool cl_dialog_item::create_control(cl_dynamic_dialog& dialog) {
    // Position 1 puts the label left of the field and position 2 above it. Either one moves the
    // item's text into the label and clears window_text, so the control itself is made without
    // that caption.
    const int label_position = data.label_position;
    if (label_position == 1 && !window_text.empty()) {
        label = std::make_unique<cl_dlg_label>(window_text);
        label->units_rect = rect;
        // The field keeps characters*4+4 units at the right: rect.right 200 with 10 characters
        // gives field_left 156.
        const int field_left = static_cast<int>(rect.right - data.characters * 4 - 4);
        // A value box also leaves 7 units per slider plus 2, and its label drops 2 units: with 2
        // sliders, field_left 156 gives rect.left 140.
        if (kind == DCL_KIND_VALUE_BOX) {
            label->units_rect = label->units_rect.offset(0, 2);
            rect.left = field_left - 7 * data.sliders - 2;
        } else if (kind != DCL_KIND_SLIDER) {
            rect.left = field_left;
        }
        // The label ends 2 units left of the control; a slider keeps its own left edge, so its
        // label ends just before the slider.
        label->units_rect.right = rect.left - 2;
        window_text.clear();
    } else if (label_position == 2 && !window_text.empty()) {
        label = std::make_unique<cl_dlg_label>(window_text);
        label->units_rect = rect;
        // The control gives up its top 10 units to the label, which ends one unit above the
        // control.
        rect.top += 10;
        label->units_rect.bottom = rect.top - 1;
        window_text.clear();
    }
    // From here on a button tab control is made as a plain tab control.
    if (kind == DCL_KIND_BUTTON_TAB_CONTROL) kind = DCL_KIND_TAB_CTRL;
    // With no kind defaults or a zero class code, no window is made, not even the label's, and the
    // call still reports success.
    if (!kind_defaults || kind_defaults->class_code == 0) return true;

    if (label) {
        // pixel_rect is kept so that position_controls can move the label from it when the dialog
        // resizes.
        label->pixel_rect = dialog.MapDialogRect(label->units_rect);
        ui::create_params p;
        p.class_name = "STATIC";
        p.text = label->text;
        p.style = ui::WS_CHILD | ui::WS_VISIBLE | (label_position == 1 ? ui::SS_RIGHT : ui::SS_LEFT);
        p.rect = label->pixel_rect;
        p.parent = dialog.hwnd();
        // Every label gets this same id, so a label's id does not tell labels apart.
        p.id = label_control_id;
        label->create(p);
    }
    // A window box makes no window here and reports failure.
    if (kind == DCL_KIND_WINDOW_BOX) return false;
    // The static_casts below rely on box_class_fits having checked the item's dynamic class for
    // these kinds; a mismatch stops here with false.
    if (!box_class_fits(*this)) return false;
    if (kind == DCL_KIND_PROGRESS) return static_cast<cl_dlg_progress_bar*>(this)->create_progress_bar(dialog);
    if (kind == DCL_KIND_VALUE_BOX || kind == DCL_KIND_SLIDER)
        return static_cast<cl_value_box*>(this)->create_value_box(dialog);
    if (kind == DCL_KIND_SELECTION_LIST_BOX) return static_cast<dlg_selection_list_box*>(this)->create_selection_list(dialog);
    if (kind == DCL_KIND_LIST_TREE || kind == DCL_KIND_LIST_TREE_NOCHK)
        return static_cast<cl_tree_ctrl_box*>(this)->create_tree_ctrl(dialog);
    if (kind == DCL_KIND_THUMBNAIL_BOX) return static_cast<cl_thumbnail_box*>(this)->create_thumbnail_box(dialog);
    if (kind == DCL_KIND_DATE_BOX || kind == DCL_KIND_TIME_BOX) {
        auto* box = static_cast<cl_date_ctrl_box*>(this);
        // The shared date control is told which of the two kinds it is before it is made.
        box->ctrl.kind_text = kind == DCL_KIND_DATE_BOX ? "date" : "time";
        return box->create_date_ctrl(dialog);
    }
    if (kind == DCL_KIND_RICHEDIT_BOX) return static_cast<cl_richedit_box*>(this)->create_richedit_box(dialog);
    if (kind == DCL_KIND_HTML_BOX) return static_cast<cl_html_box*>(this)->create_html_box(dialog);
    // Tab controls are picked by class rather than by kind, so any cl_tab_ctrl_box is made here
    // whatever its kind.
    if (auto* tabs = dynamic_cast<cl_tab_ctrl_box*>(this)) return tabs->create_tab_ctrl(dialog);

    ui::create_params p;
    p.parent = dialog.hwnd();
    // A plain frame ignores window_class, window_style and the text, and no control id is set for
    // it here.
    if (kind == DCL_KIND_PLAIN_FRAME) {
        p.class_name = "Static";
        p.style = 0x5000000B;
        p.rect = dialog.MapDialogRect(rect);
        return create(p);
    }
    p.class_name = window_class;
    p.text = window_text;
    p.style = window_style;
    if (kind == DCL_KIND_EDIT_BOX) {
        // The read-only and password flags apply only to edit boxes.
        if (data.read_only) p.style |= ui::ES_READONLY;
        if (data.password) p.style |= ui::ES_PASSWORD;
    }
    // A list box allows several selections only when multiple_select is exactly 1.
    if (window_class == "LISTBOX" && data.multiple_select == 1) p.style |= ui::LBS_MULTIPLESEL;
    p.exstyle = kind_defaults->exstyle;
    p.rect = dialog.MapDialogRect(rect);
    p.id = control_id;
    if (!create(p)) return false;
    // An image box loads its first image only after its window exists.
    if (auto* image_box = dynamic_cast<cl_image_box*>(this)) image_box->load_first_image();
    // The list opens with "combo_height" lines of the box's own font, which are taller
    // than the lines of dialog units its window height was measured in.
    if (kind == DCL_KIND_COMBO_BOX)
        ui::send_message(hwnd(), ui::CB_SETMINVISIBLE, static_cast<ui::Wparam>(std::lround(data.combo_height)));
    return true;
}

// Answers the state before the change: 1 if the item was enabled, and 0 both when it was disabled
// and when it has no window; enable_control passes this answer on.
int cl_dialog_item::enable_item(bool enable) {
    if (!ui::is_window(hwnd())) return 0;
    const bool was_enabled = ui::is_window_enabled(hwnd());
    ui::enable_window(hwnd(), enable);
    return was_enabled ? 1 : 0;
}

// The dialog is found through the window's parent, so an item with no window, or whose parent is
// not a cl_dynamic_dialog, gives null.
cl_dynamic_dialog* cl_dialog_item::get_dialog() const {
    if (!ui::is_window(hwnd())) return nullptr;
    return dynamic_cast<cl_dynamic_dialog*>(ui::handler_of(ui::parent_of(hwnd())));
}

// Only check boxes, push buttons and radio buttons answer themselves; get_item_radio and
// set_item_radio end their walks on a null answer.
cl_dialog_item* cl_dialog_item::get_cbutton_pointer() {
    if (kind == DCL_KIND_CHECK_BOX || kind == DCL_KIND_PUSH_BUTTON || kind == DCL_KIND_RADIO_BUTTON) return this;
    BWS_TRACE("cl_dialog_item::get_cbutton_pointer", TRACE_KIND_ERROR)("Cannot use control as a button: %s", data.sid);
    return nullptr;
}

// Every kind except the text button gets a 3D frame, in one style when pressed, another when
// focused or default, and a third otherwise; a frameless colour box is instead narrowed by 3
// pixels at top and bottom.
void cl_dialog_item::DrawItem(const ui::DRAWITEMSTRUCT& draw) {
    auto* dc = static_cast<gfx::draw_context*>(draw.hDC);
    if (!dc) return;
    ui::Rect r = draw.rcItem;
    const bool pressed = (draw.itemState & ui::ODS_SELECTED) != 0;
    const bool focused = (draw.itemState & ui::ODS_FOCUS) != 0;
    const bool disabled = (draw.itemState & ui::ODS_DISABLED) != 0;
    if (kind != DCL_KIND_TEXT_BUTTON) {
        if (kind == DCL_KIND_COLOR_BOX && data.no_frame)
            r = {r.left, r.top + 3, r.right, r.bottom - 3};
        else
            draw_3d_frame(*dc, r, pressed ? 1 : (focused || (draw.itemState & ui::ODS_DEFAULT)) ? 6 : 2);
    }
    // The caption is the window text, unless a colour item's colour has a name; a frameless colour
    // item shows no text at all.
    std::string text = ui::window_text(hwnd());
    ui::Color text_color = ui::sys_color(ui::COLOR_BTNTEXT);
    if (is_color_item(kind)) {
        // Only the low 24 bits of item_color are painted, while text_color_on is given the full
        // value.
        dc->fill_rect(r, item_color & 0xFFFFFF);
        text_color = text_color_on(item_color);
        const std::string named = color_name(item_color);
        if (!named.empty()) text = named;
        if (data.no_frame) text.clear();
    } else {
        // Other items paint the shadow colour when disabled and the face colour otherwise.
        dc->fill_rect(r, ui::sys_color(disabled ? ui::COLOR_BTNSHADOW : ui::COLOR_BTNFACE));
    }
    if (!text.empty()) {
        // Disabled text is drawn twice, white offset one pixel down and right under grey.
        if (disabled) {
            draw_centered_text(*dc, r.offset(1, 1), text, 0xFFFFFF);
            draw_centered_text(*dc, r, text, 0x808080);
        } else {
            draw_centered_text(*dc, r, text, text_color);
        }
    }
    // The focus rectangle is 3 pixels inside the original rcItem, even where a colour box was
    // narrowed.
    if (focused) dc->focus_rect(draw.rcItem.inflate(-3, -3));
}

// Only WM_COMMAND notifications are handled here; every other message goes to the base class.
bool cl_dialog_item::OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    if (msg != ui::WM_COMMAND) return ui::window::OnChildNotify(msg, w, l, result);
    const unsigned code = ui::high_word(w);
    // A click on any BUTTON-class item goes to OnBnClicked, with the menu point taken from the
    // cursor or from the item's corner.
    if (code == ui::BN_CLICKED && window_class == "BUTTON") {
        OnBnClicked(click_menu_point());
        return true;
    }
    // Edit and rich edit boxes run their command list on each change and when they lose focus.
    if ((kind == DCL_KIND_EDIT_BOX || kind == DCL_KIND_RICHEDIT_BOX) &&
        (code == ui::EN_CHANGE || code == ui::EN_KILLFOCUS)) {
        // An exception from the list is swallowed, and the notification counts as handled with
        // result 0; without one, false lets the default handling go on.
        try {
            cl_dynamic_dialog* dialog = get_dialog();
            if (dialog) dialog->run_item_list(*this, DCL_COMMAND_EVENT_COMMAND);
        } catch (const std::exception&) {
            *result = 0;
            return true;
        }
    }
    return false;
}

bool cl_dialog_item::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    // Every message is first offered to the dialog's tool tips, whatever happens to it afterwards.
    relay_to_dialog_tool_tips(hwnd(), msg, w, l);
    // The message is swallowed here, so the base class never sees it.
    if (msg == ui::WM_COMMAND && ui::low_word(w) == combo_edit_child_id && ui::high_word(w) == ui::CBN_EDITCHANGE) {
        BWS_TRACE("cl_dialog_item::OnComboEditChange")("OnComboEditChange %d", control_id);
        *result = 0;
        return true;
    }
    if (track_help(msg)) {
        *result = 0;
        return true;
    }
    // A context menu requested from the keyboard carries context_menu_from_keys instead of a mouse
    // position, so it opens at the item's corner.
    if (msg == ui::WM_CONTEXTMENU && l == ui::context_menu_from_keys) {
        open_context_from_keys();
        *result = 0;
        return true;
    }
    // A cmenu item also opens on Alt+Down, through open_cmenu_by_key.
    if (kind == DCL_KIND_CMENU && open_cmenu_by_key(msg, w, result)) return true;
    // Messages other than key-downs go to the base class; a key-down that is not an arrow returns
    // false without reaching it.
    if (msg != ui::WM_KEYDOWN) return ui::window::OnWndMsg(msg, w, l, result);
    const char* key = nullptr;
    switch (static_cast<int>(w)) {
    case ui::VK_LEFT: key = "Left"; break;
    case ui::VK_RIGHT: key = "Right"; break;
    case ui::VK_UP: key = "Up"; break;
    case ui::VK_DOWN: key = "Down"; break;
    default: return false;
    }
    // The name is stored even when there is no arrow list. Modifiers are added only when the list
    // will run, Ctrl before Shift, as in "Ctrl-Shift-Left".
    std::string& name_text = last_arrow_key_name();
    name_text = key;
    cl_dynamic_dialog* dialog = get_dialog();
    if (dialog && !dialog->own_item.command_list(DCL_COMMAND_EVENT_ARROW).empty()) {
        if (ui::is_key_down(ui::VK_SHIFT)) name_text = "Shift-" + name_text;
        if (ui::is_key_down(ui::VK_CONTROL)) name_text = "Ctrl-" + name_text;
        // The arrow list belongs to the dialog's own item, not to this one, and the key still
        // returns false.
        dialog->run_item_list(dialog->own_item, DCL_COMMAND_EVENT_ARROW);
    }
    return false;
}

// Trees and thumbnails run their right-click list, where plug-ins open their menus; a
// cmenu item opens its menu as its click does; any other item shows its help tip.
void cl_dialog_item::open_context_from_keys() {
    const ui::Point corner = lower_left_corner(hwnd());
    cl_dynamic_dialog* dialog = get_dialog();
    if (!dialog) return;
    const bool right_click_list =
        kind == DCL_KIND_LIST_TREE || kind == DCL_KIND_LIST_TREE_NOCHK || kind == DCL_KIND_THUMBNAIL_BOX;
    if (right_click_list) dialog->run_item_list(*this, DCL_COMMAND_EVENT_RIGHT_CLICK);
    else if (kind == DCL_KIND_CMENU) OnBnClicked(corner);
    else show_help_or_next(corner);
}

// The menu opens at the cursor when the cursor is inside the item, and at its lower left corner
// otherwise.
ui::Point cl_dialog_item::click_menu_point() const {
    const ui::Point mouse = ui::cursor_pos();
    const ui::Rect r = ui::window_rect(hwnd());
    return r.contains(mouse.x, mouse.y) ? mouse : lower_left_corner(hwnd());
}

// The dialog hands the item the arrow only while Alt is held, so the plain arrows still
// move between its neighbours.
bool cl_dialog_item::open_cmenu_by_key(unsigned msg, ui::Wparam w, ui::Lresult* result) {
    // Only Down with Alt (VK_MENU) held qualifies. Default() keeps the codes the control already
    // asks for and adds the arrows, so the following WM_KEYDOWN reaches this item and opens the
    // menu.
    if (w != ui::VK_DOWN || !ui::is_key_down(ui::VK_MENU)) return false;
    if (msg == ui::WM_GETDLGCODE) {
        *result = Default() | ui::DLGC_WANTARROWS;
        return true;
    }
    if (msg != ui::WM_KEYDOWN) return false;
    OnBnClicked(lower_left_corner(hwnd()));
    *result = 0;
    return true;
}

// menu_at is where a cmenu item's menu opens; other items do not use it.
void cl_dialog_item::OnBnClicked(ui::Point menu_at) {
    cl_dynamic_dialog* dialog = get_dialog();
    if (!dialog) {
        BWS_TRACE("cl_dialog_item::OnBnClicked", TRACE_KIND_REPORT)("DLG not found for OnBnClicked()");
        return;
    }
    // A click may run inside another click's commands: the outer one gets its state back,
    // and learns if its own dialog went meanwhile.
    cl_dynamic_dialog* const outer_dialog = current_button_dialog;
    // The outer dialog's window handle is read now because after the commands only the handle can
    // show whether that dialog still exists.
    const bool outer_continue = continue_button_commands;
    const ui::Hwnd outer_window = outer_dialog ? outer_dialog->hwnd() : 0;
    const std::string dialog_name = dialog->name, description = get_trace_description();
    // No exception leaves the click. Both kinds are traced with the dialog name and item
    // description copied beforehand, so the trace does not depend on the dialog after its
    // commands.
    try {
        run_click_lists(*dialog, menu_at);
    } catch (const std::exception& e) {
        BWS_TRACE("cl_dialog_item::OnBnClicked", TRACE_KIND_ERROR)(
            "Error while processing dialog command: dialog: %s control: %s\n\n%s", dialog_name, description, e.what());
    } catch (...) {
        BWS_TRACE("cl_dialog_item::OnBnClicked", TRACE_KIND_ERROR)(
            "Unknown error while processing dialog command: dialog:%s control: %s: Unknown Error", dialog_name,
            description);
    }
    // Afterwards continue_button_commands is true only if the outer click could go on and its
    // dialog window still exists; with no outer click, it keeps the outer value.
    current_button_dialog = outer_dialog;
    continue_button_commands = outer_continue && (!outer_dialog || ui::is_window(outer_window));
}

// The steps run in this order: the colour chooser or the OK/Cancel shortcut, the cmenu, getvals,
// the command list, the Apply/Reset lists and retire. Each later step is skipped once the dialog
// window is gone.
void cl_dialog_item::run_click_lists(cl_dynamic_dialog& dialog, ui::Point menu_at) {
    const ui::Hwnd dialog_window = dialog.hwnd();
    auto alive = [&] { return continue_button_commands && ui::is_window(dialog_window); };
    // An inactive colour item skips the chooser and is tested for OK or Cancel like any other
    // item; a read-only colour item skips the chooser and goes on to the later steps.
    if (is_color_item(kind) && data.sid.find("inactive_color_box") == std::string::npos) {
        if (!data.read_only) {
            if (auto chosen = ui::choose_color(dialog_window, item_color)) {
                item_color = *chosen;
                // The caption goes back to data.label; DrawItem shows the colour's name instead
                // when it has one.
                ui::set_window_text(hwnd(), data.label);
            }
            if (!ui::is_window(dialog_window)) return;
        }
    } else if (data.sid == "IDCANCEL" || control_id == ui::IDCANCEL) {
        // Cancel and OK are recognised by sid or by control id, and end the click without running
        // any command list.
        dialog.OnCancel();
        return;
    } else if (data.sid == "IDOK" || control_id == ui::IDOK) {
        dialog.OnOK();
        return;
    }
    if (kind == DCL_KIND_CMENU) {
        // The cmenu values are made on first use and kept with the item.
        if (!context_menu) context_menu = std::make_unique<cl_cmenu_values>();
        context_menu->show_cmenu(*this, menu_at);
        if (!ui::is_window(dialog_window)) return;
    }
    // The list that runs is the item's own command list or, when it has none, the command list of
    // the first radio of its group.
    const bool own_list = !command_list(DCL_COMMAND_EVENT_COMMAND).empty();
    cl_dialog_item* list_owner = own_list ? this : nullptr;
    if (!list_owner && first_radio && !first_radio->command_list(DCL_COMMAND_EVENT_COMMAND).empty())
        list_owner = first_radio;
    // Values are first read from the controls when getvals is 1, when the item has a list, or when
    // its first radio asks for getvals or owns the list that will run.
    if (data.getvals == 1 || own_list || (first_radio && (first_radio->data.getvals != 0 || list_owner)))
        dialog.do_getvals(DO_DIALOG_AND_CONNECTED);

    // These are set only now, so that a nested click or the dialog's closing can clear
    // continue_button_commands while the list runs.
    current_button_dialog = &dialog;
    continue_button_commands = true;
    if (list_owner) {
        // The list runs with this item as the one clicked, even when the list belongs to the first
        // radio.
        list_owner->command_list(DCL_COMMAND_EVENT_COMMAND).run_commands(&dialog, this);
        if (!alive()) return;
    }
    // Apply and Reset run the dialog's exit or reset list; a false answer means the dialog window
    // has gone.
    if (data.sid == "IDAPPLY" && !dialog.run_item_list(dialog.own_item, DCL_COMMAND_EVENT_EXIT)) return;
    if (data.sid == "IDRESET" && !dialog.run_item_list(dialog.own_item, DCL_COMMAND_EVENT_RESET)) return;
    if (!alive()) return;
    // retire closes the dialog as OK after everything else has run.
    if (data.retire) dialog.OnOK();
}
