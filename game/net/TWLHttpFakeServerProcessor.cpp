/*
 * Answers the game's server requests locally. process() matches the record's path and runs one
 * handler, which builds the reply data; makeResponse wraps that data in the envelope with
 * enciphered data, and the text lands in record->answer. All account state (wallets, lives,
 * scores, credited transactions) lives in the user-defaults store under "<user key>_<field>" keys.
 * Handlers change that state in memory through setLocalValue, and process() writes it out with one
 * flush after the handler. Handlers that use lives call refreshLives first, and those that read
 * the weekly score go through currentWeekScore, so regeneration and finished weeks are settled
 * before any value is used. The two data tables are read on first use and kept in the object's
 * members.
 */
#include "game/net/TWLHttpFakeServerProcessor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/core/base64.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PayloadCipher.h"
#include "game/net/StoreReceipt.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/net/TWLTimeManager.h"

using engine::GEDictionary;
using engine::GEString;

namespace VRKLibrary {

namespace {

// The C library's reading of a stored number: leading digits, 0 when there
// are none; clamped to the 64-bit range.
std::int64_t storedNumber(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

void putText(GEDictionary* data, const char* name, const std::string& value) {
    // Callers turn numbers into text before they arrive, so every value this helper stores is a
    // GEString.
    data->setObject(GEString::create(value), name);
}

std::string fieldOf(const RecordMap& record, const char* name) {
    const auto found = record.find(name);
    // A missing field reads as an empty text, which storedNumber then turns into 0.
    return found != record.end() ? found->second : std::string();
}

std::int64_t clampedInt(std::int64_t value, std::int64_t low) {
    // Keeps a 64-bit result inside the int range with a chosen floor: clampedInt(3000000000, 0)
    // gives 2147483647, and clampedInt(-7, 0) gives 0.
    return std::clamp<std::int64_t>(value, low, INT32_MAX);
}

// A data file's table, read at the first need; empty (logged) without one.
const TableMap& tableOnFirstNeed(std::unique_ptr<TableMap>& table, const char* file, const char* whenMissing) {
    // The pointer is set before loading, so a missing or unreadable file is tried only once and
    // its empty table is reused afterwards.
    if (!table) {
        table = std::make_unique<TableMap>();
        if (!VRKJsonManager::getInstance()->loadDataFile(file, *table)) {
            engine::GELog("%s", whenMissing);
        }
    }
    return *table;
}

// Every record of the table as a dictionary of texts: "seq", then the fields.
engine::GEArray* recordList(const TableMap& table, std::initializer_list<const char*> fields) {
    engine::GEArray* list = engine::GEArray::create();
    // Records come out in the table's own iteration order, and a field a record lacks is sent as
    // an empty text.
    for (const auto& entry : table) {
        GEDictionary* item = GEDictionary::create();
        putText(item, "seq", entry.first);
        for (const char* field : fields) {
            putText(item, field, fieldOf(entry.second, field));
        }
        list->addObject(item);
    }
    return list;
}

// What a rewarded video of each shop's zone is worth offline.
struct VideoReward {
    const char* origin;
    int amount;
};
// Origins must match exactly, case and spaces included; any other fromWhere value is worth 0 here,
// which makes onReward use the request's own amount.
constexpr VideoReward kVideoRewards[] = {
    {"AdColony - Coin Shop", 20},
    {"AdColony - Gem Shop", 2},
    {"AdColony - Life Shop", 10},
};

}  // namespace

void TWLHttpFakeServerProcessor::process(FakeServerRecord* record) {
    // A null record gets no answer and, because of the early return, causes no flush.
    if (record == nullptr) {
        return;
    }
    if (record->path == kDefaultUserInfoPath) {
        onDefaultUserInfo(record);
    } else if (record->path == kBeforePlayPath) {
        onBeforePlay(record);
    } else if (record->path == kAfterPlayPath) {
        onAfterPlay(record);
    } else if (record->path == kInventoryPath) {
        onMyInventoryItem(record);
    } else if (record->path == kCoinRewardPath) {
        onReward(record, "coin");
    } else if (record->path == kGemRewardPath) {
        onReward(record, "gem");
    } else if (record->path == kBuyStuffPath) {
        onBuyStuff(record);
    } else if (record->path == kMailListPath) {
        onMailList(record);
    } else if (record->path == kLastWeekWinnersPath) {
        onLastWeekWinners(record);
    } else if (record->path == kStuffListPath) {
        onStuffList(record);
    } else if (record->path == kCryptoCheckPath) {
        // makeResponse turns a null data into an empty dictionary, so this answer and the server
        // check below carry the same empty data.
        record->answer = makeResponse(kSuccessCode, kCompleteMessage, nullptr);
    } else if (!GameSettings::getInstance()->isSet(GameSettings::kGameServerUrlName)) {
        if (record->path == kCashItemListPath) {
            onCashItemList(record);
        } else if (record->path == kBuyCashItemPath) {
            onBuyCashItem(record);
        } else if (record->path == kErrorReportPath) {
            onErrorReport(record);
        } else if (record->path == kWebServerCheckPath) {
            record->answer = makeResponse(kSuccessCode, kCompleteMessage, GEDictionary::create());
        }
    }
    // Everything an answer changed reaches the disk in one write: a kill can
    // never leave a wallet paid and its purchase unmarked, or the reverse.
    engine::GEUserDefault::sharedUserDefault()->flush();
}

std::string TWLHttpFakeServerProcessor::makeResponse(int code, const std::string& message, GEDictionary* data) {
    GEDictionary* envelope = GEDictionary::create();
    putText(envelope, "responseCode", std::to_string(code));
    putText(envelope, "responseMessage", message);
    const std::string dataText = dictionaryToJsonText(data != nullptr ? data : GEDictionary::create());
    putText(envelope, "responseData", encryptPayload(dataText));
    return dictionaryToJsonText(envelope);
}

void TWLHttpFakeServerProcessor::onMyInventoryItem(FakeServerRecord* record) {
    engine::GEArray* items = engine::GEArray::create();
    // A fixed inventory that ignores stored state: seqs 1 to 5 and 101 to 105, each sent as text.
    for (int seq : {1, 2, 3, 4, 5, 101, 102, 103, 104, 105}) {
        items->addObject(GEString::create(std::to_string(seq)));
    }
    GEDictionary* data = GEDictionary::create();
    data->setObject(items, "stuffSeq");
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, data);
}

void TWLHttpFakeServerProcessor::onDefaultUserInfo(FakeServerRecord* record) {
    GEDictionary* data = GEDictionary::create();
    static constexpr std::pair<const char*, const char*> kFixed[] = {
        {"memberSeq", "1"},
        {"exp", "0"},
        {"currentRank", "1"},
        {"mailBoxCount", "0"},
        {"lastUsedCharacterSeq", "1"},
        {"lastUsedPetSeq", "101"},
        {"lastUsedMagicItemSeq1", "0"},
        {"lastUsedMagicItemSeq2", "0"},
        {"lastUsedMagicItemSeq3", "0"},
        {"lastGetGameRewardTime", "0"},
        {"receiveFriendPassedNotification", "0"},
    };
    for (const auto& field : kFixed) {
        putText(data, field.first, field.second);
    }
    int count = 0;
    std::int64_t restored = 0;
    // Refreshing first stores any lives regenerated since the last restore time, so the count and
    // restore time sent below match what is saved.
    refreshLives(kUserKey, &count, &restored);
    for (const char* field : {"lv", "nickName", "allTimeHighScore", "picture"}) {
        putText(data, field, getLocalValue(kUserKey, field));
    }
    // currentWeekScore may reset the score to 0 and store a new week mark before the score is
    // read.
    putText(data, "currentScore", currentWeekScore());
    putText(data, "gem", std::to_string(walletOf("gem")));
    putText(data, "coin", std::to_string(walletOf("coin")));
    putText(data, "lifeCount", std::to_string(count));
    putText(data, "lifeRestoredTime", std::to_string(restored));
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, data);
}

void TWLHttpFakeServerProcessor::onBeforePlay(FakeServerRecord* record) {
    int count = 0;
    std::int64_t restored = 0;
    refreshLives(kUserKey, &count, &restored);
    // The count here is the one that holds: a run without a life is refused,
    // whatever the game shows.
    if (count < 1) {
        record->answer = makeResponse(kRefusedCode, kNoLifeMessage, GEDictionary::create());
        return;
    }
    // refreshLives leaves the restore time alone while lives are full, so an old stored time would
    // otherwise count many periods at once. Example: with 5 lives a run at t stores t, the count
    // becomes 4, and the fifth life returns at t + 480 s.
    if (count == kMaxLives) {
        // Regeneration counts from this run's start.
        setLocalValue(kUserKey, "lifeRestoredTime", std::to_string(secondsToMillis(now())));
    }
    setLocalValue(kUserKey, "lifeCount", std::to_string(std::max(count - 1, 0)));
    GEDictionary* data = GEDictionary::create();
    // Fixed placeholder values; onAfterPlay does not check them.
    putText(data, "vorbelKey", "vorbelKey");
    putText(data, "resultSliver", "0");
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, data);
}

void TWLHttpFakeServerProcessor::onAfterPlay(FakeServerRecord* record) {
    const int score = record->finalScore;
    // Strict comparisons mean an equal score writes nothing. Reading through currentWeekScore
    // first resets a finished week, so the first positive score of a new week is always stored.
    if (storedNumber(currentWeekScore()) < score) {
        setLocalValue(kUserKey, "currentScore", std::to_string(score));
    }
    if (storedNumber(getLocalValue(kUserKey, "allTimeHighScore")) < score) {
        setLocalValue(kUserKey, "allTimeHighScore", std::to_string(score));
    }
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, GEDictionary::create());
}

void TWLHttpFakeServerProcessor::onReward(FakeServerRecord* record, const char* field) {
    // A recognised video origin overrides any amount the request carries.
    const int video = videoRewardOfOrigin(parameterOf(record, "fromWhere"));
    const std::int64_t amount =
        video > 0 ? video : clampedInt(storedNumber(parameterOf(record, "amount")), INT32_MIN);
    const std::int64_t before = walletOf(field);
    // The total stays in 0..INT32_MAX, and the answer is the change actually made. With 10 coins
    // and amount -25 the wallet becomes 0 and the answer is -10; with INT32_MAX - 5 and a reward
    // of 20 the answer is 5.
    const std::int64_t total = clampedInt(before + amount, 0);
    setLocalValue(kUserKey, field, std::to_string(total));
    GEDictionary* data = GEDictionary::create();
    putText(data, "amount", std::to_string(total - before));
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, data);
}

int TWLHttpFakeServerProcessor::videoRewardOfOrigin(const std::string& origin) {
    for (const VideoReward& reward : kVideoRewards) {
        if (origin == reward.origin) {
            return reward.amount;
        }
    }
    return 0;
}

const TableMap& TWLHttpFakeServerProcessor::stuffTable() {
    return tableOnFirstNeed(m_stuffTable, kStuffTableFile, "the offline shop has no catalogue; it sells nothing");
}

void TWLHttpFakeServerProcessor::onBuyStuff(FakeServerRecord* record) {
    const TableMap& table = stuffTable();
    // The seq is normalised through storedNumber, so "007" and "7x" both look up "7" and a
    // non-numeric seq looks up "0"; table keys must be plain decimal to be found.
    const auto found = table.find(std::to_string(storedNumber(parameterOf(record, "stuffSeq"))));
    if (found == table.end()) {
        record->answer = makeResponse(kRefusedCode, kUnknownStuffMessage, GEDictionary::create());
        return;
    }
    const RecordMap& stuff = found->second;
    const std::int64_t price = storedNumber(fieldOf(stuff, "price"));
    const std::string buyType = fieldOf(stuff, "buyType");
    // A buyType of "1" pays in coins and "2" in gems; any other value leaves wallet null, and the
    // purchase is refused below.
    const char* wallet = buyType == "1" ? "coin" : buyType == "2" ? "gem" : nullptr;
    // The game must ask the catalogue's price, and the wallet must hold it.
    if (wallet == nullptr || price < 0 || storedNumber(parameterOf(record, "price")) != price ||
        walletOf(wallet) < price) {
        record->answer = makeResponse(kRefusedCode, kRefusedMessage, GEDictionary::create());
        return;
    }
    // Payment is taken before the item is granted, and the grant rereads the wallet, so a coin
    // pack bought with coins nets qty minus price.
    setLocalValue(kUserKey, wallet, std::to_string(walletOf(wallet) - price));
    const std::string type = fieldOf(stuff, "stuffType");
    // A negative or missing qty grants nothing.
    const std::int64_t qty = std::max<std::int64_t>(storedNumber(fieldOf(stuff, "qty")), 0);
    if (type == "I") {
        setLocalValue(kUserKey, "coin", std::to_string(clampedInt(walletOf("coin") + qty, 0)));
    } else if (type == "L") {
        int count = 0;
        std::int64_t restored = 0;
        // Lives are refreshed before adding so that regeneration due so far is counted; the sum is
        // stored with no cap at kMaxLives here.
        refreshLives(kUserKey, &count, &restored);
        setLocalValue(kUserKey, "lifeCount", std::to_string(clampedInt(count + qty, 0)));
    }
    // Any other stuffType is paid for but adds nothing here; both wallets are answered either way.
    GEDictionary* data = GEDictionary::create();
    putText(data, "remainderGem", std::to_string(walletOf("gem")));
    putText(data, "remainderCoin", std::to_string(walletOf("coin")));
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, data);
}

GEDictionary* TWLHttpFakeServerProcessor::stuffListData() {
    engine::GEArray* list =
        recordList(stuffTable(), {"stuffType", "buyType", "price", "slotPriority", "qty", "stuffStatus"});
    GEDictionary* data = GEDictionary::create();
    data->setObject(list, "stuffList");
    return data;
}

void TWLHttpFakeServerProcessor::onStuffList(FakeServerRecord* record) {
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, stuffListData());
}

void TWLHttpFakeServerProcessor::onMailList(FakeServerRecord* record) {
    GEDictionary* data = GEDictionary::create();
    // Always an empty list.
    data->setObject(engine::GEArray::create(), "mailList");
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, data);
}

void TWLHttpFakeServerProcessor::onLastWeekWinners(FakeServerRecord* record) {
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, GEDictionary::create());
}

std::string TWLHttpFakeServerProcessor::currentWeekMark() {
    // The week end comes from TWLTimeManager in the clock's units and is stored in milliseconds as
    // decimal text.
    return std::to_string(secondsToMillis(TWLTimeManager::weekEndOf(now())));
}

std::string TWLHttpFakeServerProcessor::currentWeekScore() {
    const std::string marked = getLocalValue(kUserKey, kScoreWeekEndField);
    // A missing mark only starts tracking: the existing score is kept and counted for the current
    // week.
    if (marked.empty()) {
        setLocalValue(kUserKey, kScoreWeekEndField, currentWeekMark());
    } else if (storedNumber(marked) <= secondsToMillis(now())) {
        // Only a week that has ended starts again: a clock set back finds its
        // week still running and keeps the score.
        setLocalValue(kUserKey, "currentScore", "0");
        setLocalValue(kUserKey, kScoreWeekEndField, currentWeekMark());
    }
    return getLocalValue(kUserKey, "currentScore");
}

std::int64_t TWLHttpFakeServerProcessor::walletOf(const char* field) {
    // A missing, negative or non-numeric value reads as 0, and anything above INT32_MAX reads as
    // INT32_MAX, so wallet sums fit easily in 64 bits.
    return std::clamp<std::int64_t>(storedNumber(getLocalValue(kUserKey, field)), 0, INT32_MAX);
}

std::string TWLHttpFakeServerProcessor::parameterOf(const FakeServerRecord* record, const char* name) {
    RecordMap parameters;
    // The parameters JSON is parsed again on each call, so a handler that asks for several names
    // parses it several times.
    VRKJsonManager::getInstance()->parseObjectToStringMap(parameters, record->parameters);
    const auto found = parameters.find(name);
    return found != parameters.end() ? found->second : std::string();
}

void TWLHttpFakeServerProcessor::refreshLives(const std::string& userKey, int* count, std::int64_t* restoredMillis) {
    const std::int64_t stored = storedNumber(getLocalValue(userKey, "lifeCount"));
    // Stored counts outside 0..5 are pulled into range before regeneration.
    std::int64_t lives = std::clamp<std::int64_t>(stored, 0, kMaxLives);
    std::int64_t restored = 0;
    // Full lives skip regeneration entirely: the restore time is neither read nor moved, and 0 is
    // given back.
    if (lives < kMaxLives) {
        const double current = now();
        // Before 1970 or later than now: counted from now's side of the range.
        double from = millisToSeconds(storedNumber(getLocalValue(userKey, "lifeRestoredTime")));
        from = std::clamp(from, 0.0, std::max(current, 0.0));
        // Only whole periods count, and the leftover stays as the gap between the moved restore
        // time and now. Example: with 2 lives and a restore time 1000 s ago, periods is 2, the
        // time moves forward 960 s to 40 s ago, and lives become 4.
        const double periods = std::floor((std::max(current, 0.0) - from) / kLifeSeconds);
        from += periods * kLifeSeconds;
        restored = secondsToMillis(from);
        setLocalValue(userKey, "lifeRestoredTime", std::to_string(restored));
        // Capping periods before the cast keeps a huge double out of the integer conversion; the
        // min below caps the sum at five.
        lives += static_cast<std::int64_t>(std::min(periods, static_cast<double>(kMaxLives)));
    }
    lives = std::min<std::int64_t>(lives, kMaxLives);
    // The count is written back even when unchanged, so an out-of-range stored value is repaired.
    setLocalValue(userKey, "lifeCount", std::to_string(lives));
    *count = static_cast<int>(lives);
    *restoredMillis = restored;
}

std::string TWLHttpFakeServerProcessor::getLocalValue(const std::string& userKey, const std::string& field) {
    return engine::GEUserDefault::sharedUserDefault()->getStringForKey((userKey + "_" + field).c_str(), "");
}

void TWLHttpFakeServerProcessor::setLocalValue(const std::string& userKey, const std::string& field,
                                                const std::string& value) {
    // Nothing reaches the disk here; the flush at the end of process() saves every change of one
    // request together.
    engine::GEUserDefault::sharedUserDefault()->setStringForKey((userKey + "_" + field).c_str(), value);
}

const TableMap& TWLHttpFakeServerProcessor::cashItemTable() {
    return tableOnFirstNeed(m_cashItemTable, kCashItemTableFile,
                            "the offline shop has no real-money packs; it sells none");
}

GEDictionary* TWLHttpFakeServerProcessor::cashItemListData() {
    // Each entry also carries "seq". The pack's "amount" is not listed; it is used only when
    // crediting.
    engine::GEArray* list = recordList(cashItemTable(), {"productId", "cashPrice", "imgTag", "itemType", "slotPriority"});
    GEDictionary* data = GEDictionary::create();
    data->setObject(list, "cashItemList");
    return data;
}

void TWLHttpFakeServerProcessor::onCashItemList(FakeServerRecord* record) {
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, cashItemListData());
}

void TWLHttpFakeServerProcessor::onBuyCashItem(FakeServerRecord* record) {
    const std::string base64 = parameterOf(record, "receipt");
    std::string bytes;
    // An empty or over-long receipt skips decoding and leaves bytes empty, which is handed to
    // StoreReceipt::verify as it is.
    if (!base64.empty() && base64.size() <= StoreReceipt::kMaxReceiptLength * 2) {
        unsigned char* decoded = nullptr;
        // base64Decode allocates the output buffer; it is released with delete[], and a negative
        // length is treated as 0.
        const int length = engine::base64Decode(reinterpret_cast<const unsigned char*>(base64.data()),
                                                static_cast<unsigned int>(base64.size()), &decoded);
        if (decoded != nullptr) {
            bytes.assign(reinterpret_cast<const char*>(decoded), static_cast<std::size_t>(std::max(length, 0)));
            delete[] decoded;
        }
    }
    const std::optional<StoreReceipt> receipt = StoreReceipt::verify(bytes);
    const RecordMap* pack = nullptr;
    if (receipt) {
        // The loop does not stop at a match, so when several packs share a productId the last one
        // in table order is used.
        for (const auto& entry : cashItemTable()) {
            if (fieldOf(entry.second, "productId") == receipt->productId) {
                pack = &entry.second;
            }
        }
    }
    const std::string type = pack != nullptr ? fieldOf(*pack, "itemType") : std::string();
    // A verified receipt whose product is missing from the table, or whose pack type is neither
    // "C" nor "G", is refused with nothing stored.
    if (!receipt || (type != "C" && type != "G")) {
        record->answer = makeResponse(kRefusedCode, kInvalidReceiptMessage, GEDictionary::create());
        return;
    }
    const char* wallet = type == "C" ? "coin" : "gem";
    // Ids are digits only (the receipt's signature holds them), so a comma list is unambiguous.
    const std::string credited = getLocalValue(kUserKey, "creditedTransactions");
    // Wrapping both the list and the id in commas makes the search match whole ids only: in
    // ",12,345," the id 34 is not found.
    const std::string marked = "," + credited + ",";
    std::int64_t total = walletOf(wallet);
    if (marked.find("," + receipt->transactionId + ",") == std::string::npos) {
        // A negative pack amount credits nothing, and the new total stays within 0..INT32_MAX.
        total = clampedInt(total + clampedInt(storedNumber(fieldOf(*pack, "amount")), 0), 0);
        setLocalValue(kUserKey, wallet, std::to_string(total));
        // The id is appended only together with the credit, and process() flushes both in the same
        // write.
        setLocalValue(kUserKey, "creditedTransactions",
                      credited.empty() ? receipt->transactionId : credited + "," + receipt->transactionId);
    } else {
        engine::GELog("offline server: transaction %s was credited before", receipt->transactionId.c_str());
    }
    GEDictionary* data = GEDictionary::create();
    // A repeated transaction answers the wallet's current total with no credit, so the game sees
    // success either way.
    putText(data, "resultAmount", std::to_string(total));
    putText(data, "itemType", type);
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, data);
}

void TWLHttpFakeServerProcessor::onErrorReport(FakeServerRecord* record) {
    const std::int64_t reports = storedNumber(getLocalValue(kUserKey, "purchaseErrorReports"));
    // A missing or negative count restarts from 0, so the first report stores 1.
    setLocalValue(kUserKey, "purchaseErrorReports", std::to_string(std::max<std::int64_t>(reports, 0) + 1));
    record->answer = makeResponse(kSuccessCode, kCompleteMessage, GEDictionary::create());
}

double TWLHttpFakeServerProcessor::now() {
    // The time manager's current time, used throughout this code as seconds, as kLifeSeconds and
    // millisToSeconds show.
    return TWLTimeManager::getInstance()->getCurrentTime();
}

}  // namespace VRKLibrary
