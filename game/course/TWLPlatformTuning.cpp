/*
 * Reads the platforms' collision boxes and heights from the shared tuning config only when first
 * needed. Each accessor checks its own read flag, fills its cached value on the first call and
 * returns the cache after that. The slide and rail mover groups share one flag each and go through
 * one private reader, so whichever of their accessors runs first reads every entry of the group.
 * The fire ball box is built from the fixed kBlockBox, and no config entry is read for it.
 */
#include "game/course/TWLPlatformTuning.h"

#include <string>

#include "game/course/TWLInnerSystemConfig.h"

namespace VRKLibrary {

TWLPlatformTuning::~TWLPlatformTuning() = default;

// The box takes x and y from the offset entry and width and height from the size entry. For
// example, "Platform_Small" reads "Platform_Small_ColBoxOffset" and "Platform_Small_ColBoxSize".
engine::GERect TWLPlatformTuning::readBox(const char* name) {
    TWLInnerSystemConfig* config = TWLInnerSystemConfig::getInstance();
    const std::string offset = std::string(name) + "_ColBoxOffset";
    const std::string size = std::string(name) + "_ColBoxSize";
    return engine::GERect(config->getTaggedValue(offset, "OffsetX"), config->getTaggedValue(offset, "OffsetY"),
                          config->getTaggedValue(size, "Width"), config->getTaggedValue(size, "Height"));
}

float TWLPlatformTuning::readValue(const char* name) {
    return TWLInnerSystemConfig::getInstance()->getValue(name, 1);
}

const engine::GERect& TWLPlatformTuning::smallSpikeBox() {
    if (!m_smallSpikeRead) {
        m_smallSpikeBox = readBox("Platform_Small");
        m_smallSpikeRead = true;
    }
    return m_smallSpikeBox;
}

const engine::GERect& TWLPlatformTuning::largeSpikeBox() {
    if (!m_largeSpikeRead) {
        m_largeSpikeBox = readBox("Platform_Large");
        m_largeSpikeRead = true;
    }
    return m_largeSpikeBox;
}

// The height and the box are read together, so slideY and slideBox always come from the same read.
void TWLPlatformTuning::readSlide() {
    if (!m_slideRead) {
        m_slideY = readValue("Platform_Slide_PosY");
        m_slideBox = readBox("Platform_Slide");
        m_slideRead = true;
    }
}

float TWLPlatformTuning::slideY() {
    readSlide();
    return m_slideY;
}

const engine::GERect& TWLPlatformTuning::slideBox() {
    readSlide();
    return m_slideBox;
}

const engine::GERect& TWLPlatformTuning::fireBallBox() {
    if (!m_fireBallRead) {
        // Because this is kBlockBox, a fire ball has the same box as a fever block.
        m_fireBallBox = engine::GERect(kBlockBox[0], kBlockBox[1], kBlockBox[2], kBlockBox[3]);
        m_fireBallRead = true;
    }
    return m_fireBallBox;
}

float TWLPlatformTuning::railY() {
    if (!m_railRead) {
        m_railY = readValue("Platform_Rail_PosY");
        m_railRead = true;
    }
    return m_railY;
}

const engine::GERect& TWLPlatformTuning::railEndBox() {
    if (!m_railEndRead) {
        m_railEndBox = readBox("Platform_RailEnd");
        m_railEndRead = true;
    }
    return m_railEndBox;
}

void TWLPlatformTuning::readRailMover() {
    if (!m_railMoverRead) {
        m_railMoverGapY = readValue("Platform_RailMover_GapY");
        m_railMoverLength = readValue("Platform_RailMover_Length");
        m_railMoverBox = readBox("Platform_RailMover");
        m_railMoverRead = true;
    }
}

float TWLPlatformTuning::railMoverGapY() {
    readRailMover();
    return m_railMoverGapY;
}

float TWLPlatformTuning::railMoverLength() {
    readRailMover();
    return m_railMoverLength;
}

const engine::GERect& TWLPlatformTuning::railMoverBox() {
    readRailMover();
    return m_railMoverBox;
}

}  // namespace VRKLibrary
