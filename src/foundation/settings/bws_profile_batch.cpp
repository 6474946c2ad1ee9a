/*
 * Gathers profile writes per thread while one or more profile_write_batch objects live, and writes
 * each file once when the outermost batch ends. The thread_local state holds a nesting depth, the
 * files in the order of their first write, and for each file its entries with a case-insensitive
 * index. gather_profile_write takes entries only while the depth is above 0, and
 * gathered_profile_value lets reads see pending values. profile_writes_through writes what was
 * gathered and sets the depth to 0 so that writes go straight to disk, then restores the depth.
 */
#include "foundation/settings/bws_profile_batch.h"

#include <unordered_map>

#include "foundation/trace/bws_trace.h"

namespace {

struct gathered_file {
    std::vector<sys::ini_entry> entries;
    // By lower-case section and key joined with a line break: the entry's index. A key set
    // again keeps its place and takes the new value.
    std::unordered_map<std::string, size_t> index;
};

struct batch_state {
    int depth = 0;
    // unordered_map keeps no order, so this list fixes the order in which files are written.
    std::vector<std::string> order;  // files in the order of their first write
    std::unordered_map<std::string, gathered_file> files;
};

// Each thread has its own batch; writes on another thread are not gathered by it.
thread_local batch_state batch;

std::string lookup_key(const std::string& section, const std::string& key) {
    // write_file_value refuses line breaks in sections and keys before gathering, so the joined
    // text stands for one pair only; lowering makes "[Main] Width" and "[MAIN] width" the same
    // entry.
    return sys::lower_ascii(section) + '\n' + sys::lower_ascii(key);
}

void write_gathered() {
    std::vector<std::string> order = std::move(batch.order);
    auto files = std::move(batch.files);
    batch.order.clear();
    // The state is moved out and cleared before any file is written, so the batch is empty even if
    // a write throws, and entries already taken are not written again.
    batch.files.clear();
    for (const std::string& path : order) write_profile_entries(path, files[path].entries);
}

}  // namespace

profile_write_batch::profile_write_batch() { ++batch.depth; }

profile_write_batch::~profile_write_batch() {
    // Only the outermost batch, the one that takes the depth back to 0, writes.
    if (--batch.depth > 0) return;
    // Any exception is caught here, since one leaving a destructor would end the program.
    try {
        write_gathered();
    } catch (...) {
        BWS_TRACE("profile_write_batch", TRACE_KIND_REPORT)("Cannot write profile files - an error while writing");
    }
}

profile_writes_through::profile_writes_through() : saved_depth_(batch.depth) {
    batch.depth = 0;
    // With the depth at 0, gather_profile_write refuses until the destructor restores the depth;
    // later writes then gather into the emptied state.
    write_gathered();
}

profile_writes_through::~profile_writes_through() { batch.depth = saved_depth_; }

bool gather_profile_write(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& value) {
    if (batch.depth == 0) return false;
    auto [found, is_new] = batch.files.try_emplace(path);
    if (is_new) batch.order.push_back(path);
    gathered_file& file = found->second;
    // A new key gets the next free index; an existing key keeps its first position.
    auto [entry, added] = file.index.try_emplace(lookup_key(section, key), file.entries.size());
    if (added)
        file.entries.push_back({section, key, value});
    else
        file.entries[entry->second] = {file.entries[entry->second].section, key, value};
    return true;
}

std::optional<std::string> gathered_profile_value(const std::string& path, const std::string& section,
                                                  const std::string& key) {
    auto file = batch.files.find(path);
    if (file == batch.files.end()) return std::nullopt;
    auto entry = file->second.index.find(lookup_key(section, key));
    if (entry == file->second.index.end()) return std::nullopt;
    return sys::ini_value_as_read(file->second.entries[entry->second].value);
}

void write_profile_entries(const std::string& path, const std::vector<sys::ini_entry>& entries) {
    std::string reason;
    // Failure is only traced; the caller gets no result.
    if (!sys::write_ini_values(path, entries, &reason))
        BWS_TRACE("write_profile_value", TRACE_KIND_REPORT)("Cannot write profile file: %s - %s", path, reason);
}
