// Counts, while it lives, how often each file is put in place by a replacement (the rename
// through sys::file_calls_in_use()).
#pragma once

#include <map>
#include <string>

#include "platform/sys/file_calls.h"

class counted_replacements {
public:
    // Saves the calls in use and makes beneath() the same set, because the rename replacement
    // captures nothing and can reach them only through statics. The counts restart at zero with
    // each new instance.
    counted_replacements() : saved_(sys::file_calls_in_use()) {
        counts().clear();
        beneath() = saved_;
        sys::file_calls_in_use().rename = [](const char* from, const char* to) {
            int done = beneath().rename(from, to);
            // Only a rename that returned 0 is counted, and it is counted against the destination
            // path.
            if (done == 0) ++counts()[to];
            return done;
        };
    }
    ~counted_replacements() { sys::file_calls_in_use() = saved_; }
    counted_replacements(const counted_replacements&) = delete;
    counted_replacements& operator=(const counted_replacements&) = delete;

    int of(const std::string& path) const {
        auto found = counts().find(path);
        return found == counts().end() ? 0 : found->second;
    }

private:
    sys::file_calls saved_;

    // Both statics are shared by every instance, so two instances alive at once count into one
    // map.
    static std::map<std::string, int>& counts() {
        static std::map<std::string, int> replaced;
        return replaced;
    }
    static sys::file_calls& beneath() {
        static sys::file_calls calls = sys::system_file_calls();
        return calls;
    }
};
