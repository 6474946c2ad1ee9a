/*
 * Loads and saves the translation table kept in the single cl_language_handler. Both directions
 * resolve the file through translation_file_name, which accepts a full path or a name confined
 * below the application folder. Loading reads lines field by field: a header row is skipped, a
 * "Factor" row sets a global size factor, and other rows add English-to-translation pairs after
 * stripping their number prefixes. Saving writes the table back in that same numbered form, so a
 * saved template can be loaded again. translate answers the text unchanged.
 */
#include "foundation/files/bws_language.h"

#include <optional>

#include "foundation/settings/bws_application_data.h"
#include "foundation/files/bws_files.h"
#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_numbers.h"
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"

namespace {

// Shared by load and save so that a saved template reads back with the same field split.
constexpr char translation_delimiter = ';';

// Unlike trim_text it also strips vertical tabs and form feeds.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// "1000: Open file" -> "Open file": everything up to the first colon (or, without one,
// the first blank) is the number. None when the field has neither.
std::optional<std::string> entry_text(const std::string& field) {
    // The colon is preferred even when a blank comes earlier. "1000: Open file" gives "Open file",
    // "Hello world" gives "world", and "Open" gives none.
    size_t end_of_number = field.find(':');
    if (end_of_number == std::string::npos) end_of_number = field.find(' ');
    if (end_of_number == std::string::npos) return std::nullopt;
    return trimmed(field.substr(end_of_number + 1));
}

// A full path as given; a bare name below the application folder, never leaving it.
std::optional<std::string> translation_file_name(const std::string& path) {
    // Empty sub folder and code make the application folder itself the base; full paths are
    // allowed.
    resolved_file_name resolved = resolve_name_below_application_folder("", "", path, true);
    if (resolved.fault == name_fault::none) return resolved.path;
    BWS_TRACE("cl_language_handler", TRACE_KIND_ERROR)("Translation file name refused, it %s: %s",
                                                       describe_name_fault(resolved.fault), name_for_message(path));
    return std::nullopt;
}

}  // namespace

bool cl_language_handler::load_language_file(const std::string& path, bool replace) {
    trace_settings.show_traces_in_release = true;
    // The factor is reset before any check, so a failed load or a file without a "Factor" row
    // leaves 0.
    global_variables().set_global_int("icomm_translation_size_increase", 0);

    // Checked under the name that is opened, so a file in the application folder is found.
    std::optional<std::string> resolved = translation_file_name(path);
    if (!resolved) return false;
    const std::string& file_name = *resolved;
    if (!does_file_exist(file_name, "", true)) {
        BWS_TRACE("cl_language_handler::load_language_file", TRACE_KIND_REPORT)("Translation file not found: %s", name_for_message(path));
        return false;
    }
    cl_input_file file;
    if (!file.open(file_name, true)) {
        BWS_TRACE("cl_language_handler::load_language_file", TRACE_KIND_REPORT)(
            "Translation file could not be opened for read: %s", name_for_message(path));
        return false;
    }
    // The table is emptied only after the file opened, so a missing or unreadable file keeps the
    // old entries.
    if (replace) table_.clear();

    std::string line;
    while (file.read_string(line)) {
        line = trimmed(line);
        // Each call on line gives the next field; the first is the header marker, the factor
        // marker or the numbered English text.
        std::string first = cl_input_file::read_field_csv(line, translation_delimiter);
        if (first == "English") continue;
        if (first == "Factor") {
            global_variables().set_global_int("icomm_translation_size_increase",
                                              atoi32(cl_input_file::read_field_csv(line, translation_delimiter)));
            continue;
        }
        std::optional<std::string> key = entry_text(first);
        // A key left empty after its number, such as "1000:", is skipped.
        if (!key || key->empty()) continue;
        std::optional<std::string> value = entry_text(cl_input_file::read_field_csv(line, translation_delimiter));
        // A second field without a number separator is skipped, but an empty translation is
        // stored. Such an empty entry can later be filled even without replace.
        if (!value) continue;

        auto known = table_.find(*key);
        if (!replace && known != table_.end() && !known->second.empty()) {
            BWS_TRACE("cl_language_handler::load_language_file")("Already had string: '%s' = '%s', count: %d", *key,
                                                                 known->second, static_cast<int>(table_.size()));
            continue;
        }
        table_[*key] = *value;
        BWS_TRACE("cl_language_handler::load_language_file")("New string: '%s' = '%s', count: %d", *key, *value,
                                                             static_cast<int>(table_.size()));
    }
    file.close();
    // Set even when the file held no entries.
    loaded_ = true;
    return true;
}

bool cl_language_handler::save_language_file(const std::string& path) {
    std::optional<std::string> file_name = translation_file_name(path);
    if (!file_name) return false;
    cl_output_file file;
    if (!file.open(*file_name, OUTPUT_REPORT_FAILURE)) return false;
    file.write_field_csv("English", true, translation_delimiter);
    file.write_field_csv("Translated", false, translation_delimiter);
    file.write_string("\n");
    // Numbers follow the map's sorted English order, so the same table always yields the same
    // numbering.
    int number = 1000;
    for (const auto& [english, translated] : table_) {
        // A skipped entry does not use up a number.
        if (has_text_macro(english)) continue;
        file.write_field_csv(format_text("%d: %s", number, english), true, translation_delimiter);
        file.write_field_csv(format_text("%d: %s", number, translated), false, translation_delimiter);
        file.write_string("\n");
        ++number;
    }
    file.close();
    return true;
}

std::string cl_language_handler::translate(const std::string& text) const { return text; }

// Created on first use and shared by every caller, including the free translate function.
cl_language_handler& language_handler() {
    static cl_language_handler handler;
    return handler;
}

std::string translate(const std::string& text) { return language_handler().translate(text); }
