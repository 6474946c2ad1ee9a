/*
 * Tests the application object: the identity record it writes at start-up, how repeated
 * initialisation picks a product row, renames the application and sets units, how host unit codes
 * map to internal ones, and how the host window is found by caption among this process's own
 * windows. All of these live in process-wide singletons (current_application, theApp, the trace
 * globals), so each fixture rebuilds or clears them around every test. The first fixture also
 * gathers error reports and debug-output lines. The second clears the window system and the stored
 * host handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/settings/bws_application_data.h"
#include "foundation/services/bws_host_bridge.h"
#include "foundation/trace/bws_trace.h"
#include "foundation/settings/bws_units.h"
#include "platform/sys/debug_output.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"
#include "platform/win/core/window_system.h"
#include "ruby/lumivane_app.h"
#include "ruby/skp_ruby.h"
#include "trace_sinks_fixture.h"

namespace {

// Collects error-report messages in `errors` and debug-output lines in `debugger`, for the tests
// to assert on.
class AppObjectTest : public ::testing::Test {
protected:
    // The record is reset and then InitInstance runs, so every test starts from what start-up
    // writes rather than from what an earlier test left behind.
    void SetUp() override {
        current_application() = cl_application_data();
        current_application().product_name.clear();
        theApp().InitInstance();
        host_bridge() = cl_host_bridge{};
        // An initialisation that names an unknown product is expected to report here, as one
        // message.
        install_test_trace_sinks([this](const cl_error_report& r) { errors.push_back(r.message); });
        sys::set_debug_sink([this](const std::string& line) { debugger.push_back(line); });
    }
    // Sinks and trace globals are process-wide and would leak into later tests; the application
    // record needs no restoring because SetUp rebuilds it.
    void TearDown() override {
        sys::set_debug_sink({});
        host_bridge() = cl_host_bridge{};
        remove_test_trace_sinks();
        trace_settings = cl_trace_settings{};
        tracing_enabled = false;
    }

    std::vector<std::string> errors, debugger;
};

}  // namespace

// Version and build are compared with the library's own getters, so only the fixed identity fields
// are literals; start-up is also expected to leave tracing on.
TEST_F(AppObjectTest, StartUpWritesTheLibrarysIdentity) {
    const cl_application_data& record = current_application();
    EXPECT_EQ(record.product_name, "Lumivane");
    EXPECT_EQ(record.application_name, "Lumivane");
    EXPECT_EQ(record.developer_folder, "Lumivane\\bw_debug");
    EXPECT_EQ(record.vendor, "Brightwold Systems");
    EXPECT_EQ(record.version, get_version_string());
    EXPECT_EQ(record.build, get_build_code());
    EXPECT_EQ(record.product_code, "lv");
    EXPECT_EQ(record.release_code, "10");
    EXPECT_FALSE(record.web_address.empty());
    EXPECT_TRUE(tracing_enabled);
}

// The name is set before initialisation to show that the record's own name is kept, with blanks
// made underscores ("Lumi vane app" becomes "Lumi_vane_app"). The second call replaces the command
// prefix and host version from the first, so "17.3" wins over "17.2".
TEST_F(AppObjectTest, InitKeepsTheOwnRecordAndUnderscoresBlanksInTheApplicationName) {
    current_application().application_name = "Lumi vane app";
    trace_settings.show_traces_in_release = true;
    theApp().do_dll_init("First.", "Lumivane", 2, "17.2");
    theApp().do_dll_init("Second.", "Lumivane", 3, "17.3");

    EXPECT_EQ(ruby_command_prefix(), "Second.");
    EXPECT_EQ(current_application().product_name, "Lumivane");
    EXPECT_EQ(current_application().application_name, "Lumi_vane_app");
    EXPECT_EQ(current_application().host_version, "17.3");
    EXPECT_EQ(theApp().app_name(), "Lumi_vane_app");
    EXPECT_EQ(theApp().registry_key(), "Brightwold Systems");
    // Host unit code 3 maps to internal 12, which the mapping test shows is UNIT_CM.
    EXPECT_EQ(length_units().units, UNIT_CM);
    EXPECT_TRUE(errors.empty());
    // The REPORT line written after the registry key is set is expected to be the last debugger
    // line.
    ASSERT_FALSE(debugger.empty());
    EXPECT_NE(debugger.back().find(
                  "REPORT: after SetRegistryKey  m_pszRegistryKey: Brightwold Systems (m_pszAppName: Lumi_vane_app)"),
              std::string::npos)
        << debugger.back();
}

// A name that matches another product row takes that row's application name and product code; host
// code 4 gives internal 10, UNIT_METER.
TEST_F(AppObjectTest, InitSelectsTheProductRowAndKeepsTheHostVersion) {
    theApp().do_dll_init("P.", "Draftmoor", 4, "16.1");
    EXPECT_EQ(current_application().product_name, "Draftmoor");
    EXPECT_EQ(current_application().application_name, "Vistrel");
    EXPECT_EQ(current_application().product_code, "VS");
    EXPECT_EQ(current_application().host_version, "16.1");
    EXPECT_EQ(theApp().app_name(), "Vistrel");
    EXPECT_EQ(length_units().units, UNIT_METER);

    // An unknown name reports one error and keeps the previous row, yet the host version and unit
    // still change: code 0 maps to internal 1, UNIT_INCH.
    theApp().do_dll_init("P.", "No Such Product", 0, "16.2");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot find application_data for: No Such Product");
    EXPECT_EQ(current_application().product_name, "Draftmoor");
    EXPECT_EQ(current_application().host_version, "16.2");
    EXPECT_EQ(length_units().units, UNIT_INCH);
}

// Not a fixture test, so it changes theApp's unit without any reset. Codes 0 to 4 map to 1, 0, 11,
// 12 and 10.
TEST(AppObject, HostUnitCodesMapToInternalUnits) {
    struct { int host, internal; } cases[] = {{0, 1}, {1, 0}, {2, 11}, {3, 12}, {4, 10}};
    for (const auto& c : cases) {
        theApp().set_unit(c.host);
        EXPECT_EQ(theApp().unit_code(), c.internal) << "host code " << c.host;
        EXPECT_EQ(length_units().units, c.internal) << "host code " << c.host;
    }
    // Code 3 (internal 12) is set first, so any unknown code that changed the unit would show up
    // as a value other than 12.
    theApp().set_unit(3);
    for (int unknown : {5, 7, -1, 100}) {
        theApp().set_unit(unknown);
        EXPECT_EQ(theApp().unit_code(), 12) << "host code " << unknown << " changed the unit";
        EXPECT_EQ(length_units().units, UNIT_CM) << "host code " << unknown << " changed the display unit";
    }
}

namespace {

// A visible, captioned popup owned by this process; its caption is what the host-window search
// matches on.
ui::Hwnd make_top_level_window(const std::string& caption) {
    ui::create_params params;
    params.class_name = ui::DIALOG_CLASS;
    params.text = caption;
    params.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_VISIBLE;
    params.rect = {10, 10, 400, 300};
    return ui::create_window(params);
}

// The stored handle is set to 0 before and after each test, so a test that stores a window cannot
// affect the next one.
class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::reset();
        theApp().set_sketchup_window(0);
    }
    void TearDown() override {
        theApp().set_sketchup_window(0);
        ui::reset();
        tracing_enabled = false;
    }
};

}  // namespace

// The terminal window carries a host-style caption but is not taken, and with no match the getter
// falls back to the foreground window. The first matching window of this process is then kept even
// after a later match appears. Only when it is destroyed does the search move on to the later one,
// and get_app_window agrees.
TEST_F(HostWindowTest, OnlyAWindowOfThisProcessIsTakenAndKept) {
    ui::Hwnd terminal = ui::terminal_window();
    ui::set_window_text(terminal, "Other - SketchUp");
    make_top_level_window("Plain window");
    EXPECT_EQ(theApp().get_sketchup_window(), ui::foreground_window());

    ui::Hwnd host = make_top_level_window("Model.skp - SketchUp Pro");
    EXPECT_EQ(theApp().get_sketchup_window(), host) << "another process's window was kept";
    ui::Hwnd later = make_top_level_window("Later - SketchUp");
    EXPECT_EQ(theApp().get_sketchup_window(), host);

    ui::destroy_window(host);
    EXPECT_EQ(theApp().get_sketchup_window(), later);
    EXPECT_EQ(get_app_window(), later);
}

// A handle stored explicitly is returned even though its caption does not match. Once it is
// destroyed, the getter falls back to the foreground window.
TEST_F(HostWindowTest, StoredWindowIsUsedOnlyWhileItExists) {
    ui::Hwnd chosen = make_top_level_window("No caption match");
    theApp().set_sketchup_window(chosen);
    EXPECT_EQ(theApp().get_sketchup_window(), chosen);
    ui::destroy_window(chosen);
    EXPECT_EQ(theApp().get_sketchup_window(), ui::foreground_window());
}

// Remembered dialog positions need a base that stays: the host window once there is one,
// else the window that stood for it at start-up, never the dialog of ours that is the
// foreground window while it closes.
TEST_F(HostWindowTest, DialogPositionsAreRelativeToTheHostOrTheStartUpMainWindow) {
    // InitInstance records the main window, which is expected to be the terminal window.
    theApp().InitInstance();
    const ui::Hwnd start_up = theApp().main_window();
    ASSERT_EQ(start_up, ui::terminal_window());
    // The dialog is made active, so it is the foreground window, yet the position base must stay
    // the start-up window.
    const ui::Hwnd dialog = make_top_level_window("Settings");
    ui::set_active_window(dialog);
    ASSERT_EQ(ui::foreground_window(), dialog);
    EXPECT_EQ(theApp().dialog_position_window(), start_up);

    // A host window, once it exists, takes over as the base; destroying it returns the base to the
    // start-up window.
    const ui::Hwnd host = make_top_level_window("Model - SketchUp");
    EXPECT_EQ(theApp().dialog_position_window(), host);
    ui::destroy_window(host);
    EXPECT_EQ(theApp().dialog_position_window(), start_up);
}
