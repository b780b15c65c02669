// The dummy-friend tables come shipped or downloaded: whatever they hold, a
// guest's ranking is chosen without a crash, each dummy at most once, and a
// beaten target is kept at most once. The input is the two tables, the
// dummies and their score stages, separated by a line of "%%".
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "tests/fuzz/FuzzFixtures.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKDummyLoginData.h"

using namespace VRKLibrary;

namespace {

std::string g_folder;

std::string tablePath(const char* name) {
    return g_folder + "/default/" + name;
}

void write(const char* name, const std::string& contents) {
    std::ofstream out(tablePath(name), std::ios::binary | std::ios::trunc);
    out << contents;
}

void setScore(TWLSocialUser* me, long long score) {
    engine::GEDictionary* record = engine::GEDictionary::create();
    record->setObject(engine::GEString::create("7"), "memberSeq");
    record->setObject(engine::GEString::create(std::to_string(score)), "currentScore");
    me->readRecord(record);
}

void checkChosen() {
    std::set<std::string> names;
    for (const auto* row : TWLDummyFriendsManager::getInstance()->getChosen()) {
        if (!names.insert(row->friendName).second) {
            std::abort();  // a dummy chosen twice
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store syncs every write to the disk; in memory that costs nothing,
    // and each input writes the store several times.
    g_folder = fuzzfixtures::scratchFolder("runner-fuzz-dummies-XXXXXX", fuzzfixtures::Place::MemoryWhereAvailable);
    if (g_folder.empty()) {
        std::abort();
    }
    fuzzfixtures::useAsBundle(g_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n%%\n");
    write(TWLDummyFriendsManager::kCharDataFileName, input.substr(0, split));
    write(TWLDummyFriendsManager::kLevelScoreFileName, split == std::string::npos ? "" : input.substr(split + 4));
    engine::GEUserDefault::sharedUserDefault()->setStringForKey("T_DFL_7", "");
    engine::GEUserDefault::sharedUserDefault()->setIntegerForKey("T_DFC_7", 0);

    engine::GEPoolManager::sharedPoolManager()->push();
    {
        TWLSocialManager* social = TWLSocialManager::getInstance();
        auto loginData = std::make_unique<VRKDummyLoginData>();
        loginData->setOwnAccount(true);
        social->createMe(std::move(loginData), nullptr);
        TWLSocialUser* me = social->getMe();
        TWLDummyFriendsManager* dummies = TWLDummyFriendsManager::getInstance();
        for (long long score : {0LL, 450LL, 2147483647LL, -2147483647LL}) {
            setScore(me, score);
            engine::GEArray* friends = engine::GEArray::create();
            dummies->fillFriendList(friends);
            checkChosen();
            if (friends->count() != dummies->getChosen().size()) {
                std::abort();
            }
            if (dummies->isFirstCovered() && dummies->getChosen().empty()) {
                std::abort();
            }
            dummies->onRankChanged();
            dummies->onRankChanged();
            dummies->onRunStart();
            social->addDummyFriends();
        }
        // A beaten target is kept once.
        const std::string list = dummies->getUnlockedList();
        for (const auto& row : dummies->getRows()) {
            const std::string entry = "DFN" + std::to_string(row->friendId) + "CH";
            const std::size_t first = list.find("," + entry);
            if (first != std::string::npos && list.find("," + entry, first + 1) != std::string::npos) {
                std::abort();
            }
        }
        delete dummies;
        TWLSocialManager::purgeInstance();
    }
    engine::GEPoolManager::sharedPoolManager()->pop();
    return 0;
}
