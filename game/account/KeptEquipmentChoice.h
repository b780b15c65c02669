#pragma once

#include <optional>
#include <string>

namespace VRKLibrary {

// The runner and pet the player put in use on this device. The game server
// hears of a choice only with the next run, so until a run has reported it
// the device keeps it, for the account it was made for, in the engine's
// user-defaults store (flushed at once, so it outlives a kill), and the
// account's next record read takes it over what the record says. Main
// thread only.
class KeptEquipmentChoice {
public:
    static constexpr char kStoreKey[] = "KeptEquipmentChoice";

    struct Choice {
        int characterSeq = 0;
        int petSeq = 0;
    };

    // Keeps the choice for the account (a name of the account's own), in
    // place of any choice kept before.
    static void keep(const std::string& account, const Choice& choice);
    // The choice kept for the account; none for another account's or a
    // damaged entry.
    static std::optional<Choice> find(const std::string& account);
    // Forgets the account's choice; another account's stays.
    static void forget(const std::string& account);

    KeptEquipmentChoice() = delete;
};

}  // namespace VRKLibrary
