/*
 * Fills a theme from its table record and holds its sprite frames for as long as the theme lives.
 * init checks that all eleven fields are present before reading any of them. loadResources then
 * loads the two sheets through the counted loader and retains each of the 17 named frames that the
 * frame cache has. unloadResources releases those frames and removes the sheets again. The loaded
 * flag stops unload from running twice.
 */
#include "game/course/TWLThemeData.h"

#include "engine/platform/GELog.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/course/DataTableText.h"
#include "game/foundation/VRKUtils.h"

namespace VRKLibrary {

namespace {

constexpr const char* kFileName = "StageThemeData.vkj";

// By frame index.
constexpr const char* kFrameSuffixes[TWLThemeData::kFrameCount] = {
    "bg1", "bg2", "bg3", "hk1", "hk2", "hk3", "jp1", "jp3", "jp2", "jp4", "pp1", "pp2", "pp3", "sd1", "sd2", "tb1",
    "bl1"};

constexpr const char* kFields[] = {"ThemeName",    "ThemeType",    "ResourceKeyString", "ThemeTime",
                                   "NextThemeId",  "Bg1_MoveRate", "Bg2_MoveRate",      "Bg3_MoveRate",
                                   "Bg1_Loop",     "Bg2_Loop",     "Bg3_Loop"};

// The sheet names as the counted sheet loader takes them (without ".plist").
std::string sheetsOf(const std::string& key, bool backgrounds) {
    return key + (backgrounds ? "_bg" : "");
}

}  // namespace

TWLThemeData::~TWLThemeData() { unloadResources(); }

std::string TWLThemeData::frameName(const std::string& key, int index) {
    if (index < 0 || index >= kFrameCount) {
        return "";
    }
    // Built as a string: keys of any length give whole names.
    return key + "_" + kFrameSuffixes[index] + ".png";
}

bool TWLThemeData::init(int id, const RecordMap& record) {
    std::string lacking;
    for (const char* name : kFields) {
        if (findField(record, name) == nullptr) {
            // Every missing name is gathered before reporting, so one log line lists them all.
            lacking += lacking.empty() ? name : std::string(", ") + name;
        }
    }
    if (!lacking.empty()) {
        engine::GELog("%s: theme %d lacks %s; the theme is left out", kFileName, id, lacking.c_str());
        return false;
    }
    themeId = id;
    themeName = *findField(record, "ThemeName");
    themeType = *findField(record, "ThemeType");
    resourceKey = *findField(record, "ResourceKeyString");
    // ThemeTime is read as an integer and stored as a float, so any fraction in the table is
    // dropped.
    themeTime = static_cast<float>(dataTextToInt(*findField(record, "ThemeTime")));
    nextThemeId = dataTextToInt(*findField(record, "NextThemeId"));
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const std::string prefix = "Bg" + std::to_string(layer + 1);
        moveRate[layer] = dataTextToFloat(*findField(record, prefix + "_MoveRate"));
        // Any nonzero number turns looping on.
        loop[layer] = dataTextToInt(*findField(record, prefix + "_Loop")) != 0;
    }
    loadResources();
    return true;
}

void TWLThemeData::loadResources() {
    // Unloading first means a second call does not retain the frames or count the sheets twice.
    unloadResources();
    VRKUtils* sheets = VRKUtils::getInstance();
    sheets->addSpriteFrames(sheetsOf(resourceKey, false));
    sheets->addSpriteFrames(sheetsOf(resourceKey, true));
    engine::GESpriteFrameCache* cache = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    for (int index = 0; index < kFrameCount; ++index) {
        engine::GESpriteFrame* frame = cache->spriteFrameByName(frameName(resourceKey, index).c_str());
        // A frame the sheets lack is stored as null and is not retained, and unloadResources skips
        // it in the same way.
        if (frame != nullptr) {
            frame->retain();
        }
        m_frames[index] = frame;
    }
    m_resourcesLoaded = true;
}

void TWLThemeData::unloadResources() {
    if (!m_resourcesLoaded) {
        return;
    }
    for (auto& [index, frame] : m_frames) {
        if (frame != nullptr) {
            frame->release();
        }
    }
    m_frames.clear();
    // Counted: another holder of the same sheet (the fever theme shown twice,
    // a screen) keeps its frames.
    VRKUtils* sheets = VRKUtils::getInstance();
    sheets->removeSpriteFrames(sheetsOf(resourceKey, false));
    sheets->removeSpriteFrames(sheetsOf(resourceKey, true));
    m_resourcesLoaded = false;
}

engine::GESpriteFrame* TWLThemeData::getFrame(int index) const {
    const auto found = m_frames.find(index);
    return found != m_frames.end() ? found->second : nullptr;
}

}  // namespace VRKLibrary
