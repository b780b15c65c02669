/*
 * Finds installed fonts through one fontconfig configuration that is built on first use and shared
 * by every call, and turns a match into a FontFace from its file and face index. A name lookup
 * asks fontconfig for the family first. It keeps that result only if the result's names fit the
 * request or it differs from the font chosen for no name; otherwise it lists fonts by PostScript
 * name and then by full name. Patterns, font sets and object sets sit in unique_ptr wrappers, so
 * each early return frees them.
 */
#include "engine/platform/linux/SystemFonts.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <string>
#include <vector>

#include "engine/platform/GELog.h"

namespace engine {

namespace {

class FontConfig {
public:
    // Loads the configuration and fonts; on failure the pointer stays null, and every lookup that
    // uses it returns null or false.
    FontConfig() : m_config(FcInitLoadConfigAndFonts()) {
        if (m_config == nullptr) {
            GELog("fontconfig could not be initialised");
        }
    }
    ~FontConfig() {
        if (m_config != nullptr) {
            FcConfigDestroy(m_config);
        }
    }
    FontConfig(const FontConfig&) = delete;
    FontConfig& operator=(const FontConfig&) = delete;

    FcConfig* get() const { return m_config; }

    static FontConfig& shared() {
        // A function-local static, built on first use and destroyed at program exit.
        static FontConfig config;
        return config;
    }

private:
    FcConfig* m_config;
};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

// Collects every value of the object at indexes 0, 1, ... until fontconfig stops matching, copying
// each string because it points into the pattern.
std::vector<std::string> stringValues(FcPattern* pattern, const char* object) {
    std::vector<std::string> values;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
        values.emplace_back(reinterpret_cast<const char*>(value));
    }
    return values;
}

// Null when the match names no file; a missing face index leaves 0, the first face in the file.
std::shared_ptr<FontFace> faceOfMatch(FcPattern* match, int pixelSize) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        return nullptr;
    }
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    return FontFace::fromFile(reinterpret_cast<const char*>(file), index, pixelSize);
}

// The best installed font for a family name (null for none: the default
// font), with the families fontconfig bound strongly to the name: the name
// itself and its metric-compatible aliases, not the generic fallbacks.
Pattern matchFamily(const char* name, std::vector<std::string>* strongFamilies) {
    FcConfig* config = FontConfig::shared().get();
    if (config == nullptr) {
        return nullptr;
    }
    Pattern pattern(FcPatternCreate());
    if (name != nullptr) {
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    }
    // Config and default substitution expand the pattern with aliases and defaults, so the family
    // list read next is this expanded one.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcPatternIter iter;
    FcPatternIterStart(pattern.get(), &iter);
    if (strongFamilies != nullptr && FcPatternFindIter(pattern.get(), &iter, FC_FAMILY)) {
        const int count = FcPatternIterValueCount(pattern.get(), &iter);
        for (int i = 0; i < count; ++i) {
            FcValue value;
            FcValueBinding binding = FcValueBindingWeak;
            // A value counts unless its binding is weak, so both strong and same bindings pass.
            if (FcPatternIterGetValue(pattern.get(), &iter, i, &value, &binding) == FcResultMatch &&
                value.type == FcTypeString && binding != FcValueBindingWeak) {
                strongFamilies->emplace_back(reinterpret_cast<const char*>(value.u.s));
            }
        }
    }
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(config, pattern.get(), &result));
}

// Identifies a match by file and face index, for example "a.ttc#1", so two matches are the same
// font only when both parts agree.
std::string fileOf(FcPattern* match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        return std::string();
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    return reinterpret_cast<const char*>(file) + std::string("#") + std::to_string(index);
}

// A case-insensitive whole-string comparison through strcasecmp.
bool containsIgnoringCase(const std::vector<std::string>& values, const char* name) {
    for (const std::string& value : values) {
        if (strcasecmp(value.c_str(), name) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<FontFace> SystemFonts::fontWithName(const char* name, int pixelSize) {
    if (name == nullptr || *name == '\0') {
        return nullptr;
    }
    std::vector<std::string> strongFamilies;
    Pattern match = matchFamily(name, &strongFamilies);
    // Null here means there is no configuration or no match, so config is non-null in the listing
    // below.
    if (!match) {
        return nullptr;
    }
    // fontconfig always finds something; it counts only when it is the font
    // asked for, one of its aliases, or at least not the font it gives for no
    // name at all.
    bool found = containsIgnoringCase(stringValues(match.get(), FC_FULLNAME), name) ||
                 containsIgnoringCase(stringValues(match.get(), FC_POSTSCRIPT_NAME), name);
    // A matched family counts when it equals the name or is one of the strongly bound families,
    // such as an alias the name was substituted to.
    for (const std::string& family : stringValues(match.get(), FC_FAMILY)) {
        found = found || strcasecmp(family.c_str(), name) == 0 ||
                containsIgnoringCase(strongFamilies, family.c_str());
    }
    if (!found) {
        // Example: for an unknown name fontconfig returns its default font, the two file keys are
        // equal, found stays false and the search falls through to listing by name. With no
        // default match at all, the first match is kept.
        Pattern fallback = matchFamily(nullptr, nullptr);
        found = !fallback || fileOf(fallback.get()) != fileOf(match.get());
    }
    if (found) {
        return faceOfMatch(match.get(), pixelSize);
    }

    // A full or PostScript name ("DejaVuSans-Bold") is not a family: list by it.
    FcConfig* config = FontConfig::shared().get();
    // PostScript names are tried before full names, and the first font of the first non-empty list
    // wins.
    for (const char* object : {FC_POSTSCRIPT_NAME, FC_FULLNAME}) {
        Pattern byName(FcPatternCreate());
        FcPatternAddString(byName.get(), object, reinterpret_cast<const FcChar8*>(name));
        std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
        std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config, byName.get(), objects.get()));
        if (fonts && fonts->nfont > 0) {
            return faceOfMatch(fonts->fonts[0], pixelSize);
        }
    }
    return nullptr;
}

std::shared_ptr<FontFace> SystemFonts::systemFontOfSize(int pixelSize) {
    Pattern match = matchFamily(nullptr, nullptr);
    return match ? faceOfMatch(match.get(), pixelSize) : nullptr;
}

bool SystemFonts::isInstalledFamilyOrFontName(const char* name) {
    FcConfig* config = FontConfig::shared().get();
    if (name == nullptr || config == nullptr) {
        return false;
    }
    // An empty pattern lists every installed font, keeping only the three name objects in each.
    Pattern all(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config, all.get(), objects.get()));
    if (!fonts) {
        return false;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        for (const char* object : {FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME}) {
            for (const std::string& value : stringValues(fonts->fonts[i], object)) {
                // Unlike fontWithName, this comparison is exact and case-sensitive and accepts no
                // aliases.
                if (value == name) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace engine
