/*
 * Implements the fast image on top of the platform bitmap. Pixel access goes through a cached view
 * (row0, pitch, bytes_per_pixel) that refresh_pixel_view builds from the bitmap, and address
 * reuses row_ptr while successive accesses stay on one row. Each call that replaces the bitmap
 * (create, reset, Load) clears the view first. address rebuilds the view lazily when view_bpp is
 * still 0. Bad reads go through report_pixel_error, which the file-level counters kept by
 * pixel_error_scope limit to one box per outermost scope.
 */
#include "imaging/bws_fast_image.h"

#include <cstring>

#include "foundation/settings/bws_application_data.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/win_types.h"

namespace {

// One count for the whole process, not one per image, so a scope opened around one image's loop
// also quiets bad reads on any other image.
int open_error_scopes = 0;
bool error_shown_in_scope = false;

// Inside any scope, only the first bad read shows the box. The flag is re-armed only when the
// outermost scope opens, so nested scopes share one box. With no scope open, every call shows a
// box.
void report_pixel_error() {
    if (open_error_scopes > 0) {
        if (error_shown_in_scope) return;
        error_shown_in_scope = true;
    }
    do_message_box("Error in GetPixel", current_application().product_name, ui::MB_OK);
}

// Keeps only the low 32 bits of the address, to fit the %#x slots of debug_text.
uint32_t low_bits(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

void trace_load_failure(const std::string& path, const std::string& reason) {
    BWS_TRACE("cl_fast_image::Load")("Failed to load image: %s", path);
    BWS_TRACE("cl_fast_image::Load")("%s", reason);
}

pixel_error_scope::pixel_error_scope() {
    // Post-increment means only the scope that takes the count from 0 to 1 re-arms the box; an
    // inner scope leaves a box already shown as shown.
    if (open_error_scopes++ == 0) error_shown_in_scope = false;
}

pixel_error_scope::~pixel_error_scope() { --open_error_scopes; }

cl_fast_image::cl_fast_image() = default;

// The view is cleared before Destroy so that no cached pointer outlives the bitmap memory.
cl_fast_image::~cl_fast_image() {
    clear_pixel_view();
    Destroy();
}

void cl_fast_image::clear_pixel_view() {
    row0 = row_ptr = pixel_ptr = nullptr;
    bytes_per_pixel = pitch = view_bpp = 0;
    current_row = -1;
}

void cl_fast_image::reset() {
    Destroy();
    clear_pixel_view();
}

// On failure refresh_pixel_view finds a null image and leaves the view cleared, and the platform
// result is still returned.
bool cl_fast_image::create(int width, int height, int bits_per_pixel, unsigned flags) {
    clear_pixel_view();
    bool ok = Create(width, height, bits_per_pixel, flags);
    refresh_pixel_view();
    return ok;
}

int32_t cl_fast_image::Load(const std::string& path) {
    // Resetting first means a failed load leaves a null image with no stale view. On success the
    // view is not rebuilt here; address builds it on first access.
    reset();
    int32_t result = dib_image::Load(path);
    if (result < 0) {
        trace_load_failure(path, last_error());
        return result;
    }
    make_high_color();
    return result;
}

// Every bitmap of the platform has 24 or 32 bits, so there is never anything to raise.
bool cl_fast_image::make_high_color() {
    if (IsNull() || GetWidth() <= 0) return false;
    return GetBPP() >= 24;
}

bool cl_fast_image::copy_from(const cl_fast_image& source) {
    // Copying onto itself changes nothing, so success just means the image exists.
    if (&source == this) return !IsNull();
    if (source.IsNull() || source.GetWidth() < 1) return false;
    reset();
    if (!create(source.GetWidth(), source.GetHeight(), source.GetBPP())) return false;
    // Same depth and layout: whole rows carry the colours and, at 32 bits, the alpha.
    size_t row_bytes = static_cast<size_t>(GetWidth()) * static_cast<size_t>(GetBPP() / 8);
    // For example, width 10 at 24 bits gives 30 row bytes while the pitch may be larger, so rows
    // are copied one at a time and their padding is skipped.
    for (int y = 0; y < GetHeight(); ++y)
        std::memcpy(GetBits() + static_cast<ptrdiff_t>(y) * GetPitch(),
                    source.GetBits() + static_cast<ptrdiff_t>(y) * source.GetPitch(), row_bytes);
    return true;
}

void cl_fast_image::refresh_pixel_view() {
    if (IsNull()) return;
    current_row = -1;
    row0 = row_ptr = pixel_ptr = nullptr;
    view_bpp = GetBPP();
    // Below 24 bits, row0 stays null and bytes_per_pixel keeps its old value, so select_row calls
    // back here on every row change.
    if (view_bpp >= 24) {
        row0 = GetBits();
        bytes_per_pixel = view_bpp / 8;
        pitch = GetPitch();
    }
}

void cl_fast_image::select_row(int y) {
    if (!row0) refresh_pixel_view();
    current_row = y;
    // For example, pitch 40 and y 3 give row_ptr = row0 + 120.
    row_ptr = row0 + static_cast<ptrdiff_t>(y) * pitch;
}

uint8_t* cl_fast_image::address(int x, int y) {
    // view_bpp 0 with a live bitmap means the view was cleared after the bitmap was made (as Load
    // leaves it), so it is rebuilt before use.
    if (view_bpp == 0 && GetBPP()) refresh_pixel_view();
    // Consecutive accesses on one row skip the row multiply; only x moves the pointer.
    if (y != current_row) select_row(y);
    pixel_ptr = row_ptr + static_cast<ptrdiff_t>(x) * bytes_per_pixel;
    return pixel_ptr;
}

COLORREF cl_fast_image::get_pixel(int x, int y) {
    if (!inside(x, y)) {
        report_pixel_error();
        return 0xFFFFFF;
    }
    const uint8_t* p = address(x, y);
    // Bytes are stored blue, green, red, so they are reversed into the COLORREF.
    return gfx::rgb(p[2], p[1], p[0]);
}

void cl_fast_image::set_pixel(int x, int y, COLORREF color) {
    set_pixel_rgb(x, y, gfx::red_of(color), gfx::green_of(color), gfx::blue_of(color));
}

void cl_fast_image::set_pixel_rgb(int x, int y, uint8_t red, uint8_t green, uint8_t blue) {
    if (!inside(x, y)) return;
    uint8_t* p = address(x, y);
    p[0] = blue, p[1] = green, p[2] = red;
}

void cl_fast_image::set_alpha(int x, int y, uint8_t alpha) {
    // Below 32 bits there is no alpha byte, so the write is dropped.
    if (GetBPP() != 32 || !inside(x, y)) return;
    address(x, y)[3] = alpha;
}

uint8_t cl_fast_image::get_alpha(int x, int y) {
    // Without an alpha byte every pixel reads as fully opaque.
    if (GetBPP() != 32 || !inside(x, y)) return 255;
    return address(x, y)[3];
}

RGBQUAD cl_fast_image::get_pixel_rgbquad(int x, int y) { return colorref_to_rgbquad(get_pixel(x, y)); }

void cl_fast_image::set_pixel_rgbquad(int x, int y, RGBQUAD color) {
    if (inside(x, y)) set_pixel(x, y, colorref_to_rgbquad(color));
}

std::string cl_fast_image::debug_text() {
    // The BMP and DC fields are always printed as 0.
    if (!IsNull() && GetWidth() > 0)
        return format_text("BPP: %d Size: %d,%d pbase: %#x pbuf: %#x BMP: %#x DC: %#x", GetBPP(), GetWidth(),
                           GetHeight(), low_bits(row0), low_bits(pixel_ptr), 0u, 0u);
    return format_text("NOT VALID pbase: %#x pbuf: %#x BMP: %#x DC: %#x", low_bits(row0), low_bits(pixel_ptr), 0u, 0u);
}
