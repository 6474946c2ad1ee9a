// Text macros: names between percent signs that stand for the product's identity.
// Every replacement replaces all occurrences, case-sensitively, in the order below; a macro
// that a replacement brings in is only replaced by a later step.
#include <ctime>
#include <stdexcept>

#include "foundation/settings/bws_application_data.h"
#include "foundation/settings/bws_numbers.h"
#include "foundation/settings/bws_profile.h"
#include "platform/sys/env_folders.h"

namespace {

const char lights_help_path[] = "/wp2/wk/Using_Fewer_Light_Sources_to_Reduce_Rendering_Time.htm";

// Searching resumes after the inserted text, so a replacement that contains its own pattern is not
// replaced again; e.g. "%VER%" to "1%VER%" runs once.
void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

// Indexed by tm_wday and tm_mon, both counted from 0.
const char* const weekday_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

}  // namespace

std::string cl_application_data::get_version_date() {
    // The date is made once and then cached; a build code of two characters or fewer gives the
    // empty text.
    if (!version_date.empty() || build.size() <= 2) return version_date;
    // Reverses get_build_code: for "QJ06w", 1900 + 81 + 36 = 2017, 'J' gives 10 and the digits
    // give 6, so the text is "Friday, October 06, 2017".
    int year = 1900 + static_cast<unsigned char>(build[0]) + 36;
    int month = build[1] - 'A' + 1;
    int day = atoi32(std::string_view(build).substr(2));
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31)
        throw std::invalid_argument("build code is no date: " + build);
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_isdst = -1;
    // mktime rolls an impossible day such as 31 in a 30-day month into the next month rather than
    // failing; only -1 throws.
    std::time_t time = std::mktime(&when);
    if (time == static_cast<std::time_t>(-1)) throw std::invalid_argument("build code is no date: " + build);
    std::tm local{};
    localtime_r(&time, &local);
    // The long date form, the same in every locale.
    version_date = std::string(weekday_names[local.tm_wday]) + ", " + month_names[local.tm_mon] + " " +
                   (local.tm_mday < 10 ? "0" : "") + std::to_string(local.tm_mday) + ", " +
                   std::to_string(local.tm_year + 1900);
    return version_date;
}

std::string cl_application_data::expand_text_macros(const std::string& source) {
    // Text with no percent sign returns untouched, without refreshing version or version date.
    if (source.find('%') == std::string::npos) return source;
    std::string text = source;
    replace_all(text, "%APP%", product_name);
    version = get_version_string();
    // "Developed by", "About" and "Version" would pass through the translation call, which
    // answers its text unchanged in these builds.
    const std::string info = product_name + " V: " + version + "\r\n" + "Developed by" + ": " + vendor + "\r\n" + copyright;
    const std::string info2 = std::string("Developed by") + ":" + "\r\n" + vendor + "\r\n" + " " + copyright;
    // Nothing here catches get_version_date's exception, so a build code that is no date stops the
    // expansion of any text holding a percent sign.
    get_version_date();
    replace_all(text, "%VER%", version);
    replace_all(text, "%APPNAME%", product_name);
    replace_all(text, "%APPVER%", product_name + " V: " + version);
    replace_all(text, "%APPINFO%", info);
    replace_all(text, "%APPINFO2%", info2);
    replace_all(text, "%VERDATE%", version_date);
    replace_all(text, "%BUILD%", build);
    replace_all(text, "%VENDOR%", vendor);
    replace_all(text, "%URL%", web_address);
    replace_all(text, "%LOGO%", logo);
    replace_all(text, "%EXT%", make_upper(extension));
    // Built from a fresh record's web address, so it points at the maker's site whatever the
    // active product.
    replace_all(text, "%LIGHTS_URL%", "https://" + cl_application_data().web_address + lights_help_path);
    // The computer name and module folder are fetched only when their macro appears.
    if (text.find("%COMPUTER%") != std::string::npos) replace_all(text, "%COMPUTER%", get_computer_name());
    if (text.find("%PATH%") != std::string::npos) replace_all(text, "%PATH%", sys::module_folder() + "/");
    // The last step rewrites the vendor name across the whole result, including text that
    // %VENDOR%, %APPINFO% and %APPINFO2% brought in.
    replace_all(text, "Brightwold Systems", "Brightwold Software");
    return text;
}

// Case-sensitive; true as soon as any listed macro occurs anywhere in the text.
bool has_text_macro(const std::string& source) {
    static const char* const macros[] = {"%VER%",    "%APPVER%", "%APPINFO%", "%APPINFO2%",  "%VERDATE%", "%BUILD%",
                                         "%VENDOR%", "%URL%",    "%LOGO%",    "%EXT%",       "%APP%",     "%COPYRIGHT%",
                                         "%APPNAME%", "%LIGHTS_URL%", "%COMPUTER%", "%PATH%"};
    for (const char* macro : macros)
        if (source.find(macro) != std::string::npos) return true;
    return false;
}
