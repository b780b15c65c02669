/*
 * Tests two helpers. The first splits a URL query string into a dictionary of text pairs. The
 * second turns a dictionary back into a std::map, keeping only text values under text keys. The
 * pool manager is purged after each test so created objects do not outlive it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEInteger.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "game/foundation/VRKURLStringHelper.h"

using engine::GEDictionary;
using VRKLibrary::VRKURLStringHelper;

namespace {

using Pairs = std::map<std::string, std::string>;

class URLStringHelperTest : public ::testing::Test {
protected:
    void TearDown() override { engine::GEPoolManager::purgePoolManager(); }
};

TEST_F(URLStringHelperTest, QueryPiecesOfExactlyTwoPartsBecomePairs) {
    const struct Case {
        const char* query;
        Pairs expected;
    } cases[] = {
        {nullptr, {}},
        {"", {}},
        {"target_url=http%3A%2F%2Fx&request_ids=1,2",
         {{"target_url", "http%3A%2F%2Fx"}, {"request_ids", "1,2"}}},
        {"a=1&flag&b=2=3&c=4", {{"a", "1"}, {"c", "4"}}},
        {"a=&=b", {{"a", ""}, {"", "b"}}},
        {"k=first&k=second", {{"k", "second"}}},
        {"&&x=1&", {{"x", "1"}}},
        {"plus=a+b&space=%20", {{"plus", "a+b"}, {"space", "%20"}}},
    };
    for (const Case& c : cases) {
        GEDictionary* dictionary = VRKURLStringHelper::queryStringToDict(c.query);
        // Even a null or empty query gives a dictionary, never null.
        ASSERT_NE(dictionary, nullptr);
        EXPECT_EQ(dictionary->count(), c.expected.size()) << (c.query ? c.query : "(null)");
        EXPECT_EQ(VRKURLStringHelper::strMapFromDictionary(dictionary), c.expected)
            << (c.query ? c.query : "(null)");
    }
}

TEST_F(URLStringHelperTest, MapKeepsOnlyTextValuesInKeyOrder) {
    GEDictionary* dictionary = GEDictionary::create();
    // The integer value is skipped, and std::map orders alpha before zeta whatever the insertion
    // order.
    dictionary->setObject(engine::GEString::create("2"), "zeta");
    dictionary->setObject(engine::GEInteger::create(5), "number");
    dictionary->setObject(engine::GEString::create("1"), "alpha");
    Pairs map = VRKURLStringHelper::strMapFromDictionary(dictionary);
    EXPECT_EQ(map, (Pairs{{"alpha", "1"}, {"zeta", "2"}}));
    EXPECT_EQ(map.begin()->first, "alpha");
    EXPECT_TRUE(VRKURLStringHelper::strMapFromDictionary(nullptr).empty());

    GEDictionary* byNumber = GEDictionary::create();
    // A value stored under an integer key is left out too.
    byNumber->setObject(engine::GEString::create("x"), 7);
    EXPECT_TRUE(VRKURLStringHelper::strMapFromDictionary(byNumber).empty());
}

}  // namespace
