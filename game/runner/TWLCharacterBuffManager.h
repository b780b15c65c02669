#pragma once

#include <memory>
#include <vector>

#include "game/foundation/VRKBaseManager.h"
#include "game/runner/TWLCharacterBuff.h"

namespace VRKLibrary {

class TWLCharacterBuffProtocol;

// The runner's buffs in the order they were added, at most one of each kind:
// a buff of a kind already held restarts it or adds to its stacks instead.
// Ending a buff may add another (the boost and the giant size end in a
// short immortality); a buff added while the list is being walked joins it
// once the walk is over.
class TWLCharacterBuffManager : public VRKBaseManager {
public:
    TWLCharacterBuffManager();
    ~TWLCharacterBuffManager() override;

    // Takes the buff. A held buff of its kind restarts (the new one's time is
    // not taken) or gains stacks, and the new one is dropped; otherwise the
    // buff joins the list and starts.
    void addBuff(std::unique_ptr<TWLCharacterBuff> buff);
    // Ends and drops the buffs that finished in an earlier step, then counts the others on.
    void fixedUpdate(float dt) override;
    // Ends and drops every buff. Buffs their endings add stay.
    void clearBuffs();
    // One stack less of the first buff of the kind.
    void removeOneStack(int kind);
    // The stacks of the first buff of the kind; 0 without one.
    int getStackCount(int kind) const;
    // The first buff of the kind, or null.
    TWLCharacterBuff* findBuff(int kind) const;

    // The runner the buffs act on; not owned.
    TWLCharacterBuffProtocol* owner = nullptr;

private:
    void addNow(std::unique_ptr<TWLCharacterBuff> buff);
    void addWaitingBuffs();

    int m_walks = 0;
    bool m_clearWaiting = false;
    std::vector<std::unique_ptr<TWLCharacterBuff>> m_waiting;
};

}  // namespace VRKLibrary
