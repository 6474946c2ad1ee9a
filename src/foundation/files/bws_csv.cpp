// One CSV field at a time: the reader takes the first field off a line, the writer puts
// one field out. Fields have no size limit.
#include <string>

#include "foundation/files/bws_files.h"
#include "foundation/trace/bws_trace.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && is_blank(text[begin])) ++begin;
    while (end > begin && is_blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

// States: quoted (inside a field that began with a quote) and quote pending (the previous
// character was a quote inside the field). A pending quote followed by a quote is one
// quote; by r or n a carriage return or line feed; by the delimiter the end of the field.
std::string cl_input_file::read_field_csv(std::string& line, char delimiter) {
    std::string field;
    bool quoted = false;
    bool quote_pending = false;
    size_t pos = 0;
    bool ended = false;
    for (; pos < line.size() && !ended; ++pos) {
        char c = line[pos];
        if (c == '\n' || (c == delimiter && !quoted)) {
            ended = true;
        } else if (c == '"') {
            if (quote_pending) {
                field += '"';
                quote_pending = false;
            } else if (pos == 0 && !quoted) {
                quoted = true;
            } else {
                quote_pending = true;
            }
        } else if (!quote_pending) {
            field += c;
        } else {
            quote_pending = false;
            if (c == 'r') {
                field += '\r';
            } else if (c == 'n') {
                field += '\n';
            } else if (c == delimiter) {
                ended = true;
            } else {
                BWS_TRACE("cl_input_file::read_field_csv", TRACE_KIND_DEBUG_ERROR)(
                    "Bad \\ escape character: %d %c (%s)", static_cast<int>(static_cast<unsigned char>(c)), c, line);
                field += c;
            }
        }
    }
    line.erase(0, pos);
    return trimmed(field);
}

std::string format_field_csv(const std::string& field, char delimiter) {
    std::string text;
    text.reserve(field.size() + 2);
    bool must_quote = field.find(delimiter) != std::string::npos ||
                      (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    for (char c : field) {
        if (c == '"') {
            text += "\"\"";
            must_quote = true;
        } else if (c == '\n' || c == '\r') {
            // Written raw, a line end would split the line; the reader turns these back.
            text += c == '\n' ? "\"n" : "\"r";
            must_quote = true;
        } else {
            text += c;
        }
    }
    return must_quote ? '"' + text + '"' : text;
}

void cl_output_file::write_field_csv(const std::string& field, bool first, char delimiter) {
    if (!first) write_string(std::string_view(&delimiter, 1));
    write_string(format_field_csv(field, delimiter));
}
