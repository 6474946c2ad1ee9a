// One paint of controls whose content is large: a tab control of 1,000 and 3,000 headers,
// and the text viewer's multi-line field holding 20 MB of text (whole, and scrolled to its
// last line). A paint should cost what shows, not what the control holds.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/win/controls/controls.h"
#include "platform/win/core/painting.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

namespace {

ui::Hwnd make_parent() {
    ui::create_params p;
    p.class_name = "#32770";
    p.style = ui::WS_VISIBLE | ui::WS_POPUP;
    p.rect = {0, 0, 640, 480};
    return ui::create_window(p);
}

ui::Hwnd make_child(ui::Hwnd parent, const char* class_name, uint32_t style) {
    ui::create_params p;
    p.class_name = class_name;
    p.style = ui::WS_CHILD | ui::WS_VISIBLE | style;
    p.rect = {10, 10, 620, 460};
    p.parent = parent;
    p.id = 10;
    return ui::create_window(p);
}

void tab_headers(benchmark::State& state) {
    ui::reset();
    const ui::Hwnd tabs = make_child(make_parent(), ui::TAB_CLASS, 0);
    for (int i = 0; i < state.range(0); ++i) {
        ui::TCITEM item;
        item.text = "Page " + std::to_string(i);
        ui::send_message(tabs, ui::TCM_INSERTITEMA, static_cast<ui::Wparam>(i), reinterpret_cast<ui::Lparam>(&item));
    }
    for (auto _ : state) benchmark::DoNotOptimize(ui::render_window(tabs));
    ui::reset();
}
BENCHMARK(tab_headers)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void text_field(benchmark::State& state) {
    ui::reset();
    const ui::Hwnd edit =
        make_child(make_parent(), "EDIT", ui::ES_MULTILINE | ui::ES_NOHIDESEL | ui::WS_BORDER | ui::WS_VSCROLL);
    std::string text;
    const std::string line = "faces 12840, edges 25310, lights 3, materials 41\r\n";
    while (text.size() < 20u << 20) text += line;
    ui::set_window_text(edit, text);
    if (state.range(0)) {
        const auto last = static_cast<ui::Wparam>(text.size());
        ui::send_message(edit, ui::EM_SETSEL, last, static_cast<ui::Lparam>(last));
        ui::send_message(edit, ui::EM_SCROLLCARET);
    }
    for (auto _ : state) benchmark::DoNotOptimize(ui::render_window(edit));
    state.SetLabel(state.range(0) ? "20 MB, at its end" : "20 MB, at its top");
    ui::reset();
}
BENCHMARK(text_field)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
