/*
 * Exercises how the scene reader turns a document into a node tree: header checks, node classes,
 * property types and their unit conversions, layout scale, binding of named members and callbacks,
 * extra property names and embedded files. Each test writes bytes with SceneDocumentWriter and
 * loads them through the fixture's load. A load can optionally take an owner, a container size,
 * and a reader built with a loader library or fallback binders. Diagnostics are checked by
 * capturing stdout around the load. The probe loader is used wherever a test must see what reaches
 * the apply operations rather than their effect on a node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GELayer.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBFile.h"
#include "engine/render/GELayerColor.h"
#include "tests/engine/extensions/SceneTestDoubles.h"
#include "tests/engine/extensions/SceneTestFixture.h"

using namespace engine;
using namespace engine::extension;
using scenetest::Bytes;
using scenetest::SceneDocumentWriter;

namespace {

class SceneReaderTest : public scenetest::SceneTest {
protected:
    // A library with the probe loader under "Probe" besides the plain node loader.
    GENodeLoaderLibrary* probeLibrary() {
        auto* library = new GENodeLoaderLibrary();
        library->autorelease();
        // The probe is kept on the fixture so that tests can inspect its records after the load.
        probe = scenetest::ProbeLoader::create();
        library->registerLoader("Probe", probe);
        // Without this entry, any plain GENode in a document would have no loader and would fail
        // the whole load, as AClassWithoutLoaderYieldsNoNode shows.
        library->registerLoader("GENode", GENodeLoader::create());
        return library;
    }

    // Ends the capture started before a load and returns the text that was printed.
    static std::string captured() { return testing::internal::GetCapturedStdout(); }

    scenetest::ProbeLoader* probe = nullptr;
};

// A root node with one property and no children.
Bytes rootWithProperty(const std::string& className, int type, const std::string& name,
                       void (*value)(SceneDocumentWriter&), std::uint8_t flag = 0) {
    // The callback supplies the value bytes. They must match what the property type expects, or
    // the children count written after them is misread.
    SceneDocumentWriter w;
    w.noTimelines().node(className).noAnimations().properties(1).property(type, name, flag);
    value(w);
    w.children(0);
    return w.build();
}

}  // namespace

TEST_F(SceneReaderTest, HeaderAcceptsOnlyTheMagicAndVersionThree) {
    SceneDocumentWriter w;
    w.noTimelines().leaf("GENode");
    // Building the same writer at two versions isolates the version check from everything else in
    // the document.
    const Bytes good = w.build(3);
    EXPECT_EQ(good[4], 0x04) << "version 3 is the byte 04";
    EXPECT_NE(load(good), nullptr);

    const Bytes older = w.build(2);
    EXPECT_EQ(older[4], 0x06);
    testing::internal::CaptureStdout();
    EXPECT_EQ(load(older), nullptr);
    // A known magic with the wrong version is refused with a warning that names both the file's
    // version and the reader's.
    EXPECT_NE(captured().find("WARNING! Incompatible gebi file version (file: 2 reader: 3)"), std::string::npos);

    Bytes wrongMagic = good;
    wrongMagic[0] = 'x';
    testing::internal::CaptureStdout();
    EXPECT_EQ(load(wrongMagic), nullptr);
    EXPECT_EQ(captured(), "") << "a file of another kind is refused quietly";

    // An empty buffer cannot even hold the magic and is refused.
    EXPECT_EQ(load(Bytes{}), nullptr);
}

TEST_F(SceneReaderTest, BuildsTheTreeOfLayersAndNodes) {
    SceneDocumentWriter w;
    w.noTimelines();
    w.node("GELayer").noAnimations().properties(2);
    w.property(1, "contentSize").f(100).f(50).u(0);
    w.property(9, "isMouseEnabled").byte(1);
    w.children(2);
    w.node("GELayerColor").noAnimations().properties(3);
    w.property(12, "opacity").byte(128);
    w.property(13, "color").byte(10).byte(20).byte(30);
    w.property(1, "contentSize").f(40).f(30).u(0);
    w.children(0);
    w.node("GENode").noAnimations().properties(2);
    w.property(6, "tag").s(-12);
    w.property(2, "anchorPoint").f(0.5f).f(1);
    w.children(0);

    testing::internal::CaptureStdout();
    GENode* root = load(w.build());
    const std::string output = captured();
    ASSERT_NE(dynamic_cast<GELayer*>(root), nullptr);
    EXPECT_EQ(output.find("Unexpected"), std::string::npos) << "isMouseEnabled is accepted quietly: " << output;
    EXPECT_TRUE(root->getContentSize().equals(GESize(100, 50)));
    ASSERT_EQ(root->getChildren()->count(), 2u);

    auto* colour = dynamic_cast<GELayerColor*>(root->getChildren()->objectAtIndex(0));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(colour->getOpacity(), 255) << "a colour after an opacity makes the layer opaque";
    EXPECT_TRUE(colour->getContentSize().equals(GESize(40, 30)));

    auto* plain = static_cast<GENode*>(root->getChildren()->objectAtIndex(1));
    EXPECT_EQ(dynamic_cast<GELayer*>(plain), nullptr);
    EXPECT_EQ(plain->getTag(), -12);
    EXPECT_TRUE(plain->getAnchorPoint().equals(GEPoint(0.5f, 1)));
    // No extra properties were declared, so after clean-up the root carries no user object.
    EXPECT_EQ(root->getUserObject(), nullptr);
}

TEST_F(SceneReaderTest, PositionTypesConvertAgainstTheContainer) {
    struct Case {
        float x, y;
        unsigned type;
        float container_w, container_h;
        float expect_x, expect_y;
    };
    // Expected results for each type in a 320×480 container. Types 0 and 5 keep the point. Type 1
    // measures y from the top (480 − 20 = 460). Type 2 measures from the top right (320 − 10 =
    // 310). Type 3 measures x from the right. Type 4 reads percentages (50% of 320 = 160, 25% of
    // 480 = 120) and gives whole numbers (33.3% of 100 → 33, −33.3% → −33). The unknown type 9
    // yields the origin.
    const Case cases[] = {
        {10, 20, 0, 320, 480, 10, 20},   {10, 20, 1, 320, 480, 10, 460},   {10, 20, 2, 320, 480, 310, 460},
        {10, 20, 3, 320, 480, 310, 20},  {50, 25, 4, 320, 480, 160, 120},  {33.3f, 33.3f, 4, 100, 100, 33, 33},
        {-33.3f, 150, 4, 100, 100, -33, 150}, {10, 20, 5, 320, 480, 10, 20}, {10, 20, 9, 320, 480, 0, 0},
    };
    for (const Case& c : cases) {
        SceneDocumentWriter w;
        w.noTimelines().node("GENode").noAnimations().properties(1).property(0, "position");
        w.rawFloat(c.x).rawFloat(c.y).u(c.type).children(0);
        // Loaded with no owner, inside a container of the case's size.
        GENode* root = load(w.build(), nullptr, GESize(c.container_w, c.container_h));
        ASSERT_NE(root, nullptr);
        EXPECT_FLOAT_EQ(root->getPosition().x, c.expect_x) << "type " << c.type << " x " << c.x;
        EXPECT_FLOAT_EQ(root->getPosition().y, c.expect_y) << "type " << c.type << " y " << c.y;
    }
}

TEST_F(SceneReaderTest, ChildPositionsAndSizesUseTheParentsContentSize) {
    SceneDocumentWriter w;
    w.noTimelines().node("GENode").noAnimations().properties(1);
    w.property(1, "contentSize").f(200).f(100).u(0);
    w.children(1);
    w.node("GENode").noAnimations().properties(2);
    // The child converts against the parent's 200×100 content size, not the load's container.
    // Position type 2 gives (200 − 10, 100 − 10) = (190, 90), and size type 1 gives 50% of each
    // side, (100, 50).
    w.property(0, "position").f(10).f(10).u(2);
    w.property(1, "contentSize").f(50).f(50).u(1);
    w.children(0);
    GENode* root = load(w.build());
    ASSERT_NE(root, nullptr);
    auto* child = static_cast<GENode*>(root->getChildren()->objectAtIndex(0));
    EXPECT_TRUE(child->getPosition().equals(GEPoint(190, 90)));
    EXPECT_TRUE(child->getContentSize().equals(GESize(100, 50)));
}

TEST_F(SceneReaderTest, SizeTypesConvertAgainstTheContainer) {
    struct Case {
        float w, h;
        unsigned type;
        float expect_w, expect_h;
    };
    // Against 320×480, type 1 is a percentage of both sides (160, 120). Type 2 subtracts from the
    // container (320 − 20 = 300, 480 − 30 = 450). Type 3 is a percentage of the width only, and
    // type 4 of the height only. Types 0, 5 and the unknown 7 keep the size; type 5 does so
    // because the layout scale is 1 here.
    const Case cases[] = {
        {20, 30, 0, 20, 30}, {50, 25, 1, 160, 120}, {20, 30, 2, 300, 450}, {50, 25, 3, 160, 25},
        {50, 25, 4, 50, 120}, {20, 30, 5, 20, 30},  {20, 30, 7, 20, 30},
    };
    for (const Case& c : cases) {
        SceneDocumentWriter w;
        w.noTimelines().node("GENode").noAnimations().properties(1).property(1, "contentSize");
        w.f(c.w).f(c.h).u(c.type).children(0);
        GENode* root = load(w.build(), nullptr, GESize(320, 480));
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->getContentSize().equals(GESize(c.expect_w, c.expect_h)))
            << "type " << c.type << ": " << root->getContentSize().width << " x " << root->getContentSize().height;
    }
}

TEST_F(SceneReaderTest, TabletLayoutScaleDoublesScaledPositionsSizesAndScales) {
    auto document = [] {
        SceneDocumentWriter w;
        w.noTimelines().node("GENode").noAnimations().properties(3);
        // Type 5 positions and sizes and type 1 scales are the values the layout scale multiplies.
        // With a scale of 1 they come back as written.
        w.property(0, "position").f(10).f(20).u(5);
        w.property(1, "contentSize").f(30).f(40).u(5);
        w.property(4, "scale").f(1.5f).f(3).u(1);
        w.children(0);
        return w.build();
    };
    GENode* phone = load(document());
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(GEBReader::layoutScale(), 1.0f);
    EXPECT_TRUE(phone->getPosition().equals(GEPoint(10, 20)));
    EXPECT_TRUE(phone->getContentSize().equals(GESize(30, 40)));
    EXPECT_FLOAT_EQ(phone->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(phone->getScaleY(), 3.0f);

    // Once this object exists, layoutScale reports 2, so the same bytes load doubled: (10, 20) →
    // (20, 40), 30×40 → 60×80, and a scale of 1.5×3 → 3×6.
    scenetest::TabletApplication tablet;
    EXPECT_EQ(GEBReader::layoutScale(), 2.0f);
    GENode* big = load(document());
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->getPosition().equals(GEPoint(20, 40)));
    EXPECT_TRUE(big->getContentSize().equals(GESize(60, 80)));
    EXPECT_FLOAT_EQ(big->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(big->getScaleY(), 6.0f);
}

TEST_F(SceneReaderTest, NamedNodesBindThroughTheOwnerThenTheReadersAssigner) {
    auto* owner = new scenetest::RecordingOwner();
    owner->autorelease();
    scenetest::FallbackBinder fallback;

    SceneDocumentWriter w;
    // The number after the class picks the binding target: 1 binds through the root, 2 through the
    // owner, and 0 binds nothing, as the assertions below show.
    w.noTimelines().node("GENode", 1, "rootMember").noAnimations().properties(0).children(3);
    w.node("GENode", 2, "playButton").noAnimations().properties(0).children(0);
    w.node("GENode", 2, "declined").noAnimations().properties(0).children(0);
    w.node("GENode", 0).noAnimations().properties(0).children(0);
    // The fallback is passed as the reader's own member assigner.
    GENode* root = load(w.build(), owner, GESize(320, 480), reader(nullptr, &fallback));
    ASSERT_NE(root, nullptr);
    auto* play = root->getChildren()->objectAtIndex(0);
    auto* declined = root->getChildren()->objectAtIndex(1);

    ASSERT_EQ(owner->assignments.size(), 2u) << "the root node binds through itself, not the owner";
    EXPECT_EQ(owner->assignments[0].member, "playButton");
    EXPECT_EQ(owner->assignments[0].node, play);
    EXPECT_EQ(owner->assignments[0].target, owner);
    EXPECT_EQ(owner->assignments[1].member, "declined");

    // The root implements no assigner: the reader's own is asked, with the root as target;
    // the owner declined one name, which goes there too.
    ASSERT_EQ(fallback.assignments.size(), 2u);
    EXPECT_EQ(fallback.assignments[0].member, "rootMember");
    EXPECT_EQ(fallback.assignments[0].target, root);
    EXPECT_EQ(fallback.assignments[0].node, root);
    EXPECT_EQ(fallback.assignments[1].member, "declined");
    EXPECT_EQ(fallback.assignments[1].target, owner);
    EXPECT_EQ(fallback.assignments[1].node, declined);
}

TEST_F(SceneReaderTest, CallbacksBindByNameThroughTheOwnerThenTheReadersResolver) {
    auto* owner = new scenetest::RecordingOwner();
    owner->autorelease();
    scenetest::FallbackBinder fallback;
    GENodeLoaderLibrary* library = probeLibrary();

    SceneDocumentWriter w;
    // Target type 2 is the owner and 1 the root. The last number of the control property is its
    // event mask.
    w.noTimelines().node("Probe").noAnimations().properties(6);
    w.property(21, "block").ref("onPlay").u(2);
    w.property(21, "block").ref("onShop").u(2);
    w.property(21, "block").ref("onPlay").u(0);
    w.property(21, "block").ref("").u(2);
    w.property(21, "block").ref("nobody").u(1);
    w.property(25, "geControl").ref("onTap").u(2).u(32);
    w.children(0);
    // Here the fallback is the reader's selector resolver, passed after the member assigner.
    GENode* root = load(w.build(), owner, GESize(320, 480), reader(library, nullptr, &fallback));
    ASSERT_NE(root, nullptr);

    // Every menu-block property reaches the probe, whether bound or not, so the five written
    // produce five calls.
    ASSERT_EQ(probe->menuCalls.size(), 5u);
    ASSERT_TRUE(probe->menuCalls[0].bound);
    EXPECT_EQ(probe->menuCalls[0].binding.target, owner);
    (owner->*probe->menuCalls[0].binding.handler)(nullptr);
    EXPECT_EQ(owner->plays, 1) << "the bound handler is the owner's onPlay";
    EXPECT_TRUE(probe->menuCalls[1].bound) << "the reader's resolver knows onShop";
    EXPECT_FALSE(probe->menuCalls[2].bound) << "target type 0 binds nothing";
    EXPECT_FALSE(probe->menuCalls[3].bound) << "an empty selector binds nothing";
    EXPECT_FALSE(probe->menuCalls[4].bound) << "a name nobody resolves binds nothing";
    EXPECT_EQ(fallback.asked, (std::vector<std::string>{"onShop", "nobody"}))
        << "the reader's resolver is asked only when the target has no answer";

    ASSERT_EQ(probe->controlCalls.size(), 1u);
    ASSERT_TRUE(probe->controlCalls[0].bound);
    EXPECT_EQ(probe->controlCalls[0].binding.controlEvents, 32u);
    (owner->*probe->controlCalls[0].binding.handler)(nullptr, 32);
    EXPECT_EQ(owner->taps, (std::vector<GEControlEvent>{32}));
}

TEST_F(SceneReaderTest, AFlaggedPropertyIsDecodedButNotApplied) {
    GENodeLoaderLibrary* library = probeLibrary();
    SceneDocumentWriter w;
    w.noTimelines().node("Probe").noAnimations().properties(2);
    // The third property argument is the flag. A flagged property is still read in full, which
    // keeps the stream aligned, but the loader's apply step never sees it.
    w.property(0, "position", 1).f(7).f(8).u(0);
    w.property(6, "tag", 1).s(99);
    w.children(0);
    GENode* root = load(w.build(), nullptr, GESize(320, 480), reader(library));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(probe->applied.empty());
    EXPECT_TRUE(root->getPosition().equals(GEPoint(7, 8))) << "a position is set while it is read";
    EXPECT_NE(root->getTag(), 99);
}

TEST_F(SceneReaderTest, TagAppliesAsIntegerButNotAsEnum) {
    testing::internal::CaptureStdout();
    // Type 6 carries the tag as a signed integer. Type 20 carries the same bytes under the enum
    // type, which the node loader does not accept for tag.
    GENode* integer = load(rootWithProperty("GENode", 6, "tag", [](SceneDocumentWriter& w) { w.s(42); }));
    GENode* enumerated = load(rootWithProperty("GENode", 20, "tag", [](SceneDocumentWriter& w) { w.s(43); }));
    const std::string output = captured();
    ASSERT_NE(integer, nullptr);
    ASSERT_NE(enumerated, nullptr);
    EXPECT_EQ(integer->getTag(), 42);
    EXPECT_NE(enumerated->getTag(), 43);
    EXPECT_NE(output.find("Unexpected property: 'tag'!"), std::string::npos) << output;
}

TEST_F(SceneReaderTest, UnknownPropertyTypeIsReportedAndTheLoopGoesOn) {
    SceneDocumentWriter w;
    w.noTimelines().node("GENode").noAnimations().properties(2);
    // Type 27 is written with no value bytes. The next property lines up only if the reader
    // consumes nothing for an unknown type and carries on.
    w.property(27, "mystery");
    w.property(6, "tag").s(5);
    w.children(0);
    testing::internal::CaptureStdout();
    GENode* root = load(w.build());
    const std::string output = captured();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(output.find("Unexpected property type: '27'!"), std::string::npos) << output;
    EXPECT_EQ(root->getTag(), 5);
}

TEST_F(SceneReaderTest, AClassWithoutLoaderYieldsNoNode) {
    SceneDocumentWriter w;
    w.noTimelines().node("GENode").noAnimations().properties(0).children(1);
    // The unknown class sits under a known root. A missing loader anywhere fails the whole
    // document, not just its own branch.
    w.leaf("GEMystery");
    testing::internal::CaptureStdout();
    EXPECT_EQ(load(w.build()), nullptr);
    EXPECT_NE(captured().find("no corresponding node loader for GEMystery"), std::string::npos);
}

TEST_F(SceneReaderTest, ExtraPropertyNamesStayOnTheRootOnlyWithoutCleanUp) {
    SceneDocumentWriter w;
    // One regular property and two extra ones. The extra names are what the root keeps as its user
    // object when clean-up is skipped.
    w.noTimelines().node("GENode").noAnimations().properties(1, 2);
    w.property(6, "tag").s(1);
    w.property(0, "position").f(1).f(2).u(0);
    w.property(9, "visible").byte(1);
    w.children(0);
    const Bytes bytes = w.build();

    // The document is read in two steps instead of through load, so that readDocument can be told
    // to skip clean-up.
    GEBReader* embedded = reader();
    GEData* data = scenetest::dataOf(bytes);
    embedded->beginDocument(data, nullptr);
    data->release();
    // Passing false keeps the user objects. The names come back in the order the extra properties
    // were written.
    GENode* kept = embedded->readDocument(false);
    ASSERT_NE(kept, nullptr);
    auto* names = dynamic_cast<GEArray*>(kept->getUserObject());
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->count(), 2u);
    EXPECT_EQ(static_cast<GEString*>(names->objectAtIndex(0))->getString(), "position");
    EXPECT_EQ(static_cast<GEString*>(names->objectAtIndex(1))->getString(), "visible");

    // load cleans up, so the same bytes leave no user object behind.
    GENode* cleaned = load(bytes);
    ASSERT_NE(cleaned, nullptr);
    EXPECT_EQ(cleaned->getUserObject(), nullptr);
}

TEST_F(SceneReaderTest, AnEmbeddedFileTakesThePlaceOfItsPlaceholder) {
    SceneDocumentWriter inner;
    // The inner root declares one extra property, contentSize, and is bound to the owner as
    // innerMember once it is embedded.
    inner.noTimelines().node("GENode", 2, "innerMember").noAnimations().properties(1, 1);
    inner.property(6, "tag").s(1);
    inner.property(1, "contentSize").f(10).f(10).u(0);
    inner.children(1).leaf("GELayer");
    const Bytes innerBytes = inner.build();
    // The placeholder below names scenes/inner.scene, but only the .gebi file is written, and the
    // test expects the reader to load it anyway.
    folder.write("scenes/inner.gebi", std::string(innerBytes.begin(), innerBytes.end()));

    auto* owner = new scenetest::RecordingOwner();
    owner->autorelease();
    SceneDocumentWriter w;
    w.noTimelines().node("GENode").noAnimations().properties(0).children(2);
    // Seven regular properties, followed by two extras that reach the embedded root only if it
    // declares them as well.
    w.node("GEBFile").noAnimations().properties(7, 2);
    w.property(23, "gebFile").ref(folder / "scenes/inner.scene");
    w.property(0, "position").f(5).f(6).u(0);
    w.property(5, "rotation").f(30);
    w.property(4, "scale").f(2).f(3).u(0);
    w.property(6, "tag").s(7);
    w.property(9, "ignoreAnchorPointForPosition").byte(1);
    // visible is written as 0, yet the embedded root stays visible below, so not every regular
    // property is passed on.
    w.property(9, "visible").byte(0);
    w.property(1, "contentSize").f(20).f(20).u(0);  // declared by the embedded root: applied to it
    w.property(2, "anchorPoint").f(1).f(1);         // not declared: left alone
    w.children(0);
    w.node("GEBFile").noAnimations().properties(1).property(23, "gebFile").ref(folder / "missing.gebi").children(0);

    testing::internal::CaptureStdout();
    GENode* root = load(w.build(), owner);
    // The output is only drained here; nothing in it is asserted.
    captured();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildren()->count(), 2u);
    auto* embedded = static_cast<GENode*>(root->getChildren()->objectAtIndex(0));
    // The placeholder itself is gone, and the child in its place is the inner document's root.
    EXPECT_EQ(dynamic_cast<GEBFile*>(embedded), nullptr);
    ASSERT_NE(embedded->getChildren(), nullptr);
    EXPECT_EQ(embedded->getChildren()->count(), 1u) << "the embedded file's root";
    EXPECT_TRUE(embedded->getContentSize().equals(GESize(20, 20))) << "an override the embedded root declares";
    EXPECT_TRUE(embedded->getAnchorPoint().equals(GEPoint(0, 0))) << "an override it does not declare";
    EXPECT_TRUE(embedded->getPosition().equals(GEPoint(5, 6)));
    EXPECT_FLOAT_EQ(embedded->getRotation(), 30.0f);
    EXPECT_FLOAT_EQ(embedded->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(embedded->getScaleY(), 2.0f) << "the placeholder's x scale, uniformly";
    EXPECT_EQ(embedded->getTag(), 7);
    EXPECT_TRUE(embedded->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(embedded->isVisible());
    EXPECT_EQ(embedded->getUserObject(), nullptr) << "clean-up reaches embedded roots";

    // Only the inner root's name reaches the owner, because the placeholder carried none.
    ASSERT_EQ(owner->assignments.size(), 1u);
    EXPECT_EQ(owner->assignments[0].member, "innerMember");
    EXPECT_EQ(owner->assignments[0].node, embedded);

    // A file that cannot be read leaves its empty placeholder.
    EXPECT_NE(dynamic_cast<GEBFile*>(root->getChildren()->objectAtIndex(1)), nullptr);
}
