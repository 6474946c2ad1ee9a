// Writes of the profile store gathered over one piece of work (a dialog's OK copying its
// values back, a dialog command, a declaration, a group operation on the variable table), so
// that the work reads each profile file once, changes it in memory and replaces it once at
// its end, under the file's lock, with the rules of a single write. Without a batch every
// write is on disk when it returns.
//
// Batches nest: the outermost one writes. Reads of the profile store inside a batch see the
// values gathered so far. A batch is the work of one thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sys/ini_file.h"

class profile_write_batch {
public:
    profile_write_batch();
    // Writes what was gathered, also when the work ends by an exception.
    ~profile_write_batch();
    profile_write_batch(const profile_write_batch&) = delete;
    profile_write_batch& operator=(const profile_write_batch&) = delete;
};

// Inside a batch, while code that may call the library again runs (Ruby): what was gathered
// is written first, and until its end every write is on disk when it returns, as a call of
// the library promises.
class profile_writes_through {
public:
    profile_writes_through();
    ~profile_writes_through();
    profile_writes_through(const profile_writes_through&) = delete;
    profile_writes_through& operator=(const profile_writes_through&) = delete;

private:
    int saved_depth_;
};

// Takes a safe entry into the batch; false when no batch gathers (the caller writes it).
bool gather_profile_write(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& value);

// The value gathered for an entry, if any.
std::optional<std::string> gathered_profile_value(const std::string& path, const std::string& section,
                                                  const std::string& key);

// Writes entries into one file now, and reports a failure with the system's reason.
void write_profile_entries(const std::string& path, const std::vector<sys::ini_entry>& entries);
