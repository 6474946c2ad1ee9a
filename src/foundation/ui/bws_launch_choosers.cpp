// The file chooser with its file-type keywords.
#include <cctype>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/files/bws_folders.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/ui/bws_launch.h"
#include "foundation/settings/bws_locale_numbers.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/choosers/chooser_flags.h"
#include "platform/win/choosers/choosers.h"

namespace {

using pair_list = std::vector<std::pair<const char*, const char*>>;

// The tail shared by the "image", "imagehdri" and "insert" rows.
const pair_list jpeg_bitmap_png = {
    {"JPEG Files (*.jpg)", "*.jpg;*.jpeg"}, {"Bitmap Files (*.bmp)", "*.bmp"}, {"PNG Files (*.png)", "*.png"}};

// Example: {{"PNG Files (*.png)", "*.png"}} gives "PNG Files (*.png)|*.png|", and every pair ends
// with its own bar.
std::string joined(const pair_list& pairs) {
    std::string filter;
    for (const auto& [label, pattern] : pairs) filter += std::string(label) + "|" + pattern + "|";
    return filter;
}

// Takes a by value and appends b after it, so the order of pairs is kept.
pair_list operator+(pair_list a, const pair_list& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each char goes through unsigned char first, because negative values other than EOF are undefined
// for the ctype functions.
std::string cased(std::string text, int (*change)(int)) {
    for (char& c : text) c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}

// One file-type keyword. Its pairs become the filter, its default extension is passed on as
// written (with a dot, without one, or empty), and a non-null mode_trace is traced when the
// chooser opens.
struct keyword_row {
    const char* keyword;
    const char* default_extension;
    pair_list pairs;
    const char* mode_trace;  // nullptr: no trace line
};

// The keywords and their filters as the plug-in has always had them, odd entries included.
const std::vector<keyword_row>& keyword_table() {
    // Built once on first call. Every keyword is lower-case, which is what find_keyword compares
    // against.
    static const std::vector<keyword_row> rows = {
        {"txt_or_qor_image", "txt",
         {{"Text or Qor Image Files (*.txt,*.QorImage)", "*.txt;*.QorImage"}, {"Text Files (*.txt)", "*.txt"},
          {"Qor Image Files (*.QorImage)", "*.QorImage"}},
         "Text or Qor Image mode"},
        {"image", "jpg",
         pair_list{{"Image Files (*.jpg,*.png,*.bmp)", "*.jpg;*.jpeg;*.bmp;*.png"}} + jpeg_bitmap_png, "Image mode"},
        {"imagehdri", "jpg",
         pair_list{{"Image Files (*.jpg,*.png,*.bmp, *.hdr)", "*.jpg;*.jpeg;*.bmp;*.png;*.hdr"}} + jpeg_bitmap_png +
             pair_list{{"HDRi Files (*.hdr)", "*.hdr"}, {"All files (*.*)", "*.*"}},
         "imagehdri"},
        {"drawing", ".dr", {{"HALDEN Drawings (*.dr)", "*.dr"}}, nullptr},
        {"text", "txt",
         {{"Text Files (*.txt,*.rtf)", "*.txt;*.rtf;"}, {"TXT Files (*.txt)", "*.txt"},
          {"Rich Text Format (*.rtf)", "*.rtf"}},
         nullptr},
        {"insert", "jpg",
         pair_list{{"All Insertable Files", "*.jpg;*.jpeg;*.bmp;*.png;*.dr"}} + jpeg_bitmap_png +
             pair_list{{"HALDEN Drawings (*.dr)", "*.dr"}},
         nullptr},
        {"image_plimage", "jpg",
         {{"Image Files (*.jpg,*.png,*.bmp,*.QorImage)", "*.jpg;*.bmp;*.png;*.QorImage"},
          {"JPEG Files (*.jpg)", "*.jpg"}, {"Bitmap Files (*.bmp)", "*.bmp"}, {"PNG Files (*.png)", "*.png"},
          {"QorImage Files (*.QorImage)", "*.QorImage"}},
         "image mode"},
        {"save_qorrender_images", "",
         {{"Image Files (*.jpg,*.png,*.bmp)", "*.jpg;*.bmp;*.png"}, {"JPEG Files (*.jpg)", "*.jpg"},
          {"Bitmap Files (*.bmp)", "*.bmp"}, {"PNG Files (*.png)", "*.png"}, {"HDRi Files (*.hdr)", "*.hdr"},
          {"EXR Files (*.exr)", "*.exr"}},
         "Image mode"},
        {"save_render_qor_images", "",
         {{"Image Files (*.jpg,*.png,*.bmp,*.QorImage)", "*.jpg;*.bmp;*.png;*.QorImage"},
          {"JPEG Files (*.jpg)", "*.jpg"}, {"Bitmap Files (*.bmp)", "*.bmp"}, {"PNG Files (*.png)", "*.png"},
          {"QorImage Files (*.QorImage)", "*.QorImage"}, {"HDRi Files (*.hdr)", "*.hdr"},
          {"EXR Files (*.exr)", "*.exr"}},
         "Image mode"},
        {"animation", "jpg",
         {{"Image Files (*.jpg,*.png)", "*.jpg;*.png"}, {"AVI Files (*.avi)", "*avi"},
          {"JPEG Image Files (XXXXX.jpg)", "*.jpg"}, {"PNG Image Files (XXXXX.png)", "*.png"},
          {"Windows Bitmap Files (XXXXX.bmp)", "*.bmp"}},
         nullptr},
        {"plmaterial_or_jpeg", "plmaterial",
         {{"PlMaterial or JPEG Files (*.plmaterial,*.jpg)", "*plmaterial;*.jpg"},
          {"PlMaterial Files (*.plmaterial)", "*.plmaterial"}, {"JPEG Image Files (XXXXX.jpg)", "*.jpg"}},
         nullptr},
        {"room", ".jpg", {{"Room Files (*.jpg)", "*.jpg"}, {"Room Files", "*.jpg"}}, nullptr},
        {"qorscheme", ".QorScheme", {{"Scheme Files (*.QorScheme)", "*.QorScheme"}}, nullptr},
        {"plgroundcover", ".plgroundcover", {{"Ground Cover Files (*.plgroundcover)", "*.plgroundcover"}}, nullptr},
    };
    return rows;
}

// The keyword is lower-cased before comparing, so "IMAGE" matches "image". The first matching row
// wins, and nullptr means the keyword is not in the table.
const keyword_row* find_keyword(const std::string& keyword) {
    std::string lower = cased(keyword, std::tolower);
    for (const auto& row : keyword_table())
        if (lower == row.keyword) return &row;
    return nullptr;
}

constexpr const char* root_folder = "/";

// Only the open-existing type demands that the file and path exist and hides the read-only box.
// Every other type gets just the help button and the overwrite prompt.
unsigned flags_for(int type) {
    if (type == BROWSE_OPEN_EXISTING)
        return ui::OFN_FILEMUSTEXIST | ui::OFN_PATHMUSTEXIST | ui::OFN_SHOWHELP | ui::OFN_HIDEREADONLY |
               ui::OFN_OVERWRITEPROMPT;
    return ui::OFN_SHOWHELP | ui::OFN_OVERWRITEPROMPT;
}

}  // namespace

// An unknown keyword builds its own filter: "Tiff" gives "TIFF Files (*.tiff)|*.tiff|", with
// "Tiff" kept unchanged as the default extension.
browse_filter browse_filter_for(const std::string& keyword) {
    if (const keyword_row* row = find_keyword(keyword)) return {joined(row->pairs), row->default_extension};
    std::string lower = cased(keyword, std::tolower);
    return {cased(keyword, std::toupper) + " Files (*." + lower + ")|*." + lower + "|", keyword};
}

int browse_type_for_mode(int mode) {
    if (mode == 1) return BROWSE_OPEN_EXISTING;
    if (mode == 2) return BROWSE_OPEN;
    return BROWSE_SAVE;
}

bool browse_for_file(ui::Hwnd owner, const std::string& title, const std::string& initial_name, std::string& chosen,
                     const std::string& keyword, int type) {
    ui::file_chooser_request request;
    // The owner falls back from the given window to the app_window hook, and to 0 when that hook
    // is empty.
    request.owner = owner ? owner : launch_hooks().app_window ? launch_hooks().app_window() : 0;
    request.title = title;
    // A trailing separator makes the whole name the folder. Otherwise the folder is the text
    // before the part get_file_name returns, so "/home/u/a.jpg" with name "a.jpg" gives folder
    // "/home/u/".
    if (!initial_name.empty()) {
        char last = initial_name.back();
        if (last == '/' || last == '\\') {
            request.initial_folder = initial_name;
        } else {
            request.initial_name = get_file_name(initial_name);
            request.initial_folder = initial_name.substr(0, initial_name.size() - request.initial_name.size());
        }
    }
    if (const keyword_row* row = find_keyword(keyword); row && row->mode_trace)
        BWS_TRACE("browse_for_file")("%s", row->mode_trace);
    browse_filter filter = browse_filter_for(keyword);
    request.filter = filter.filter;
    request.default_extension = filter.default_extension;
    // Any type other than the two open kinds, unknown numbers included, opens a save chooser, just
    // as browse_type_for_mode's default does.
    request.save = type != BROWSE_OPEN_EXISTING && type != BROWSE_OPEN;
    request.flags = flags_for(type);

    const std::string modal_name = request.save ? "GetSaveFileName" : "GetOpenFileName";
    // The dialogs are disabled and re-enabled around the chooser under the same name. A
    // std::exception from the chooser is caught and traced as a report, so re-enabling still runs.
    if (launch_hooks().disable_dialogs) launch_hooks().disable_dialogs(modal_name);
    std::optional<std::vector<std::string>> files;
    try {
        files = ui::choose_files(request);
    } catch (const std::exception&) {
        BWS_TRACE("browse_for_file", TRACE_KIND_REPORT)("Error while running %s", modal_name);
    }
    if (launch_hooks().enable_dialogs) launch_hooks().enable_dialogs(modal_name);
    // A cancel, a caught error or an empty list answers false, leaves chosen unchanged and, on
    // this path only, resets the numeric locale to C.
    if (!files || files->empty()) {
        set_numeric_locale_c();
        return false;
    }
    // Only the first chosen file is returned.
    chosen = files->front();
    return true;
}

bool browse_for_folder(ui::Hwnd owner, const std::string& title, const std::string& start_folder,
                       std::string& folder) {
    ui::folder_chooser_request request;
    request.owner = owner ? owner : launch_hooks().app_window ? launch_hooks().app_window() : 0;
    request.title = title;
    // The user folder is only asked for when no start folder is given. An empty answer falls back
    // to "/".
    std::string user_folder = start_folder.empty() ? get_user_folder() : std::string();
    request.initial_folder = !start_folder.empty() ? start_folder : !user_folder.empty() ? user_folder : std::string(root_folder);
    auto chosen = ui::choose_folder(request);
    // Cancelling answers false and leaves folder unchanged.
    if (!chosen) return false;
    folder = *chosen;
    return true;
}
