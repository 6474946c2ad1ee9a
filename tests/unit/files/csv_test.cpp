/*
 * Checks the CSV field reader and writer against tables of cases and against a round trip through
 * a real file. read_field_csv takes the first field off a line passed by reference and leaves the
 * rest after the delimiter in that line. A bad escape is reported only as a debugger trace.
 * format_field_csv and write_field_csv quote a field only where reading it back needs that. Every
 * check reads the errors and debugger captures of the ScratchFolders fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/scratch_folders.h"
#include "foundation/files/bws_files.h"

namespace {

using CsvTest = ScratchFolders;

// One reader case: the input line and delimiter, the field to return, what must remain in the line
// afterwards, and whether the bad-escape trace is expected.
struct read_case {
    std::string line;
    char delimiter;
    std::string field;
    std::string rest;
    bool bad_escape;
};

TEST_F(CsvTest, ReaderTakesTheFirstFieldOffTheLine) {
    // Inside quotes a doubled quote gives one quote, and a quote followed by n or r gives a line
    // feed or carriage return. Blanks before a bare field are dropped. A quote left open runs the
    // field to the end of the line with no trace.
    const read_case cases[] = {
        {"a;b", ';', "a", "b", false},
        {"\"x;y\";z", ';', "x;y", "z", false},
        {"\"say \"\"hi\"\"\";next", ';', "say \"hi\"", "next", false},
        {"\"one\"ntwo\";z", ';', "one\ntwo", "z", false},
        {"\"a\"rb\"", ';', "a\rb", "", false},
        {" a ;b", ';', "a", "b", false},
        {" \"x", ';', "x", "", true},             // a quote after a blank is not an opening quote
        {"\"ab\"c;d", ';', "abc;d", "", true},  // after text that follows a closing quote the field stays quoted
        {"\"unterminated;still", ';', "unterminated;still", "", false},
        {"\"closed\"", ',', "closed", "", false},  // a final quote adds nothing
        {";b", ';', "", "b", false},
        {"", ',', "", "", false},
        {"a,b;c", ',', "a", "b;c", false},
        {"first\nsecond", ';', "first", "second", false},
        {"\"in\nquotes\";x", ';', "in", "quotes\";x", false},  // a line feed ends even a quoted field
        {"a\"b;c", ';', "ab", "c", true},          // a quote inside a bare field makes the next letter an escape
    };
    for (const read_case& c : cases) {
        // Cleared for each case so that the bad-escape check sees only this line's trace.
        debugger.clear();
        std::string line = c.line;
        EXPECT_EQ(cl_input_file::read_field_csv(line, c.delimiter), c.field) << c.line;
        // The line is consumed in place: for "a;b" the field is "a" and the line is left as "b",
        // with the delimiter dropped.
        EXPECT_EQ(line, c.rest) << c.line;
        EXPECT_EQ(debugger_holds("*** ERROR: Bad \\ escape character:"), c.bad_escape) << c.line;
    }
    EXPECT_TRUE(errors.empty()) << "a bad escape is a debug-only error, never shown";
}

TEST_F(CsvTest, BadEscapeTraceNamesTheCharacterAndTheWholeLine) {
    std::string line = "a\"b;c";
    // In a"b;c the quote makes b the escape letter, so the trace gives its character code, the
    // letter itself and the whole original line in parentheses.
    cl_input_file::read_field_csv(line, ';');
    EXPECT_TRUE(debugger_holds("Bad \\ escape character: 98 b (a\"b;c)"));
}

TEST_F(CsvTest, ReaderHasNoFieldLimit) {
    // A field of 100000 bytes inside quotes must come back whole.
    std::string big(100000, 'x');
    std::string line = "\"" + big + "\";rest";
    EXPECT_EQ(cl_input_file::read_field_csv(line, ';'), big);
    EXPECT_EQ(line, "rest");
}

TEST_F(CsvTest, WriterQuotesOnlyWhereNeeded) {
    // A field is quoted when it holds the delimiter, a quote, a line feed or a carriage return, or
    // when it starts or ends with a blank; a tab or an empty field stays bare. Inside quotes a
    // quote is doubled, and a line feed or carriage return becomes a quote followed by n or r, the
    // same escapes the reader takes: "line\nfeed" is written as "line"nfeed".
    const struct {
        std::string field;
        char delimiter;
        std::string written;
    } cases[] = {
        {"plain", ';', "plain"},
        {" lead", ';', "\" lead\""},
        {"trail ", ';', "\"trail \""},
        {"a;b", ';', "\"a;b\""},
        {"a;b", ',', "a;b"},
        {"say \"hi\"", ';', "\"say \"\"hi\"\"\""},
        {"line\nfeed", ';', "\"line\"nfeed\""},
        {"cr\r\"q\"", ';', "\"cr\"r\"\"q\"\"\""},
        {"\ttab", ';', "\ttab"},
        {"", ';', ""},
    };
    for (const auto& c : cases) EXPECT_EQ(format_field_csv(c.field, c.delimiter), c.written) << c.field;
}

TEST_F(CsvTest, WrittenLineReadsBackFieldByField) {
    const std::vector<std::string> fields = {"plain", "a;b", "say \"hi\"", "", "two\nlines", "cr\r\"q\"", std::string(10000, 'q'), "end"};
    std::string path = root + "/fields.csv";
    {
        cl_output_file out;
        ASSERT_TRUE(out.open(path));
        // The second argument is true only for the first field, so the written line reads back as
        // exactly these fields.
        for (size_t i = 0; i < fields.size(); ++i) out.write_field_csv(fields[i], i == 0, ';');
        out.write_string("\n");
    }
    cl_input_file in;
    ASSERT_TRUE(in.open(path));
    std::string line;
    ASSERT_TRUE(in.read_string(line));
    std::vector<std::string> read;
    while (!line.empty()) read.push_back(cl_input_file::read_field_csv(line, ';'));
    // The line feeds inside the fields were written as escapes, so read_string returned the whole
    // record as a single line.
    EXPECT_EQ(read, fields);
}

}  // namespace
