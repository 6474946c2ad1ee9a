// Drawing an image box: the background of its kind, the picture in its rectangle (square,
// aligned, stretched or fitted to its aspect ratio, in an alpha display mode), the caption
// of buttons and the greyed look of a disabled box.
#include <algorithm>

#include "dcl/dcl_keywords.h"
#include "dialogs/dlg_image_box.h"
#include "dialogs/dyn_dialog_draw.h"
#include "imaging/bws_fit_rect.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"

namespace {

// Background of a focused icon button that has commands.
constexpr ui::Color icon_focus_color = gfx::rgb(249, 199, 100);
// Background of an enabled cmenu that has commands.
constexpr ui::Color cmenu_command_color = gfx::rgb(248, 210, 150);
// Disabled captions are grey text over a white copy.
constexpr ui::Color disabled_text_color = gfx::rgb(128, 128, 128);
constexpr ui::Color white = gfx::rgb(255, 255, 255);

// A square of side s centred in r in each direction where it is smaller.
ui::Rect centred_square(const ui::Rect& r, int s) {
    ui::Rect square = r;
    if (s < r.width()) square.left = r.left + (r.width() - s) / 2, square.right = square.left + s;
    if (s < r.height()) square.top = r.top + (r.height() - s) / 2, square.bottom = square.top + s;
    return square;
}

void draw_text_in(gfx::draw_context& dc, ui::Rect r, const std::string& text, ui::Color color, unsigned flags) {
    // Only the text colour is restored; the background stays transparent.
    const ui::Color previous = dc.text_color();
    dc.set_text_color(color);
    dc.set_transparent_background(true);
    dc.draw_text(r, text, flags);
    dc.set_text_color(previous);
}

// The disabled look: a white copy one pixel right and down under the grey text.
void draw_caption_text(gfx::draw_context& dc, const ui::Rect& r, const std::string& text, bool disabled,
                       unsigned flags) {
    if (disabled) {
        draw_text_in(dc, r.offset(1, 1), text, white, flags);
        draw_text_in(dc, r, text, disabled_text_color, flags);
    } else {
        draw_text_in(dc, r, text, ui::sys_color(ui::COLOR_BTNTEXT), flags);
    }
}

// Turns show_alpha into the swap_colors mode used to show alpha: 2 gives 5, 255 gives 6, and any
// other value gives 4.
int alpha_display_kind(int show_alpha) { return show_alpha == 2 ? 5 : show_alpha == 255 ? 6 : 4; }

}  // namespace

ui::Rect cl_image_box::image_rect(const ui::Rect& item, const cl_ximage& picture) const {
    ui::Rect r = item;
    const int width = item.width(), height = item.height();
    const bool image_button = kind == DCL_KIND_IMAGE_BUTTON;
    // The square is s pixels a side, 24 unless image_pixels_x is set. Left placement is fixed at
    // (3,4), right placement sits 3 pixels from the right edge, and both ignore item.left and
    // item.top.
    if (kind == DCL_KIND_ICON_BUTTON || (image_button && data.image_pixels_x > 0)) {
        const int s = data.image_pixels_x > 0 ? data.image_pixels_x : 24;
        const bool has_caption = !ui::window_text(hwnd()).empty();
        if (image_button && data.align == "left")
            r = {3, 4, 3 + s, 4 + s};
        else if (image_button && has_caption && data.align == "right")
            r = {width - 3 - s, 4, width - 3, 4 + s};
        else
            r = centred_square(r, s);
    }
    // A labelled image button aligned right or bottom gets a fixed square. These returns skip
    // stretch and the aspect fit.
    if (image_button && !data.label.empty() && data.align == "right") return {width - height, 4, width, 4 + height};
    if (image_button && !data.label.empty() && data.align == "bottom") return {0, 1, width, 1 + width};
    // Stretch scales the picture's own size from the item's top-left corner, not from the square:
    // 32x32 with stretch 1.5 gives 48x48.
    if (data.stretch != 0) {
        const int w = static_cast<int>(picture.GetWidth() * data.stretch);
        const int h = static_cast<int>(picture.GetHeight() * data.stretch);
        return {item.left, item.top, item.left + w, item.top + h};
    }
    // Unless distort is set, the rectangle shrinks to the picture's aspect ratio, placed by align.
    if (!data.distort) {
        RECT target{r.left, r.top, r.right, r.bottom};
        fit_rect_to_aspect_ratio(target, RECT{0, 0, picture.GetWidth(), picture.GetHeight()}, data.align);
        r = {target.left, target.top, target.right, target.bottom};
    }
    return r;
}

void cl_image_box::draw_caption(gfx::draw_context& dc, const ui::Rect& item, bool disabled) const {
    const std::string text = ui::window_text(hwnd());
    // Only image and icon buttons with window text show a caption.
    if (text.empty() || (kind != DCL_KIND_IMAGE_BUTTON && kind != DCL_KIND_ICON_BUTTON)) return;
    ui::Rect r = item.offset(0, 1);
    // The caption starts 9 pixels to the right of image_pixels_x, one pixel lower than the item.
    r.left = data.image_pixels_x + 9;
    if (!data.multi_line) {
        draw_caption_text(dc, r, text, disabled, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
        return;
    }
    // Written line breaks become real ones, and the caption is first measured with DT_CALCRECT,
    // which draws nothing.
    const std::string lines = replace_written_line_breaks(text, "\n");
    // A bottom-aligned labelled image button puts its caption against the bottom edge of the item.
    if (kind == DCL_KIND_IMAGE_BUTTON && !data.label.empty() && data.align == "bottom") {
        ui::Rect measured = item;
        const int text_height = dc.draw_text(measured, lines, gfx::DT_CENTER | gfx::DT_CALCRECT);
        draw_caption_text(dc, {item.left, item.bottom - text_height, item.right, item.bottom}, lines, disabled,
                          gfx::DT_CENTER);
        return;
    }
    ui::Rect measured = r;
    const int text_height = dc.draw_text(measured, lines, gfx::DT_CENTER | gfx::DT_CALCRECT);
    // Otherwise it is centred vertically in r; text taller than r starts at r's top.
    const int top = r.top + std::max(0, (r.height() - text_height) / 2);
    draw_caption_text(dc, {r.left, top, r.right, top + text_height}, lines, disabled, gfx::DT_CENTER);
}

// Paints in order: the background of the kind, the picture, the caption, and for a focused icon
// button with commands a frame over everything.
void cl_image_box::DrawItem(const ui::DRAWITEMSTRUCT& draw) {
    auto* dc = static_cast<gfx::draw_context*>(draw.hDC);
    if (!dc) return;
    const ui::Rect item = draw.rcItem;
    const bool selected = (draw.itemState & ui::ODS_SELECTED) != 0;
    const bool disabled = (draw.itemState & ui::ODS_DISABLED) != 0;
    const bool focused = (draw.itemState & ui::ODS_FOCUS) != 0;
    const ui::Color face = ui::sys_color(ui::COLOR_BTNFACE);
    // The looks of one paint are made on a copy, which shares the box's pixels until a
    // colour swap writes: the box keeps its picture as loaded.
    cl_ximage picture = shown_image();
    ui::Rect area = item;
    switch (kind) {
    case DCL_KIND_IMAGE_BUTTON:
        // Mode 3 is the disabled look, applied only to this paint's copy.
        if (disabled) picture.swap_colors(3);
        if (!data.no_frame) {
            ui::Rect inside = item;
            // The frame is style 1 when pressed and 2 otherwise. What draw_3d_frame leaves of
            // inside is filled with the shadow colour when disabled, else the face.
            draw_3d_frame(*dc, inside, selected ? 1 : 2);
            dc->fill_rect(inside, disabled ? ui::sys_color(ui::COLOR_BTNSHADOW) : face);
        }
        break;
    case DCL_KIND_ICON_BUTTON:
        if (disabled) {
            picture.swap_colors(3);
        } else if (has_commands() && focused) {
            dc->fill_rect(item, icon_focus_color);
            if (!data.no_color_swap) {
                picture = loaded_;
                picture.swap_colors(1);
                area = area.inflate(-1, -1);
            }
        } else {
            dc->fill_rect(item, face);
        }
        break;
    case DCL_KIND_CMENU:
        if (disabled) picture.swap_colors(3);
        else dc->fill_rect(item, has_commands() ? cmenu_command_color : face);
        break;
    default: break;
    }
    // Without a picture the paint stops here, so no caption is drawn either.
    if (!picture.IsValid()) return;

    const ui::Rect r = image_rect(area, picture);
    // The alpha display mode is applied after the rectangle is computed, and only when the
    // picture's alpha is valid.
    if (data.show_alpha && picture.AlphaIsValid()) picture.swap_colors(alpha_display_kind(data.show_alpha));
    const gfx::pixel_view pixels = picture.view();
    const ui::Rect whole{0, 0, pixels.width, pixels.height};
    // Swapping left and right in the target draws the picture mirrored.
    if (data.reverse_image)
        dc->stretch_blt({r.right, r.top, r.left, r.bottom}, pixels, whole);
    else if ((r.width() == pixels.width || data.stretch == 1) && r.height() == pixels.height)
        dc->bit_blt(r.left, r.top, pixels);
    else
        dc->stretch_blt(r, pixels, whole);

    draw_caption(*dc, item, disabled);
    // The focus frame is drawn last, over picture and caption.
    if (kind == DCL_KIND_ICON_BUTTON && focused && has_commands()) dc->frame_rect(item, 0);
}
