/*
 * Checks the folder helpers: resolving names below the application folder while ignoring case,
 * refusing names that would leave it, finding and caching the application folder, the per-user and
 * temporary folders, folder creation, existence checks, file extensions and version strings. Many
 * tests first set application_folder_override() or fields of current_application(), because the
 * helpers read them. The expected answers show the fixture pointing the user and program folders
 * below root. windows_app is a fixture tree whose files have mixed-case names.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/scratch_folders.h"
#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_message_names.h"

namespace fs = std::filesystem;

namespace {

using FoldersTest = ScratchFolders;

const std::string windows_app = std::string(LUMIVANE_FIXTURES) + "/files/windows_app";

TEST_F(FoldersTest, NamesResolveBelowTheApplicationFolder) {
    application_folder_override() = windows_app;
    // Each path part is matched without regard to case and answered as stored on disk. With a
    // code, the name goes under appl/code/sub folder; without one, it goes straight under the sub
    // folder. Backslashes become slashes and doubled separators collapse. Absolute and
    // drive-letter names come back unchanged apart from separators. A name that is not found is
    // joined exactly as given.
    const struct {
        std::string sub_folder, code, name, answer;
    } cases[] = {
        {"", "", "Notes.TXT", windows_app + "/Notes.TXT"},
        {"", "", "notes.txt", windows_app + "/Notes.TXT"},
        {"dcl", "vs", "main_dialog.dcl", windows_app + "/appl/VS/DCL/Main_Dialog.DCL"},
        {"DCL", "VS", "Main_Dialog.DCL", windows_app + "/appl/VS/DCL/Main_Dialog.DCL"},
        {"images", "", "logo.png", windows_app + "/Images/Logo.PNG"},
        {"", "", "images\\LOGO.png", windows_app + "/Images/Logo.PNG"},
        {"dcl", "vs", "missing.dcl", windows_app + "/appl/vs/dcl/missing.dcl"},
        {"dcl", "vs", "/abs/name.dcl", "/abs/name.dcl"},
        {"", "", "\\abs\\name.txt", "/abs/name.txt"},
        {"", "", "C:\\data\\x.txt", "C:/data/x.txt"},
        {"", "", "odd:name", "odd:name"},
        {"", "", "a//b\\\\c", windows_app + "/a/b/c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve_application_file_name(c.sub_folder, c.code, c.name), c.answer)
            << c.sub_folder << " | " << c.code << " | " << c.name;
}

TEST_F(FoldersTest, HostileNamesNeverLeaveTheirFolder) {
    using namespace std::string_literals;
    application_folder_override() = windows_app;
    const name_fault none = name_fault::none, nul = name_fault::nul_byte, leaves = name_fault::leaves_folder;
    const struct {
        std::string code, name;
        bool full_path_allowed;
        name_fault fault;
    } cases[] = {
        {"vs", "main_dialog.dcl", false, none},
        {"vs", "sub/x..y.dcl", false, none},
        {"vs", "..", false, leaves},
        {"vs", "../../etc/passwd", false, leaves},
        {"vs", "a/../../b", false, leaves},
        {"vs", "a\\..\\..\\b", false, leaves},
        {"vs", "a/..", false, leaves},
        {"vs", "/etc/passwd", false, leaves},
        {"vs", "\\etc\\passwd", false, leaves},
        {"vs", "c:x", false, leaves},
        {"vs", "/etc/passwd", true, none},
        {"vs", "../x", true, leaves},
        {"vs", "nul.txt\0../x"s, true, nul},
        {"vs", "\0"s, false, nul},
        {"..", "x", false, leaves},
        {"a/b", "x", false, leaves},
        {"a\\b", "x", false, leaves},
        {"c:", "x", false, leaves},
        {"v\0s"s, "x", false, nul},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name_for_message(c.code + " | " + c.name));
        resolved_file_name resolved = resolve_name_below_application_folder("dcl", c.code, c.name, c.full_path_allowed);
        EXPECT_EQ(resolved.fault, c.fault);
        // A refused name answers an empty path. An accepted one answers the same path as
        // resolve_application_file_name.
        EXPECT_EQ(resolved.path, c.fault == none ? resolve_application_file_name("dcl", c.code, c.name) : "");
    }
}

TEST_F(FoldersTest, CaseFallbackPrefersTheExactNameAndStaysBelowTheFolder) {
    std::string app = make_application_folder();
    // Both a dcl folder and a DCL folder exist. An exact match wins, and "Dcl", which matches
    // neither exactly, lands in DCL here.
    write_file(app + "/appl/vs/dcl/x.dcl", "lower");
    write_file(app + "/appl/vs/DCL/x.dcl", "upper");
    EXPECT_EQ(resolve_application_file_name("DCL", "vs", "x.dcl"), app + "/appl/vs/DCL/x.dcl");
    EXPECT_EQ(resolve_application_file_name("Dcl", "vs", "x.dcl"), app + "/appl/vs/DCL/x.dcl");
    write_file(root + "/Outside.txt", "");
    // Outside the application folder the name is returned as given, not matched by case. Inside
    // it, each part is corrected to the stored case.
    EXPECT_EQ(find_application_file(root + "/outside.txt"), root + "/outside.txt");
    EXPECT_EQ(find_application_file(app + "/APPL/VS/dcl/X.DCL"), app + "/appl/vs/dcl/x.dcl");
}

TEST_F(FoldersTest, ApplicationFolderSearch) {
    std::string module_folder = get_module_folder();
    // Relative to the module folder and ending with a slash, which is the form
    // relative_application_folder takes.
    std::string relative = fs::relative(root + "/relative", module_folder).string() + "/";

    // An override without "appl" is skipped; so is a relative folder without it.
    application_folder_override() = root + "/no_appl";
    fs::create_directories(root + "/no_appl");
    current_application().relative_application_folder = relative;
    // Neither candidate holds appl, so the answer falls back to the module folder.
    EXPECT_EQ(get_application_folder(), module_folder + "/");
    EXPECT_TRUE(errors.empty()) << "nothing cached yet: a trace only";

    // An upper-case APPL is enough, since appl is matched without regard to case.
    fs::create_directories(root + "/relative/APPL");
    EXPECT_EQ(get_application_folder(), module_folder + "/" + relative);
    EXPECT_EQ(current_application().application_folder, module_folder + "/" + relative);

    // The cache answers until its folder goes; then the failure is an error.
    current_application().relative_application_folder.clear();
    // With the relative setting cleared, the cached folder still answers.
    EXPECT_EQ(get_application_folder(), module_folder + "/" + relative);
    fs::remove_all(root + "/relative");
    // Once the cached folder is gone, the answer is the module folder and an error names
    // module_folder/appl.
    EXPECT_EQ(get_application_folder(), module_folder + "/");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Application appl folder not found: " + module_folder + "/appl");

    std::string app = make_application_folder("override");
    // An override folder that does hold appl is taken.
    EXPECT_EQ(get_application_folder(), app);
}

TEST_F(FoldersTest, UserFoldersFollowTheEnvironment) {
    current_application().application_name = "Vistrel";
    EXPECT_EQ(get_app_data_folder(), root + "/config");
    EXPECT_EQ(get_my_documents_folder(), root + "/Documents");
    EXPECT_EQ(get_user_folder(), root + "/Documents/Vistrel");
    EXPECT_EQ(get_user_app_data_folder(), root + "/config/Vistrel");
    EXPECT_EQ(get_bws_app_data_folder(), root + "/config/BWS");
    EXPECT_EQ(get_bws_user_folder(), root + "/Documents/BWS");
    // Each getter that names the application also creates its folder.
    for (const char* folder : {"/config/Vistrel", "/Documents/Vistrel", "/config/BWS", "/Documents/BWS"})
        EXPECT_TRUE(fs::is_directory(root + folder)) << folder;
    EXPECT_EQ(get_program_files(), root + "/opt");
    // The program-files path is answered even though it does not exist, with one error.
    ASSERT_EQ(errors.size(), 1u) << "the program-files root does not exist";
    EXPECT_EQ(errors[0], "Cannot find Program Files");
}

TEST_F(FoldersTest, DocumentsFallBackToApplicationData) {
    // A plain file stands where the Documents folder named by XDG_DOCUMENTS_DIR would go, so that
    // folder cannot be made and the answer falls back to the app-data folder.
    write_file(root + "/blocked", "a file where a folder should be");
    setenv("XDG_DOCUMENTS_DIR", (root + "/blocked/Documents").c_str(), 1);
    EXPECT_EQ(get_my_documents_folder(), root + "/config");
}

TEST_F(FoldersTest, TemporaryFolderIsPrivateAndEndsWithASeparator) {
    // The name carries the user id. The folder must be made with mode 0700 and is answered with a
    // trailing slash.
    std::string expected = root + "/lumivane-" + std::to_string(getuid()) + "/";
    EXPECT_EQ(get_temporary_directory(), expected);
    struct stat st {};
    ASSERT_EQ(stat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(errors.empty());

    // A folder someone else could have planted is refused; the fallback is the user's own.
    fs::remove(expected);
    // A plain file takes the folder's name. It is refused, the error gives the path without its
    // slash, and a folder under the app-data folder is used instead.
    write_file(root + "/lumivane-" + std::to_string(getuid()), "planted");
    EXPECT_EQ(get_temporary_directory(), root + "/config/lumivane-tmp/");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot create temporary folder: " + expected.substr(0, expected.size() - 1));
}

TEST_F(FoldersTest, InstallTargetKeepsItsFirstAnswer) {
    std::string first = get_install_target_dir("Brightwold Systems", "Vistrel");
    EXPECT_EQ(first, root + "/opt/Brightwold Systems/Vistrel");
    // The first answer is kept: a later call with other names returns it unchanged.
    EXPECT_EQ(get_install_target_dir("Tarnwick", "Mirlo"), first);
    EXPECT_EQ(get_install_folder(), get_module_folder());
}

TEST_F(FoldersTest, FileExtension) {
    const struct {
        // The extension is the text after the last dot in the last path part, and either separator
        // ends a part. A trailing dot, or a dot found only in a folder name, gives an empty
        // extension. Case is kept.
        std::string path, extension;
    } cases[] = {
        {"a/b/c.txt", "txt"}, {"c.tar.GZ", "GZ"}, {"dir/1.2/name", ""}, {"C:\\x\\1.2\\name", ""},
        {"C:name.dcl", "dcl"}, {"noext", ""},      {"trailing.", ""},      {"a\\b.c/d", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(get_file_extension(c.path), c.extension) << c.path;
}

TEST_F(FoldersTest, FolderCreation) {
    // Trailing and doubled slashes are accepted.
    EXPECT_TRUE(create_directory_tree(root + "/t1/t2/t3//"));
    EXPECT_TRUE(fs::is_directory(root + "/t1/t2/t3"));
    // Backslash separators are accepted too.
    EXPECT_TRUE(bws_make_sure_directory_exists(root + "\\m1\\m2\\"));
    EXPECT_TRUE(fs::is_directory(root + "/m1/m2"));
    EXPECT_TRUE(make_folder(root + "/m1", "Any"));

    write_file(root + "/file", "");
    // A file inside the path makes creation fail.
    EXPECT_FALSE(create_directory_tree(root + "/file/sub/deeper"));
    EXPECT_TRUE(bws_make_sure_directory_exists(root + "/file/sub")) << "answers true even when not made";
    // The failure goes to the debugger as an error trace, not to the errors list.
    EXPECT_TRUE(debugger_holds("*** ERROR: Could not create folder: " + root + "/file/sub"));
    EXPECT_TRUE(errors.empty());
    // make_folder puts its label into the error it reports.
    EXPECT_FALSE(make_folder(root + "/file/sub", "Reports"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot create Reports folder: " + root +
                             "/file/sub\n\nMake sure this path is valid, or\n\nContact Brightwold Support");
}

TEST_F(FoldersTest, ExistenceReportsWithItsLabel) {
    fs::create_directories(root + "/here");
    // The third argument is the quiet flag: when it is true a missing path adds no error, and when
    // it is false the label is quoted in the error.
    EXPECT_TRUE(does_file_exist(root + "/here/", "Folder", false));
    EXPECT_TRUE(is_directory(root + "/here/"));
    EXPECT_FALSE(does_file_exist(root + "/gone", "Folder", true));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(does_file_exist(root + "/gone", "Folder", false));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "'Folder' does not exist: " + root + "/gone");
}

TEST_F(FoldersTest, VersionComesFromTheRealFileName) {
    write_file(root + "/libdemo.so.1.2.3", "");
    // The version is read from the name of the file the link points to.
    fs::create_symlink("libdemo.so.1.2.3", root + "/libdemo.so.1");
    write_file(root + "/plain.so", "");
    // The short form is the real file name, then its dotted numbers padded to four: 1.2.3 becomes
    // 1.2.3.0.
    EXPECT_EQ(get_application_version(root + "/libdemo.so.1", true), "libdemo.so.1.2.3 1.2.3.0");
    std::string long_form = get_application_version(root + "/libdemo.so.1.2.3", false);
    // The long form adds "Ver:" and a date. Only the date's leading digit and its ten-character
    // yyyy/mm/dd length are checked.
    EXPECT_TRUE(long_form.starts_with("libdemo.so.1.2.3     Ver: 1.2.3.0      2")) << long_form;
    EXPECT_EQ(long_form.size(), std::string("libdemo.so.1.2.3     Ver: 1.2.3.0      2026/01/01").size());
    // A name without version numbers and a missing file each give their own message instead of a
    // version.
    EXPECT_EQ(get_application_version(root + "/plain.so", true), "Cannot get version information for: " + root + "/plain.so");
    EXPECT_EQ(get_application_version(root + "/none.so", true),
              "Cannot get version information - file not found: " + root + "/none.so");
}

}  // namespace
