/*
 * Finds the font file that draws a requested face. A file named in the environment wins outright;
 * otherwise a fontconfig pattern is built from the face's family with sans-serif after it, its
 * weight and its slant, then substituted and matched against a private configuration loaded once.
 * Only scalable outline fonts are accepted. The result carries the file path and collection index,
 * plus flags that ask the renderer to thicken or slant the outlines when the matched file is
 * lighter or more upright than the face asked for.
 */
#include "platform/gfx/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace gfx {
namespace {

// Face weights are on the 1-1000 scale: 600 counts as bold, 599 does not.
constexpr int bold_weight = 600;  // from here on a face asks for bold

struct pattern_deleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using pattern_ptr = std::unique_ptr<FcPattern, pattern_deleter>;

struct config_deleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

// A configuration of our own, loaded once and freed at exit; the library's default one is
// never freed.
FcConfig* configuration() {
    // A function-local static, built on the first call and destroyed at exit by config_deleter; if
    // loading returns null it stays null, and every match_font call then returns nullopt.
    static const std::unique_ptr<FcConfig, config_deleter> config(FcInitLoadConfigAndFonts());
    return config.get();
}

}  // namespace

std::string pinned_font_file() {
    const char* file = std::getenv("LUMIVANE_FONT_FILE");
    return file ? file : "";
}

std::optional<font_file> match_font(const font_face& face) {
    const bool bold = face.weight >= bold_weight;
    // A pinned file is never inspected, so any bold or italic request becomes embolden or slant.
    if (std::string pinned = pinned_font_file(); !pinned.empty()) return font_file{pinned, 0, bold, face.italic};
    FcConfig* config = configuration();
    pattern_ptr pattern(FcPatternCreate());
    if (!config || !pattern) return std::nullopt;
    if (!face.name.empty())
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.name.c_str()));
    // Added after the face's own family, so the named family is preferred and sans-serif only
    // stands in when that family is missing.
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    // Clamped to the OpenType range before conversion, so 0 or 2000 become 1 or 1000.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(std::clamp(face.weight, 1, 1000)));
    FcPatternAddInteger(pattern.get(), FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    pattern_ptr found(FcFontMatch(config, pattern.get(), &result));
    if (!found || result != FcResultMatch) return std::nullopt;
    FcChar8* file = nullptr;
    FcBool outline = FcFalse;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    if (FcPatternGetBool(found.get(), FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) return std::nullopt;
    font_file out{reinterpret_cast<const char*>(file)};
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &out.index);
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found.get(), FC_SLANT, 0, &slant);
    // Embolden only when the matched file is lighter than demibold: a 700 face matched to a
    // regular file gets true, and matched to a bold file gets false.
    out.embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    // An oblique or italic file already leans, so only a roman match is slanted.
    out.slant = face.italic && slant == FC_SLANT_ROMAN;
    return out;
}

}  // namespace gfx
