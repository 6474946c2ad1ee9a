/*
 * Loads, saves and fills cl_ximage pictures, and searches the application image folders for named
 * pictures. Load takes a format number from the lowered name's last four characters and sends .hdr
 * names to the HDR converter; any other format number goes to kit_image::Load. Save takes its
 * number from image_type_from_extension. load_from_application builds a path for one application
 * code at a time, tries to load it, and moves along a short chain of fallback codes until one
 * loads or the chain ends.
 */
#include "imaging/bws_ximage.h"

#include <algorithm>
#include <cctype>

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_hdr_cache.h"
#include "imaging/bws_image_folders.h"

namespace {

// Each character goes through unsigned char, because std::tolower is undefined for negative char
// values other than EOF.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A text of n characters or fewer is returned whole, so a short name such as "a.b" matches no
// four-character tail.
std::string last_chars(const std::string& text, size_t n) { return text.size() > n ? text.substr(text.size() - n) : text; }

// Expects a lowered path. "jpeg" is tested without a dot, so "x.jpeg" gives 3. -1 means nothing
// matched, which Load reports and then turns into 0.
int format_from_last_four(const std::string& lower_path) {
    std::string tail = last_chars(lower_path, 4);
    if (tail == ".tga") return 7;
    if (tail == ".jpg" || tail == "jpeg") return 3;
    if (tail == ".bmp") return 1;
    if (tail == ".gif") return 2;
    if (tail == ".png") return 4;
    return -1;
}

// Ignores case, and gives 0 rather than -1 when nothing matches, so Load then picks the number
// from the name itself.
int format_from_last_three(const std::string& path) {
    std::string tail = lower(last_chars(path, 3));
    return tail == "bmp" ? 1 : tail == "png" ? 4 : tail == "jpg" ? 3 : 0;
}

}  // namespace

// The key is compared whole against entries that have no dot. For example, "TIFF" lowers to "tiff"
// and gives 6; an unknown or empty extension gives 0.
int image_type_from_extension(const std::string& extension) {
    struct row { const char* extension; int number; };
    static constexpr row rows[] = {
        {"bmp", 1}, {"gif", 2}, {"jpg", 3},  {"jpeg", 3}, {"png", 4},  {"ico", 5},  {"tif", 6},  {"tiff", 6},
        {"tga", 7}, {"pcx", 8}, {"wbmp", 9}, {"wmf", 10}, {"jp2", 11}, {"jpc", 12}, {"pgx", 13}, {"pnm", 14},
        {"ras", 15},
    };
    std::string key = lower(extension);
    for (const auto& r : rows)
        if (key == r.extension) return r.number;
    return 0;
}

cl_ximage::cl_ximage(const std::string& file_name) { Load(file_name, 0); }

bool cl_ximage::Load(const std::string& path, int format) {
    // Only the copy that is tested and reported is lowered: file names are case-sensitive here.
    std::string lower_path = lower(path);
    // Only format 0 looks at the name; any other number goes straight to the kit.
    if (format == 0) {
        // .hdr names never reach the kit: the converter fills this picture instead.
        if (last_chars(lower_path, 4) == ".hdr") return convert_hdr_to_image(path, *this);
        format = format_from_last_four(lower_path);
        if (format < 0) {
            BWS_TRACE("cl_ximage::Load", TRACE_KIND_REPORT)("ximage.unknown image file type: %s", lower_path);
            format = 0;
        }
    }
    bool ok = kit_image::Load(path, static_cast<gfx::image_format>(format));
    if (!ok) BWS_TRACE("cl_ximage::Load")("%s", GetLastError());
    return ok;
}

bool cl_ximage::Save(const std::string& path, int format) {
    // An extension missing from the table gives 0, which is passed to the kit unchanged.
    if (format == 0) format = image_type_from_extension(get_file_extension(path));
    bool ok = kit_image::Save(path, static_cast<gfx::image_format>(format));
    if (!ok) BWS_TRACE("cl_ximage::Save")("%s", GetLastError());
    return ok;
}

// Corners are swapped into order and the right and bottom edges stay exclusive. For example, (5,
// 2, 1, 8) fills columns 1 to 4 and rows 2 to 7. Clamping x2 to the width keeps the last column
// included.
void cl_ximage::fill_rect(int x1, int y1, int x2, int y2, RGBQUAD color) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // This test runs after ordering, so a rectangle lying wholly outside the picture is dropped
    // before any clamping.
    if (!IsValid() || x2 < 0 || y2 < 0 || x1 >= GetWidth() || y1 >= GetHeight()) return;
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    x2 = std::min(x2, GetWidth()), y2 = std::min(y2, GetHeight());
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) SetPixelColor(x, y, color);
}

void cl_ximage::fill_rect_color(int x1, int y1, int x2, int y2, COLORREF color) {
    fill_rect(x1, y1, x2, y2, colorref_to_rgbquad(color));
}

bool cl_ximage::load_from_application(const std::string& application_code, const std::string& image_name,
                                      const char*) {
    // Only names containing .hdr are traced on entry.
    if (image_name.find(".hdr") != std::string::npos)
        BWS_TRACE("cl_ximage::load_from_application")("load_from_application: %s: %s", application_code, image_name);
    std::string code = application_code;
    bool fell_back_to_common = false;
    // Roomwright falls back to DeRuzor; any other code except comm falls back to comm once; comm
    // itself ends the search. For example, Roomwright tries DeRuzor, then comm, then stops.
    for (;;) {
        std::string path = application_image_path(code, image_name);
        // An empty path ends the whole search at once, with no fallback and no "not found" trace.
        if (path.empty()) return false;
        if (!image_folders_blocked(code)) {
            if (is_readable_file(path)) {
                if (Load(path, format_from_last_three(path))) return true;
                BWS_TRACE("cl_ximage::load_from_application", TRACE_KIND_REPORT)("Cannot load image from disk: %s", path);
            }
            // This check runs even after a failed attempt on a readable file, so that file is
            // tried again with format 0.
            bool exists = does_file_exist(path, "", true);
            if (exists && Load(path, 0)) return true;
            // A file that exists but fails to load is not traced here; the search simply moves on
            // to the next code.
            if (!exists) trace_image_missing("cl_ximage::load_from_application", path, code);
        } else {
            trace_image_missing("cl_ximage::load_from_application", path, code);
        }
        if (code == "Roomwright") {
            code = "DeRuzor";
        } else if (code != "comm" && !fell_back_to_common) {
            code = "comm";
            fell_back_to_common = true;
        } else {
            break;
        }
    }
    BWS_TRACE("cl_ximage::load_from_application", TRACE_KIND_REPORT)("Image not found: %s: %s", application_code, image_name);
    return false;
}
