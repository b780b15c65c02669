#pragma once

#include <map>
#include <memory>

#include "game/course/TWLThemeData.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The stage themes ("StageThemeData.vkj") with their sprite frames, and the
// theme clock of a run: a run opens with the "NormalStart" theme, each theme
// shows for its time and hands over to its successor, and the clock stands
// still during fever, which has a theme of its own.
class TWLThemeManager : public VRKSingleton<TWLThemeManager> {
public:
    static constexpr const char* kFileName = "StageThemeData.vkj";
    static constexpr const char* kTypeNormalStart = "NormalStart";
    static constexpr const char* kTypeFever = "Fever";

    ~TWLThemeManager() override;

    // Reads the table and loads every theme's frames unless a table is held
    // and reload is not 1. A member that lacks a field is left out, and a
    // successor that names no theme is reported here.
    void loadData(int reload);
    // Forgets the table and every theme, releasing their frames and sheets.
    void clear();

    // A new run: the normal start theme becomes current for its whole time.
    // Without one, the first theme by name that is not the fever theme serves.
    void startNormal();
    // One frame of normal play; true when the current theme changed. The
    // overshoot below 0 is dropped. A successor that names no theme keeps the
    // current theme for another round.
    bool update(float dt, bool fever);

    TWLThemeData* getCurrentTheme() const { return m_currentTheme; }
    TWLThemeData* getFeverTheme() const { return m_feverTheme; }
    TWLThemeData* getNormalStartTheme() const { return m_normalStartTheme; }
    // Null for a negative or unknown id.
    TWLThemeData* findTheme(int id) const;

    float getRemainingTime() const { return m_remainingTime; }
    const std::map<int, std::unique_ptr<TWLThemeData>>& getThemes() const { return m_themes; }

private:
    friend class VRKSingleton<TWLThemeManager>;
    TWLThemeManager();

    bool advance();
    void reportBrokenChains() const;

    std::unique_ptr<TableMap> m_table;
    std::map<int, std::unique_ptr<TWLThemeData>> m_themes;
    TWLThemeData* m_feverTheme = nullptr;
    TWLThemeData* m_normalStartTheme = nullptr;
    TWLThemeData* m_currentTheme = nullptr;
    float m_remainingTime = 0.0f;
};

}  // namespace VRKLibrary
