// The image box: an owner-drawn button of the kinds image_box, image_button, icon_button
// and cmenu that shows a picture, with a background, a frame and a caption for buttons.
// The picture comes from the item's variable or image name when the dialog starts, and
// later from dialog commands and Ruby.
#pragma once

#include <string>
#include <vector>

#include "dialogs/dyn_dialog_item.h"
#include "imaging/bws_ximage.h"
#include "platform/gfx/pixel_buffer.h"
#include "platform/gfx/draw_context.h"

class cl_dynamic_dialog;
class cl_fast_image;

class cl_image_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;

    // The picture the box starts with: "dropdown.png" for a cmenu item, else the bound
    // variable's text, else the image name with the product's text macros filled in.
    void load_first_image();
    // A file by its extension; a file that does not load leaves the box empty. Always true.
    // A PNG, JPEG or TIFF file whose header reads is decoded only when its picture is
    // first needed, so a picture replaced before it is drawn is never decoded.
    bool load_image(const std::string& file_name);
    // An image of the application's image folders (with their fallbacks).
    bool load_from_application(const std::string& application_code, const std::string& image_name);
    // "folder::file" below the user's document folder, "code:name", an absolute path, or
    // a plain name: the current product's images first, then the dialog's application.
    bool load_from_abbreviated_name(const std::string& name);
    // A pixel image of the library, whose pixels the box takes without a copy (the image
    // is empty afterwards); a 32-bit image keeps its alpha. Always true.
    bool copy_from_fast_image(cl_fast_image& image);
    // Shows true-colour pixels made elsewhere (3 bytes, or 4 with alpha when alpha says so).
    // made_from says what they were made from, for their maker to carry them on later;
    // it is forgotten when the box gets another picture.
    void show_pixels(gfx::pixel_buffer pixels, bool alpha, std::vector<std::string> made_from = {});
    const std::vector<std::string>& made_from() const { return made_from_; }
    // The box lets go of its picture and hands over its memory for the next one.
    gfx::pixel_buffer take_pixels();

    void DrawItem(const ui::DRAWITEMSTRUCT& draw) override;

    // What is drawn (recoloured for display) and the picture as loaded.
    cl_ximage& shown_image();
    cl_ximage& loaded_image();
    std::string image_file;

private:
    void clear_images();
    // The file load_image put off, loaded now.
    void load_pending();
    void load_file_now(const std::string& file_name);
    cl_ximage shown_;
    cl_ximage loaded_;
    std::string pending_file_;
    std::vector<std::string> made_from_;
    bool has_commands() const { return !command_list(DCL_COMMAND_EVENT_COMMAND).empty(); }
    // Where the picture goes inside the item's rectangle.
    ui::Rect image_rect(const ui::Rect& item, const cl_ximage& picture) const;
    void draw_caption(gfx::draw_context& dc, const ui::Rect& item, bool disabled) const;
};

// The image box of that sid, or null (an empty sid, no such item, or no image box).
cl_image_box* get_image_box_control(const cl_dynamic_dialog& dialog, const std::string& sid);
// The image box of that sid shows the pixel image: 0, or -1 without such a box.
int set_control_image(const cl_dynamic_dialog& dialog, const std::string& sid, cl_fast_image& image);
// The work of "dc_load_image": an empty name takes the box's bound variable. 0, or -1
// without such a box or, for an empty name, without a variable.
int load_image_from_control(const cl_dynamic_dialog& dialog, const std::string& sid, const std::string& source,
                            const std::string& name);
