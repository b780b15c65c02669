/*
 * Exercises the engine's containers against their ownership rules: the plain object array and
 * value array, GEArray, GEDictionary, GEString conversions and GESet. Retain counts and
 * DeathRecorder tags, which land in the fixture's deaths list when an object is destroyed, show
 * who holds each reference and the order of releases. Objects from create() carry a reference held
 * by the autorelease pool, and TearDown purges the shared pool manager after each test; objects
 * made with new are released by the test itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/core/DeathRecorder.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEInteger.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GESet.h"
#include "engine/core/GEString.h"

using namespace engine;
using enginetest::DeathRecorder;

namespace {

class ContainersTest : public ::testing::Test {
protected:
    void TearDown() override { GEPoolManager::purgePoolManager(); }

    // The texts of a dictionary's keys in walk order.
    static std::vector<std::string> keysOf(GEDictionary* dictionary) {
        std::vector<std::string> keys;
        GEArray* all = dictionary->allKeys();
        // allKeys gives nullptr rather than an empty array for an empty dictionary, so the helper
        // turns that into an empty list; keys are cast to GEString, so it suits only text-keyed
        // dictionaries, since integer keys come back as GEInteger.
        if (all == nullptr) {
            return keys;
        }
        for (GEObject* key : *all) {
            keys.push_back(static_cast<GEString*>(key)->getCString());
        }
        return keys;
    }

    std::vector<int> deaths;
};

TEST_F(ContainersTest, PlainArrayCapacityStartsAtOneAndDoubles) {
    // Asked for zero, the array still starts with room for one, and each full append doubles the
    // capacity, so five appends see 1, 2, 4, 4, 8.
    _ccArray* array = geArrayNew(0);
    EXPECT_EQ(array->max, 1u);
    std::vector<unsigned int> capacities;
    std::vector<GEObject*> objects;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(new GEObject());
        geArrayAppendObjectWithResize(array, objects.back());
        // The append retained the object, so after this release the array holds its only
        // reference.
        objects.back()->release();
        capacities.push_back(array->max);
    }
    EXPECT_EQ(capacities, (std::vector<unsigned int>{1, 2, 4, 4, 8}));
    EXPECT_EQ(geArrayGetIndexOfObject(array, objects[3]), 3u);
    // Removing with release shifts later entries down by one and leaves the capacity at 8.
    geArrayRemoveObjectAtIndex(array, 1, true);
    EXPECT_EQ(array->num, 4u);
    EXPECT_EQ(array->arr[1], objects[2]);
    EXPECT_EQ(array->max, 8u);
    // geArrayFree takes the pointer by reference and nulls it.
    geArrayFree(array);
    EXPECT_EQ(array, nullptr);
}

TEST_F(ContainersTest, ValueArrayAlwaysKeepsAFreeSlot) {
    // The value array stores raw pointers with no retain, and grows so a free slot always remains:
    // one value gives capacity 2, three give 4.
    geCArray* array = geCArrayNew(0);
    int values[3] = {};
    geCArrayAppendValueWithResize(array, &values[0]);
    EXPECT_EQ(array->max, 2u);
    geCArrayAppendValueWithResize(array, &values[1]);
    geCArrayAppendValueWithResize(array, &values[2]);
    EXPECT_EQ(array->max, 4u);
    // Removing the first value keeps the rest in their order.
    geCArrayRemoveValue(array, &values[0]);
    EXPECT_EQ(array->num, 2u);
    EXPECT_EQ(array->arr[0], &values[1]);
    EXPECT_FALSE(geCArrayContainsValue(array, &values[0]));
    EXPECT_TRUE(geCArrayContainsValue(array, &values[2]));
    geCArrayFree(array);
}

TEST_F(ContainersTest, ArrayRetainsAndReleasesLastToFirst) {
    auto* array = new GEArray();
    for (int tag = 1; tag <= 3; ++tag) {
        auto* member = new DeathRecorder(tag, &deaths);
        array->addObject(member);
        member->release();
        EXPECT_EQ(member->retainCount(), 1u);
    }
    // Releases run from the last member to the first, so the tags die as 3, 2, 1.
    array->removeAllObjects();
    EXPECT_EQ(deaths, (std::vector<int>{3, 2, 1}));
    array->release();
}

TEST_F(ContainersTest, ArraySearchesByAddressOnly) {
    GEArray* array = GEArray::create();
    GEString* hello = GEString::create("hello");
    array->addObject(hello);
    GEString* twin = GEString::create("hello");
    EXPECT_TRUE(array->containsObject(hello));
    // Lookups compare addresses, not isEqual: an equal text at another address counts as absent
    // and gets the not-found index.
    EXPECT_FALSE(array->containsObject(twin));
    EXPECT_EQ(array->indexOfObject(twin), 0xFFFFFFFFu);
    EXPECT_EQ(array->lastObject(), hello);
    EXPECT_EQ(GEArray::create()->lastObject(), nullptr);
}

TEST_F(ContainersTest, ArrayInsertReplaceAndRemoveWithoutRelease) {
    GEArray* array = GEArray::create();
    GEString* a = GEString::create("a");
    GEString* b = GEString::create("b");
    GEString* c = GEString::create("c");
    array->addObject(a);
    array->addObject(c);
    array->insertObject(b, 1);
    ASSERT_EQ(array->count(), 3u);
    EXPECT_EQ(array->objectAtIndex(1), b);

    GEString* z = GEString::create("z");
    // Replacing keeps the count and releases the member it displaces.
    array->replaceObjectAtIndex(1, z);
    EXPECT_EQ(array->objectAtIndex(1), z);
    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(b->retainCount(), 1u);  // only the pool's reference is left

    array->removeObject(c, false);  // the array's reference passes to us
    // The count of 2 is the pool's reference plus the handed-over one, which the next line gives
    // back.
    EXPECT_EQ(c->retainCount(), 2u);
    c->release();
    EXPECT_EQ(array->count(), 2u);
}

TEST_F(ContainersTest, ArrayCreateWithObjectsAndDeepCopy) {
    // The argument list ends at nullptr, so an empty list gives no array at all.
    EXPECT_EQ(GEArray::createWithObjects(nullptr), nullptr);

    GEString* one = GEString::create("one");
    GEString* two = GEString::create("two");
    GEArray* source = GEArray::createWithObjects(one, two, nullptr);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->count(), 2u);

    // createWithArray copies each member: the copies are new objects that compare equal, and the
    // capacity matches the two members.
    GEArray* copy = GEArray::createWithArray(source);
    ASSERT_EQ(copy->count(), 2u);
    for (unsigned int i = 0; i < 2; ++i) {
        EXPECT_NE(copy->objectAtIndex(i), source->objectAtIndex(i));
        EXPECT_TRUE(copy->objectAtIndex(i)->isEqual(source->objectAtIndex(i)));
    }
    EXPECT_EQ(static_cast<GEString*>(copy->objectAtIndex(1))->getString(), "two");
    EXPECT_EQ(copy->capacity(), 2u);
}

TEST_F(ContainersTest, DictionaryWalksInInsertionOrderAndReplacementMovesTheKey) {
    GEDictionary* dictionary = GEDictionary::create();
    EXPECT_EQ(dictionary->objectForKey("b"), nullptr);
    EXPECT_EQ(dictionary->allKeys(), nullptr);

    for (const char* key : {"b", "a", "c"}) {
        dictionary->setObject(GEString::create(key), key);
    }
    EXPECT_EQ(keysOf(dictionary), (std::vector<std::string>{"b", "a", "c"}));

    // The same object again changes nothing.
    GEObject* stored = dictionary->objectForKey("b");
    const unsigned int count = stored->retainCount();
    dictionary->setObject(stored, "b");
    EXPECT_EQ(stored->retainCount(), count);
    EXPECT_EQ(keysOf(dictionary), (std::vector<std::string>{"b", "a", "c"}));

    // Another object moves the key to the end and releases the old one.
    auto* old = new DeathRecorder(1, &deaths);
    dictionary->setObject(old, "a");
    old->release();
    // A different object under an existing key releases the old value, destroying the recorder
    // whose only owner was the dictionary, and moves key a behind c.
    dictionary->setObject(GEString::create("new"), "a");
    EXPECT_EQ(deaths, std::vector<int>{1});
    EXPECT_EQ(keysOf(dictionary), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(dictionary->valueForKey("a")->getString(), "new");
    EXPECT_EQ(dictionary->count(), 3u);
}

TEST_F(ContainersTest, DictionaryMissingValueIsAnEmptyString) {
    GEDictionary* dictionary = GEDictionary::create();
    dictionary->setObject(GEString::create("x"), "present");
    // A missing key yields a non-null empty string, so readers need no null check.
    const GEString* missing = dictionary->valueForKey("absent");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->length(), 0u);
}

TEST_F(ContainersTest, DictionaryValueOfANonTextIsAnEmptyString) {
    // A damaged property list can hold a dictionary, an array or a number
    // where a reader expects a text.
    GEDictionary* dictionary = GEDictionary::create();
    dictionary->setObject(GEDictionary::create(), "dictionary");
    dictionary->setObject(GEArray::create(), "array");
    dictionary->setObject(GEInteger::create(7), "integer");
    dictionary->setObject(GEString::create("12"), "text");
    // Each non-text value reads as an empty string with integer value 0, while a real text is
    // parsed.
    for (const char* key : {"dictionary", "array", "integer"}) {
        SCOPED_TRACE(key);
        const GEString* value = dictionary->valueForKey(key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getString(), "");
        EXPECT_EQ(value->intValue(), 0);
    }
    EXPECT_EQ(dictionary->valueForKey("text")->intValue(), 12);
}

TEST_F(ContainersTest, DictionaryLongKeysKeepTheirLastCharacters) {
    GEDictionary* dictionary = GEDictionary::create();
    // 44 fillers plus 256 letters make a 300-character key; only its last 256 characters are kept,
    // so the full key no longer finds the entry but its 256-character tail does.
    std::string key(44, 'h');
    for (int i = 0; i < 256; ++i) {
        key.push_back(static_cast<char>('a' + i % 26));
    }
    ASSERT_EQ(key.size(), 300u);
    dictionary->setObject(GEString::create("v"), key);
    EXPECT_EQ(keysOf(dictionary), std::vector<std::string>{key.substr(44)});
    EXPECT_EQ(dictionary->objectForKey(key), nullptr);
    EXPECT_NE(dictionary->objectForKey(key.substr(44)), nullptr);

    // Storing again under the long key replaces rather than duplicates.
    dictionary->setObject(GEString::create("w"), key);
    // setObject cuts the long key the same way before its lookup, so the single entry is updated.
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(dictionary->valueForKey(key.substr(44))->getString(), "w");
}

TEST_F(ContainersTest, DictionaryIntegerKeysRemovalAndCopy) {
    auto* dictionary = new GEDictionary();
    for (int key : {30, 10, 20}) {
        // Integer keys also walk in insertion order, 30, 10, 20, and allKeys yields them as
        // GEInteger objects.
        dictionary->setObject(GEString::createWithFormat("%d", key), key);
    }
    GEArray* keys = dictionary->allKeys();
    ASSERT_EQ(keys->count(), 3u);
    EXPECT_EQ(static_cast<GEInteger*>(keys->objectAtIndex(0))->getValue(), 30);
    EXPECT_EQ(static_cast<GEInteger*>(keys->objectAtIndex(2))->getValue(), 20);

    // copy() returns an owned deep copy: later removals from the original leave it with all three
    // entries, and its values are distinct objects.
    auto* copy = static_cast<GEDictionary*>(dictionary->copy());
    dictionary->removeObjectForKey(10);
    // Removing an absent key does nothing.
    dictionary->removeObjectForKey(99);
    EXPECT_EQ(dictionary->count(), 2u);
    EXPECT_EQ(dictionary->objectForKey(10), nullptr);

    ASSERT_EQ(copy->count(), 3u);
    EXPECT_EQ(static_cast<GEString*>(copy->objectForKey(10))->getString(), "10");
    EXPECT_NE(copy->objectForKey(30), dictionary->objectForKey(30));
    copy->release();
    dictionary->release();
}

TEST_F(ContainersTest, DictionaryRemoveAllReleasesInInsertionOrderAndWalksSurviveRemoval) {
    auto* dictionary = new GEDictionary();
    for (int tag = 1; tag <= 3; ++tag) {
        auto* member = new DeathRecorder(tag, &deaths);
        dictionary->setObject(member, tag);
        member->release();
    }
    // Removing the element being visited during the walk is allowed; only tag 2 dies.
    for (GEDictionaryElement* element : *dictionary) {
        if (element->getIntKey() == 2) {
            dictionary->removeElement(element);
        }
    }
    EXPECT_EQ(deaths, std::vector<int>{2});
    // Unlike GEArray's last-to-first order, the remaining values are released in insertion order,
    // 1 then 3.
    dictionary->removeAllObjects();
    EXPECT_EQ(deaths, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(dictionary->count(), 0u);
    dictionary->release();
}

TEST_F(ContainersTest, DictionaryRemoveObjectsForKeys) {
    GEDictionary* dictionary = GEDictionary::create();
    for (const char* key : {"a", "b", "c"}) {
        dictionary->setObject(GEString::create(key), key);
    }
    // The keys to remove are fresh strings, so matching goes by text, not by the stored key
    // objects.
    dictionary->removeObjectsForKeys(GEArray::createWithObjects(GEString::create("a"), GEString::create("c"), nullptr));
    EXPECT_EQ(keysOf(dictionary), std::vector<std::string>{"b"});
}

TEST_F(ContainersTest, StringNumberConversions) {
    struct Case {
        const char* text;
        int intValue;
        bool boolValue;
    };
    // intValue reads optional leading spaces and a sign, then digits up to the first other
    // character; boolValue is false only for the empty string, "0" and lowercase "false", so
    // "FALSE", "00" and " 0" are true.
    const Case cases[] = {
        {"", 0, false},     {"0", 0, false},    {"false", 0, false}, {"FALSE", 0, true},
        {"00", 0, true},    {" 0", 0, true},    {"1", 1, true},      {"12abc", 12, true},
        {"abc", 0, true},   {"  -7x", -7, true}, {"no", 0, true},
    };
    for (const Case& c : cases) {
        GEString text(c.text);
        EXPECT_EQ(text.intValue(), c.intValue) << c.text;
        EXPECT_EQ(text.boolValue(), c.boolValue) << c.text;
    }
    // int64Value covers values past the 32-bit range.
    EXPECT_EQ(GEString("9000000000").int64Value(), 9000000000LL);
    EXPECT_EQ(GEString("").floatValue(), 0.0f);
    EXPECT_FLOAT_EQ(GEString("2.5kg").floatValue(), 2.5f);
    EXPECT_LT(GEString("abc").compare("abd"), 0);
    EXPECT_EQ(GEString("abc").compare("abc"), 0);
}

TEST_F(ContainersTest, StringFormattingIsCutAtTheBufferSize) {
    EXPECT_EQ(GEString::createWithFormat("%s-%03d", "jelly", 7)->getString(), "jelly-007");
    std::string big(200000, 'x');
    GEString* cut = GEString::createWithFormat("%s", big.c_str());
    // A 200000-character result is cut to one less than the buffer size, leaving room for the
    // terminator.
    EXPECT_EQ(cut->length(), GEString::kMaxFormattedLength - 1);
}

TEST_F(ContainersTest, StringFromDataStopsAtNul) {
    const unsigned char bytes[] = {'a', 'b', 0, 'c', 'd'};
    // Conversion stops at the first NUL byte, and null data yields nullptr.
    GEString* text = GEString::createWithData(bytes, sizeof bytes);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "ab");
    EXPECT_EQ(GEString::createWithData(nullptr, 4), nullptr);
}

TEST_F(ContainersTest, StringEqualityAndCopy) {
    GEString a("jelly");
    GEString b("jelly");
    GEString c("jellies");
    GEInteger notAString(1);
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(&c));
    // isEqual refuses an object of another type and nullptr.
    EXPECT_FALSE(a.isEqual(&notAString));
    EXPECT_FALSE(a.isEqual(nullptr));
    // The copy is owned by the caller with a single reference, so the test releases it.
    GEObject* copy = a.copy();
    EXPECT_TRUE(copy->isEqual(&a));
    EXPECT_EQ(copy->retainCount(), 1u);
    copy->release();
}

TEST_F(ContainersTest, SetKeepsOneEntryPerObjectInAddressOrder) {
    auto* set = new GESet();
    auto* a = new DeathRecorder(1, &deaths);
    auto* b = new DeathRecorder(2, &deaths);
    set->addObject(a);
    // A second add of the same object is ignored and takes no extra reference: a has 2, the test's
    // and the set's.
    set->addObject(a);
    set->addObject(b);
    EXPECT_EQ(set->count(), 2u);
    EXPECT_EQ(a->retainCount(), 2u);
    EXPECT_TRUE(set->containsObject(b));
    // Iteration runs in address order, so the first member's pointer is below the second's.
    EXPECT_TRUE(*set->begin() < *std::next(set->begin()));

    // The copy retains each member, raising a to 3, and gives those references back when released.
    GESet* copy = set->copy();
    EXPECT_EQ(a->retainCount(), 3u);
    copy->release();

    GEObject stranger;
    set->removeObject(&stranger);  // not a member: nothing happens
    EXPECT_EQ(stranger.retainCount(), 1u);
    // Removing a releases the set's reference, so the test's release then destroys it, while b
    // lives on in the set until the set itself is released.
    set->removeObject(a);
    EXPECT_EQ(set->count(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(deaths, std::vector<int>{1});
    set->release();
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
}

}  // namespace
