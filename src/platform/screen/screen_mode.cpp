#include "platform/screen/screen_mode.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "platform/screen/desktop_windows.h"
#include "platform/screen/screen_input.h"
#include "platform/screen/screen_menu.h"
#include "platform/win/choosers.h"
#include "platform/win/dialogs.h"
#include "platform/win/metrics.h"
#include "platform/win/timers.h"
#include "platform/win/user_agent.h"
#include "platform/win/window_system.h"

namespace ui {
namespace {

using screen_detail::desktop_windows;
using screen_detail::screen_input;
using screen_detail::screen_menu;

// How long a modal run waits for the person before it looks at its timers again.
constexpr int modal_wait_ms = 15;
// The most the layer's clock moves in one turn: after a long pause (the process was busy
// elsewhere) a periodic timer fires once, not once for every period missed.
constexpr uint64_t longest_turn_ms = 250;

struct screen_session {
    desktop_windows windows;
    screen_input input{windows};
    std::unique_ptr<screen_menu> menu;  // while a popup menu's run waits
    uint64_t clock_at = SDL_GetTicks64();
    bool pumping = false;
};

std::unique_ptr<screen_session>& session() {
    static std::unique_ptr<screen_session> current;
    return current;
}

// The desktop windows as the layer has them, what the person did within `wait_ms`, and
// the windows again; answers the milliseconds that passed for the layer's clock.
int turn(screen_session& s, int wait_ms) {
    s.windows.update();
    SDL_Event event;
    auto deliver = [&] {
        if (!s.menu || !s.menu->handle(event)) s.input.handle(event);
    };
    // Polling, because SDL's waiting wakes a window it remembers, which may be a menu
    // that is gone by then: the display's error ends the process.
    bool any = false;
    while (SDL_PollEvent(&event)) {
        deliver();
        any = true;
    }
    if (!any && wait_ms > 0) {
        SDL_Delay(static_cast<Uint32>(wait_ms));
        while (SDL_PollEvent(&event)) deliver();
    }
    dispatch_posted();
    s.input.follow_capture(s.menu != nullptr);
    const uint64_t now = SDL_GetTicks64();
    const uint64_t passed = std::min(now - s.clock_at, longest_turn_ms);
    s.clock_at = now;
    s.windows.update();
    return static_cast<int>(passed);
}

// The person in the user agent's place. A modal run with a window of its own waits for
// what the person does there: each step lets the layer's clock move on by the time that
// passed, and the run sees whether it has ended. A popup menu's run shows the menu and
// waits for the entry chosen. A run without anything to show ends as the default agent
// ends it, and says so. The choosers are dialogs of the layer in this mode.
class screen_agent : public user_agent {
public:
    std::optional<agent_step> next_step(const modal_view& view) override {
        screen_session* s = session().get();
        if (!s || (!view.window && !view.menu)) return std::nullopt;
        if (view.menu && !s->menu) s->menu = std::make_unique<screen_menu>(*view.menu);
        const int passed = turn(*s, modal_wait_ms);
        if (s->menu)
            if (std::optional<agent_step> chosen = s->menu->take_choice()) return chosen;
        return agent_step{step_verb::advance, {{std::to_string(passed), false}}, 0};
    }

    void step_failed(const agent_step&, const std::string& message) override {
        agent_output("lumivane screen: " + message + "\n");
    }

    void answered(const modal_view& view, const std::string& answer, bool) override {
        if (screen_session* s = session().get()) {
            if (view.menu) s->menu.reset();
            s->windows.update();
        }
        if (!view.window && !view.menu) agent_output(describe_run(view, answer, "not shown on the screen"));
    }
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
    // window is a click, as on the platform. The pictures go to the windows as they are,
    // with no graphics driver in between.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    session() = std::make_unique<screen_session>();
    install_user_agent(std::make_shared<screen_agent>());
    set_chooser_style(chooser_style::layer_dialogs);
    return true;
}

bool screen_mode_on() { return session() != nullptr; }

void pump_screen_events() {
    screen_session* s = session().get();
    if (!s || s->pumping || modal_depth() > 0) return;
    s->pumping = true;
    struct pumping_scope {
        bool& flag;
        ~pumping_scope() { flag = false; }
    } scope{s->pumping};
    advance_clock(turn(*s, 0));
}

void stop_screen_mode() {
    if (!session()) return;
    session().reset();
    install_user_agent(nullptr);
    set_chooser_style(chooser_style::agent_answers);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

}  // namespace ui
