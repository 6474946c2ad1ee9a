// libFuzzer target over the translation file reader and the template writer. The input is
// the translation file; the table it gives is written as a template, which must read back
// as the same table (less the texts with a macro, which the template leaves out).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "foundation/settings/bws_application_data.h"
#include "foundation/files/bws_language.h"
#include "foundation/trace/bws_trace.h"

namespace {

std::string make_scratch_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-language-fuzz-XXXXXX").string();
    std::string folder = mkdtemp(pattern.data());
    tracing_enabled = true;
    return folder;
}

std::map<std::string, std::string> without_macros(const std::map<std::string, std::string>& table) {
    std::map<std::string, std::string> kept;
    for (const auto& [english, translated] : table)
        if (!has_text_macro(english)) kept.emplace(english, translated);
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = make_scratch_folder();
    const std::string path = folder + "/translation.txt", template_path = folder + "/template.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    cl_language_handler loaded;
    loaded.load_language_file(path, true);
    loaded.translate("Open file");
    if (!loaded.save_language_file(template_path)) std::abort();
    cl_language_handler reread;
    reread.load_language_file(template_path, true);
    if (reread.entries() != without_macros(loaded.entries())) {
        std::fprintf(stderr, "The template does not read back as the table it was written from\n");
        std::abort();
    }
    // Loading again without replacing keeps the translations already there.
    loaded.load_language_file(path, false);
    return 0;
}
