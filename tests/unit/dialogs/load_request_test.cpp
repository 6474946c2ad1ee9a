/*
 * Checks make_dialog_load_request, which refuses a dialog name without an application code and
 * underscore or with path characters in it, and splits the option text into a file after "-f", the
 * modal and move_to_cursor flags, and define text. Names beginning with "tmp_" are read from the
 * temporary directory whatever file is given.
 */
#include <gtest/gtest.h>

#include "compile/dlg_load_request.h"
#include "foundation/files/bws_folders.h"
#include "services/ui_fixture.h"

namespace {

using load_request = ui_test;

// A name with slashes, dots or spaces is refused, as is one with no underscore or nothing before
// it; "-" and digits pass, as in "ab_render-2".
TEST_F(load_request, refuses_names_that_could_leave_their_folder) {
    const struct {
        const char* name;
        const char* error_start;
    } cases[] = {
        {"render", "Dialog name must contain an underscore: appl_name: 'render'"},
        {"_options", "Dialog name has no application code"},
        {"ab_../../etc", "Dialog name may hold only letters"},
        {"../x_y", "Dialog name may hold only letters"},
        {"ab_op tions", "Dialog name may hold only letters"},
        {"ab/c_d", "Dialog name may hold only letters"},
    };
    for (const auto& c : cases) {
        cl_dialog_load_request request;
        std::string error;
        EXPECT_FALSE(make_dialog_load_request(c.name, "", request, error)) << c.name;
        // rfind at position 0 can match only at the start, so this checks the error's prefix and
        // allows more text after it.
        EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << c.name << ": " << error;
    }
}

TEST_F(load_request, takes_the_options_apart) {
    // "-f" keeps the space in "my file.dcl"; "modal" and "move_to_cursor" set their flags and also
    // stay in define_text, while other words such as WITH_EXTRAS go only to define_text.
    const struct {
        const char* name;
        const char* options;
        const char* code;
        const char* file;
        const char* define;
        bool modal, move_to_cursor;
    } cases[] = {
        {"ab_render-2", "", "ab", "", "", false, false},
        {"ab_options", "modal", "ab", "", "modal", true, false},
        {"ab_options", "move_to_cursor", "ab", "", "move_to_cursor", false, true},
        {"ab_options", "-f /data/my file.dcl", "ab", "/data/my file.dcl", "", false, false},
        {"ab_options", "WITH_EXTRAS", "ab", "", "WITH_EXTRAS", false, false},
    };
    for (const auto& c : cases) {
        cl_dialog_load_request request;
        std::string error;
        ASSERT_TRUE(make_dialog_load_request(c.name, c.options, request, error)) << error;
        EXPECT_EQ(request.name, c.name);
        EXPECT_EQ(request.application_code, c.code);
        EXPECT_EQ(request.file_path, c.file) << c.options;
        EXPECT_EQ(request.define_text, c.define) << c.options;
        EXPECT_EQ(request.modal, c.modal) << c.options;
        EXPECT_EQ(request.move_to_cursor, c.move_to_cursor) << c.options;
    }
}

TEST_F(load_request, temporary_dialogs_come_from_the_private_folder_even_with_a_file) {
    cl_dialog_load_request request;
    std::string error;
    ASSERT_TRUE(make_dialog_load_request("tmp_x", "-f /elsewhere/x.dcl", request, error));
    // The "-f" path is ignored: the file is the temporary directory plus the name and ".dcl".
    EXPECT_EQ(request.file_path, get_temporary_directory() + "tmp_x.dcl");
    EXPECT_EQ(request.application_code, "tmp");
}

}  // namespace
