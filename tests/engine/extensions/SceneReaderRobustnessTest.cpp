/*
 * Checks that the scene reader refuses damaged documents outright rather than returning a partial
 * tree, and that it limits how deeply nodes nest. Each test builds bytes with SceneDocumentWriter,
 * passes them to the fixture's load, and reads the reader's diagnostics from captured stdout.
 * Every CaptureStdout is therefore paired with GetCapturedStdout before the next capture begins.
 * Nesting is tested twice: once with nodes written inline and once with a file that embeds itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GEArray.h"
#include "engine/extensions/GEBFile.h"
#include "tests/engine/extensions/SceneTestFixture.h"

using namespace engine;
using namespace engine::extension;
using scenetest::Bytes;
using scenetest::SceneDocumentWriter;

namespace {

class SceneReaderRobustnessTest : public scenetest::SceneTest {};

// A document that uses every part of the format: timelines, animated
// properties with keyframes of each kind, regular and extra properties, children.
SceneDocumentWriter richDocument() {
    SceneDocumentWriter w;
    w.timelines(2).timeline(2.0f, "intro", 0, 1).timeline(1.5f, "loop", 1, 1).autoPlay(0);
    w.node("GELayer", 1, "root");
    w.u(1).u(0).u(3);  // one timeline with three animated properties
    w.ref("position").u(0).u(2);
    w.f(0).u(2).f(2).f(10).f(20);
    w.f(1).u(9).f(30).f(40);
    w.ref("opacity").u(12).u(1).f(0.5f).u(1).byte(128);
    w.ref("color").u(13).u(1).rawFloat(0.25f).u(0).byte(1).byte(2).byte(3);
    w.properties(4, 1);
    w.property(0, "position").f(10).f(20).u(1);
    w.property(1, "contentSize").f(100).f(50).u(0);
    w.property(5, "rotation").f(-45);
    w.property(9, "isTouchEnabled").byte(0);
    w.property(4, "scale").f(1).f(1).u(0);
    w.children(2);
    w.node("GELayerColor", 2, "shade").noAnimations().properties(2);
    w.property(13, "color").byte(200).byte(100).byte(50);
    w.property(16, "blendFunc").u(1).u(771);
    w.children(0);
    w.node("GENode").noAnimations().properties(1).property(6, "tag").s(-3).children(0);
    return w;
}

}  // namespace

TEST_F(SceneReaderRobustnessTest, EveryTruncationOfAValidDocumentFailsCleanly) {
    const Bytes whole = richDocument().build();
    testing::internal::CaptureStdout();
    // The whole document must load first; without that, the refusals of its prefixes below would
    // prove nothing.
    GENode* root = load(whole);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildren()->count(), 2u);

    // Lengths run from 0 to size − 1, so every prefix, the empty one included, stops before the
    // final byte and must be refused.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(load(prefix), nullptr) << "a document cut after " << length << " of " << whole.size() << " bytes";
    }
    // Output is gathered across all prefixes at once, and only one message from the reader is
    // required. Some refusals, such as a wrong magic, print nothing.
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Engine: GEBReader: "), std::string::npos);
}

TEST_F(SceneReaderRobustnessTest, ReferencesAndCountsOutsideTheDataFailTheDocument) {
    // Each case pairs bytes that are well formed except for one count or index with the message
    // the reader must print when it refuses them.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    auto stringIndexOutOfRange = [] {
        SceneDocumentWriter w;
        // The property is written by hand instead of with property(), so its name can be a raw
        // index that no entry in the string table matches.
        w.noTimelines().node("GENode").noAnimations().properties(1).u(6).u(40).byte(0).s(1).children(0);
        return w.build();
    };
    auto childCountBeyondData = [] {
        SceneDocumentWriter w;
        // A million children are promised but none follow, so the reader must stop at the end of
        // the data.
        w.noTimelines().node("GENode").noAnimations().properties(0).children(1000000);
        return w.build();
    };
    auto stringLengthBeyondData = [] {
        // Built by hand rather than with the writer. The case expects a string whose declared
        // length outruns the nine bytes present.
        Bytes b = {'i', 'b', 'e', 'g', 0x04, 0x02, 0xFF, 0xFF, 'a'};
        return b;
    };
    auto timelineCountBeyondData = [] {
        SceneDocumentWriter w;
        w.timelines(5000);
        return w.build();
    };
    auto keyframeCountBeyondData = [] {
        SceneDocumentWriter w;
        // One timeline with one animated property, then a keyframe count of 70000 with no
        // keyframes after it.
        w.noTimelines().node("GENode").u(1).u(0).u(1).ref("rotation").u(5).u(70000);
        return w.build();
    };
    const Case cases[] = {
        {"string index", stringIndexOutOfRange(), "is not in the string table"},
        {"child count", childCountBeyondData(), "runs past the end of the file"},
        {"string length", stringLengthBeyondData(), "runs past the end of the file"},
        {"timeline count", timelineCountBeyondData(), "runs past the end of the file"},
        {"keyframe count", keyframeCountBeyondData(), "runs past the end of the file"},
    };
    // Each case gets its own capture, so a message from one case cannot satisfy another.
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(load(c.bytes), nullptr) << c.what;
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find(c.message), std::string::npos) << c.what << ": " << output;
    }
}

TEST_F(SceneReaderRobustnessTest, NodesNestedTooDeeplyFailTheDocument) {
    // Writes depth − 1 nodes that each hold one child, then closes with a leaf. A depth of 3 gives
    // root, child and grandchild.
    auto nested = [](int depth) {
        SceneDocumentWriter w;
        w.noTimelines();
        for (int i = 0; i < depth - 1; ++i) {
            w.node("GENode").noAnimations().properties(0).children(1);
        }
        w.leaf("GENode");
        return w.build();
    };
    // Exactly kMaxNesting levels must still load, and one more must fail, so the limit is
    // inclusive.
    GENode* deepest = load(nested(GEBReader::kMaxNesting));
    ASSERT_NE(deepest, nullptr) << "as deep as allowed";
    int depth = 1;
    // Follows the first child downward. Depth starts at 1 for the root, so a chain of kMaxNesting
    // nodes ends the loop with depth equal to kMaxNesting.
    for (GENode* node = deepest; node->getChildren() != nullptr && node->getChildren()->count() > 0; ++depth) {
        node = static_cast<GENode*>(node->getChildren()->objectAtIndex(0));
    }
    EXPECT_EQ(depth, GEBReader::kMaxNesting);

    testing::internal::CaptureStdout();
    EXPECT_EQ(load(nested(GEBReader::kMaxNesting + 1)), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("nest deeper"), std::string::npos);
}

TEST_F(SceneReaderRobustnessTest, AFileThatEmbedsItselfStopsAtTheNestingLimit) {
    // The document names its own path, so each GEBFile placeholder it reads loads the same file
    // again, and that file holds another placeholder.
    const std::string path = folder / "self.gebi";
    SceneDocumentWriter w;
    w.noTimelines().node("GENode").noAnimations().properties(0).children(1);
    w.node("GEBFile").noAnimations().properties(1).property(23, "gebFile").ref(path).children(0);
    const Bytes bytes = w.build();
    // Written to disk before loading, because the placeholder is resolved by path even though the
    // outer document is loaded from memory.
    folder.write("self.gebi", std::string(bytes.begin(), bytes.end()));

    testing::internal::CaptureStdout();
    GENode* root = load(bytes);
    const std::string output = testing::internal::GetCapturedStdout();
    // Unlike inline nesting, reaching the limit through embedding still yields a root; only the
    // printed message reports it.
    ASSERT_NE(root, nullptr);
    EXPECT_NE(output.find("nest deeper"), std::string::npos);
    // Each level holds the next; the innermost keeps its unread placeholder.
    int levels = 0;
    GENode* node = root;
    while (node->getChildren() != nullptr && node->getChildren()->count() > 0) {
        node = static_cast<GENode*>(node->getChildren()->objectAtIndex(0));
        ++levels;
    }
    EXPECT_NE(dynamic_cast<GEBFile*>(node), nullptr);
    // The chain must go deeper than one level but no further than kMaxNesting. The exact count is
    // left open.
    EXPECT_GT(levels, 1);
    EXPECT_LE(levels, GEBReader::kMaxNesting);
}
