/*
 * Tests the C-style JSON handle functions on their own: what each does with a null handle, how
 * jsonAsArray shares children until one side changes, how jsonPushBack moves a root into its
 * parent and refuses what would break ownership, and how release and cached texts affect
 * jsonLiveNodeCount. JsonDocument holds one root handle, releasing it when destroyed or
 * reassigned, and release() hands the handle back to the caller. Comparing jsonLiveNodeCount with
 * the count taken at the start of a test shows whether every node that test built was freed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"

namespace {

// Every reader returns an empty default for a null handle: the null kind, zero, an empty string or
// a null handle. Setting a name, pushing and releasing do nothing.
TEST(JsonLibraryTest, EveryOperationAcceptsTheNullHandle) {
    EXPECT_EQ(jsonNodeKind(nullptr), kJsonNull);
    EXPECT_EQ(jsonChildCount(nullptr), 0);
    EXPECT_STREQ(jsonNodeName(nullptr), "");
    EXPECT_STREQ(jsonNodeText(nullptr), "");
    EXPECT_EQ(jsonNodeInt(nullptr), 0);
    EXPECT_EQ(jsonAsArray(nullptr), nullptr);
    EXPECT_EQ(jsonChildAt(nullptr, 0), nullptr);
    EXPECT_EQ(jsonChildNamed(nullptr, "a"), nullptr);
    EXPECT_EQ(jsonBegin(nullptr), nullptr);
    EXPECT_EQ(jsonEnd(nullptr), nullptr);
    jsonSetName(nullptr, "a");
    jsonPushBack(nullptr, nullptr);
    jsonRelease(nullptr);

    // Leaves have no child slots to walk.
    JsonDocument leaf(jsonNewString(nullptr, nullptr));
    // A string leaf built with both name and text null still reads back empty strings for each,
    // not null pointers.
    EXPECT_EQ(jsonBegin(leaf.get()), nullptr);
    EXPECT_EQ(jsonEnd(leaf.get()), nullptr);
    EXPECT_STREQ(jsonNodeName(leaf.get()), "");
    EXPECT_STREQ(jsonNodeText(leaf.get()), "");
}

// jsonAsArray on an array gives a second root that shares its children. The first push through
// either root copies them, so the other one keeps its two elements and writes as before.
TEST(JsonLibraryTest, SharedArraysSplitBeforeEitherSideChanges) {
    JsonDocument original = JsonDocument::parse("[1,2]");
    JsonDocument shared(jsonAsArray(original.get()));
    ASSERT_NE(shared.get(), nullptr);
    EXPECT_EQ(jsonChildCount(shared.get()), 2);

    jsonPushBack(shared.get(), jsonNewString(nullptr, "three"));
    EXPECT_EQ(jsonChildCount(shared.get()), 3);
    EXPECT_EQ(jsonChildCount(original.get()), 2);
    EXPECT_STREQ(jsonWriteCompact(shared.get()), "[1,2,\"three\"]");
    EXPECT_STREQ(jsonWriteCompact(original.get()), "[1,2]");

    // Anything but an array gives a new empty one.
    JsonDocument fromString(jsonAsArray(JsonDocument(jsonNewString("a", "b")).get()));
    // The temporary string document is released at the end of the full expression, but the empty
    // array jsonAsArray made for it lives on in fromString.
    EXPECT_EQ(jsonNodeKind(fromString.get()), kJsonArray);
    EXPECT_EQ(jsonChildCount(fromString.get()), 0);
}

// Raw handles make the release order explicit: the original goes first while a text read through
// the sharing handle is still in use.
TEST(JsonLibraryTest, ReleasingEitherSharerKeepsTheOtherWhole) {
    const std::size_t before = jsonLiveNodeCount();
    JsonHandle* original = jsonParseText("[\"a\",\"b\"]");
    JsonHandle* shared = jsonAsArray(original);
    const char* text = jsonNodeText(jsonChildAt(shared, 1));
    jsonRelease(original);
    EXPECT_STREQ(text, "b");
    EXPECT_STREQ(jsonNodeText(jsonChildAt(shared, 0)), "a");
    jsonRelease(shared);
    // Only after both sharers are released does the count return to what it was, so the children
    // were freed once, with the last sharer.
    EXPECT_EQ(jsonLiveNodeCount(), before);
}

// Once pushed, child is no longer a root; its handle stays valid as a pointer to the parent's
// member, so the lookup by name returns the same pointer.
TEST(JsonLibraryTest, AnAppendedRootBelongsToItsParent) {
    const std::size_t before = jsonLiveNodeCount();
    JsonHandle* parent = jsonNewNode(kJsonObject);
    JsonHandle* child = jsonNewNode(kJsonArray);
    jsonSetName(child, "list");
    jsonPushBack(child, jsonNewString(nullptr, "x"));
    jsonPushBack(parent, child);
    EXPECT_EQ(jsonChildNamed(parent, "list"), child);
    EXPECT_STREQ(jsonWriteCompact(parent), "{\"list\":[\"x\"]}");

    // The child is no root any more: releasing it, or appending it again, is refused.
    testing::internal::CaptureStdout();
    // Each of these three calls is refused with a line beginning "JSON:" on stdout, and the
    // written parent shows that none of them changed the tree.
    jsonRelease(child);
    jsonPushBack(jsonChildAt(parent, 0), jsonChildAt(parent, 0));
    jsonPushBack(child, parent);  // would hold itself
    EXPECT_NE(testing::internal::GetCapturedStdout().find("JSON:"), std::string::npos);
    EXPECT_STREQ(jsonWriteCompact(parent), "{\"list\":[\"x\"]}");

    // Releasing the parent frees the child with it, which is why the count comes back even though
    // child was never released on its own.
    jsonRelease(parent);
    EXPECT_EQ(jsonLiveNodeCount(), before);
}

// A leaf has no child slots, so both pushes are refused and the child stays a root owned by its
// own JsonDocument; assigning empty documents then releases both.
TEST(JsonLibraryTest, AppendingToALeafLeavesTheChildWithItsCaller) {
    const std::size_t before = jsonLiveNodeCount();
    JsonDocument leaf(jsonNewString("a", "b"));
    JsonDocument child(jsonNewString("c", "d"));
    testing::internal::CaptureStdout();
    jsonPushBack(leaf.get(), child.get());
    jsonPushBack(leaf.get(), leaf.get());
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(jsonNodeText(child.get()), "d");
    EXPECT_EQ(jsonChildCount(leaf.get()), 0);
    child = JsonDocument();
    leaf = JsonDocument();
    EXPECT_EQ(jsonLiveNodeCount(), before);
}

// Formatted output and the member's text are kept by the document, and the count returning after
// 50 rounds shows they go with it.
TEST(JsonLibraryTest, ReleasedDocumentsFreeTheirNodesAndTexts) {
    const std::size_t before = jsonLiveNodeCount();
    for (int round = 0; round < 50; ++round) {
        JsonDocument document = JsonDocument::parse("{\"a\":[1,{\"b\":\"c\"}],\"d\":\"e\"}");
        jsonWriteFormatted(document.get());
        jsonNodeText(jsonChildNamed(document.get(), "d"));
        EXPECT_GT(jsonLiveNodeCount(), before);
    }
    EXPECT_EQ(jsonLiveNodeCount(), before);

    // Asking a kept document the same thing again keeps one copy of the answer.
    JsonDocument kept = JsonDocument::parse("{\"d\":\"e\"}");
    JsonHandle* member = jsonChildNamed(kept.get(), "d");
    const char* first = jsonNodeText(member);
    // The second call returns the same pointer, so the answer is cached on the node rather than
    // built again.
    EXPECT_EQ(jsonNodeText(member), first);
    EXPECT_STREQ(first, "e");
}

TEST(JsonLibraryTest, NewNodesAreReadAndEscaped) {
    // The name and text go in as given and read back unchanged; escaping only happens when
    // writing.
    JsonDocument text(jsonNewString("na\"me", "va\\lue"));
    EXPECT_EQ(jsonNodeKind(text.get()), kJsonString);
    EXPECT_STREQ(jsonNodeName(text.get()), "na\"me");
    EXPECT_STREQ(jsonNodeText(text.get()), "va\\lue");
    JsonDocument list(jsonNewNode(kJsonArray));
    jsonPushBack(list.get(), text.release());
    EXPECT_STREQ(jsonWriteCompact(list.get()), "[\"va\\\\lue\"]");  // names of elements are never written

    JsonDocument object(jsonNewNode(kJsonObject));
    JsonDocument member(jsonNewString(nullptr, "v"));
    // When written, the multibyte UTF-8 bytes go out as they are while the newline becomes an
    // escape.
    jsonSetName(member.get(), "n\xC3\xA9\n");
    jsonPushBack(object.get(), member.release());
    EXPECT_STREQ(jsonWriteCompact(object.get()), "{\"n\xC3\xA9\\n\":\"v\"}");
}

}  // namespace
