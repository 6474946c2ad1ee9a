// A scratch application folder for DCL tests, a loader that records every action the
// parser calls, and one log in which actions, DCL errors and parser traces appear in the
// order they happened.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dcl/dcl_constants.h"
#include "dcl/dcl_keywords.h"
#include "dcl/dlg_dcl.h"
#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_format.h"
#include "foundation/services/bws_host_bridge.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/debug_output.h"
#include "trace_sinks_fixture.h"

// Parts are separated by " | ", and an empty vector gives an empty string.
inline std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " | ") + part;
    return text;
}

// Records each parser action as one line in a log it shares with the fixture. Each start of a
// dialog, template or control appends a fresh item, so attributes that follow are written into the
// latest one through dcl_attribute_target. The three setters log and then call the base, so values
// still reach that item.
class recording_loader : public cl_dcl_loader {
public:
    // Holds the data and flags that one started dialog, template or control receives its
    // attributes into.
    struct item {
        cl_dcl_data data;
        cl_dcl_window_flags flags;
    };

    // The log is held by reference, so it must outlive the loader. scan_dialog passes the
    // fixture's own log.
    explicit recording_loader(std::vector<std::string>& log) : log_(log) {}

    void dcl_start_dialog(const std::string& name) override {
        add("start_dialog " + name);
        dialog_found = true;
        items.emplace_back();
    }
    void dcl_start_template(const std::string& name, const std::string& base, int row) override {
        add("start_template " + name + " base=" + base + " " + dcl_keyword_row(row).keyword);
        items.emplace_back();
    }
    void dcl_start_control(int row, const std::string& name) override {
        add(std::string("start_control ") + dcl_keyword_row(row).keyword + " " + name);
        items.emplace_back();
    }
    void dcl_end_control() override { add("end_control"); }
    void dcl_add_value(const std::string& name, int value, bool filtered, int filter) override {
        add(format_text("add_value %s=%d filtered=%d filter=%d", name, value, filtered ? 1 : 0, filter));
    }
    // Answers 0 whatever the row, as does dcl_start_command.
    int dcl_start_command_list(int row) override {
        add(std::string("start_command_list ") + dcl_keyword_row(row).keyword);
        return 0;
    }
    int dcl_start_command(const std::string& name, const std::string& local) override {
        add("start_command " + name + (local.empty() ? "" : " local=" + local));
        return 0;
    }
    void dcl_add_parameter(const std::string& text, int kind) override {
        add(format_text("parameter %s kind=%d", text, kind));
    }
    void dcl_end_command() override { add("end_command"); }
    void dcl_end_command_list() override { add("end_command_list"); }
    cl_dcl_attribute_target dcl_attribute_target() override {
        // Before anything has started there is no item, and an empty target is returned.
        if (items.empty()) return {};
        return {&items.back().data, &items.back().flags};
    }
    // The load's own calls are not parser actions: not logged.
    void dcl_request_dialog(const std::string&, const std::string&) override {}
    void dcl_complete_dialog() override {}
    bool dcl_dialog_found() const override { return dialog_found; }
    // This is true unless a test sets command_table_built to false.
    bool dcl_command_table_built() override { return command_table_built; }

    void dcl_set_int(int row, int value) override {
        add(format_text("set %s=%d", dcl_keyword_row(row).keyword, value));
        cl_dcl_loader::dcl_set_int(row, value);
    }
    void dcl_set_double(int row, double value) override {
        add(format_text("set %s=%g", dcl_keyword_row(row).keyword, value));
        cl_dcl_loader::dcl_set_double(row, value);
    }
    void dcl_set_string(int row, const std::string& text) override {
        add(format_text("set %s='%s'", dcl_keyword_row(row).keyword, text));
        cl_dcl_loader::dcl_set_string(row, text);
    }

    // Commands are recognised here by their "dc_" or "rb_" prefix alone, not through the command
    // table.
    bool dcl_is_command(const std::string& word) override {
        return word.starts_with("dc_") || word.starts_with("rb_");
    }
    // A test fills locals before scanning; scan_dialog sets it to {"local_var"}.
    bool dcl_is_local_variable(const std::string& word) override { return locals.contains(word); }

    std::vector<item> items;
    std::set<std::string> locals;
    bool command_table_built = true;
    bool dialog_found = false;

private:
    void add(const std::string& entry) { log_.push_back(entry); }
    std::vector<std::string>& log_;
};

class DclTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary directory is looked up once per process, and each test then makes its own
        // folder beneath it.
        static const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "lumivane-dcl-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in the buffer itself, which is why a writable copy is
        // passed, and it creates a new folder for each test.
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root + "/appl/ab/dcl");
        // Loads now read appl/ beneath the scratch root, where ab's dcl folder was just created.
        application_folder_override() = root;
        add_dcl_constants();
        dcl_moveable_defaults() = {};
        tracing_enabled = true;
        trace_settings = cl_trace_settings{};
        trace_settings.show_traces_in_release = true;
        host_bridge() = cl_host_bridge{};
        // Each error report shown is collected in shown, and every debug output line goes through
        // capture.
        install_test_trace_sinks([this](const cl_error_report& r) { shown.push_back(r.message); });
        sys::set_debug_sink([this](const std::string& line) { capture(line); });
    }

    // Undoes what SetUp installed, then deletes the scratch folder with everything the test wrote.
    void TearDown() override {
        sys::set_debug_sink({});
        host_bridge() = cl_host_bridge{};
        remove_test_trace_sinks();
        tracing_enabled = false;
        trace_settings = cl_trace_settings{};
        application_folder_override().clear();
        std::filesystem::remove_all(root);
    }

    // A file of application "ab" (or the path below appl/ given with a "/").
    void write_dcl(const std::string& name, const std::string& text) {
        // "ab_test.dcl" goes to root/appl/ab/dcl/ab_test.dcl, while
        // "comm/dcl/comm_obrn_common.dcl" goes to root/appl/comm/dcl/comm_obrn_common.dcl.
        std::string path = name.find('/') == std::string::npos ? root + "/appl/ab/dcl/" + name : root + "/appl/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Binary mode writes the text byte for byte with no newline translation, so line counts in
        // errors match the text given.
        std::ofstream(path, std::ios::binary) << text;
    }
    void write_common(const std::string& text) { write_dcl("comm/dcl/comm_obrn_common.dcl", text); }
    // The small dialog files below tests/fixtures/dcl/appl, copied so a test may change them.
    void copy_fixtures() {
        // overwrite_existing lets the copy succeed even when files of the same name are already
        // there.
        std::filesystem::copy(std::string(LUMIVANE_FIXTURES) + "/dcl/appl", root + "/appl",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // Lines from the DCL modules only: DCL errors as "! file(line) message", other traces
    // as "~ message". Lines from elsewhere (file opening, the common-file notice) are kept
    // in all_traces.
    void capture(const std::string& line) {
        all_traces.push_back(line);
        // A line without ":: " stays only in all_traces. Otherwise the source is what precedes the
        // first "(", so "x(1) :: y" gives source "x" and text "y".
        size_t body = line.find(":: ");
        if (body == std::string::npos) return;
        std::string source = line.substr(0, line.find('('));
        std::string text = line.substr(body + 3);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const std::string dcl_error = "REPORT: *** DCL ERROR: ";
        if (text.starts_with(dcl_error)) {
            text = text.substr(dcl_error.size());
            // An error text "f(3):\n    msg" becomes "! f(3) msg"; the 6 skips ":", the newline
            // and four spaces.
            size_t split = text.find(":\n    ");
            log.push_back("! " + text.substr(0, split) + " " + text.substr(split + 6));
        } else if (source == "src/dcl/dlg_yacc.y" || source == "src/dcl/dlg_yacc_actions.cpp" ||
                   source == "src/dcl/dlg_dcl.cpp") {
            // 11 is the length of "*** ERROR: ".
            if (text.starts_with("*** ERROR: ")) text = text.substr(11);
            log.push_back("~ " + text);
        }
    }

    // Every token of a dialog's file, its includes and the common file, as "file:line
    // token", in the log between the DCL errors.
    std::string scan_dialog(const std::string& dialog_name, const std::string& defines = "") {
        // The loader logs into the same log, so parser actions, DCL errors, traces and tokens
        // interleave in the order they happened.
        recording_loader loader(log);
        loader.locals = {"local_var"};
        loader.define_string = defines;
        // When the main file cannot be opened, nothing is scanned and nothing is logged as tokens.
        if (!loader.open_main_file("ab", dialog_name, "", true)) return "not opened";
        try {
            while (int token = loader.dlg_lex()) log.push_back(describe(loader, token));
        } catch (const cl_dcl_abort& abort) {
            log.push_back(std::string("abandoned: ") + abort.what());
        }
        // This is kept so a test can check what the scan left in the define string.
        last_define_string = loader.define_string;
        return joined(log);
    }

    static std::string describe(const recording_loader& loader, int token) {
        const std::string& text = loader.dlg_lval.text;
        std::string value;
        switch (token) {
        case DCL_COMMAND: value = "CMD:" + text; break;
        case DCL_CONSTANT: value = "INT:" + text; break;
        case DCL_DOUBLE_CONSTANT: value = "REAL:" + text; break;
        case DCL_LOCAL_VARIABLE: value = "LOCAL:" + text; break;
        // "STR*:" marks a string for which the loader set string_continuation_marked.
        case DCL_STRING_CONSTANT: value = (loader.string_continuation_marked ? "STR*:" : "STR:") + text; break;
        case DCL_STRING_CONSTANT_SINGLE: value = "BQ:" + text; break;
        case DCL_MEMBER: value = "MEMBER:" + text; break;
        case DCL_VALUE_TABLE: value = "VALUE_TABLE"; break;
        case DCL_COMMAND_VARIABLE:
        case DCL_CONTROL:
        case DCL_DIALOG:
        case DCL_INT_VARIABLE:
        case DCL_DOUBLE_VARIABLE:
        case DCL_STRING_VARIABLE: value = std::string("KW:") + dcl_keyword_row(loader.dlg_lval.integer).keyword; break;
        default: value = token < 128 ? std::string("'") + static_cast<char>(token) + "'" : "#" + std::to_string(token);
        }
        return loader.current_file_name + ":" + std::to_string(loader.current_line) + " " + value;
    }

    std::string root;
    std::string last_define_string;
    std::vector<std::string> log;
    std::vector<std::string> all_traces;
    std::vector<std::string> shown;
};

