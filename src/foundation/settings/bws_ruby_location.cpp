/*
 * Turns one line of a Ruby call stack into a file, line and function, and rewrites error messages
 * for one product edition. parse_ruby_location first takes off a two-character drive prefix, so
 * the drive's colon is not read as a separator. It then splits the rest on colons and puts the
 * drive back in front of the file once windows_file_path has turned its slashes into single
 * backslashes. with_edition_contact returns the message untouched unless the global bool or the
 * application's product name marks the edition, and otherwise swaps every copy of one address for
 * the other.
 */
#include "foundation/settings/bws_ruby_location.h"

#include <vector>

#include "foundation/settings/bws_application_data.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_numbers.h"

namespace {

const char maker_support_address[] = "support@brightwold.com";
const char edition_contact_address[] = "support@plinthly5d.com";

// Forward slashes become backslashes and doubled backslashes collapse, except a leading pair.
std::string windows_file_path(std::string file) {
    for (char& c : file)
        if (c == '/') c = '\\';
    // A leading pair of separators, as in "//host/dir", stays a pair; every later run of
    // separators collapses to one.
    size_t keep = file.starts_with("\\\\") ? 2 : 0;
    std::string collapsed = file.substr(0, keep);
    for (size_t i = keep; i < file.size(); ++i) {
        // Example: "a//b/c" comes out as a\b\c, because the second separator of the run is skipped
        // when the text built so far already ends in one.
        if (file[i] == '\\' && collapsed.size() > keep && collapsed.back() == '\\') continue;
        collapsed += file[i];
    }
    return collapsed;
}

}  // namespace

ruby_location parse_ruby_location(const std::string& text) {
    std::string drive;
    std::string rest = text;
    // Example: "C:/a/b.rb:12:in `m'" gives drive "C:" and rest "/a/b.rb:12:in `m'". The rest
    // splits into the file, "12" and "in `m'", and the file becomes C:\a\b.rb. The function text
    // keeps the "in" and the quotes as they stand.
    if (text.size() >= 2 && text[1] == ':') {
        drive = text.substr(0, 2);
        rest = text.substr(2);
    }
    ruby_location where;
    if (rest.find(':') != std::string::npos) {
        std::vector<std::string> tokens;
        size_t start = 0;
        while (tokens.size() < 3 && start <= rest.size()) {
            size_t colon = rest.find(':', start);
            std::string token = rest.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            // Empty pieces from doubled colons are dropped. The resize below pads to three
            // strings, so a text with fewer parts still yields three, with the missing ones empty.
            if (!token.empty()) tokens.push_back(token);
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        tokens.resize(3);
        where.file = windows_file_path(tokens[0]);
        where.line = atoi32(tokens[1]);
        where.function = tokens[2];
    }
    where.file = drive + where.file;
    return where;
}

std::string with_edition_contact(const std::string& message) {
    if (!global_variables().get_global_bool("brmwrt_is_plinthly_5d") && current_application().product_name != "Plinthly 5D")
        return message;
    const std::string from = maker_support_address, to = edition_contact_address;
    std::string text = message;
    // The search resumes past the inserted text, so text that a replacement has just put in is not
    // searched again.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}
