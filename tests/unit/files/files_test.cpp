/*
 * Checks the text and binary file classes: where a bare name opens, how lines are read, what each
 * open reports on failure, and how output modes, appending and formatted writes behave. An input
 * open takes a quiet flag plus a caller file and line that end its message. A quiet failure goes
 * only to the debugger as a REPORT trace, and a loud one goes to the errors list. Output opens
 * take a mode, and open_for_append takes a quiet flag. Every check reads the fixture's errors and
 * debugger captures.
 */
#include <gtest/gtest.h>

#include <string>

#include "failing_file_calls.h"
#include "files/scratch_folders.h"
#include "foundation/files/bws_files.h"
#include "foundation/files/bws_language.h"
#include "names_of_no_files.h"

namespace {

using FilesTest = ScratchFolders;

TEST_F(FilesTest, BareNameOpensBelowTheApplicationFolder) {
    std::string app = make_application_folder();
    // The file mixes CRLF and LF endings and has no final line feed. read_string strips both kinds
    // of ending and still returns the last line.
    write_file(app + "/notes.txt", "first\r\nsecond\nthird");
    cl_input_file in;
    ASSERT_TRUE(in.open("notes.txt"));
    EXPECT_EQ(in.file_path(), app + "/notes.txt");
    std::string line;
    std::vector<std::string> lines;
    while (in.read_string(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(FilesTest, LongLinesReadWhole) {
    // A single line of one mebibyte shows that read_string does not cut a long line.
    std::string long_line(1 << 20, 'z');
    write_file(root + "/long.txt", long_line + "\nafter\n");
    cl_input_file in;
    ASSERT_TRUE(in.open(root + "/long.txt"));
    std::string line;
    ASSERT_TRUE(in.read_string(line));
    EXPECT_EQ(line, long_line);
    ASSERT_TRUE(in.read_string(line));
    EXPECT_EQ(line, "after");
    // After the last line, read_string answers false.
    EXPECT_FALSE(in.read_string(line));
}

TEST_F(FilesTest, MissingInputIsReportedUnlessQuiet) {
    make_application_folder();
    // Turned on so that the REPORT trace of a quiet failure is captured, as the next checks need.
    trace_settings.show_traces_in_release = true;
    cl_input_file in;
    // A quiet failure adds no error. Its trace names the full path below the application folder,
    // the system reason, and the caller file and line.
    EXPECT_FALSE(in.open("missing.txt", true, "caller.cpp", 42));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(debugger_holds("REPORT: File not opened: " + root + "/app/missing.txt: No such file or directory: caller.cpp 42"));

    // A loud text open quotes the path and ends with the caller file and line. The binary form
    // below leaves the path unquoted and gives only the line number.
    EXPECT_FALSE(in.open("missing.txt", false, "caller.cpp", 43));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot open file: '" + root + "/app/missing.txt' No such file or directory: caller.cpp 43");

    EXPECT_FALSE(in.open_binary(root + "/nothing.bin", false, "caller.cpp", 44));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "Cannot open file: " + root + "/nothing.bin: No such file or directory 44");
}

TEST_F(FilesTest, FolderIsNoInputFile) {
    std::string app = make_application_folder();
    cl_input_file in;
    EXPECT_FALSE(in.open("appl", true));
    EXPECT_FALSE(in.is_open());
    // A folder is refused as "Not a regular file (a folder)" rather than opened.
    EXPECT_FALSE(in.open_binary(app, false, "caller.cpp", 45));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot open file: " + app + ": Not a regular file (a folder) 45");
}

// A FIFO nobody writes, a device and a folder given as a text file to read or write, or as
// a translation file, are refused at once with each road's message; nothing is written.
TEST_F(FilesTest, NamesThatAreNoFilesAreRefusedAtOnce) {
    // The text that both refusing output opens put after the path.
    const std::string create_advice =
        "'. \n\nMake sure that the file path exists and that the file is not in use by another program.";
    trace_settings.show_traces_in_release = true;
    // Each entry carries a path and a kind label, and every refusal reason must contain that
    // label.
    for (const name_of_no_file& name : make_names_of_no_files(root)) {
        const std::string reason = "Not a regular file (" + name.kind + ")";
        errors.clear();
        cl_input_file in;
        EXPECT_FALSE(in.open(name.path, false, "caller.cpp", 7));
        EXPECT_FALSE(in.open_binary(name.path, false, "caller.cpp", 8));
        cl_output_file out;
        EXPECT_FALSE(out.open(name.path));
        // Test-write mode reports nothing here, so the two create messages expected below come
        // from the plain open and from the loud append.
        EXPECT_FALSE(out.open(name.path, OUTPUT_TEST_WRITE));
        EXPECT_FALSE(out.open_for_append(name.path, false));
        EXPECT_EQ(errors, (std::vector<std::string>{"Cannot open file: '" + name.path + "' " + reason + ": caller.cpp 7",
                                                    "Cannot open file: " + name.path + ": " + reason + " 8",
                                                    "Cannot create file: '" + name.path + create_advice,
                                                    "Cannot create file: '" + name.path + create_advice}));
        EXPECT_TRUE(debugger_holds("REPORT: File not opened: " + name.path + ": " + reason + ": caller.cpp 7"));
        cl_language_handler table;
        EXPECT_FALSE(table.load_language_file(name.path, true));
        // The handler's refused read is only a REPORT trace, while its refused save adds a create
        // error, which is checked against the last error.
        EXPECT_TRUE(debugger_holds("REPORT: Translation file could not be opened for read: " + name.path)) << name.path;
        EXPECT_FALSE(table.save_language_file(name.path));
        EXPECT_EQ(errors.back(), "Cannot create file: '" + name.path + create_advice);
    }
    // These confirm the kinds the fixture made: a real FIFO, and a symbolic link under the device
    // name.
    EXPECT_TRUE(std::filesystem::is_fifo(root + "/fifo"));
    EXPECT_TRUE(std::filesystem::is_symlink(root + "/device"));
}

// A very long name is cut in the messages that name it, as every message cuts names.
TEST_F(FilesTest, MessagesCutAVeryLongName) {
    // A name far beyond the system's name limit, so the open fails with "File name too long".
    const std::string name = root + "/" + std::string(65536, 'n');
    cl_input_file in;
    EXPECT_FALSE(in.open(name, false, "caller.cpp", 9));
    cl_output_file out;
    EXPECT_FALSE(out.open(name));
    ASSERT_EQ(errors.size(), 2u);
    // The name is shown as its first 64 bytes, then "... (", then its full byte count: the length
    // of root plus the 65537 bytes after it.
    const std::string shown = name.substr(0, 64) + "... (" + std::to_string(name.size()) + " bytes)";
    EXPECT_EQ(errors[0], "Cannot open file: '" + shown + "' File name too long: caller.cpp 9");
    EXPECT_TRUE(errors[1].starts_with("Cannot create file: '" + shown + "'. ")) << errors[1].substr(0, 200);
}

// Each call the text files' open makes goes through the file-call table: a failure of any
// one fails the open with the system's reason.
TEST_F(FilesTest, EachFailedCallOfTheOpenFailsIt) {
    const std::string path = root + "/notes.txt";
    write_file(path, "first\n");
    // Each pass fails the nth file call of the open, counting from 1. Once n is past the number of
    // calls the open made, nothing fails, the open succeeds and the loop ends.
    for (int n = 1;; ++n) {
        errors.clear();
        bool opened = false;
        int made = 0;
        {
            failing_file_calls plan(n);
            cl_input_file in;
            opened = in.open(path, false, "caller.cpp", 10);
            // Taken while the plan still exists, because the plan ends with this block.
            made = plan.calls_made();
        }
        if (n > made) {
            EXPECT_TRUE(opened);
            // Reaching success with n above 3 means at least three calls went through the table.
            EXPECT_GT(n, 3) << "the text files do not open through sys::file_calls_in_use()";
            return;
        }
        EXPECT_FALSE(opened) << "call " << n;
        ASSERT_EQ(errors.size(), 1u) << "call " << n;
        // Each injected failure uses ENOSPC, so the system text for ENOSPC must appear in the
        // message.
        EXPECT_NE(errors[0].find(std::strerror(ENOSPC)), std::string::npos) << errors[0];
    }
}

TEST_F(FilesTest, OutputModesOnAMissingFolder) {
    std::string path = root + "/no/such/folder/out.txt";
    cl_output_file out;
    // Quiet and test-write modes add no error. The plain open adds the create message. Append adds
    // nothing when quiet is true and one error when it is false.
    EXPECT_FALSE(out.open(path, OUTPUT_QUIET));
    EXPECT_FALSE(out.open(path, OUTPUT_TEST_WRITE));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(out.open(path));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot create file: '" + path +
                             "'. \n\nMake sure that the file path exists and that the file is not in use by another program.");
    EXPECT_FALSE(out.open_for_append(path, true));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(out.open_for_append(path, false));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(FilesTest, TestWriteModeLeavesAnEmptyFileOpen) {
    std::string path = root + "/tested.txt";
    write_file(path, "old content");
    cl_output_file out;
    // On an existing file, test-write mode leaves the file open and empty, so the old content is
    // gone.
    ASSERT_TRUE(out.open(path, OUTPUT_TEST_WRITE));
    out.write_formatted("%s=%d\n", "value", 7);
    out.close();
    EXPECT_EQ(read_file(path), "value=7\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(FilesTest, AppendKeepsWhatTheFileHolds) {
    std::string path = root + "/log.txt";
    write_file(path, "kept\n");
    {
        cl_output_file out;
        ASSERT_TRUE(out.open_for_append(path, false));
        out.write_string("added\n");
    }
    EXPECT_EQ(read_file(path), "kept\nadded\n");
}

TEST_F(FilesTest, FormattedWriteTakesTextAsArgumentOnly) {
    std::string path = root + "/formatted.txt";
    cl_output_file out;
    ASSERT_TRUE(out.open(path));
    // The text is passed as the argument of %s, so its percent signs are written literally rather
    // than read as conversions.
    out.write_formatted("%s", "100% %s %n");
    out.close();
    EXPECT_EQ(read_file(path), "100% %s %n");
}

TEST_F(FilesTest, WriteToAClosedFileThrows) {
    cl_output_file out;
    // Writing through a file that was never opened throws cl_file_error.
    EXPECT_THROW(out.write_string("x"), cl_file_error);
}

}  // namespace
