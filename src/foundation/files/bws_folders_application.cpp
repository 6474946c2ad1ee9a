// The application folder (the one that holds "appl") and names resolved below it.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/settings/bws_application_data.h"
#include "foundation/files/bws_folders.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/trace/bws_trace.h"

namespace fs = std::filesystem;

namespace {

// Answers a normalized copy, so callers can pass a temporary or keep their own string unchanged.
std::string normalized(std::string path) {
    normalize_path(path);
    return path;
}

// An empty folder gives the name alone, and a folder that already ends in "/" gets no second
// separator. join(folder, "") therefore answers the folder with exactly one trailing "/", which
// later code uses as a prefix base.
std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// ASCII letters only are folded, and the four-iterator std::equal makes texts of different lengths
// unequal.
bool same_without_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Any filesystem error counts as "does not exist", so callers fall back to case matching instead
// of failing.
bool exists_exactly(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
}

// The entry of folder whose name equals name without regard to case; when several do, the
// first in byte order, so the answer does not depend on the order of the folder.
std::optional<std::string> entry_without_case(const std::string& folder, std::string_view name) {
    std::optional<std::string> best;
    std::error_code ec;
    // The scan stops at the first iteration error, so an unreadable folder yields no entry.
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (same_without_case(entry, name) && (!best || entry < *best)) best = entry;
    }
    return best;
}

// root followed by relative, every component that does not exist as written matched
// without regard to case.
std::optional<std::string> match_below(const std::string& root, std::string_view relative) {
    // Example with root "/opt/x/" and relative "Appl/Data", where only "appl" and "appl/data"
    // exist. "/opt/x/Appl" is missing, so the entry "appl" is found. Then "/opt/x/appl/Data" is
    // missing and "data" is found, giving "/opt/x/appl/data".
    std::string current = root;
    while (!relative.empty()) {
        size_t separator = relative.find('/');
        std::string_view component = relative.substr(0, separator);
        relative = separator == std::string_view::npos ? std::string_view() : relative.substr(separator + 1);
        // Empty components from doubled or trailing separators are skipped rather than matched.
        if (component.empty()) continue;
        std::string exact = join(current, std::string(component));
        // The exact spelling is tried first, so an existing entry written as asked always wins
        // over a case variant.
        if (exists_exactly(exact)) {
            current = exact;
            continue;
        }
        // "." and ".." are followed only when they exist as written; they are never matched
        // without case.
        if (component == "." || component == "..") return std::nullopt;
        std::optional<std::string> entry = entry_without_case(current, component);
        if (!entry) return std::nullopt;
        current = join(current, *entry);
    }
    return current;
}

// True when the folder has an entry named "appl" in any letter case.
bool holds_appl(const std::string& folder) { return match_below(folder, "appl").has_value(); }

// The path is answered unchanged when it exists or does not start with the folder followed by "/".
// Otherwise only the part after that prefix is case-matched, and the original path is the
// fallback.
std::string found_below(const std::string& folder, const std::string& path) {
    if (exists_exactly(path)) return path;
    std::string base = join(folder, "");
    if (base.empty() || path.compare(0, base.size(), base) != 0) return path;
    return match_below(base, std::string_view(path).substr(base.size())).value_or(path);
}

}  // namespace

// A mutable static returned by reference, so callers set the override by assigning to it; empty
// means no override.
std::string& application_folder_override() {
    static std::string folder;
    return folder;
}

// The order is: the override (made absolute), the cached folder, the module folder plus the
// configured relative folder, then the module folder itself. Each must hold "appl" to be chosen.
std::string get_application_folder() {
    const std::string& override_folder = application_folder_override();
    if (!override_folder.empty()) {
        std::error_code ec;
        std::string folder = fs::absolute(fs::path(normalized(override_folder)), ec).string();
        if (!ec && holds_appl(folder)) return folder;
    }
    std::string& cache = current_application().application_folder;
    if (!cache.empty() && holds_appl(cache)) return cache;

    std::string module_folder = get_module_folder() + "/";
    std::string candidate = module_folder + normalized(current_application().relative_application_folder);
    // The assignment stores the found folder in the application data, so later calls take the
    // cached branch.
    if (holds_appl(candidate)) return cache = candidate;
    if (holds_appl(module_folder)) return cache = module_folder;

    // The error-kind trace is added only when a cached folder existed, that is, when a folder that
    // had been found no longer holds "appl". Either way the module folder is answered.
    BWS_TRACE("get_application_folder")("Application appl folder not found: %s", module_folder + "appl");
    if (!cache.empty())
        BWS_TRACE("get_application_folder", TRACE_KIND_ERROR)("Application appl folder not found: %s",
                                                              module_folder + "appl");
    return module_folder;
}

std::string resolve_application_file_name(const std::string& sub_folder, const std::string& application_code,
                                          const std::string& name) {
    std::string file = normalized(name);
    // A name with a drive colon or a leading "/" is a full path and is returned without resolving.
    if (file.find(':') != std::string::npos || file.starts_with('/')) return file;
    std::string folder = get_application_folder();
    std::string base;
    // A non-empty application code places the name in "<folder>appl/<code>/"; without one the
    // application folder itself is the base and is created if missing.
    if (!application_code.empty()) {
        base = join(folder, "appl/" + normalized(application_code)) + "/";
    } else {
        bws_make_sure_directory_exists(folder);
        base = join(folder, "");
    }
    if (!sub_folder.empty()) base += normalized(sub_folder) + "/";
    // Example: folder "/opt/app/", no code and no sub folder, name "Data\x.txt". The candidate is
    // "/opt/app/Data/x.txt", and found_below corrects its case when only "data/x.txt" exists.
    return found_below(folder, base + file);
}

bool holds_nul_byte(std::string_view name) { return name.find('\0') != std::string_view::npos; }

name_fault name_below_folder_fault(std::string_view name, bool full_path_allowed) {
    // The NUL check comes before normalizing, which works on the raw text.
    if (holds_nul_byte(name)) return name_fault::nul_byte;
    std::string file = normalized(std::string(name));
    if (!full_path_allowed && (file.starts_with('/') || file.find(':') != std::string::npos))
        return name_fault::leaves_folder;
    // A component that is exactly ".." after backslashes become "/" is refused; names such as
    // "..." or "a..b" pass.
    for (std::string_view rest = file; !rest.empty();) {
        size_t separator = rest.find('/');
        if (rest.substr(0, separator) == "..") return name_fault::leaves_folder;
        rest = separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1);
    }
    return name_fault::none;
}

// Answers an empty text for name_fault::none.
const char* describe_name_fault(name_fault fault, name_base base) {
    switch (fault) {
    case name_fault::nul_byte: return "holds a NUL byte";
    case name_fault::leaves_folder:
        return base == name_base::documents ? "leaves the document folder" : "leaves the application folder";
    case name_fault::none: break;
    }
    return "";
}

resolved_file_name resolve_name_below_application_folder(const std::string& sub_folder,
                                                         const std::string& application_code,
                                                         const std::string& name, bool full_path_allowed) {
    // The application code is checked as a relative name, and must also be a single component,
    // since a "/" after normalizing is refused too.
    name_fault code_fault = name_below_folder_fault(application_code, false);
    if (code_fault == name_fault::none && normalized(application_code).find('/') != std::string::npos)
        code_fault = name_fault::leaves_folder;
    if (code_fault != name_fault::none) return {{}, code_fault};
    if (name_fault fault = name_below_folder_fault(name, full_path_allowed); fault != name_fault::none)
        return {{}, fault};
    return {resolve_application_file_name(sub_folder, application_code, name), name_fault::none};
}

resolved_file_name resolve_name_below_user_folder(const std::string& folder, const std::string& name) {
    // ".." components are refused; because full paths are allowed, a leading "/" or colon is not,
    // and the result is still joined below the user folder.
    const std::string relative = folder.empty() ? name : folder + "/" + name;
    if (name_fault fault = name_below_folder_fault(relative, true); fault != name_fault::none) return {{}, fault};
    return {join(get_user_folder(), normalized(relative)), name_fault::none};
}

// The path as given wins when it exists; otherwise its part below the application folder is
// matched without case.
std::string find_application_file(const std::string& path) {
    std::string file = normalized(path);
    if (exists_exactly(file)) return file;
    return found_below(get_application_folder(), file);
}
