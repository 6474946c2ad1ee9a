// The parsed form of ini files, kept for each path and used again while the file has not
// changed: the same device, inode, size and modification time to the nanosecond. A file's
// time only moves in steps of the system clock, so a change within the step of a read
// could keep every one of them; until the file's time is older than its read by more than
// a step, the file's text is read again and compared, which is cheap beside a parse.
#pragma once

#include <memory>
#include <string>

namespace sys {

class ini_document;

// The document of the file open as fd at path; nullptr with the reason in error when it
// cannot be read.
std::shared_ptr<const ini_document> cached_ini_document(const std::string& path, int fd, std::string& error);

// The document of path, empty when the file is missing; nullptr with the reason in error
// when it exists but cannot be read.
std::shared_ptr<const ini_document> cached_ini_document(const std::string& path, std::string& error);

// A document that the writer holding path's lock may change: the cached one when nothing
// else holds it (the cache lets go of it, so no reader sees it half changed), else a copy.
std::shared_ptr<ini_document> ini_document_to_change(const std::string& path,
                                                     std::shared_ptr<const ini_document> current);

// What a writer has just put at path: the document's text is the file's.
void remember_ini_document(const std::string& path, std::shared_ptr<ini_document> document);

}  // namespace sys
