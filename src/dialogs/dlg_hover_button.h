// Bitmap buttons with raised, sunken and greyed looks: draw_image_button draws one from a
// picture, and CHoverButton is a button whose look follows the mouse over it.
#pragma once

#include "platform/gfx/draw_context.h"
#include "platform/gfx/raster.h"
#include "platform/win/dialogs/window_object.h"

// A bitmap holding three state images side by side (normal, pressed, hover), each of the
// size given; the button shows the one that fits the mouse and the button state. It keeps
// a tooltip control, inactive until its owner gives it tools and turns it on, that hears
// every message of the button and shows a tip at once.
class CHoverButton : public ui::window {
public:
    ~CHoverButton() override;

    void set_bitmap(gfx::raster states, int width, int height);
    ui::Hwnd tool_tip() const { return tool_tip_; }

    bool hover = false;
    // The button draws its edge (the pressed picture moves one pixel right and down).
    bool draws_edge = true;
    bool tracking = false;

protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
    bool OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;

private:
    void destroy_tool_tip();

    gfx::raster states_;
    int width_ = 0, height_ = 0;
    ui::Hwnd tool_tip_ = 0;
};

// Draws image into r with an edge for the item state (ODS_* bits): sunken when selected,
// raised otherwise; a disabled item is raised only while hovered. With greyed a disabled
// item's picture is drawn in shades of the button face. Unless keep_rect, the picture
// keeps its aspect ratio.
void draw_image_button(gfx::draw_context& dc, const gfx::rect& r, const CHoverButton& button, unsigned item_state,
                       const gfx::raster& image, bool greyed, bool keep_rect);
