/*
 * Holds the runner tuning for the whole process and fills it from the inner system config table. A
 * load first checks the four geometry values. If any fails, it logs one line naming them and
 * leaves the stored values untouched. Otherwise it builds a complete new set, derives the jump
 * speeds and the gravity from the geometry, and replaces the stored copy in one assignment, so
 * readers never see a half-filled set.
 */
#include "game/runner/TWLCharacterTuning.h"

#include <cmath>
#include <string>

#include "engine/platform/GELog.h"
#include "game/course/TWLInnerSystemConfig.h"

namespace VRKLibrary {

namespace {

TWLCharacterTuning s_tuning;

engine::GERect readBox(TWLInnerSystemConfig* table, const char* offsetKey, const char* sizeKey) {
    return engine::GERect(table->getTaggedValue(offsetKey, "OffsetX"), table->getTaggedValue(offsetKey, "OffsetY"),
                          table->getTaggedValue(sizeKey, "Width"), table->getTaggedValue(sizeKey, "Height"));
}

// A jump's geometry the derivation divides by: it must be a positive number.
bool usable(float value) {
    // NaN and infinity fail isfinite, so they are rejected along with zero and negative values.
    return std::isfinite(value) && value > 0.0f;
}

}  // namespace

const TWLCharacterTuning& getCharacterTuning() {
    return s_tuning;
}

bool loadCharacterTuning(int force) {
    // A set that is not loaded is always read; a loaded set is read again only when force is 1.
    if (s_tuning.loaded && force != 1) {
        return true;
    }
    TWLInnerSystemConfig* table = TWLInnerSystemConfig::getInstance();
    const float runSpeed = table->getValue("Character_RunSpeed", 1);
    const float jumpWidth = table->getValue("Character_JumpWidth", 1);
    const float jumpHeight = table->getValue("Character_JumpHeight", 1);
    const float doubleJumpHeight = table->getValue("Character_DoubleJumpHeight", 1);

    std::string missing;
    const std::pair<const char*, float> geometry[] = {{"Character_RunSpeed", runSpeed},
                                                       {"Character_JumpWidth", jumpWidth},
                                                       {"Character_JumpHeight", jumpHeight},
                                                       {"Character_DoubleJumpHeight", doubleJumpHeight}};
    for (const auto& [key, value] : geometry) {
        if (!usable(value)) {
            // Bad names are joined with commas: a bad run speed and jump height give
            // "Character_RunSpeed, Character_JumpHeight".
            missing += missing.empty() ? key : std::string(", ") + key;
        }
    }
    if (!missing.empty()) {
        engine::GELog("%s: %s must be above 0 (missing, 0 or below); no run can start with this tuning",
                      TWLInnerSystemConfig::kFileName, missing.c_str());
        return false;
    }

    TWLCharacterTuning tuning;
    tuning.normalColBox = readBox(table, "Character_ColBoxOffset", "Character_ColBoxSize");
    tuning.slideColBox = readBox(table, "Character_SlideColBoxOffset", "Character_SlideColBoxSize");
    tuning.runSpeed = runSpeed;
    tuning.comboAccelSpeed = table->getValue("Character_ComboAccelSpeed", 1);
    // A plain jump lasts T = W / R: it rises H in T / 2 under constant gravity.
    const float jumpTime = jumpWidth / runSpeed;
    // The rise takes T/2 with an average speed of v/2, so v = 2H/(T/2). With W 300, R 600 and H
    // 50: T is 0.5, jumpSpeed is 100/0.25 = 400, and gravity is 400/0.25 = 1600.
    tuning.jumpSpeed = 2.0f * jumpHeight / (jumpTime / 2.0f);
    tuning.gravity = tuning.jumpSpeed / (jumpTime / 2.0f);
    // From v² = 2gh: a double-jump height of 50 with gravity 1600 gives sqrt(160000) = 400.
    tuning.doubleJumpSpeed = std::sqrt(doubleJumpHeight * 2.0f * tuning.gravity);
    tuning.crashImmortalTime = table->getValue("Character_CrashImmotalTime", 1);
    tuning.railRunSpeedRate = table->getValue("Platform_RailRunSpeedRate", 1);
    tuning.railUpSpeed = table->getValue("Platform_RailUpSpeed", 1);
    tuning.railHeightLimit = table->getValue("Platform_RailCharHeightLimit", 1);
    tuning.feverRunSpeedRate = table->getValue("Character_FeverRunSpeedRate", 1);
    tuning.feverDownSpeed = table->getValue("Character_FeverDownSpeed", 1);
    tuning.feverJumpSpeed = table->getValue("Character_FeverJumpSpeed", 1);
    tuning.feverGravity = table->getValue("Character_FeverGravity", 1);
    tuning.loaded = true;
    s_tuning = tuning;
    return true;
}

void resetCharacterTuning() {
    // This also clears loaded, so the next load reads the table whatever force is.
    s_tuning = TWLCharacterTuning();
}

}  // namespace VRKLibrary
