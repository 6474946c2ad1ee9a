/*
 * Keeps PNG previews of HDR sources: find_or_make derives the cache paths from the source's stem,
 * ensures the folders exist, and either reports a still-valid preview or deletes the stale files
 * and runs the batch program through convert. convert builds the preview from the converted PNG
 * and saves it together with a record of the source path. The kit overloads load a cached preview
 * by file or take the made pixels. The fast overloads copy the made rows into a newly created
 * 24-bit cl_fast_image. The wait dialog stays up only while convert runs.
 */
#include "imaging/bws_hdr_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "foundation/files/bws_folders.h"
#include "foundation/files/bws_language.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_trace.h"
#include "foundation/ui/bws_launch.h"
#include "imaging/bws_external_program.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_ximage.h"
#include "platform/gfx/image_codec.h"
#include "platform/sys/file_replace.h"
#include "platform/sys/small_file.h"

namespace {

// Every trace in this file goes out under the public function's name, whichever helper writes it.
const char* const function_name = "convert_hdr_to_image";
// A record holds one path.
const size_t largest_source_record = 65536;

// Chooses the validity rules and how eagerly the folders are created.
enum class cache_form { kit, fast };

struct cache_entry {
    std::string images_folder, previews_folder;
    std::string converted, preview, source_record;
};

// Only the stem is used, so "a/sky.hdr" and "b/sky.hdr" both map to "sky.png" in each folder and
// to "sky.source".
cache_entry entry_for(const std::string& source) {
    const std::string name = std::filesystem::path(source).stem().string();
    cache_entry entry;
    const std::string root = get_bws_app_data_folder();
    entry.images_folder = root + "/HDRI Images";
    entry.previews_folder = root + "/HDRI Thumbnails";
    entry.converted = entry.images_folder + "/" + name + ".png";
    entry.preview = entry.previews_folder + "/" + name + ".png";
    entry.source_record = entry.previews_folder + "/" + name + ".source";
    return entry;
}

void make_folders(const cache_entry& entry, cache_form form) {
    for (const std::string* folder : {&entry.images_folder, &entry.previews_folder})
        if (form == cache_form::fast || !does_file_exist(*folder, "", true)) make_directory(*folder);
    // Only the fast form checks and traces a previews folder that still is not a directory.
    if (form == cache_form::fast && !is_directory(entry.previews_folder))
        BWS_TRACE(function_name, TRACE_KIND_DEBUG_ERROR)("Cannot create dir: %s", entry.previews_folder);
}

// A path that stat cannot read gives nothing, which makes a missing preview invalid.
std::optional<std::time_t> modified_at(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return status.st_mtime;
}

// Differences of whole seconds in whole minutes, truncated toward zero.
long long minutes_between(std::time_t earlier, std::time_t later) {
    // Division truncates toward zero: a difference of -59 seconds gives 0 minutes, and -60 seconds
    // gives -1.
    return (static_cast<long long>(later) - static_cast<long long>(earlier)) / 60;
}

// The path the preview was made from; empty when the record is missing or no small file.
std::string recorded_source(const cache_entry& entry) {
    std::string text, why;
    return sys::read_small_file(entry.source_record, largest_source_record, text, why) ? text : std::string();
}

bool preview_valid(const cache_entry& entry, const std::string& source, cache_form form) {
    const std::optional<std::time_t> preview = modified_at(entry.preview);
    if (!preview) return false;
    // A preview from before the build, or from its first minute, fails this check, so a new build
    // remakes older previews.
    if (minutes_between(get_build_time(), *preview) < 1) return false;
    // A source that cannot be stat'ed counts as time 0, so the time checks pass for any later
    // preview and the recorded path decides.
    const std::time_t source_time = modified_at(source).value_or(0);
    if (form == cache_form::kit) {
        // Example: a source 59 seconds newer than the preview is still 0 minutes apart and passes;
        // at 60 seconds it fails.
        if (minutes_between(source_time, *preview) <= -1) return false;
        if (does_file_exist(get_temporary_directory() + "BWS_REMAKE_THUMBNAILS", "", true)) return false;
    } else if (minutes_between(source_time, *preview) < 1) {
        return false;
    }
    // The comparison is exact, so the same file reached through a differently spelled path is
    // converted again.
    return recorded_source(entry) == source;
}

// Removal errors are ignored; a file that cannot be removed stays where it is.
void forget(const cache_entry& entry) {
    std::error_code ignored;
    for (const std::string& file : {entry.preview, entry.converted, entry.source_record})
        std::filesystem::remove(file, ignored);
}

// Closes the wait dialog however the conversion ends.
class wait_dialog {
public:
    wait_dialog() {
        // Without a hook nothing is shown and close_ stays empty, so the destructor does nothing.
        if (!launch_hooks().show_wait_dialog) return;
        close_ = launch_hooks().show_wait_dialog(translate("HDRi Image"), translate("Creating HDRi Thumbnail image.") + "\n" +
                                                                            translate("This may take a minute the first time.") +
                                                                            "\n" + translate("Please wait..."));
    }
    ~wait_dialog() {
        if (close_) close_();
    }
    wait_dialog(const wait_dialog&) = delete;
    wait_dialog& operator=(const wait_dialog&) = delete;

private:
    // Closer returned by the hook; it runs once, when the dialog object goes out of scope.
    std::function<void()> close_;
};

// The converted picture's left-most 2h columns at full size, made into preview a row at a
// time; a narrower picture repeats its own last column instead of being read past its edge.
bool make_preview(const std::string& converted, gfx::pixel_buffer& preview, std::string& error) {
    gfx::file_rows rows;
    if (!rows.open(converted, error, gfx::image_format::png)) return false;
    // Rows are asked for 3 bytes a pixel, so any alpha of the converted PNG is dropped and the
    // preview stays 24-bit.
    rows.use_pixel_bytes(3);
    // Example: a 1000 x 300 picture gives a 600 x 300 preview from columns 0..599; a 500 x 300 one
    // gives 600 x 300 with columns 500..599 repeating column 499.
    const int height = rows.height(), width = 2 * height, kept = std::min(width, rows.width());
    if (!preview.allocate(width, height, 3, error)) return false;
    std::vector<uint8_t> space(rows.shape().row_bytes());
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = rows.next(space.data());
        // A file that ends early fails with the reader's error, and the partly filled preview is
        // dropped.
        if (!from) {
            error = rows.error();
            return false;
        }
        uint8_t* to = preview.top_row(y);
        std::copy(from, from + static_cast<ptrdiff_t>(kept) * 3, to);
        for (int x = kept; x < width; ++x) std::copy_n(from + static_cast<ptrdiff_t>(rows.width() - 1) * 3, 3, to + x * 3);
    }
    return true;
}

std::optional<gfx::pixel_buffer> convert(const std::string& source, const cache_entry& entry,
                                   const std::string& batch_program) {
    wait_dialog shown;
    // The text is only for trace messages; the program itself receives the arguments separately.
    const std::string command_line = format_text("%s %s %s TO: %s", batch_program, "CONVERT_HDR:", source, entry.converted);
    // A converted picture left from before must not pass for this run's.
    std::error_code ignored;
    std::filesystem::remove(entry.converted, ignored);
    const external_program_run run =
        run_external_program({batch_program, "CONVERT_HDR:", source, "TO:", entry.converted}, "");
    if (run.end == external_program_end::not_started) {
        BWS_TRACE(function_name, TRACE_KIND_ERROR)("Unable to start Kestrine CONVERT_HDR: %s", command_line);
        return std::nullopt;
    }
    // Traced for both a finished run and one that timed out, since it comes before the timeout
    // check.
    BWS_TRACE(function_name)("Iray CONVERT_HDR PROCESS STARTED");
    if (run.end == external_program_end::timed_out) {
        // Removes whatever the stopped program wrote.
        std::filesystem::remove(entry.converted, ignored);
        BWS_TRACE(function_name, TRACE_KIND_ERROR)(
            "Kestrine CONVERT_HDR did not finish within %d seconds and was stopped: %s", run.waited_seconds, command_line);
        return std::nullopt;
    }
    gfx::pixel_buffer preview;
    std::string error;
    // The program's outcome is judged only by whether it left a readable PNG.
    if (!does_file_exist(entry.converted, "", true) || !make_preview(entry.converted, preview, error)) {
        BWS_TRACE(function_name, TRACE_KIND_ERROR)("Unable to load image Kestrine HDR image:\n %s", entry.converted);
        return std::nullopt;
    }
    gfx::view_rows rows(preview, false);
    // The record is written only after the preview saves. Either failure is traced, and the
    // preview is still returned for this call, so the next lookup converts again.
    if (!gfx::save_image(rows, entry.preview, gfx::image_format::png, error) ||
        !sys::replace_file(entry.source_record, source, error))
        BWS_TRACE(function_name, TRACE_KIND_REPORT)("Cannot keep the HDRi preview: %s", error);
    return preview;
}

// The preview's file when a valid one is cached; otherwise the picture newly made, or
// nothing when the conversion failed.
struct lookup {
    bool cached = false;
    std::optional<gfx::pixel_buffer> made;
    std::string preview;
};

lookup find_or_make(const std::string& source, cache_form form, const std::string& batch_program) {
    const cache_entry entry = entry_for(source);
    make_folders(entry, form);
    lookup result;
    result.preview = entry.preview;
    if (does_file_exist(entry.preview, "", true)) {
        if (preview_valid(entry, source, form)) {
            result.cached = true;
            return result;
        }
        // An invalid preview is deleted together with its converted picture and record before
        // converting anew.
        forget(entry);
    }
    result.made = convert(source, entry, batch_program);
    return result;
}

}  // namespace

bool convert_hdr_to_image(const std::string& source, cl_ximage& image, const std::string& batch_program) {
    lookup found = find_or_make(source, cache_form::kit, batch_program);
    if (found.cached) {
        // The format is passed as an int; the result of Load is not checked.
        image.Load(found.preview, static_cast<int>(gfx::image_format::png));
        return true;
    }
    if (!found.made) return false;
    image.assign_pixels(*found.made, false);
    return true;
}

bool convert_hdr_to_image(const std::string& source, cl_fast_image& image, const std::string& batch_program) {
    lookup found = find_or_make(source, cache_form::fast, batch_program);
    if (found.cached) {
        image.Load(found.preview);
        return true;
    }
    if (!found.made) return false;
    const gfx::pixel_buffer& preview = *found.made;
    image.reset();
    // Width times 3 bytes is copied per row, matching the preview's 3 bytes a pixel.
    if (!image.create(preview.width(), preview.height(), 24)) return false;
    const size_t row_bytes = static_cast<size_t>(preview.width()) * 3;
    for (int y = 0; y < preview.height(); ++y) std::copy_n(preview.top_row(y), row_bytes, image.row(y));
    return true;
}

bool convert_hdr_to_image(const std::string& source, cl_ximage& image) {
    // Falls back on the batch program named by get_VistrelBatch_exe.
    return convert_hdr_to_image(source, image, get_VistrelBatch_exe());
}

bool convert_hdr_to_image(const std::string& source, cl_fast_image& image) {
    return convert_hdr_to_image(source, image, get_VistrelBatch_exe());
}
