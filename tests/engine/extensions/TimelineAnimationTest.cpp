/*
 * Checks that timelines read from a scene document drive node properties over time and report when
 * they end. Each test writes a document with SceneDocumentWriter and passes it to play. play loads
 * and enters the tree, retains the animation manager, and gives it a FinishedTimelines delegate.
 * The test then advances time and reads node properties and the names of finished timelines.
 * TearDown clears the manager's delegate before releasing both objects that play kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/extensions/GEBAnimationManagerDelegate.h"
#include "engine/extensions/GEBSequence.h"
#include "engine/render/GELayerColor.h"
#include "tests/engine/extensions/SceneTestFixture.h"

using namespace engine;
using namespace engine::extension;
using scenetest::Bytes;
using scenetest::SceneDocumentWriter;

namespace {

class FinishedTimelines : public GEObject, public GEBAnimationManagerDelegate {
public:
    // Every end appends its timeline's name, so a loop shows up as repeated names.
    void onSequenceFinished(const char* name) override { names.push_back(name); }
    std::vector<std::string> names;
};

struct Keyframe {
    float time;
    unsigned easing;
    float parameter;
    float value;
};

// Writes one animated property of one timeline: name, type and float keyframes.
void animatedFloats(SceneDocumentWriter& w, const std::string& name, unsigned type, const std::vector<Keyframe>& keys) {
    w.ref(name).u(type).u(static_cast<std::uint32_t>(keys.size()));
    for (const Keyframe& k : keys) {
        w.rawFloat(k.time).u(k.easing);
        // Only easing types 2 to 7 carry a parameter, so only those keyframes get the extra float
        // between the easing and the value.
        if (k.easing >= 2 && k.easing <= 7) {
            w.rawFloat(k.parameter);
        }
        w.rawFloat(k.value);
    }
}

class TimelineAnimationTest : public scenetest::SceneTest {
protected:
    void TearDown() override {
        // Both stay null when loading fails, because play returns before setting them.
        if (delegate != nullptr) {
            delegate->release();
        }
        if (kept != nullptr) {
            // The delegate is cleared first, so the manager cannot call a recorder that has
            // already been released.
            kept->setDelegate(nullptr);
            kept->release();
        }
        scenetest::SceneTest::TearDown();
    }

    // Loads, keeps the manager with a delegate, and starts the tree running.
    GENode* play(const Bytes& bytes, GESize container = GESize(320, 480)) {
        GENode* root = load(bytes, nullptr, container);
        if (root == nullptr) {
            return nullptr;
        }
        // The manager is retained here and released in TearDown.
        kept = manager;
        kept->retain();
        delegate = new FinishedTimelines();
        kept->setDelegate(delegate);
        enter(root);
        step(0);  // every action's first frame only starts its clock
        return root;
    }

    GEBAnimationManager* kept = nullptr;
    FinishedTimelines* delegate = nullptr;
};

// A root node whose rotation (45 in its properties) one timeline animates.
Bytes rotationDocument(const std::vector<Keyframe>& keys, float duration, int autoPlay, int chained = -1,
                       const char* name = "intro") {
    SceneDocumentWriter w;
    w.timelines(1).timeline(duration, name, 0, chained).autoPlay(autoPlay);
    w.node("GENode").u(1).u(0).u(1);
    animatedFloats(w, "rotation", 5, keys);
    // The file's rotation of 45 is what the node shows while no timeline sets it.
    w.properties(1).property(5, "rotation").f(45).children(0);
    return w.build();
}

}  // namespace

TEST_F(TimelineAnimationTest, AutoPlayRunsTheKeyframesWithTheirEasing) {
    // 0 degrees at 1 s, 90 degrees at 3 s, ease-in of rate 2 between them.
    GENode* root = play(rotationDocument({{1, 2, 2, 0}, {3, 0, 0, 90}}, 3.0f, 0));
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->getRotation(), 0.0f) << "the first keyframe applies at once";
    advance(1.0f);
    EXPECT_NEAR(root->getRotation(), 0.0f, 0.01f) << "waits for the first keyframe's time";
    // Between 1 s and 3 s, an ease-in of rate 2 gives t squared: at 2 s t is 0.5, so the rotation
    // is 90 * 0.25 = 22.5.
    advance(1.0f);
    EXPECT_NEAR(root->getRotation(), 90.0f * 0.25f, 0.05f) << "half-way under an ease-in of rate 2";
    advance(1.0f);
    EXPECT_NEAR(root->getRotation(), 90.0f, 0.01f);
}

TEST_F(TimelineAnimationTest, TheDelegateHearsTheEndAfterDurationPlusTween) {
    GENode* root = play(rotationDocument({{1, 0, 0, 0}, {2, 0, 0, 30}}, 3.0f, -1));
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->getRotation(), 45.0f) << "nothing plays without an auto-play timeline";
    root->setRotation(60);
    // The node starts at 60, and the 0.5 s tween moves it toward the first keyframe's 0: half-way,
    // at 0.25 s, that gives 30.
    kept->playSequenceById(0, 0.5f);
    step(0);
    advance(0.25f);
    EXPECT_NEAR(root->getRotation(), 30.0f, 0.01f) << "the tween moves to the first keyframe over 0.5 s";
    // The end comes after tween plus duration, 0.5 + 3 = 3.5 s. By now 0.25 + 3.2 = 3.45 s have
    // passed, and the next 0.1 s crosses the end.
    advance(3.2f);
    EXPECT_TRUE(delegate->names.empty()) << "3.45 s of 3.5 s";
    EXPECT_EQ(kept->getRunningSequence(), kept->getSequence(0));
    advance(0.1f);
    EXPECT_EQ(delegate->names, (std::vector<std::string>{"intro"}));
    EXPECT_EQ(kept->getRunningSequence(), nullptr);
}

TEST_F(TimelineAnimationTest, AChainedTimelineLoopsUntilStopped) {
    // The timeline chains to its own id 0, so each finished pass starts it again.
    GENode* root = play(rotationDocument({{0, 0, 0, 0}, {1, 0, 0, 10}}, 1.0f, 0, 0, "loop"));
    ASSERT_NE(root, nullptr);
    advance(4.5f);
    // Each pass takes its second plus the frame that starts the next one's clock.
    EXPECT_GE(delegate->names.size(), 4u);
    EXPECT_LE(delegate->names.size(), 5u);
    for (const std::string& name : delegate->names) {
        EXPECT_EQ(name, "loop");
    }
    const std::size_t passes = delegate->names.size();

    // Stopping the root's actions also ends the chain, so no more names arrive.
    root->stopAllActions();
    advance(3.0f);
    EXPECT_EQ(delegate->names.size(), passes) << "stopped with the root's actions";
}

TEST_F(TimelineAnimationTest, ATimelinePutsBackWhatItDoesNotAnimate) {
    // Timeline 0 turns the node; timeline 1 moves it. Its file position is
    // (10, 20) from the top-left corner.
    SceneDocumentWriter w;
    w.timelines(2).timeline(1, "turn", 0).timeline(1, "move", 1).autoPlay(-1);
    w.node("GENode").u(2);
    w.u(0).u(1);
    animatedFloats(w, "rotation", 5, {{0, 0, 0, 90}});
    w.u(1).u(1).ref("position").u(0).u(1).f(0).u(0).f(5).f(5);
    w.properties(2).property(5, "rotation").f(45).property(0, "position").f(10).f(20).u(1).children(0);
    GENode* root = play(w.build());
    ASSERT_NE(root, nullptr);
    // Measured from the top-left of a 480-high container, y 20 becomes 480 - 20 = 460.
    EXPECT_TRUE(root->getPosition().equals(GEPoint(10, 460)));

    kept->playSequence("turn");
    EXPECT_FLOAT_EQ(root->getRotation(), 90.0f);
    kept->playSequence("move");
    EXPECT_FLOAT_EQ(root->getRotation(), 45.0f) << "back to the file's rotation";
    // The keyframe (5, 5) converts the same way: 480 - 5 = 475.
    EXPECT_TRUE(root->getPosition().equals(GEPoint(5, 475))) << "keyframes convert by the stored position type";
    kept->playSequence("turn");
    EXPECT_TRUE(root->getPosition().equals(GEPoint(10, 460))) << "back to the file's position";
}

TEST_F(TimelineAnimationTest, RotationTakesThePlainDifference) {
    GENode* root = play(rotationDocument({{0, 0, 0, 350}, {1, 0, 0, 10}}, 1.0f, 0));
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->getRotation(), 350.0f);
    advance(0.5f);
    // Linear interpolation takes the plain difference, 350 + (10 - 350) * 0.5 = 180, with no wrap
    // at 360.
    EXPECT_NEAR(root->getRotation(), 180.0f, 0.01f) << "from 350 back through 340 to 10";
}

TEST_F(TimelineAnimationTest, EasingTypesZeroAndUnknownAreLinear) {
    for (unsigned easing : {0u, 1u, 14u}) {
        testing::internal::CaptureStdout();
        // Half a second into a linear 0 to 100 over 2 s gives 25.
        GENode* root = play(rotationDocument({{0, easing, 0, 0}, {2, 0, 0, 100}}, 2.0f, 0));
        ASSERT_NE(root, nullptr);
        advance(0.5f);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NEAR(root->getRotation(), 25.0f, 0.01f) << "easing " << easing;
        EXPECT_EQ(output.find("Unkown easing type 14") != std::string::npos, easing == 14) << output;
        // Each round is torn down here; clearing the pointers keeps the fixture's own TearDown
        // from releasing them a second time.
        TearDown();
        kept = nullptr;
        delegate = nullptr;
    }
}

TEST_F(TimelineAnimationTest, UnknownNamesAndIdsPlayNothing) {
    SceneDocumentWriter w;
    // Two timelines share the name "same", "other" chains to 99, which no timeline has, and
    // autoPlay 4 starts the first "same".
    w.timelines(3).timeline(1, "same", 4).timeline(1, "same", 2).timeline(1, "other", 7, 99).autoPlay(4);
    w.node("GENode").u(1).u(4).u(1);
    animatedFloats(w, "rotation", 5, {{0, 0, 0, 10}, {1, 0, 0, 20}});
    w.properties(0).children(0);
    GENode* root = play(w.build());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(kept->getSequenceId("same"), 4) << "the first of two timelines with one name";
    EXPECT_EQ(kept->getSequenceId("none"), -1);
    EXPECT_EQ(kept->getSequence(5), nullptr);

    advance(0.5f);
    testing::internal::CaptureStdout();
    kept->playSequence("no such timeline");
    kept->playSequenceById(5, 0);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("no timeline named no such timeline"), std::string::npos) << output;
    EXPECT_NE(output.find("no timeline 5"), std::string::npos) << output;
    // An unknown name or id only prints a message and leaves the running timeline alone.
    EXPECT_EQ(kept->getRunningSequence(), kept->getSequence(4)) << "the playing timeline goes on";
    advance(0.6f);
    // 0.5 + 0.6 = 1.1 s passes the 1 s timeline, which leaves its last keyframe value of 20.
    EXPECT_NEAR(root->getRotation(), 20.0f, 0.01f);
    EXPECT_EQ(delegate->names, (std::vector<std::string>{"same"}));

    // A chain to an id the file lacks ends quietly after its own pass.
    testing::internal::CaptureStdout();
    kept->playSequence("other");
    // This frame only starts the clock; the 1.1 s that follows passes the 1 s pass, and the
    // missing chain target ends the play.
    step(0);
    advance(1.1f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(delegate->names, (std::vector<std::string>{"same", "other"}));
    EXPECT_EQ(kept->getRunningSequence(), nullptr);
}

TEST_F(TimelineAnimationTest, ColourOpacityAndVisibilityKeyframes) {
    SceneDocumentWriter w;
    w.timelines(1).timeline(1, "show", 0).autoPlay(0);
    w.node("GELayerColor").u(1).u(0).u(3);
    // Opacity goes from 0 to 200 over 1 s, the colour is set once at 0 s, and visibility turns off
    // at 0.5 s.
    w.ref("opacity").u(12).u(2).f(0).u(0).byte(0).f(1).u(0).byte(200);
    w.ref("color").u(13).u(1).f(0).u(0).byte(9).byte(8).byte(7);
    w.ref("visible").u(9).u(2).f(0).u(0).byte(1).f(0.5f).u(0).byte(0);
    w.properties(0).children(0);
    GENode* root = play(w.build());
    auto* layer = dynamic_cast<GELayerColor*>(root);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getColor(), (Color3B{9, 8, 7}));
    EXPECT_TRUE(layer->isVisible());
    advance(0.6f);
    EXPECT_FALSE(layer->isVisible()) << "hidden at 0.5 s";
    // 0.6 of the way from 0 to 200 is 120.
    EXPECT_NEAR(layer->getOpacity(), 120, 2);
    advance(0.5f);
    EXPECT_EQ(layer->getOpacity(), 200);
}
