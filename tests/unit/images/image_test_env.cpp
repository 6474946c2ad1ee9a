/*
 * Gives each image test a throwaway home. SetUp saves the listed environment variables and makes a
 * fresh folder with mkdtemp. It points the home, config, documents, cache and temp variables below
 * that folder. It also resets application data, globals, trace settings and the host bridge.
 * Error-report messages and debug lines are collected into the fixture's vectors for the query
 * helpers. TearDown undoes this, deletes the folder and restores the saved variables.
 */
#include "image_test_env.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/settings/bws_application_data.h"
#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/services/bws_host_bridge.h"
#include "foundation/trace/bws_trace.h"
#include "platform/gfx/image_codec.h"
#include "platform/sys/debug_output.h"
#include "platform/win/state_reset.h"
#include "trace_sinks_fixture.h"

namespace {

// Each of these is saved before SetUp overwrites it, then restored by TearDown.
constexpr const char* redirected[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_CACHE_HOME", "TMPDIR"};

}  // namespace

void ImageTestEnv::SetUp() {
    for (const char* name : redirected) {
        const char* value = std::getenv(name);
        // An unset variable is kept as nullopt, so TearDown unsets it again rather than setting it
        // empty.
        saved_environment.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // Computed once, on the first SetUp, before TMPDIR is pointed into a scratch folder.
    static const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "lumivane-images-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer itself and returns that buffer.
    root = mkdtemp(pattern.data());
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (root + "/Documents").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    setenv("TMPDIR", root.c_str(), 1);
    current_application() = cl_application_data{};
    application_folder = root + "/app";
    // The appl folder must exist before the override below points the application at it.
    std::filesystem::create_directories(application_folder + "/appl");
    application_folder_override() = application_folder;
    global_variables().remove_all_globals();
    tracing_enabled = true;
    trace_settings = cl_trace_settings{};
    trace_settings.show_traces_in_release = true;
    host_bridge() = cl_host_bridge{};
    // Only each report's message is kept, and error_says matches these exactly.
    install_test_trace_sinks([this](const cl_error_report& r) { errors.push_back(r.message); });
    sys::set_debug_sink([this](const std::string& line) { debugger.push_back(line); });
}

void ImageTestEnv::TearDown() {
    // Both sinks capture this fixture, so they are detached first.
    sys::set_debug_sink({});
    host_bridge() = cl_host_bridge{};
    remove_test_trace_sinks();
    tracing_enabled = false;
    trace_settings = cl_trace_settings{};
    global_variables().remove_all_globals();
    ui::reset();
    application_folder_override().clear();
    current_application() = cl_application_data{};
    std::filesystem::remove_all(root);
    // Restored last, after the scratch folder is gone.
    for (const auto& [name, value] : saved_environment) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

std::string ImageTestEnv::put_application_image(const std::string& code, const std::string& name,
                                                const gfx::raster& image) {
    std::string folder = application_folder + "/appl/" + code + "/images";
    std::filesystem::create_directories(folder);
    std::string file = folder + "/" + name;
    // A name whose format is unknown is written as PNG.
    gfx::image_format format = gfx::platform_format_for_name(name);
    std::string error;
    // EXPECT rather than ASSERT: a failed save marks the test failed but still returns the path.
    EXPECT_TRUE(gfx::save_image(image, file, format == gfx::image_format::unknown ? gfx::image_format::png : format, error))
        << error;
    return file;
}

std::string ImageTestEnv::save(const std::string& name, const gfx::raster& image) {
    std::string error;
    EXPECT_TRUE(gfx::save_image(image, path(name), gfx::image_format::png, error)) << error;
    return path(name);
}

gfx::raster ImageTestEnv::load_file(const std::string& file) {
    gfx::raster image;
    std::string error;
    EXPECT_TRUE(gfx::load_image(file, gfx::image_format::unknown, image, error)) << error;
    return image;
}

std::string ImageTestEnv::write_program(const std::string& name, const std::string& body) {
    const std::string file = path(name);
    // The temporary stream is flushed and closed at the end of this statement, before the
    // permissions change.
    std::ofstream(file) << "#!/bin/sh\n" << body;
    // Replaces the mode with rwx for the owner only.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

std::string ImageTestEnv::read_text(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    // A file that cannot be opened yields an empty string.
    text << in.rdbuf();
    return text.str();
}

bool ImageTestEnv::error_says(const std::string& text) const {
    return std::find(errors.begin(), errors.end(), text) != errors.end();
}

bool ImageTestEnv::debugger_holds(const std::string& text) const { return debugger_count(text) > 0; }

size_t ImageTestEnv::debugger_count(const std::string& text) const {
    size_t n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    for (const std::string& line : debugger) n += line.find(text) != std::string::npos;
    return n;
}
