// The roots of the user's folders, taken from the environment so that tests never touch
// the real home folder. Each answer has no final separator.
#pragma once

#include <string>

namespace sys {

std::string home_folder();            // $HOME, else the password database entry
std::string app_data_root();          // $XDG_CONFIG_HOME, else ~/.config
std::string documents_root();         // $XDG_DOCUMENTS_DIR, else ~/Documents
std::string cache_root();             // $XDG_CACHE_HOME, else ~/.cache
std::string program_files_root();     // $LUMIVANE_PROGRAM_FILES, else /opt
// $TMPDIR/lumivane-<uid> (else /tmp/...), created 0700; empty when it cannot be made
// private (it exists but is not a folder we own with mode 0700).
std::string private_temp_root();
// The folder private_temp_root() makes, whether or not it could be made.
std::string private_temp_path();

// The full name of this library's own file (dladdr, links resolved); empty when unknown.
std::string module_file_name();
// The folder of module_file_name(), without a final separator; "." when unknown.
std::string module_folder();

}  // namespace sys
