// What the chooser dialogs know of the file system: a folder's entries (sub-folders first),
// a typed name resolved against the shown folder, and the filter of a file chooser. They
// only read; nothing here writes to disk.
#pragma once

#include <string>
#include <vector>

namespace ui {

struct folder_entry {
    std::string name;
    bool folder = false;
};
struct folder_listing {
    std::vector<folder_entry> entries;  // sub-folders, then files, each sorted by name ignoring case
    std::string error;                  // why the folder could not be read; empty when it could
};
// Names beginning with "." are hidden, as file managers hide them.
folder_listing list_folder(const std::string& folder);

// A typed name as a person means it: "\" is a separator too, a relative name starts at
// `folder`, "." and ".." are resolved; no trailing "/" but on the root.
std::string resolve_typed_path(const std::string& folder, const std::string& typed);
// The folder a chooser opens in when it is given none.
std::string current_folder();
std::string parent_folder(const std::string& folder);
std::string file_name_of(const std::string& path);
bool is_folder(const std::string& path);
bool path_exists(const std::string& path);

// "Text files (*.txt)|*.txt|All files (*.*)|*.*|": one entry per label and its patterns.
struct file_type {
    std::string label, patterns;
};
std::vector<file_type> parse_file_filter(const std::string& filter);
// Patterns separated by ";" with "*" and "?", matched ignoring case; "*.*" takes every name.
bool name_matches(const std::string& name, const std::string& patterns);

}  // namespace ui
