/*
 * Asks fontconfig for the closest match to a family and weight, and returns its path only if ImGui
 * can load that file. Each call loads the configuration and font list afresh and frees them before
 * returning, so callers should keep the result.
 */
#include "platform/render/detail/SystemFonts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fontconfig/fontconfig.h>

namespace {

/// ImGui rasterises outline fonts only; bitmap and Type 1 files are no use.
bool Loadable(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Passing an error code keeps is_regular_file from throwing on an unreadable path.
    std::error_code code;
    return (extension == ".ttf" || extension == ".otf") &&
           std::filesystem::is_regular_file(file, code);
}

}  // namespace

std::string SystemFonts::Find(const char* family, bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // fontconfig requires both substitutions before FcFontMatch, or the match may be wrong.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string found;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        Loadable(reinterpret_cast<const char*>(file)))
        found = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}
