// The image-filter editor's history and status line. Both exist once per process and
// outlive the editor's dialog: closing and reopening the editor keeps the history until a
// reset. Entries 0 to index - 1 are applied; those from the index on wait to be redone.
#pragma once

#include <span>
#include <string>
#include <vector>

class cl_filter_history {
public:
    void reset();
    void undo();
    void redo();
    // Drops the entries waiting to be redone and appends the filter as the newest.
    void add(const std::string& filter);

    bool can_undo() const { return index_ > 0; }
    bool can_redo() const { return index_ < static_cast<int>(entries_.size()); }
    int index() const { return index_; }
    const std::vector<std::string>& entries() const { return entries_; }
    std::span<const std::string> active() const { return {entries_.data(), static_cast<size_t>(index_)}; }

private:
    std::vector<std::string> entries_;
    int index_ = 0;
};

cl_filter_history& filter_history();

// The status line: messages joined by " | ", shown with " ..." after them.
class cl_filter_status {
public:
    void start() { text_.clear(); }
    void add(const std::string& message) { text_ = text_.empty() ? message : text_ + " | " + message; }
    std::string shown() const { return text_ + " ..."; }

private:
    std::string text_;
};

cl_filter_status& filter_status();
