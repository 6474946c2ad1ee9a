// The text viewer: a modal, resizable dialog that shows a longer text in a multi-line
// field, with a search field, Find, Copy and OK. Its size, position and maximized state
// live in profile variables, so it reopens as the user left it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/raster.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/window_object.h"

enum text_box_ids : int {
    IDD_TEXT_BOX = 12100,
    IDC_TEXT_BOX_SEARCH = 45090,
    IDC_TEXT_BOX_TEXT = 45091,
    IDC_TEXT_BOX_FIND = 45064,
    IDC_TEXT_BOX_COPY = 15787,
    IDB_TEXT_BOX_FIND = 12035,
    IDB_TEXT_BOX_COPY = 12036,
};

std::vector<uint8_t> text_box_template();

// The button pictures (Find 18 x 18, Copy 17 x 16) with their light grey background.
gfx::raster text_box_bitmap(int id);

// Where `search` occurs in `text` ignoring case, looking from `from` on and, when nothing
// is found there and `from` is above 0, once more from the start: the first and the end
// position of the hit.
std::optional<std::pair<size_t, size_t>> find_text_ignoring_case(const std::string& text, const std::string& search,
                                                                 size_t from);

// Line feeds become CR LF unless the text already holds a CR LF.
std::string text_box_line_ends(const std::string& text);

class cl_text_box : public ui::dialog {
public:
    // Runs the viewer modally before it returns; the text as the user left it is in
    // viewer_text afterwards. An empty title takes the text's first line.
    cl_text_box(ui::Hwnd parent, const std::string& text, const std::string& title);

    std::string viewer_title;
    std::string viewer_text;
    std::string search_text;
    gfx::raster find_image, copy_image;
    int modal_result = 0;
    bool initialised = false;

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(ui::Wparam w, ui::Lparam l) override;
    void DoDataExchange(bool save_and_validate) override;

protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;

private:
    void restore_geometry();
    void layout();
    void save_geometry();
    void on_find();
    void on_copy();
    void draw_button(const ui::DRAWITEMSTRUCT& draw);
};
