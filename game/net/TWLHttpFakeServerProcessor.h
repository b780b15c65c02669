#pragma once

#include <cstdint>
#include <string>

#include "game/net/VRKHttpFakeServerProcessor.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// The offline fake server's answers, in the game server's own envelope: the
// offline player's account (kept in the user-defaults store under the user
// key "MyUserId"), lives that come back one every 480 seconds up to five, a
// run start that costs a life and a run end that keeps the best score. Other
// paths get no answer and go to the network. Main thread only.
class TWLHttpFakeServerProcessor : public VRKHttpFakeServerProcessor {
public:
    static constexpr char kUserKey[] = "MyUserId";
    static constexpr char kDefaultUserInfoPath[] = "member/defaultUserInfo.vq";
    static constexpr char kBeforePlayPath[] = "game/beforePlay.vq";
    static constexpr char kAfterPlayPath[] = "game/afterPlay.vq";
    // Only this form, with the leading slash, reaches the inventory handler;
    // the game's own inventory request goes to the network.
    static constexpr char kInventoryPath[] = "/member/myInventoryItem.vq";
    static constexpr int kSuccessCode = 200;
    static constexpr char kCompleteMessage[] = "COMPLETE";
    static constexpr double kLifeSeconds = 480.0;
    static constexpr int kMaxLives = 5;

    void process(FakeServerRecord* record) override;
    // The envelope: "responseCode" (the code as a text), "responseMessage" and
    // "responseData" (the enciphered compact JSON of the data), as compact JSON.
    virtual std::string makeResponse(int code, const std::string& message, engine::GEDictionary* data);
    virtual void onMyInventoryItem(FakeServerRecord* record);
    virtual void onDefaultUserInfo(FakeServerRecord* record);
    virtual void onBeforePlay(FakeServerRecord* record);
    // Keeps the record's final score (taken when it was queued) as the best
    // score when it is higher.
    virtual void onAfterPlay(FakeServerRecord* record);

    // Gives back the lives regenerated since the stored restore time, up to
    // five, and stores the count and the moved restore time. The restored
    // time given back is 0 when the lives were full already. A restore time
    // later than the clock counts from now, and no count goes below 0.
    void refreshLives(const std::string& userKey, int* count, std::int64_t* restoredMillis);

    // The local record's field: the user-defaults text under
    // "<user key>_<field>", empty when missing.
    static std::string getLocalValue(const std::string& userKey, const std::string& field);
    // Stores the text and flushes the store.
    static void setLocalValue(const std::string& userKey, const std::string& field, const std::string& value);

private:
    static double now();
};

}  // namespace VRKLibrary
