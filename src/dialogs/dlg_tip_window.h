// The hover-help popup of a dialog: a pale yellow box with a black frame that shows the
// help text of the control under the mouse and hides itself two timer ticks (3 to 6
// seconds) after it was last shown.
#pragma once

#include <string>

#include "platform/win/core/fonts.h"
#include "platform/win/dialogs/window_object.h"

class CTipWnd : public ui::window {
public:
    CTipWnd() = default;
    CTipWnd(const CTipWnd&) = delete;
    CTipWnd& operator=(const CTipWnd&) = delete;
    ~CTipWnd() override;

    // A hidden popup owned by the dialog; timer id 0: the popup never hides by itself.
    bool create_tip(ui::Hwnd owner, unsigned timer_id);
    // Shows the text at a point in the owner's client coordinates.
    void show_tip(const std::string& text, ui::Point point);
    void hide_tip();

    const std::string& text() const { return text_; }
    int ticks_left() const { return ticks_left_; }

protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;

private:
    void paint();
    void stop_timer();
    void release_drawing_objects();

    unsigned timer_id_ = 0;
    ui::Hwnd owner_ = 0;
    std::string text_;
    ui::Point position_{-1, -1};
    bool shown_once_ = false;
    int cx_ = 0, cy_ = 0;
    int ticks_left_ = 0;
    int ticks_per_show_ = 0;
    ui::Hfont font_ = 0;
};
