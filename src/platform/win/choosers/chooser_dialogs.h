// The choosers as dialogs of the window layer: built from its own controls, drawn like
// every other dialog, driven by a person or by the user agent's dialog steps. Internal to
// the window layer; callers use choosers.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/agent_step.h"
#include "platform/win/choosers/choosers.h"
#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/dialog_template.h"

namespace ui {

std::optional<std::vector<std::string>> run_file_chooser_dialog(const file_chooser_request& request);
std::optional<std::string> run_folder_chooser_dialog(const folder_chooser_request& request);
std::optional<uint32_t> run_color_chooser_dialog(Hwnd owner, uint32_t initial_colorref);

// What the chooser dialogs share: a centred modal frame in the 8-point dialog font, its
// controls in dialog units, and how the agent's steps reach it.
dialog_template chooser_template(const std::string& title, int16_t cx, int16_t cy);
void add_control(dialog_template& tpl, const char* class_name, const std::string& text, uint32_t style, int16_t x,
                 int16_t y, int16_t cx, int16_t cy, int id);

// The line of every chooser dialog that says what went wrong.
constexpr int chooser_status_id = 1100;

// What every chooser dialog's handler does alike: it keeps its window, ends on Cancel,
// checks its input on OK, and takes the agent's 'choose' step.
class chooser_handler : public window_handler {
public:
    Lresult window_proc(Hwnd dlg, unsigned msg, Wparam w, Lparam l) override;

protected:
    virtual void init() = 0;  // the dialog's controls are there
    virtual void accept() = 0;  // OK: ends the dialog with IDOK, or says on the status line why not
    virtual void command(int, unsigned) {}  // a notification of another control
    // The kind in the agent's reports, the text of the answer, and the 'choose' step, which
    // fills the dialog in as a person would before it accepts.
    virtual std::string kind() const = 0;
    virtual std::string answer_text() const = 0;
    virtual std::string fill_in(const agent_step& step) = 0;  // an error text when the step does not fit

    void set_status(const std::string& text);
    Hwnd dlg_ = 0;
};
int run_chooser_dialog(const dialog_template& tpl, Hwnd owner, chooser_handler& handler);

// "r,g,b" with decimal parts or "#RRGGBB" (red first, as people write colours) as a
// COLORREF, and back as "r,g,b".
std::optional<uint32_t> parse_script_color(const std::string& text);
std::string color_text(uint32_t colorref);

}  // namespace ui
