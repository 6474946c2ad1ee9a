// The colour chooser as a dialog: basic colours to click, red, green and blue typed as
// numbers, and a preview of the colour they make. OK takes only numbers from 0 to 255.
#include <array>

#include "platform/gfx/draw_context.h"
#include "platform/win/choosers/chooser_dialogs.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// All the static labels share label_id, since no code looks a label up.
constexpr int palette_id = 1301, preview_id = 1302, red_id = 1303, green_id = 1304, blue_id = 1305, label_id = 0xFFFF;
// The palette is an 8 by 6 grid: five rows of tinted hues and one row of greys.
constexpr int columns = 8, rows = 6;

// Eight hues from light to dark, then a row of greys from white to black.
std::array<uint32_t, columns * rows> basic_colors() {
    static const int hues[columns][3] = {{255, 0, 0}, {255, 128, 0}, {255, 255, 0}, {0, 160, 0},
                                         {0, 255, 255}, {0, 0, 255}, {128, 0, 255}, {255, 0, 255}};
    // In the first five rows, each hue is mixed with white by white_share percent, then scaled by
    // kept percent. Example: red (255,0,0) in row 0 becomes (255,153,153), since (0*40 +
    // 255*60)/100 is 153. In row 4 it becomes (102,0,0).
    static const int white_share[rows - 1] = {60, 30, 0, 0, 0}, kept[rows - 1] = {100, 100, 100, 70, 40};
    std::array<uint32_t, columns * rows> colors{};
    for (int row = 0; row < rows - 1; ++row)
        for (int col = 0; col < columns; ++col) {
            int c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = (hues[col][k] * (100 - white_share[row]) + 255 * white_share[row]) / 100 * kept[row] / 100;
            colors[static_cast<size_t>(row * columns + col)] =
                gfx::rgb(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
        }
    for (int col = 0; col < columns; ++col) {
        // The greys step from 255 down to 0 across the eight columns; column 1 is 255 - 36 = 219.
        const auto grey = static_cast<uint8_t>(255 - col * 255 / (columns - 1));
        colors[static_cast<size_t>((rows - 1) * columns + col)] = gfx::rgb(grey, grey, grey);
    }
    return colors;
}

gfx::rect cell_rect(const Rect& area, int index) {
    // Each cell edge is scaled from the whole area, so each cell's right edge equals its
    // neighbour's left edge. The cells tile the area without gaps even when its size does not
    // divide evenly.
    const int col = index % columns, row = index / columns;
    return {area.left + col * area.width() / columns, area.top + row * area.height() / rows,
            area.left + (col + 1) * area.width() / columns, area.top + (row + 1) * area.height() / rows};
}

dialog_template layout() {
    dialog_template tpl = chooser_template("Colors", 228, 150);
    add_control(tpl, "STATIC", "&Basic colors:", SS_LEFT, 7, 7, 128, 8, label_id);
    // Both owner-drawn statics send WM_DRAWITEM to the dialog, whose draw method paints the
    // palette and the preview.
    add_control(tpl, "STATIC", "", SS_OWNERDRAW | SS_NOTIFY, 7, 17, 128, 84, palette_id);
    add_control(tpl, "STATIC", "Color:", SS_LEFT, 145, 7, 76, 8, label_id);
    add_control(tpl, "STATIC", "", SS_OWNERDRAW, 145, 17, 76, 40, preview_id);
    const char* labels[] = {"&Red:", "&Green:", "&Blue:"};
    const int ids[] = {red_id, green_id, blue_id};
    for (int i = 0; i < 3; ++i) {
        const auto y = static_cast<int16_t>(64 + 16 * i);
        add_control(tpl, "STATIC", labels[i], SS_LEFT, 145, static_cast<int16_t>(y + 2), 30, 8, label_id);
        // ES_NUMBER keeps the boxes to digits, and init limits each box to three characters.
        add_control(tpl, "EDIT", "", ES_NUMBER | WS_BORDER | WS_TABSTOP, 178, y, 43, 12, ids[i]);
    }
    add_control(tpl, "STATIC", "", SS_LEFT | SS_NOPREFIX, 7, 114, 214, 8, chooser_status_id);
    add_control(tpl, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 117, 129, 50, 14, IDOK);
    add_control(tpl, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 171, 129, 50, 14, IDCANCEL);
    return tpl;
}

class color_chooser_handler : public chooser_handler {
public:
    // The top byte of the initial COLORREF is cleared. palette_ only stores the reference to
    // *this, so it can be built before the dialog exists.
    explicit color_chooser_handler(uint32_t initial) : initial_(initial & 0xFFFFFF), palette_(*this) {}

    uint32_t chosen() const { return chosen_; }

    Lresult window_proc(Hwnd dlg, unsigned msg, Wparam w, Lparam l) override {
        // Owner-drawn painting comes here; every other message takes the shared chooser handling.
        if (msg != WM_DRAWITEM) return chooser_handler::window_proc(dlg, msg, w, l);
        draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
        return 1;
    }

private:
    // The palette tells which basic colour was clicked.
    class palette_handler : public window_handler {
    public:
        explicit palette_handler(color_chooser_handler& owner) : owner_(owner) {}
        Lresult window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) override {
            if (msg == WM_LBUTTONDOWN) {
                const Point at = lparam_point(l);
                const Rect area = client_rect(hwnd);
                for (int i = 0; i < columns * rows; ++i)
                    if (cell_rect(area, i).contains(at.x, at.y)) owner_.show(owner_.colors_[static_cast<size_t>(i)]);
            }
            // The click is still passed on to default handling.
            return def_window_proc(hwnd, msg, w, l);
        }

    private:
        color_chooser_handler& owner_;
    };

    void show(uint32_t color) {
        // Red is the low byte of a COLORREF and blue the third.
        set_window_text(dlg_item(dlg_, red_id), std::to_string(color & 0xFF));
        set_window_text(dlg_item(dlg_, green_id), std::to_string(color >> 8 & 0xFF));
        set_window_text(dlg_item(dlg_, blue_id), std::to_string(color >> 16 & 0xFF));
    }

    // The colour the three numbers make; none while one of them is empty or above 255.
    std::optional<uint32_t> typed() const {
        uint32_t color = 0;
        int shift = 0;
        for (int id : {red_id, green_id, blue_id}) {
            const std::string text = window_text(dlg_item(dlg_, id));
            // Each box must hold one to three digits, which also keeps stoi from throwing.
            // Example: 12, 0 and 255 give 0xFF000C.
            if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
            const int part = std::stoi(text);
            if (part > 255) return std::nullopt;
            color |= static_cast<uint32_t>(part) << shift;
            shift += 8;
        }
        return color;
    }

    void init() override {
        for (int id : {red_id, green_id, blue_id}) send_message(dlg_item(dlg_, id), EM_LIMITTEXT, 3);
        show(initial_);
        // The palette static gets palette_handler, so its clicks reach show.
        attach_handler(dlg_item(dlg_, palette_id), &palette_);
        set_focus(dlg_item(dlg_, red_id));
    }

    void accept() override {
        const std::optional<uint32_t> color = typed();
        // Invalid numbers keep the dialog open, with the reason on the status line.
        if (!color) return set_status("Red, green and blue are whole numbers from 0 to 255.");
        chosen_ = *color;
        end_dialog(dlg_, IDOK);
    }

    void draw(const DRAWITEMSTRUCT& item) {
        // The layer hands its draw_context through hDC.
        auto& dc = *static_cast<gfx::draw_context*>(item.hDC);
        const std::optional<uint32_t> current = typed();
        if (item.CtlID == preview_id) {
            // While the numbers do not make a colour, the preview shows the button face.
            dc.fill_rect(item.rcItem, current ? *current : sys_color(COLOR_BTNFACE));
            dc.frame_rect(item.rcItem, sys_color(COLOR_WINDOWFRAME));
            return;
        }
        dc.fill_rect(item.rcItem, sys_color(COLOR_BTNFACE));
        for (int i = 0; i < columns * rows; ++i) {
            const gfx::rect cell = cell_rect(item.rcItem, i);
            // Swatches are inset 2 pixels inside their cell. A cell whose colour equals the typed
            // one is also framed around the whole cell.
            const gfx::rect swatch{cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2};
            dc.fill_rect(swatch, colors_[static_cast<size_t>(i)]);
            dc.frame_rect(swatch, sys_color(COLOR_BTNSHADOW));
            if (current == colors_[static_cast<size_t>(i)]) dc.frame_rect(cell, sys_color(COLOR_WINDOWFRAME));
        }
    }

    std::string kind() const override { return "colour"; }
    std::string answer_text() const override { return color_text(chosen_); }

    // 'choose' only writes the numbers; the shared handler then calls accept, which checks them
    // and ends the dialog.
    std::string fill_in(const agent_step& step) override {
        const std::optional<uint32_t> color = step.words.size() == 1 ? parse_script_color(step.arg(0)) : std::nullopt;
        if (!color) return "a colour is r,g,b (0-255 each) or #RRGGBB";
        show(*color);
        return {};
    }

    uint32_t initial_, chosen_ = 0;
    std::array<uint32_t, columns * rows> colors_ = basic_colors();
    palette_handler palette_;
};

}  // namespace

std::optional<uint32_t> run_color_chooser_dialog(Hwnd owner, uint32_t initial_colorref) {
    color_chooser_handler handler(initial_colorref);
    // Any result other than IDOK, including a closed dialog, counts as cancelled.
    if (run_chooser_dialog(layout(), owner, handler) != IDOK) return std::nullopt;
    return handler.chosen();
}

}  // namespace ui
