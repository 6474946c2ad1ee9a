#include "platform/screen/screen_mode.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/screen/desktop_clipboard.h"
#include "platform/screen/desktop_windows.h"
#include "platform/screen/display_loss.h"
#include "platform/screen/screen_input.h"
#include "platform/screen/screen_wait.h"
#include "platform/screen/window_manager.h"
#include "platform/win/agent/user_agent.h"
#include "platform/win/choosers/choosers.h"
#include "platform/win/core/clipboard.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/size_tracking.h"
#include "platform/win/core/timers.h"
#include "platform/win/core/window_system.h"
#include "platform/win/core/window_update.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/menus/menu_popup.h"

namespace ui {
namespace {

using screen_detail::desktop_wait;
using screen_detail::desktop_windows;
using screen_detail::display_lost;
using screen_detail::keyboard_owner;
using screen_detail::screen_input;
using screen_detail::waiter;

// The most the layer's clock moves in one turn beyond the sleep the wait planned (until the
// next due time): after a long pause (the process was busy elsewhere) a periodic timer
// fires once, not once for every period missed.
constexpr uint64_t longest_turn_ms = 250;
// The longest a window just opened is waited for before it is drawn at once.
constexpr uint64_t longest_map_wait_ms = 2000;

struct screen_session {
    desktop_wait wait;
    desktop_windows windows;
    keyboard_owner keyboard{windows};
    screen_input input{windows, keyboard};
    std::unique_ptr<menu_popup> menu;  // while a popup menu's run waits
    uint64_t clock_at = SDL_GetTicks64();
    uint64_t planned_ms = 0;  // how long the last wait meant to sleep
    bool pumping = false;
    bool woken = false;  // a modal run's wait ended and its clock moved on: the events come next
};

std::unique_ptr<screen_session>& session() {
    static std::unique_ptr<screen_session> current;
    return current;
}

// How long a wait may sleep before the layer has something to do: messages posted while
// the last ones were dispatched, or its clock.
int ms_until_due() {
    if (posted_count() > 0) return 0;
    const int64_t due = next_due();
    if (due == std::numeric_limits<int64_t>::max()) return -1;
    return static_cast<int>(std::clamp<int64_t>(due - clock_ms(), 0, std::numeric_limits<int>::max()));
}

// The desktop windows follow the layer's, and the keyboard stays where it belongs.
void show_windows(screen_session& s) {
    s.windows.update();
    if (!display_lost()) s.keyboard.settle();
}

// Draws what changed, then sleeps until the person does something, `who` is woken or the
// layer's clock is due. Answers the session still running afterwards, if any.
screen_session* wait_for_desktop(screen_session& s, waiter who) {
    show_windows(s);
    const int due_in = ms_until_due();
    s.planned_ms = due_in > 0 ? static_cast<uint64_t>(due_in) : 0;
    s.wait.wait(who, due_in, true);
    return session().get();
}

// The milliseconds that passed since the layer's clock last moved.
int time_passed(screen_session& s) {
    const uint64_t now = SDL_GetTicks64();
    const uint64_t passed = std::min(now - s.clock_at, std::max(s.planned_ms, longest_turn_ms));
    s.clock_at = now;
    return static_cast<int>(passed);
}

// What the person did is delivered and the desktop windows follow the layer's. The layer's
// clock has moved to the moment the wait ended before: a press that starts a timer (a held
// arrow's repeat) counts from the press, not from before the sleep that preceded it.
void deliver(screen_session& s) {
    SDL_Event event;
    while (!display_lost() && SDL_PollEvent(&event)) s.input.handle(event);
    dispatch_posted();
    if (display_lost()) return;
    // Another program took the keyboard: tips, lists and menus close, choosing nothing.
    // The desktop's capture follows after that: a list that a keyboard grab closed lets the
    // pointer go at once, and the grabbing program gets its clicks.
    if (s.input.follow_focus()) close_all_popups();
    s.input.follow_capture();
    show_windows(s);
}

agent_step advance_step(int ms) { return agent_step{step_verb::advance, {{std::to_string(ms), false}}, 0}; }

// A window drawn at once, as UpdateWindow draws it, while the caller holds the thread. A
// window just opened is first waited for, a bounded time, until the desktop shows it: a
// picture drawn before would be lost. The events that come meanwhile stay queued for the
// loop.
void present_window(Hwnd hwnd) {
    screen_session* s = session().get();
    if (!s || display_lost()) return;
    s->windows.update();
    const uint64_t until = SDL_GetTicks64() + longest_map_wait_ms;
    for (uint64_t now = SDL_GetTicks64(); s->windows.awaits_desktop(hwnd) && now < until; now = SDL_GetTicks64()) {
        s->wait.wait(waiter::presenter, static_cast<int>(until - now), true);
        if (display_lost()) return;
        SDL_PumpEvents();
        s->windows.take_exposes();
    }
    s->windows.draw_now(hwnd);
}

// The window manager takes a caption's drag, where one runs.
bool move_by_desktop(Hwnd hwnd, Point pressed_at) {
    screen_session* s = session().get();
    return s && !display_lost() && screen_detail::begin_desktop_move(s->windows.desktop_window(hwnd), pressed_at);
}

// The hooks of the mode go with it.
void uninstall_hooks() {
    install_clipboard_backend(nullptr);
    install_window_presenter(nullptr);
    install_desktop_mover(nullptr);
    set_chooser_style(chooser_style::agent_answers);
}

// The display broke: its windows went with it, so the mode ends without one more call to
// SDL's video, and the runs that wait end as the user agent's default ends them.
void go_headless() {
    screen_session& s = *session();
    s.windows.forget();
    s.wait.forget_display();
    session().reset();
    uninstall_hooks();
    agent_output("lumivane screen: the display is gone; the user agent answers instead\n");
}

// The person in the user agent's place. A modal run with a window of its own waits for
// what the person does there: one step moves the layer's clock on by the time the wait
// slept, the next delivers what the person did, and the run sees whether it has ended. A
// popup menu's run shows the menu and waits for the entry chosen. A run without anything
// to show, or once the display is gone, ends as the default agent ends it, and says so.
// The choosers are dialogs of the layer in this mode.
class screen_agent : public user_agent {
public:
    std::optional<agent_step> next_step(const modal_view& view) override {
        screen_session* s = session().get();
        if (!s || (!view.window && !view.menu)) return std::nullopt;
        if (view.menu && !s->menu) s->menu = std::make_unique<menu_popup>(*view.menu);
        if (!s->woken) {
            s = wait_for_desktop(*s, waiter::modal_run);
            if (!s) return std::nullopt;
            s->woken = true;
            return advance_step(time_passed(*s));
        }
        s->woken = false;
        deliver(*s);
        if (display_lost()) {
            go_headless();
            return std::nullopt;
        }
        if (s->menu)
            if (std::optional<agent_step> chosen = s->menu->take_choice()) return chosen;
        return advance_step(time_passed(*s));
    }

    void step_failed(const agent_step&, const std::string& message) override {
        agent_output("lumivane screen: " + message + "\n");
    }

    void answered(const modal_view& view, const std::string& answer, bool) override {
        screen_session* s = session().get();
        if (s) {
            if (view.menu) s->menu.reset();
            show_windows(*s);
        }
        if (!s || (!view.window && !view.menu)) agent_output(describe_run(view, answer, "not shown on the screen"));
    }

    void modal_runs_ended() override { screen_detail::wake(waiter::host_loop); }
};

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL's video on the desktop that the environment names: X11 first, as SDL prefers it,
// then Wayland. Never one of SDL's other drivers (the console's framebuffer, an off-screen
// one), where no person would see the windows that a run waits on.
bool start_desktop_video(std::string& error) {
    for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        if (!is_set(variable)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        // X takes the pictures as they are, with no graphics driver in between; Wayland has
        // no such way, and SDL gives its windows a picture only through a renderer there.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, std::string_view(driver) == "x11" ? "0" : "1");
        // Our windows draw their own frames. SDL's tips and menus need a parent of its own
        // making; a frame library's window is not one (the popup's request is malformed and
        // the compositor ends the connection).
        SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error += (error.empty() ? "" : "; ") + std::string(SDL_GetError());
    }
    return false;
}

bool screen_asked() {
    const char* mode = std::getenv("LUMIVANE_DISPLAY");
    return mode && std::string(mode) == "screen";
}

}  // namespace

bool start_screen_mode() {
    if (session()) return true;
    if (!screen_asked() || (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY"))) return false;
    // The host process keeps its own signals and screen saver; a click on an inactive
    // window is a click, as on the platform.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (std::string error; !start_desktop_video(error)) {
        SDL_Quit();
        agent_output("lumivane screen: the windows cannot be shown on the display (" + error +
                     "); the user agent answers instead\n");
        return false;
    }
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        screen().primary = {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
        screen().virtual_screen = screen().primary;
    }
    SDL_StartTextInput();
    // The desktop's own events too: SDL tells nothing of a keyboard grab by another program.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    session() = std::make_unique<screen_session>();
    install_user_agent(std::make_shared<screen_agent>());
    install_clipboard_backend(std::make_shared<screen_detail::desktop_clipboard>());
    install_window_presenter(present_window);
    install_desktop_mover(move_by_desktop);
    set_chooser_style(chooser_style::layer_dialogs);
    return true;
}

bool screen_mode_on() { return session() != nullptr; }

void pump_screen_events() {
    screen_session* s = session().get();
    if (!s) return;
    // A modal run delivers for itself; the loop sleeps until the last one has ended.
    if (s->pumping || modal_depth() > 0) {
        s->wait.wait(waiter::host_loop, -1, false);
        return;
    }
    s = wait_for_desktop(*s, waiter::host_loop);
    if (!s || s->pumping || modal_depth() > 0) return;
    s->pumping = true;
    // Cleared on every way out, on the session still there: a lost display ends it below.
    struct pumping_scope {
        ~pumping_scope() {
            if (screen_session* current = session().get()) current->pumping = false;
        }
    } scope;
    advance_clock(time_passed(*s));
    deliver(*s);
    if (display_lost()) go_headless();
}

void wake_screen_loop() {
    if (!session()) return;
    // The call may have changed what a window shows without a message (an image box's
    // picture set by the plug-in).
    for (Hwnd hwnd : top_level_windows()) invalidate_window(hwnd);
    screen_detail::wake(waiter::host_loop);
}

void stop_screen_mode() {
    if (!session()) return;
    // SDL's video would wait for ever on a broken display for its windows' ends.
    if (display_lost()) return go_headless();
    session().reset();
    install_user_agent(nullptr);
    uninstall_hooks();
    // The display may have broken while the windows closed.
    if (display_lost()) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

}  // namespace ui
