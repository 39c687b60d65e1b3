/*
 * Looks the typeface up through fontconfig, whose closest match counts only if its family name
 * equals the one asked for, ignoring case.
 */
#include <fontconfig/fontconfig.h>

#include "platform/sdl/font_lookup.h"

namespace sdl {

std::string FindFontFile(const std::string& family) {
    if (FcInit() == FcFalse) return {};
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern == nullptr) return {};
    // Both substitutions fill in the pattern from the configuration and the defaults, which
    // FcFontMatch expects to be done before it is called.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        FcChar8* path = nullptr;
        // fontconfig always answers with some font; only the asked-for family will do.
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
            file = reinterpret_cast<const char*>(path);
        // `path` points into `match`, so it had to be copied into `file` before this frees it.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

std::string FontLookupHint() {
    return " through fontconfig (install the fonts-nanum package)";
}

// The system's font is the whole typeface.
void FetchWholeFont(const std::string&, const std::string&, void (*)(const std::string&)) {}

void CloseFontLookup() {
    FcFini();
}

}  // namespace sdl
