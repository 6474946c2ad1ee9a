// The support information block that the error dialog copies for support requests.
#include <stdexcept>

#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_format.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/settings/bws_profile.h"

namespace {

// Lower-cases only the ASCII letters A to Z, whatever the locale; every other byte stays as it is.
// Used for the e-mail line.
std::string lower_case(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Reads the registered owner from the Windows NT key and falls back to the older Windows key only
// when the first answer is empty; both empty gives an empty owner.
std::string registered_owner() {
    std::string owner =
        get_string_from_registry("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\RegisteredOwner", "", false);
    if (owner.empty())
        owner = get_string_from_registry("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RegisteredOwner", "",
                                         false);
    return owner;
}

// Formats one block line: five spaces, the key, the value in single quotes and CRLF, e.g.
// line("#TC", "VS") gives "     #TC: 'VS'\r\n".
std::string line(const char* key, const std::string& value) { return format_text("     %s: '%s'\r\n", key, value); }

}  // namespace

std::string get_support_information() {
    cl_application_data& app = current_application();
    std::string version_date;
    try {
        version_date = app.get_version_date();
    } catch (const std::invalid_argument&) {
        // A build code that is no date has no version date; the build line keeps the code.
    }
    const std::string vendor_key = "SOFTWARE\\Brightwold Systems\\";
    std::string user = get_from_registry_both(vendor_key + "User Name", "");
    std::string owner = registered_owner();
    // The vendor's user name gives way to the registered owner when it is empty or the default
    // "Windows User"; the owner may itself be empty.
    if (user.empty() || user == "Windows User") user = owner;

    // The line order is fixed; the build line ends with a trailing space when no version date
    // could be made.
    return line("#Date", local_time_text("%m/%d/%Y  %H:%M:%S %Z")) + line("#Computer", make_upper(get_computer_name())) +
           line("#Product", app.product_name) + line("#Version", app.version) +
           line("#Build", app.build + " " + version_date) + line("#Base", "Lumivane") +
           line("#Company", get_company_name()) + line("#Phone", get_from_registry_both(vendor_key + "Phone", "")) +
           line("#User", user) + line("#Email", lower_case(get_from_registry_both(vendor_key + "Email", ""))) +
           line("#Owner", owner) + line("#TC", app.product_code) + line("#VC", app.release_code) +
           line("#Windows", get_windows_version()) + line("#SU Version", app.host_version);
}
