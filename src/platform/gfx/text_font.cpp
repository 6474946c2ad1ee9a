/*
 * Finds the font for a face, loading it at most once for each pair of pinned font file and face
 * and keeping it for the process.
 */
#include "platform/gfx/text_font.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/gfx/builtin_font.h"
#include "platform/gfx/font_match.h"
#include "platform/gfx/outline_font.h"
#include "platform/sys/debug_output.h"

namespace gfx {

const text_font& font_for(const font_face& face) {
    static std::map<std::pair<std::string, font_face>, std::unique_ptr<text_font>> fonts;
    static bool fallback_told = false;
    // A different pinned file makes a different key, so its fonts are loaded anew.
    std::pair<std::string, font_face> key{pinned_font_file(), face};
    auto it = fonts.find(key);
    if (it != fonts.end()) return *it->second;
    std::unique_ptr<text_font> font;
    if (std::optional<font_file> file = match_font(face)) font = load_outline_font(*file, face);
    if (!font) {
        // The note is written once, however many faces fall back.
        if (!fallback_told)
            sys::output_debug_string("No outline font could be loaded for \"" + face.name +
                                     "\"; text is drawn with the built-in bitmap font\n");
        fallback_told = true;
        font = std::make_unique<builtin_font>(face);
    }
    // The map holds each font by pointer, so the returned reference stays valid as more are added.
    return *fonts.emplace(std::move(key), std::move(font)).first->second;
}

}  // namespace gfx
