#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/foundation/VRKJsonManager.h"
#include "game/net/VRKHttpFakeServerProcessor.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// The offline fake server's answers, in the game server's own envelope: the
// offline player's account (kept in the user-defaults store under the user
// key "MyUserId"), lives that come back one every 480 seconds up to five, a
// run start that costs a life and a run end that keeps the week's best score
// (for the tournament week it was made in) and the best score of all. The
// offline account's coins and gems ("coin", "gem"; none until a reward) grow
// by the rewards it grants (a rewarded video's worth is the server's to
// decide, per zone) and pay for the items of the offline shop's catalogue
// (the data table "OfflineStuffList.vkj", read once). It has no friends, so
// its mailbox and last week's winners are empty. Other paths (among them the
// life sends and accepts and the moves to the social network, which need
// friends or the social network) get no answer and go to the network. Main
// thread only.
class TWLHttpFakeServerProcessor : public VRKHttpFakeServerProcessor {
public:
    static constexpr char kUserKey[] = "MyUserId";
    static constexpr char kDefaultUserInfoPath[] = "member/defaultUserInfo.vq";
    static constexpr char kBeforePlayPath[] = "game/beforePlay.vq";
    static constexpr char kAfterPlayPath[] = "game/afterPlay.vq";
    // Only this form, with the leading slash, reaches the inventory handler;
    // the game's own inventory request goes to the network.
    static constexpr char kInventoryPath[] = "/member/myInventoryItem.vq";
    static constexpr char kBuyStuffPath[] = "shop/buyStuff.vq";
    static constexpr char kCoinRewardPath[] = "reward/giveMeCoinRequest.vq";
    static constexpr char kGemRewardPath[] = "reward/giveMeGemRequest.vq";
    static constexpr char kMailListPath[] = "game/myMailList.vq";
    static constexpr char kLastWeekWinnersPath[] = "member/lastWeekWiner.vq";
    static constexpr char kStuffListPath[] = "shop/stuffList.vq";
    // The developer's enciphering check: answered with success and no data.
    static constexpr char kCryptoCheckPath[] = "chkeck/cryptoCheck.vq";
    // The offline shop's catalogue: records by seq with the catalogue's
    // fields ("stuffType" a type code, "buyType", "price", "slotPriority",
    // "qty", "stuffStatus").
    static constexpr char kStuffTableFile[] = "OfflineStuffList.vkj";
    // The real-money paths of this edition's store. They are answered only
    // while no game server is set (this server is then the game's only one):
    // a player offline from a real server keeps a paid transaction for that
    // server's resend, never for this account.
    static constexpr char kCashItemListPath[] = "shop/cashItemList.vq";
    static constexpr char kBuyCashItemPath[] = "shop/buyCashItem.vq";
    static constexpr char kErrorReportPath[] = "shop/errorReporting.vq";
    static constexpr char kWebServerCheckPath[] = "check/webServerCheck.vq";
    // The packs sold for real money: records by seq with "productId",
    // "cashPrice", "imgTag", "itemType" ("C" or "G"), "slotPriority" and
    // "amount" (what a pack credits).
    static constexpr char kCashItemTableFile[] = "OfflineCashItemList.vkj";
    static constexpr char kInvalidReceiptMessage[] = "INVALID_RECEIPT";
    static constexpr int kSuccessCode = 200;
    // A purchase the offline account cannot pay for, or of nothing it sells.
    static constexpr int kRefusedCode = 400;
    static constexpr char kRefusedMessage[] = "NOT_ENOUGH_MONEY";
    static constexpr char kUnknownStuffMessage[] = "UNKNOWN_STUFF";
    // A run asked for without a life left.
    static constexpr char kNoLifeMessage[] = "NO_LIFE";
    static constexpr char kCompleteMessage[] = "COMPLETE";
    static constexpr double kLifeSeconds = 480.0;
    static constexpr int kMaxLives = 5;
    // The record's field that names the week of "currentScore": the end of
    // that tournament week in milliseconds since 1970, as decimal text.
    static constexpr char kScoreWeekEndField[] = "currentScoreWeekEnd";

    // Answers the record, then writes what the answer changed in one flush.
    void process(FakeServerRecord* record) override;
    // The envelope: "responseCode" (the code as a text), "responseMessage" and
    // "responseData" (the enciphered compact JSON of the data), as compact JSON.
    virtual std::string makeResponse(int code, const std::string& message, engine::GEDictionary* data);
    virtual void onMyInventoryItem(FakeServerRecord* record);
    virtual void onDefaultUserInfo(FakeServerRecord* record);
    virtual void onBeforePlay(FakeServerRecord* record);
    // Keeps the record's final score (taken when it was queued) as the week's
    // best score and as the best score of all, each when it is higher.
    virtual void onAfterPlay(FakeServerRecord* record);
    // A rewarded video from a shop ("fromWhere") is worth what the server
    // grants for that shop's zone; any other reward the record's "amount".
    // Adds it to the stored coins or gems (never below 0, never past the
    // int range) and answers the "amount" really added.
    virtual void onReward(FakeServerRecord* record, const char* field);
    // Sells an item of the catalogue ("stuffSeq") at its catalogue price
    // ("price" must name it) from the coins or gems: a coin pack adds its
    // qty to the coins, a life pack to the lives; answered with the wallet.
    // An unknown item, another price or a short wallet is refused with 400
    // and changes nothing.
    virtual void onBuyStuff(FakeServerRecord* record);
    // The catalogue as the game server lists it: "stuffList", one object a record.
    virtual void onStuffList(FakeServerRecord* record);
    // What a video of the shop zone with that origin text is worth; 0 for
    // any other origin.
    static int videoRewardOfOrigin(const std::string& origin);
    virtual void onMailList(FakeServerRecord* record);
    // The packs of the cash item table under "cashItemList".
    virtual void onCashItemList(FakeServerRecord* record);
    // Checks the store receipt ("receipt", base64) and credits the pack of the
    // receipt's product (never what the request names) to the coins or gems,
    // once per store transaction: a transaction credited before is answered
    // with the wallet as it is. Answers "resultAmount" (the new total) and
    // "itemType". A receipt that is not the store's, or of a product this
    // server does not sell, is refused with 400 and changes nothing.
    virtual void onBuyCashItem(FakeServerRecord* record);
    // Takes the report down (the count of reports) and agrees.
    virtual void onErrorReport(FakeServerRecord* record);
    const TableMap& cashItemTable();
    virtual void onLastWeekWinners(FakeServerRecord* record);

    // Gives back the lives regenerated since the stored restore time, up to
    // five, and stores the count and the moved restore time. The restored
    // time given back is 0 when the lives were full already. A restore time
    // later than the clock counts from now, and no count goes below 0.
    void refreshLives(const std::string& userKey, int* count, std::int64_t* restoredMillis);

    // The local record's field: the user-defaults text under
    // "<user key>_<field>", empty when missing.
    static std::string getLocalValue(const std::string& userKey, const std::string& field);
    // Stores the text in memory; process() writes it with the rest of the answer.
    static void setLocalValue(const std::string& userKey, const std::string& field, const std::string& value);

    // The catalogue table, read at the first need; empty (logged) without one.
    const TableMap& stuffTable();
    // What the catalogue's answers carry: the catalogue under "stuffList",
    // and the packs of the cash item table under "cashItemList".
    engine::GEDictionary* stuffListData();
    engine::GEDictionary* cashItemListData();

    // The mark of the tournament week that holds the clock's now, as the
    // record's week field keeps it.
    static std::string currentWeekMark();
    // The record's "currentScore" while its week lasts. Once that week has
    // ended the week's score is "0" again (stored, with the new week's mark);
    // a record that names no week keeps its score for the current one.
    static std::string currentWeekScore();

private:
    static double now();
    // The stored coins or gems, 0 to INT32_MAX.
    static std::int64_t walletOf(const char* field);
    // A parameter of the record's JSON text; empty when it is missing.
    static std::string parameterOf(const FakeServerRecord* record, const char* name);

    std::unique_ptr<TableMap> m_stuffTable;
    std::unique_ptr<TableMap> m_cashItemTable;
};

}  // namespace VRKLibrary
