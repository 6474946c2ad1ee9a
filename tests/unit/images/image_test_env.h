// A scratch home with an application folder for the image tests: every folder root points
// below a fresh temporary folder, tracing is on, error reports and debugger lines are
// collected instead of shown, and the variable table starts empty.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/raster.h"

class ImageTestEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a picture as PNG (or in the format of the name) to appl/<code>/images/<name>.
    std::string put_application_image(const std::string& code, const std::string& name, const gfx::raster& image);
    std::string path(const std::string& name) const { return root + "/" + name; }
    // Writes a picture as PNG to the scratch folder and answers its path.
    std::string save(const std::string& name, const gfx::raster& image);
    gfx::raster load_file(const std::string& file);
    gfx::raster load(const std::string& name) { return load_file(path(name)); }
    // A shell script in the scratch folder that only its owner may run; answers its path.
    std::string write_program(const std::string& name, const std::string& body);
    static std::string read_text(const std::string& file);
    bool error_says(const std::string& text) const;
    bool debugger_holds(const std::string& text) const;
    size_t debugger_count(const std::string& text) const;

    std::string root;
    std::string application_folder;
    std::vector<std::string> errors;
    std::vector<std::string> debugger;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_environment;
};
