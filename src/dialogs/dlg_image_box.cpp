// Loading the picture of an image box: by name, from a file, from the application's image
// folders or from a pixel image; and the box look-ups of the dialog commands and Ruby.
#include "dialogs/dlg_image_box.h"

#include <cctype>

#include "dcl/dcl_keywords.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_hdr_cache.h"
#include "imaging/bws_image_folders.h"
#include "platform/gfx/image_codec.h"

namespace {

// High-dynamic-range pictures show their cached preview.
bool ends_with_hdr(const std::string& name) {
    // The last four characters are compared without case: "Sky.HDR" matches, and names shorter
    // than four never do.
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".hdr";
}

// Only these kinds get the colour swap after a file loads, and only without no_color_swap.
bool swaps_after_file_load(int kind) { return kind == DCL_KIND_IMAGE_BUTTON || kind == DCL_KIND_ICON_BUTTON; }

// The debug line of a picture that is not there or cannot be read; answers false.
bool image_not_found(const std::string& name) {
    // A missing "Foreground_edges.png" is not traced. The answer is always false so the call can
    // end an || chain.
    if (name.find("Foreground_edges.png") == std::string::npos)
        BWS_TRACE("cl_image_box::load_from_abbreviated_name", TRACE_KIND_DEBUG_ERROR)("Image not found: %s",
                                                                                     name_for_message(name));
    return false;
}

}  // namespace

void cl_image_box::load_first_image() {
    std::string name;
    // A cmenu always starts with this picture; its variable and image name are not read.
    if (kind == DCL_KIND_CMENU) {
        name = "dropdown.png";
    } else {
        // The bound variable's text wins; the image name is used only when that text is empty.
        if (bound()) name = get_variable_text();
        if (name.empty()) name = current_application().expand_text_macros(data.image_name);
    }
    if (name.empty()) {
        // Without a name the pictures are left as they are.
        BWS_TRACE("cl_image_box::create_image_box", TRACE_KIND_REPORT)("No image name: %s %s", this->name, data.sid);
        return;
    }
    load_from_abbreviated_name(name);
}

// Every new picture starts from here. A failed load leaves the box blank, and a put-off file can't
// be decoded over the new picture.
void cl_image_box::clear_images() {
    shown_.Destroy();
    loaded_.Destroy();
    made_from_.clear();
    pending_file_.clear();
}

cl_ximage& cl_image_box::shown_image() {
    // Reading either picture decodes a put-off file first.
    load_pending();
    return shown_;
}

cl_ximage& cl_image_box::loaded_image() {
    load_pending();
    return loaded_;
}

bool cl_image_box::load_image(const std::string& file_name) {
    clear_images();
    // The name is recorded even when the file does not load.
    image_file = file_name;
    // HDR files are never put off; their preview is made at once.
    if (!ends_with_hdr(file_name) && gfx::may_load_later(file_name))
        pending_file_ = file_name;
    else
        load_file_now(file_name);
    return true;
}

void cl_image_box::load_pending() {
    if (pending_file_.empty()) return;
    const std::string file_name = std::move(pending_file_);
    // The pending name is cleared before loading, so the file is decoded at most once.
    pending_file_.clear();
    load_file_now(file_name);
}

void cl_image_box::load_file_now(const std::string& file_name) {
    // An empty name loads nothing and only writes the trace.
    if (ends_with_hdr(file_name))
        convert_hdr_to_image(file_name, shown_);
    else if (!file_name.empty())
        shown_.Load(file_name, 0);
    const bool loaded = shown_.IsValid();
    if (!loaded)
        BWS_TRACE("cl_image_box::load_image", TRACE_KIND_REPORT)("Could not load image: %s", name_for_message(file_name));
    // loaded_ keeps the picture before the swap; for image and icon buttons only shown_ gets
    // swap_colors(0).
    loaded_ = shown_;
    if (loaded && swaps_after_file_load(kind) && !data.no_color_swap) shown_.swap_colors(0);
}

bool cl_image_box::load_from_application(const std::string& application_code, const std::string& image_name) {
    clear_images();
    if (image_name.empty()) return false;
    // The images were cleared first, so a failed load leaves both empty.
    const bool loaded = loaded_.load_from_application(application_code, image_name);
    if (loaded) {
        shown_ = loaded_;
        // Unlike a file load, this swap applies to every kind that does not set no_color_swap.
        if (!data.no_color_swap) shown_.swap_colors(0);
    }
    return loaded;
}

bool cl_image_box::load_from_abbreviated_name(const std::string& name) {
    // A full path names its file; it never goes below an images folder.
    if (!name.empty() && name[0] == '/') {
        load_image(name);
        // A put-off file counts as found, since it has not been decoded yet.
        return !pending_file_.empty() || shown_.IsValid() || image_not_found(name);
    }
    // "folder::file" names a file below the user's document folder; an empty path means it was
    // refused.
    if (const size_t folder_end = name.find("::"); folder_end != std::string::npos) {
        const std::string path = document_image_path(name.substr(0, folder_end), name.substr(folder_end + 2));
        if (!path.empty()) return load_image(path);
        clear_images();  // refused, and reported: the box shows nothing, as after a failed load
        return true;
    }
    std::string code, image_name = name;
    // A colon at the start or second (a drive letter) is part of a plain name.
    const size_t colon = name.find(':');
    // "C:pic.png" has its colon at 1 and stays a plain name; "app:pic.png" gives code "app" and
    // name "pic.png".
    if (colon == std::string::npos || colon <= 1) {
        // A readable file among the current product's images wins; otherwise the dialog's
        // application code is used, and it stays empty without a dialog.
        const std::string& product = current_application().product_code;
        const std::string own = product.empty() ? std::string() : application_image_path(product, name);
        if (!own.empty() && is_readable_file(own)) return load_image(own);
        const cl_dynamic_dialog* dialog = get_dialog();
        if (dialog) code = dialog->application_code;
    } else {
        code = name.substr(0, colon);
        image_name = name.substr(colon + 1);
    }
    return load_from_application(code, image_name) || image_not_found(name);
}

bool cl_image_box::copy_from_fast_image(cl_fast_image& image) {
    // Alpha is kept only for a 32-bit image that has an alpha channel.
    const bool alpha = image.GetBPP() == 32 && image.has_alpha_channel();
    show_pixels(image.take_pixels(), alpha);
    return true;
}

void cl_image_box::show_pixels(gfx::pixel_buffer pixels, bool alpha, std::vector<std::string> made_from) {
    clear_images();
    loaded_.assign_pixels(std::move(pixels), alpha);
    shown_ = loaded_;
    made_from_ = std::move(made_from);
}

gfx::pixel_buffer cl_image_box::take_pixels() {
    // shown_ goes first, then loaded_ hands over its pixels; clear_images leaves the box with no
    // picture, no pending file and no made_from.
    shown_.Destroy();
    gfx::pixel_buffer pixels = loaded_.take_pixels();
    clear_images();
    return pixels;
}

cl_image_box* get_image_box_control(const cl_dynamic_dialog& dialog, const std::string& sid) {
    // An empty sid gives null without a look-up; the cast gives null for an item of another kind.
    if (sid.empty()) return nullptr;
    return dynamic_cast<cl_image_box*>(dialog.get_dialog_control(sid));
}

int set_control_image(const cl_dynamic_dialog& dialog, const std::string& sid, cl_fast_image& image) {
    cl_image_box* box = get_image_box_control(dialog, sid);
    if (!box) return -1;
    box->copy_from_fast_image(image);
    return 0;
}

int load_image_from_control(const cl_dynamic_dialog& dialog, const std::string& sid, const std::string& source,
                            const std::string& name) {
    cl_image_box* box = get_image_box_control(dialog, sid);
    if (!box) return -1;
    // A given name wins; only an empty one reads the box's bound variable.
    std::string image_name = name;
    if (image_name.empty()) {
        if (!box->bound()) {
            BWS_TRACE("cl_dynamic_dialog::load_image_from_control", TRACE_KIND_DEBUG_ERROR)(
                "Global not found for image control: %s", sid);
            return -1;
        }
        image_name = box->get_variable_text();
    }
    // The load's own result is not passed on: 0 comes back even when no picture loaded.
    box->load_from_application(source, image_name);
    return 0;
}
