/*
 * Measures and draws text whose tabs reach fixed stops. walk splits the text at each tab and hands
 * each stretch to a callback with the x where it starts. It advances x by the base font's width,
 * then moves it to the next multiple of stop_width_. advance and draw go straight to the base font
 * when stops are off or the text has no tab.
 */
#include "platform/win/controls/edit/edit_tab_stops.h"

namespace ui {

// Calls `run(x, text)` for each stretch between tabs, x where it starts; answers the width
// of the whole.
template <class Run>
int tab_stop_font::walk(const std::string& text, Run run) const {
    int x = 0;
    size_t begin = 0;
    for (;;) {
        const size_t tab = text.find('\t', begin);
        const std::string stretch = text.substr(begin, tab == std::string::npos ? std::string::npos : tab - begin);
        run(x, stretch);
        x += base_.advance(stretch);
        if (tab == std::string::npos) return x;
        // A tab always moves x to the next stop, even from a stop. For example, with stops 64
        // apart, x 70 becomes 128 and x 64 also becomes 128.
        x = (x / stop_width_ + 1) * stop_width_;
        begin = tab + 1;
    }
}

int tab_stop_font::advance(const std::string& text) const {
    // Checking stop_width_ <= 0 here also keeps walk from dividing by zero.
    if (stop_width_ <= 0 || text.find('\t') == std::string::npos) return base_.advance(text);
    return walk(text, [](int, const std::string&) {});
}

void tab_stop_font::draw(gfx::raster& target, int x, int y, const std::string& text, gfx::Color color,
                         const gfx::rect& clip) const {
    if (stop_width_ <= 0 || text.find('\t') == std::string::npos) return base_.draw(target, x, y, text, color, clip);
    walk(text, [&](int at, const std::string& stretch) {
        // The empty stretches between adjacent tabs draw nothing.
        if (!stretch.empty()) base_.draw(target, x + at, y, stretch, color, clip);
    });
}

}  // namespace ui
