/*
 * Reads the theme table into themes keyed by number and remembers the first fever theme and the
 * first normal start theme. As time passes outside fever, it steps the current theme along its
 * nextThemeId chain. startNormal loads the table if needed and picks the opening theme. update
 * counts down that theme's time and calls advance when it runs out. The theme pointers point into
 * m_themes, so clear resets them before the themes are freed.
 */
#include "game/course/TWLThemeManager.h"

#include "engine/platform/GELog.h"
#include "game/course/DataTableText.h"

namespace VRKLibrary {

TWLThemeManager::TWLThemeManager() { clear(); }

TWLThemeManager::~TWLThemeManager() { clear(); }

void TWLThemeManager::loadData(int reload) {
    if (m_table && reload != 1) {
        return;
    }
    clear();
    m_table = std::make_unique<TableMap>();
    VRKJsonManager::getInstance()->loadDataFile(kFileName, *m_table);
    for (const auto& [name, record] : *m_table) {
        const int id = dataTextToInt(name);
        // Record names that parse to the same number share one entry, so a later record
        // re-initialises the theme made by an earlier one.
        std::unique_ptr<TWLThemeData>& theme = m_themes[id];
        if (!theme) {
            theme = std::make_unique<TWLThemeData>();
        }
        if (!theme->init(id, record)) {
            // A theme that an earlier member of the same id made is let go with it.
            if (m_feverTheme == theme.get()) {
                m_feverTheme = nullptr;
            }
            if (m_normalStartTheme == theme.get()) {
                m_normalStartTheme = nullptr;
            }
            m_themes.erase(id);
            continue;
        }
        // Because of the else, a theme fills at most one slot, and later themes of a type already
        // found are ignored.
        if (m_feverTheme == nullptr && theme->themeType == kTypeFever) {
            m_feverTheme = theme.get();
        } else if (m_normalStartTheme == nullptr && theme->themeType == kTypeNormalStart) {
            m_normalStartTheme = theme.get();
        }
    }
    if (m_feverTheme == nullptr) {
        engine::GELog("%s has no theme of type \"%s\"", kFileName, kTypeFever);
    }
    if (m_normalStartTheme == nullptr) {
        engine::GELog("%s has no theme of type \"%s\"", kFileName, kTypeNormalStart);
    }
    reportBrokenChains();
}

void TWLThemeManager::reportBrokenChains() const {
    for (const auto& [id, theme] : m_themes) {
        if (findTheme(theme->nextThemeId) == nullptr) {
            engine::GELog("%s: theme %d is followed by theme %d, which does not exist; it repeats instead",
                          kFileName, id, theme->nextThemeId);
        }
    }
}

void TWLThemeManager::clear() {
    m_feverTheme = nullptr;
    m_normalStartTheme = nullptr;
    m_currentTheme = nullptr;
    m_themes.clear();
    m_table.reset();
}

void TWLThemeManager::startNormal() {
    if (!m_table) {
        loadData(0);
    }
    m_currentTheme = m_normalStartTheme;
    if (m_currentTheme == nullptr) {
        // A run still needs a look: the first theme by name that fever does not use.
        for (const auto& [name, record] : *m_table) {
            TWLThemeData* theme = findTheme(dataTextToInt(name));
            if (theme != nullptr && theme != m_feverTheme) {
                m_currentTheme = theme;
                break;
            }
        }
    }
    m_remainingTime = m_currentTheme != nullptr ? m_currentTheme->themeTime : 0.0f;
}

bool TWLThemeManager::update(float dt, bool fever) {
    if (fever || m_currentTheme == nullptr) {
        return false;
    }
    m_remainingTime -= dt;
    if (m_remainingTime > 0.0f) {
        return false;
    }
    const bool changed = advance();
    // The countdown restarts from the current theme's time even when advance stays put, so a
    // repeating theme waits its full time again.
    m_remainingTime = m_currentTheme->themeTime;
    return changed;
}

bool TWLThemeManager::advance() {
    const int next = m_currentTheme->nextThemeId;
    if (next == m_currentTheme->themeId) {
        return false;
    }
    TWLThemeData* successor = findTheme(next);
    if (successor == nullptr) {
        // Reported when the table was read; the run goes on in the current look.
        return false;
    }
    m_currentTheme = successor;
    return true;
}

TWLThemeData* TWLThemeManager::findTheme(int id) const {
    // A negative id never matches, so a negative nextThemeId counts as a broken chain.
    if (id < 0) {
        return nullptr;
    }
    const auto found = m_themes.find(id);
    return found != m_themes.end() ? found->second.get() : nullptr;
}

}  // namespace VRKLibrary
