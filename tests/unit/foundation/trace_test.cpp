/*
 * Tests how cl_trace routes a line depending on its kind and the shared switches. A cl_trace is
 * built from a source file, line, function, optional kind and Ruby flag, then called like printf.
 * The line goes to the debugger sink, the Ruby console or an error dialog, or throws
 * cl_ruby_raise. The fixture captures all three sinks in vectors and resets the switches and
 * silenced locations before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/debug_output.h"
#include "trace_sinks_fixture.h"

namespace {

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        tracing_enabled = true;
        trace_settings = cl_trace_settings{};
        suppressed_errors().clear();
        install_test_trace_sinks([this](const cl_error_report& r) { dialogs.push_back(r); });
        trace_sinks().ruby_console = [this](const std::string& line) { ruby.push_back(line); };
        sys::set_debug_sink([this](const std::string& line) { debugger.push_back(line); });
    }
    void TearDown() override {
        // The sinks capture this, so they are removed before the fixture goes away.
        sys::set_debug_sink({});
        remove_test_trace_sinks();
        tracing_enabled = false;
        trace_settings = cl_trace_settings{};
    }

    std::vector<std::string> debugger, ruby;
    std::vector<cl_error_report> dialogs;
};

}  // namespace

// With default settings, trace, report and conditional-error lines vanish. A log line reaches only
// the debugger, and an error reaches both a dialog and the debugger with an *** ERROR: prefix.
TEST_F(TraceTest, GateByKindWithEverySwitchOff) {
    cl_trace("f.cpp", 1, "f", TRACE_KIND_TRACE)("trace");
    cl_trace("f.cpp", 1, "f", TRACE_KIND_REPORT)("report");
    cl_trace("f.cpp", 1, "f", TRACE_KIND_CONDITIONAL_ERROR)("conditional");
    EXPECT_TRUE(debugger.empty());
    EXPECT_TRUE(dialogs.empty());

    cl_trace("f.cpp", 3, "f", TRACE_KIND_LOG)("logged %d", 5);
    ASSERT_EQ(debugger.size(), 1u);
    EXPECT_EQ(debugger[0], "f.cpp(3):: LOG: logged 5\n");
    EXPECT_TRUE(ruby.empty());

    cl_trace("f.cpp", 4, "f", TRACE_KIND_ERROR)("broken");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "broken");
    EXPECT_EQ(dialogs[0].location_text, "     (Error occurred in f.cpp line: 4)");
    EXPECT_EQ(debugger.back(), "f.cpp(4):: *** ERROR: broken\n");
}

TEST_F(TraceTest, NothingBeforeStartUp) {
    tracing_enabled = false;
    for (int kind = 0; kind <= 10; ++kind) cl_trace("f.cpp", 1, "f", kind)("x");
    EXPECT_TRUE(debugger.empty());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(TraceTest, RoutingWithSwitches) {
    trace_settings.show_traces_in_ruby = true;
    cl_trace("f.cpp", 1, "f", TRACE_KIND_REPORT)("r");
    cl_trace("f.cpp", 2, "f", TRACE_KIND_TRACE, TRACE_NEVER_TO_RUBY)("hidden");
    cl_trace("f.cpp", 3, "f", TRACE_KIND_LOG_ONLY)("log only");
    EXPECT_EQ(ruby, std::vector<std::string>{"f.cpp(1):: REPORT: r"});
    EXPECT_EQ(debugger.size(), 2u);

    trace_settings.show_traces_in_ruby = false;
    trace_settings.show_traces_in_release = true;
    // TRACE_TO_RUBY_ALWAYS reaches the console even with show_traces_in_ruby off, and console
    // lines carry no trailing newline.
    cl_trace("f.cpp", 4, "f", TRACE_KIND_TRACE, TRACE_TO_RUBY_ALWAYS)("always");
    EXPECT_EQ(ruby.back(), "f.cpp(4):: always");
}

TEST_F(TraceTest, NothingReachesRubyWhileExiting) {
    trace_settings.show_traces_in_ruby = true;
    // Once exiting is set, the console and dialogs get nothing and a fatal line returns without
    // throwing, yet all three lines still reach the debugger.
    trace_sinks().exiting = true;
    cl_trace("f.cpp", 1, "f", TRACE_KIND_TRACE, TRACE_TO_RUBY_ALWAYS)("a");
    cl_trace("f.cpp", 2, "f", TRACE_KIND_TRACE)("b");
    cl_trace("f.cpp", 3, "f", TRACE_KIND_FATAL)("no raise while exiting");
    EXPECT_TRUE(ruby.empty());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(debugger.size(), 3u);
}

TEST_F(TraceTest, FormattingRules) {
    trace_settings.show_traces_in_release = true;
    struct { const char* format; double value; const char* expected; } cases[] = {
        {"%g", 0.1234567, "f.cpp(1):: 0.123457\n"},
        {"%%g %g", 2.0, "f.cpp(1):: %.6g 2\n"},
    };
    // Each %g is rewritten to %.6g before formatting, even one that follows %%, which is why %%g
    // prints as %.6g.
    for (const auto& c : cases) {
        debugger.clear();
        cl_trace("f.cpp", 1, "f")(c.format, c.value);
        EXPECT_EQ(debugger.at(0), c.expected) << c.format;
    }
    debugger.clear();
    cl_trace("f.cpp", 1, "f")("%s and %d", 1.5);
    EXPECT_EQ(debugger.at(0), "f.cpp(1):: Cannot process obrn TRACE - bad format: %s and %d\n");
}

TEST_F(TraceTest, LocationTexts) {
    trace_settings.show_traces_in_release = true;
    current_application().developer_folder = "lumi_dev";
    // With a developer folder set, a path under the plug-in's ruby folder is moved into the
    // developer tree and .rbs is shortened to .rb.
    cl_trace("c:\\Brightwold Systems\\plug\\ruby\\tool.rbs", 12, "f")("x");
    EXPECT_EQ(debugger.at(0), "c:\\devc_2005\\lumi_dev\\ruby\\tool.rb(12):: x\n");
    current_application().developer_folder.clear();

    cl_trace twice("g.cpp", 0, "g");
    twice("first");
    twice("second");
    EXPECT_EQ(debugger.at(1), "g.cpp:: first\n");
    EXPECT_EQ(debugger.at(2), ":: second\n");  // the first line emptied the source
}

TEST_F(TraceTest, DebugOnlyErrorHasNoDialog) {
    cl_trace("f.cpp", 9, "f", TRACE_KIND_DEBUG_ERROR)("quiet");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(debugger.at(0), "f.cpp(9):: *** ERROR: quiet\n");
}

TEST_F(TraceTest, SilencedLocationShowsNothingButFatalStillRaises) {
    suppressed_errors().push_back({"f.cpp", 5, ""});
    cl_trace("f.cpp", 5, "other", TRACE_KIND_ERROR)("hidden");
    cl_trace("f.cpp", 6, "f", TRACE_KIND_ERROR)("shown");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "shown");
    EXPECT_THROW(cl_trace("f.cpp", 5, "f", TRACE_KIND_FATAL)("fatal"), cl_ruby_raise);
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(TraceTest, ErrorCarriesTheCommandContext) {
    error_context_text() = "    Current dialog: 'T' ('a_b' x)\n    command: dc_x";
    // The shared context text follows the location after a blank line, and it is cleared at once
    // so it cannot reach later tests.
    cl_trace("f.cpp", 2, "f", TRACE_KIND_ERROR)("failed");
    error_context_text().clear();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].location_text,
              "     (Error occurred in f.cpp line: 2)\n\n    Current dialog: 'T' ('a_b' x)\n    command: dc_x");
}

TEST_F(TraceTest, WithoutSinksEveryLineIsDroppedButFatalStillRaises) {
    remove_test_trace_sinks();
    trace_settings.show_traces_in_ruby = true;
    cl_trace("f.cpp", 1, "f", TRACE_KIND_REPORT)("report");
    cl_trace("f.cpp", 2, "f", TRACE_KIND_ERROR)("error");
    EXPECT_THROW(cl_trace("f.cpp", 3, "f", TRACE_KIND_FATAL)("fatal"), cl_ruby_raise);
    EXPECT_TRUE(debugger.empty());
    EXPECT_TRUE(ruby.empty());
    EXPECT_TRUE(dialogs.empty());
}
