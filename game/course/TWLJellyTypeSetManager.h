#pragma once

#include <memory>
#include <string>

#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The jelly type sets ("JellyTypeSet.vkj"): which jelly fills a slot of the
// level data that names no fixed kind, by per-mille chances of a coin, an
// item, a letter of the bonus word or a bean. The stage section in force
// names the set; the run's abilities raise the chances.
class TWLJellyTypeSetManager : public VRKSingleton<TWLJellyTypeSetManager> {
public:
    static constexpr const char* kFileName = "JellyTypeSet.vkj";

    enum Kind { kKindNone = -1, kKindCoin = 1, kKindItem = 2, kKindLetter = 3, kKindBean = 4 };

    ~TWLJellyTypeSetManager() override;

    // Reads the table unless one is held and reload is not 1. A set that
    // lacks one of the three required chances is reported once here and
    // reads 0 for it.
    void loadData(int reload);

    // A jelly id for a slot of the stage's choice.
    int chooseJellyId();
    // An item jelly id (a bean when no item can be chosen), for slots that ask for an item.
    int chooseItemJellyId();

    const std::string& getCurrentSetId() const { return m_currentSetId; }
    bool hasCurrentSet() const { return m_currentSet != nullptr; }
    int getKind() const { return m_kind; }

private:
    friend class VRKSingleton<TWLJellyTypeSetManager>;
    TWLJellyTypeSetManager() = default;

    void selectCurrentSet();
    void rollKind();
    void applyKind();
    int pickItemJelly();
    int pickBeanJelly();
    // The current set's field as an integer; 0 when absent or with no set.
    int setValue(const char* name) const;
    // chance raised by the ability's value per mille of it.
    int raisedChance(int chance, int abilityId) const;
    bool draw(int perMille) const;

    std::unique_ptr<TableMap> m_table;
    // Points into the table, which stays for the process.
    const RecordMap* m_currentSet = nullptr;
    std::string m_currentSetId;
    int m_kind = kKindNone;
    int m_jellyId = -1;
};

}  // namespace VRKLibrary
