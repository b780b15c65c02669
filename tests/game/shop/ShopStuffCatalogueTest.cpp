/*
 * Tests the shop catalogue singleton in three ways: how it turns type codes into list indices, how
 * it reads a server answer's stuffList into per-type lists sorted by slotPriority, and how it
 * answers lookups and "on sale" queries. Each test feeds JSON text through the JSON manager into
 * readStuffList, which replaces the whole catalogue. SetUp loads the equipment table first because
 * the available lists consult it. TearDown drops the singletons and game files, so each test
 * starts from an empty catalogue. A second fixture runs against a scripted game server to check
 * that the start-up's stuff-list request fills the shop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/net/GameServerFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/shop/TWLShopStuff.h"
#include "game/shop/TWLShopStuffManager.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

// The catalogue read from answers as the game server writes them; the
// equipment table is the one the game ships.
class ShopStuffCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root and the "default" directory must be registered before loadData(1), or
        // the equipment table cannot be found.
        engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
        engine::ResourceDirectoryList::getInstance()->add("default");
        TWLEquipmentManager::getInstance()->loadData(1);
    }
    void TearDown() override {
        // Dropping both singletons means the next test builds a fresh catalogue and reloads the
        // equipment table, instead of seeing this test's lists.
        testsupport::forgetSingletons<TWLShopStuffManager, TWLEquipmentManager>();
        testsupport::forgetGameFilesAndStores();
    }

    static TWLShopStuffManager* catalogue() { return TWLShopStuffManager::getInstance(); }

    // The answer's data, from its JSON text.
    static void read(const std::string& json) {
        // Even text that is not JSON reaches readStuffList, and the bad-answer test expects that
        // to empty the catalogue.
        catalogue()->readStuffList(VRKJsonManager::getInstance()->dictionaryFromJson(json));
    }

    // Keeps list order, so comparing the result checks the sort order as well as membership.
    static std::vector<int> seqs(const std::vector<TWLShopStuff*>& list) {
        std::vector<int> found;
        for (const TWLShopStuff* stuff : list) {
            found.push_back(stuff->seq);
        }
        return found;
    }
};

TEST_F(ShopStuffCatalogueTest, TypeCodesAreExactAndCaseSensitive) {
    // Only these eleven exact codes map to indices 0 to 10. Lower case, surrounding spaces, an
    // unknown suffix such as A4, a doubled code and the empty string all give -1.
    const std::vector<std::pair<std::string, int>> cases = {
        {"C", 0}, {"P", 1}, {"B", 2}, {"L", 3}, {"I", 4}, {"A1", 5}, {"A2", 6}, {"A3", 7}, {"GB", 8}, {"GC", 9},
        {"J", 10}, {"c", -1}, {"gb", -1}, {"", -1}, {" C", -1}, {"C ", -1}, {"A4", -1}, {"CC", -1}, {"0", -1},
    };
    for (const auto& [code, index] : cases) {
        EXPECT_EQ(parseStuffType(code), index) << '"' << code << '"';
    }
    // These three seqs map to types 0, 1 and 4.
    EXPECT_EQ(stuffTypeOfSeq(7), 0);
    EXPECT_EQ(stuffTypeOfSeq(112), 1);
    EXPECT_EQ(stuffTypeOfSeq(404), 4);
}

TEST_F(ShopStuffCatalogueTest, ARecordReadsItsFieldsAndMissingOnesAsZero) {
    // A default-constructed record has type -1 and seq 0 until an answer fills it.
    TWLShopStuff fresh;
    EXPECT_EQ(fresh.stuffType, -1);
    EXPECT_EQ(fresh.seq, 0);

    // The first record gives every field as a string and the second gives seq as a number with
    // nothing else; both must be read.
    read(R"({"stuffList": [{"seq": "402", "stuffType": "I", "buyType": "2", "price": "30", "slotPriority": "3",
                            "qty": "3300", "stuffStatus": "1"},
                           {"seq": 403, "stuffType": "I"}]})");
    const auto& packs = catalogue()->getStuffList(TWLShopStuff::kStuffTypeCoinPack);
    ASSERT_EQ(packs.size(), 2u);
    const TWLShopStuff* full = catalogue()->findStuff(402, TWLShopStuff::kStuffTypeCoinPack);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->stuffType, 4);
    EXPECT_EQ(full->buyType, 2);
    EXPECT_EQ(full->price, 30);
    EXPECT_EQ(full->slotPriority, 3);
    EXPECT_EQ(full->qty, 3300);
    EXPECT_EQ(full->stuffStatus, 1);
    // Every field absent from the answer reads as zero.
    const TWLShopStuff* bare = catalogue()->findStuff(403, TWLShopStuff::kStuffTypeCoinPack);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->buyType, 0);
    EXPECT_EQ(bare->price, 0);
    EXPECT_EQ(bare->qty, 0);
    EXPECT_EQ(bare->stuffStatus, 0);
    // Only 402 is on sale, since 403's missing stuffStatus reads as 0.
    EXPECT_TRUE(catalogue()->getAvailableStuffList(TWLShopStuff::kStuffTypeCoinPack).size() == 1u);
}

TEST_F(ShopStuffCatalogueTest, ListsAreSortedByPriorityAndAnAnswerReplacesTheWholeCatalogue) {
    read(R"({"stuffList": [{"seq": 205, "stuffType": "B", "slotPriority": 5, "stuffStatus": 1},
                           {"seq": 201, "stuffType": "B", "slotPriority": 1, "stuffStatus": 1},
                           {"seq": 203, "stuffType": "B", "slotPriority": 3, "stuffStatus": 0},
                           {"seq": 401, "stuffType": "I", "slotPriority": 9, "stuffStatus": 1},
                           {"seq": 2, "stuffType": "C", "slotPriority": 2, "stuffStatus": 1}]})");
    EXPECT_EQ(seqs(catalogue()->getStuffList(TWLShopStuff::kStuffTypeBoost)), (std::vector<int>{201, 203, 205}));
    // 203 has stuffStatus 0, so the available list skips it while the full list keeps it.
    EXPECT_EQ(seqs(catalogue()->getAvailableStuffList(TWLShopStuff::kStuffTypeBoost)), (std::vector<int>{201, 205}));
    // Found only in the list of its own type.
    EXPECT_NE(catalogue()->findStuff(401, TWLShopStuff::kStuffTypeCoinPack), nullptr);
    EXPECT_EQ(catalogue()->findStuff(401, TWLShopStuff::kStuffTypeBoost), nullptr);
    EXPECT_EQ(catalogue()->findStuff(999, TWLShopStuff::kStuffTypeBoost), nullptr);

    // The second answer names only one boost, yet it must clear the coin pack and character lists
    // too.
    read(R"({"stuffList": [{"seq": 203, "stuffType": "B", "slotPriority": 3, "stuffStatus": 0}]})");
    EXPECT_EQ(seqs(catalogue()->getStuffList(TWLShopStuff::kStuffTypeBoost)), (std::vector<int>{203}));
    EXPECT_TRUE(catalogue()->getAvailableStuffList(TWLShopStuff::kStuffTypeBoost).empty())
        << "every item is off sale, though the list still holds it";
    EXPECT_TRUE(catalogue()->getStuffList(TWLShopStuff::kStuffTypeCoinPack).empty());
    EXPECT_TRUE(catalogue()->getStuffList(TWLShopStuff::kStuffTypeCharacter).empty());
}

TEST_F(ShopStuffCatalogueTest, ItemsOfNoKnownTypeAreDroppedAndBadAnswersLeaveNothingOnSale) {
    // Of these entries only 401 survives. 402's type is lower case, 403 has no type, the next four
    // are not objects, and X9 is no known code.
    read(R"({"stuffList": [{"seq": 401, "stuffType": "I", "stuffStatus": 1},
                           {"seq": 402, "stuffType": "i", "stuffStatus": 1},
                           {"seq": 403, "stuffStatus": 1},
                           "not a record", 7, null, [1, 2],
                           {"seq": 404, "stuffType": "X9", "stuffStatus": 1}]})");
    // Walks every list and checks that each item sits in the list of its own type, counting them
    // to prove that only one was kept.
    std::size_t total = 0;
    for (int type = 0; type < TWLShopStuff::kStuffTypeCount; ++type) {
        for (const TWLShopStuff* stuff : catalogue()->getStuffList(type)) {
            EXPECT_EQ(stuff->stuffType, type);
            ++total;
        }
    }
    EXPECT_EQ(total, 1u);
    // Type indices outside 0 to 10 give empty lists and null instead of indexing out of range.
    for (int type : {-1, 11, 1000, -1000}) {
        EXPECT_TRUE(catalogue()->getStuffList(type).empty()) << type;
        EXPECT_TRUE(catalogue()->getAvailableStuffList(type).empty()) << type;
        EXPECT_EQ(catalogue()->findStuff(403, type), nullptr) << type;
    }

    // The four bad answers are: a stuffList that is an object, one that is a string, one missing,
    // and text that is not JSON.
    for (const char* answer : {R"({"stuffList": {"seq": 401, "stuffType": "I"}})", R"({"stuffList": "401"})", "{}",
                               "not json"}) {
        // The catalogue is refilled before each bad answer, so the empty result shows that the bad
        // answer itself cleared it.
        read(R"({"stuffList": [{"seq": 401, "stuffType": "I", "stuffStatus": 1}]})");
        read(answer);
        EXPECT_TRUE(catalogue()->getStuffList(TWLShopStuff::kStuffTypeCoinPack).empty()) << answer;
    }
    // A null dictionary clears the catalogue in the same way.
    catalogue()->readStuffList(nullptr);
    EXPECT_TRUE(catalogue()->getStuffList(TWLShopStuff::kStuffTypeCoinPack).empty());
}

TEST_F(ShopStuffCatalogueTest, EquipmentWithoutARecordIsNeverOffered) {
    read(R"({"stuffList": [{"seq": 1, "stuffType": "C", "stuffStatus": 1},
                           {"seq": 9, "stuffType": "C", "stuffStatus": 1},
                           {"seq": 112, "stuffType": "P", "stuffStatus": 1},
                           {"seq": 150, "stuffType": "P", "stuffStatus": 1},
                           {"seq": 208, "stuffType": "B", "stuffStatus": 1},
                           {"seq": 299, "stuffType": "B", "stuffStatus": 1},
                           {"seq": 899, "stuffType": "GB", "stuffStatus": 1},
                           {"seq": 401, "stuffType": "I", "stuffStatus": 1},
                           {"seq": 301, "stuffType": "L", "stuffStatus": 1}]})");
    // Of the character, pet and boost items, only 1, 112 and 208 are offered, because only they
    // have records in the equipment table loaded by SetUp.
    EXPECT_EQ(seqs(catalogue()->getAvailableStuffList(TWLShopStuff::kStuffTypeCharacter)), (std::vector<int>{1}));
    EXPECT_EQ(seqs(catalogue()->getAvailableStuffList(TWLShopStuff::kStuffTypePet)), (std::vector<int>{112}));
    EXPECT_EQ(seqs(catalogue()->getAvailableStuffList(TWLShopStuff::kStuffTypeBoost)), (std::vector<int>{208}));
    EXPECT_TRUE(catalogue()->getAvailableStuffList(TWLShopStuff::kStuffTypeOtherEditionBoost).empty());
    // Packs are shown by pictures of their own, not by equipment.
    EXPECT_EQ(seqs(catalogue()->getAvailableStuffList(TWLShopStuff::kStuffTypeCoinPack)), (std::vector<int>{401}));
    EXPECT_EQ(seqs(catalogue()->getAvailableStuffList(TWLShopStuff::kStuffTypeLifePack)), (std::vector<int>{301}));
    // The whole list still names them, and the account still finds them.
    EXPECT_EQ(catalogue()->getStuffList(TWLShopStuff::kStuffTypeCharacter).size(), 2u);
}

TEST_F(ShopStuffCatalogueTest, TheAccountReadsALifePacksLivesFromTheCatalogue) {
    read(R"({"stuffList": [{"seq": 302, "stuffType": "L", "qty": 5, "stuffStatus": 0},
                           {"seq": 401, "stuffType": "I", "qty": 1000}]})");
    // The account view returns optional values rather than pointers. It finds a record even when
    // its stuffStatus is 0, as with 302.
    TWLStuffCatalogue* account = catalogue()->getAccountCatalogue();
    const auto pack = account->findStuff(302, TWLStuffCatalogue::kStuffTypeLifePack);
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->seq, 302);
    EXPECT_EQ(pack->qty, 5);
    // A lookup under the wrong type, or of an unknown seq, gives an empty optional; lookups are
    // per type, just as the shop's findStuff is.
    EXPECT_FALSE(account->findStuff(302, TWLStuffCatalogue::kStuffTypeCharacter).has_value());
    EXPECT_FALSE(account->findStuff(303, TWLStuffCatalogue::kStuffTypeLifePack).has_value());
}

// The catalogue the shop registers for the account, as the start-up asks it
// for the server's lists.
class ShopCatalogueRequestTest : public nettest::GameServerFixture {
protected:
    void TearDown() override {
        // The social manager is dropped too, because the test registers the shop's account
        // catalogue with it.
        testsupport::forgetSingletons<TWLSocialManager, TWLShopStuffManager>();
        GameServerFixture::TearDown();
    }
};

TEST_F(ShopCatalogueRequestTest, TheStartUpsStuffListRequestFillsTheShopAndTellsTheCaller) {
    // The scripted server answers only this route, with every field as a string, as the server
    // writes them.
    peer->setScript(R"({"routes": {"/shop/stuffList.vq": {"data": {"stuffList": [
        {"seq": "2", "stuffType": "C", "buyType": "1", "price": "3000", "slotPriority": "2", "qty": "1",
         "stuffStatus": "1"},
        {"seq": "201", "stuffType": "B", "buyType": "1", "price": "400", "slotPriority": "1", "qty": "1",
         "stuffStatus": "1"}]}}}})");
    TWLShopStuffManager* shop = TWLShopStuffManager::getInstance();
    // Registering the catalogue with the social manager is what lets the start-up's request reach
    // the shop, so it must happen before the request.
    TWLSocialManager::getInstance()->setStuffCatalogue(shop->getAccountCatalogue());
    nettest::RecordingListener startUp("start-up", &heard);
    TWLSocialManager::getInstance()->getStuffCatalogue()->requestStuffList(listeners({&startUp}));
    // Pumps until the one listener has been told; a false result means the request never finished.
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard[0].requestName, "shop/stuffList.vq");
    EXPECT_EQ(heard[0].code, 200);
    // Exactly one request reached the server for this route.
    EXPECT_EQ(peer->countRequests("/shop/stuffList.vq"), 1);
    ASSERT_NE(shop->findStuff(2, TWLShopStuff::kStuffTypeCharacter), nullptr);
    ASSERT_NE(shop->findStuff(201, TWLShopStuff::kStuffTypeBoost), nullptr);
    // The price string "400" was parsed into the record.
    EXPECT_EQ(shop->findStuff(201, TWLShopStuff::kStuffTypeBoost)->price, 400);
}

}  // namespace
