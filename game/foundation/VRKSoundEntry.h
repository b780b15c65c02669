#pragma once

#include <string>

namespace VRKLibrary {

// One row of the sound table: the key callers use, the file it plays and how
// often it may start again.
struct VRKSoundEntry {
    VRKSoundEntry(std::string key, std::string fileName, float interval)
        : m_key(std::move(key)), m_fileName(std::move(fileName)), m_interval(interval), m_lastPlayTime(-interval) {}

    std::string m_key;
    std::string m_fileName;
    // Resolved at the entry's first use and kept for its life.
    std::string m_fullPath;
    // Seconds; 0 never refuses a play.
    float m_interval;
    // On the manager's clock; starts one interval back so the first play passes.
    float m_lastPlayTime;
};

}  // namespace VRKLibrary
