// Ruby methods for processes, downloads, the scrambler, UUIDs, texts and the file chooser.
#include <ruby.h>
#include <ruby/thread.h>

#include <atomic>
#include <exception>

#include "foundation/settings/bws_application_data.h"
#include "foundation/files/bws_execute_command.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/ui/bws_launch.h"
#include "foundation/settings/bws_locale_numbers.h"
#include "foundation/services/bws_scrambler.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/download.h"
#include "platform/sys/uuid.h"
#include "platform/win/core/metrics.h"
#include "platform/win/win_messages.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

namespace {

// One CSV field: quoted when it holds the delimiter text (an empty delimiter is in every
// text), a line break, a double quote, or begins or ends with a blank; quotes doubled.
std::string to_csv_field(const std::string& text, const std::string& delimiter) {
    // Quoting starts when delimiter occurs in the text, on a CR or LF, or on a leading or trailing
    // blank. A double quote found in the loop also forces it. Example: a"b with delimiter , gives
    // "a""b".
    bool quote = text.find(delimiter) != std::string::npos || text.find_first_of("\r\n") != std::string::npos ||
                 (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    std::string field;
    for (char c : text) {
        if (c == '"') {
            field += '"';
            quote = true;
        }
        field += c;
    }
    return quote ? "\"" + field + "\"" : field;
}

// Shared by the Ruby thread and run_download. url, file and fresh are filled before the transfer.
// ok and error are written by run_download and read only after rb_thread_call_without_gvl returns.
// stop is atomic because stop_download may set it from another thread during the transfer.
struct download_job {
    std::string url;
    std::string file;
    bool fresh = false;
    std::atomic<bool> stop{false};
    bool ok = false;
    std::string error;
};

// Runs without Ruby's lock: it must not touch Ruby.
void* run_download(void* job_pointer) {
    auto& job = *static_cast<download_job*>(job_pointer);
    try {
        job.ok = sys::download_to_file(job.url, job.file, job.fresh, &job.error, &job.stop);
    } catch (const std::exception& failure) {
        job.error = failure.what();
    }
    return nullptr;
}

// Ruby's unblocking function: it only raises the flag that sys::download_to_file was given, and
// touches nothing else of the job.
void stop_download(void* job_pointer) { static_cast<download_job*>(job_pointer)->stop = true; }

}  // namespace

VALUE SEXT_calls::dll_call_execute_command(VALUE, VALUE folder, VALUE command, VALUE a, VALUE b) {
    return SEXT_GUARDED("SEXT_calls::dll_call_execute_command", [&] {
        // All four arguments are converted before the batch file is written. An argument that
        // fails to convert, such as a folder holding a NUL byte or an integer out of range, raises
        // before anything runs.
        std::string folder_text = cl_ruby::value_to_file_name(folder);
        std::string command_text = cl_ruby::value_to_CString(command);
        int a_value = cl_ruby::value_to_int(a);
        int b_value = cl_ruby::value_to_int(b);
        write_support_batch_file(command_text);
        execute_command(folder_text, command_text, a_value, b_value);
        return INT2FIX(0);
    });
}

VALUE SEXT_calls::dll_call_download_file(VALUE, VALUE url, VALUE file, VALUE fresh) {
    return SEXT_GUARDED("SEXT_calls::dll_call_download_file", [&] {
        // job lives outside the protected lambda. When Ruby raises during the wait, the ruby_jump
        // unwinds job's strings in C++ before guarded re-raises.
        download_job job;
        job.url = cl_ruby::value_to_file_name(url);
        job.file = cl_ruby::value_to_file_name(file);
        job.fresh = ruby_value_to_bool(fresh);
        // Ruby's other threads and its signal handlers run while the transfer waits; an
        // interrupt stops the transfer, and the exception it brings leaves from here.
        protect([&] {
            rb_thread_call_without_gvl(run_download, &job, stop_download, &job);
            return Qnil;
        });
        // Only a failed transfer is traced. The plug-in gets just true or false, and the reason
        // stays in the trace.
        if (!job.ok)
            BWS_TRACE("SEXT_calls::dll_call_download_file", TRACE_KIND_REPORT)("Download failed: %s: %s", job.url,
                                                                                job.error);
        return bool_to_ruby_value(job.ok);
    });
}

VALUE SEXT_calls::dll_call_encrypt(VALUE, VALUE text) {
    return SEXT_GUARDED("SEXT_calls::dll_call_encrypt", [&] {
        std::string plain = ruby_value_to_chars(text);
        std::string result = scramble_or_restore(plain, scrambler_key());
        // Lengths only: the texts are secrets.
        BWS_TRACE("SEXT_calls::dll_call_encrypt")("ENCRYPT: %d characters --> %d characters",
                                                   static_cast<int>(plain.size()), static_cast<int>(result.size()));
        return cl_ruby::CString_to_value(result);
    });
}

VALUE SEXT_calls::dll_call_get_uuid(VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_uuid", [&] { return cl_ruby::CString_to_value(sys::new_uuid_text()); });
}

VALUE SEXT_calls::dll_call_escape_bad_chars(VALUE, VALUE text) {
    return SEXT_GUARDED("SEXT_calls::dll_call_escape_bad_chars",
                        [&] { return cl_ruby::CString_to_value(escape_bad_chars(cl_ruby::value_to_CString(text))); });
}

VALUE SEXT_calls::dll_call_unescape_bad_chars(VALUE, VALUE text) {
    return SEXT_GUARDED("SEXT_calls::dll_call_unescape_bad_chars",
                        [&] { return cl_ruby::CString_to_value(unescape_bad_chars(cl_ruby::value_to_CString(text))); });
}

VALUE SEXT_calls::dll_call_to_csv(VALUE, VALUE text, VALUE delimiter) {
    return SEXT_GUARDED("SEXT_calls::dll_call_to_csv", [&] {
        // A nil text gives an empty field, which stays unquoted unless the delimiter is empty too.
        std::string field = cl_ruby::value_to_CString(text);
        return cl_ruby::CString_to_value(to_csv_field(field, cl_ruby::value_to_CString(delimiter)));
    });
}

VALUE SEXT_calls::dll_call_scan_currency(VALUE, VALUE text) {
    return SEXT_GUARDED("SEXT_calls::dll_call_scan_currency",
                        [&] { return double_to_ruby_value(scan_currency_text(cl_ruby::value_to_CString(text))); });
}

// No work and nothing that can fail, so it answers false without the guard.
VALUE SEXT_calls::dll_call_load_default_settings(VALUE) { return Qfalse; }

VALUE SEXT_calls::dll_call_browse_file(VALUE, VALUE title, VALUE initial, VALUE keyword, VALUE mode) {
    return SEXT_GUARDED("SEXT_calls::dll_call_browse_file", [&] {
        std::string title_text = cl_ruby::value_to_CString(title);
        std::string initial_text = cl_ruby::value_to_file_name(initial);
        std::string keyword_text = cl_ruby::value_to_CString(keyword);
        // mode is converted with value_to_int, so nil gives 0, and is then mapped by
        // browse_type_for_mode.
        int type = browse_type_for_mode(cl_ruby::value_to_int(mode));
        std::string chosen;
        browse_for_file(0, title_text, initial_text, chosen, keyword_text, type);
        return cl_ruby::CString_to_value(chosen);
    });
}

VALUE SEXT_calls::dll_call_format_currency(VALUE, VALUE value) {
    return SEXT_GUARDED("SEXT_calls::dll_call_format_currency",
                        [&] { return cl_ruby::CString_to_value(format_currency(ruby_value_to_double(value))); });
}

VALUE SEXT_calls::dll_call_format_value(VALUE, VALUE precision, VALUE value) {
    return SEXT_GUARDED("SEXT_calls::dll_call_format_value", [&] {
        // precision goes through value_to_int, so a String such as "2", or true as 1, also works.
        int digits = cl_ruby::value_to_int(precision);
        return cl_ruby::CString_to_value(format_report_value(digits, ruby_value_to_double(value)));
    });
}

VALUE SEXT_calls::dll_call_get_application_string(VALUE, VALUE key) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_application_string", [&] {
        // The answer outlives the call; a key other than the three answers the last one.
        static std::string answer;
        std::string name = cl_ruby::value_to_CString(key);
        // On the very first call an unknown key answers the empty string, because answer starts
        // empty.
        if (name == "version_version") answer = current_application().release_code;
        else if (name == "application_build") answer = current_application().build;
        else if (name == "application_name") answer = current_application().product_name;
        return cl_ruby::CString_to_value(answer);
    });
}

VALUE SEXT_calls::dll_call_browse_for_folder(VALUE, VALUE title, VALUE start_folder) {
    return SEXT_GUARDED("SEXT_calls::dll_call_browse_for_folder", [&] {
        std::string title_text = cl_ruby::value_to_CString(title);
        std::string start_text = cl_ruby::value_to_file_name(start_folder);
        std::string chosen;
        browse_for_folder(0, title_text, start_text, chosen);
        return cl_ruby::CString_to_value(chosen);
    });
}

VALUE SEXT_calls::dll_call_launch_file_dialog(VALUE, VALUE file, VALUE label, VALUE launch_at_once) {
    return SEXT_GUARDED("SEXT_calls::dll_call_launch_file_dialog", [&] {
        std::string file_text = cl_ruby::value_to_file_name(file);
        std::string label_text = cl_ruby::value_to_CString(label);
        // launch_at_once follows ruby_value_to_bool, so 0 and "0" count as false, like nil and
        // false.
        launch_file_dialog(file_text, label_text, ruby_value_to_bool(launch_at_once));
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_get_keystate(VALUE, VALUE key_name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_keystate", [&] {
        std::string name = cl_ruby::value_to_CString(key_name);
        // Only "Shift" and "Ctrl" map to a key. Any other name gives 0 and answers false without
        // asking for the key state.
        int key = name == "Shift" ? ui::VK_SHIFT : name == "Ctrl" ? ui::VK_CONTROL : 0;
        // Only the top bit of the 16-bit key state is tested.
        return bool_to_ruby_value(key != 0 && (ui::get_key_state(key) & 0x8000) != 0);
    });
}
