// libFuzzer target over the CSV field reader and writer. The first byte picks the
// delimiter; the input is read field by field to its end, and one field is written and
// read back, which must give the field again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "foundation/files/bws_files.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The reader trims a field, so only fields without outer blanks come back as written.
void check_round_trip(const std::string& field, char delimiter, const std::string& rest) {
    if (!field.empty() && (is_blank(field.front()) || is_blank(field.back()))) return;
    std::string line = format_field_csv(field, delimiter) + delimiter + rest;
    const std::string read = cl_input_file::read_field_csv(line, delimiter);
    if (read != field || line != rest) {
        std::fprintf(stderr, "CSV field did not come back: wrote '%s', read '%s', left '%s'\n", field.c_str(),
                     read.c_str(), line.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char delimiters[] = {',', ';', '\t', '|'};
    FuzzedDataProvider input(data, size);
    const char delimiter = delimiters[input.ConsumeIntegralInRange<size_t>(0, sizeof delimiters - 1)];
    const std::string field = input.ConsumeRandomLengthString(256);
    std::string line = input.ConsumeRemainingBytesAsString();
    const std::string rest = line;
    while (!line.empty()) cl_input_file::read_field_csv(line, delimiter);
    check_round_trip(field, delimiter, rest);
    return 0;
}
