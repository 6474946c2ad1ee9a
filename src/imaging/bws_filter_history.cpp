/*
 * Undo and redo move only index_, while add truncates to index_ before appending, so pending redo
 * entries vanish. Both singletons are function-local statics created on first use.
 */
#include "imaging/bws_filter_history.h"

void cl_filter_history::reset() {
    entries_.clear();
    index_ = 0;
}

void cl_filter_history::undo() {
    if (can_undo()) --index_;
}

void cl_filter_history::redo() {
    if (can_redo()) ++index_;
}

void cl_filter_history::add(const std::string& filter) {
    entries_.resize(static_cast<size_t>(index_));
    entries_.push_back(filter);
    index_ = static_cast<int>(entries_.size());
}

cl_filter_history& filter_history() {
    static cl_filter_history history;
    return history;
}

cl_filter_status& filter_status() {
    static cl_filter_status status;
    return status;
}
