#include <gtest/gtest.h>

#include <string>

#include "files/scratch_folders.h"
#include "foundation/files/bws_files.h"

namespace {

using FilesTest = ScratchFolders;

TEST_F(FilesTest, BareNameOpensBelowTheApplicationFolder) {
    std::string app = make_application_folder();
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
    std::string long_line(1 << 20, 'z');
    write_file(root + "/long.txt", long_line + "\nafter\n");
    cl_input_file in;
    ASSERT_TRUE(in.open(root + "/long.txt"));
    std::string line;
    ASSERT_TRUE(in.read_string(line));
    EXPECT_EQ(line, long_line);
    ASSERT_TRUE(in.read_string(line));
    EXPECT_EQ(line, "after");
    EXPECT_FALSE(in.read_string(line));
}

TEST_F(FilesTest, MissingInputIsReportedUnlessQuiet) {
    make_application_folder();
    trace_settings.show_traces_in_release = true;
    cl_input_file in;
    EXPECT_FALSE(in.open("missing.txt", true, "caller.cpp", 42));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(debugger_holds("REPORT: File not opened: " + root + "/app/missing.txt: No such file or directory: caller.cpp 42"));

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
    EXPECT_FALSE(in.open_binary(app, false, "caller.cpp", 45));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot open file: " + app + ": Is a directory 45");
}

TEST_F(FilesTest, OutputModesOnAMissingFolder) {
    std::string path = root + "/no/such/folder/out.txt";
    cl_output_file out;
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
    out.write_formatted("%s", "100% %s %n");
    out.close();
    EXPECT_EQ(read_file(path), "100% %s %n");
}

TEST_F(FilesTest, WriteToAClosedFileThrows) {
    cl_output_file out;
    EXPECT_THROW(out.write_string("x"), cl_file_error);
}

}  // namespace
