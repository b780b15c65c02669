/*
 * Loads a generated scene into the 64 x 48 window and checks what the game's widgets draw and how
 * they react to touches. `sceneDocument` assembles the JSON from `button`, `label` and
 * `frameProperty`. `SetUp` compiles it, loads it with an `Owner` while capturing the log, and
 * attaches the root to the scene. The tests find buttons by their member name through
 * `Owner::item` and labels by position through `text`, then read pixels after drawing a frame.
 * Labels are translated through the fixture strings file copied into the bundle. A last test calls
 * the loaders' sprite-frame step directly on a plain engine menu item.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GEString.h"
#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/screens/VRKLocalizedStringTable.h"
#include "game/screens/VRKMenuitemImage.h"
#include "game/screens/VRKMenuitemImageLoader.h"
#include "game/screens/VRKMenuitemImageTransparentLoader.h"
#include "game/screens/registerGameNodeLoaders.h"
#include "tests/engine/extensions/ExtensionTestSupport.h"
#include "tests/engine/extensions/SceneFileTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace engine::extension;
using enginetest::childAt;
using enginetest::Finger;
using enginetest::RGBA;

namespace {

// Matches the root layer's colour [0, 0, 60] with opacity 255, which is what shows where a button
// draws nothing.
constexpr RGBA kBackground{0, 0, 60, 255};
// The colour the tests expect under an untinted frame of the sheet written in SetUp.
constexpr RGBA kFrameColour{255, 0, 0, 255};
// The frame's red times 100 / 255.
constexpr RGBA kDarkened{100, 0, 0, 255};

// The owner of the scene file: it binds the buttons by name and counts the
// presses of each.
class Owner : public GEObject, public GEBSelectorResolver, public GEBMemberVariableAssigner {
public:
    // Every button's block names "onPress:", so all presses reach `onPress`.
    SEL_MenuHandler resolveMenuItemSelector(GEObject*, GEString* name) override {
        return name->getString() == "onPress:" ? menu_selector(&Owner::onPress) : nullptr;
    }
    // The scene has no controls, so no control selector is needed.
    SEL_ControlHandler resolveControlSelector(GEObject*, GEString*) override { return nullptr; }
    // Takes any node that casts to `VRKMenuitemImage`, including the transparent button, and
    // refuses the rest. `buttons` and `items` grow together, so equal indices pair a member name
    // with its node.
    bool assignMemberVariable(GEObject*, GEString* name, GENode* node) override {
        auto* item = dynamic_cast<VRKMenuitemImage*>(node);
        if (item == nullptr) {
            return false;
        }
        buttons.push_back(name->getString());
        items.push_back(item);
        return true;
    }
    // Maps the sender back to its member name through the paired vectors; a sender that was never
    // bound records nothing.
    void onPress(GEObject* sender) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] == sender) {
                pressed.push_back(buttons[i]);
            }
        }
    }

    // Linear search that returns the first match, or nullptr for a name that was never bound.
    VRKMenuitemImage* item(const std::string& name) const {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i] == name) {
                return items[i];
            }
        }
        return nullptr;
    }

    std::vector<std::string> buttons;
    std::vector<VRKMenuitemImage*> items;
    std::vector<std::string> pressed;
};

// Every frame comes from "sheet.plist", the sheet that SetUp writes.
std::string frameProperty(const char* name, const char* frame) {
    return std::string(R"({"type": "SpriteFrame", "name": ")") + name + R"(", "value": ["sheet.plist", ")" + frame +
           "\"]}";
}

// A 16 x 16 button centred at (x, y), bound as `member`, pressing "onPress:".
std::string button(const char* cls, const char* member, int x, int y, const std::vector<std::string>& frames,
                   bool enabled = true) {
    // The position has only two values here, unlike the lobby's three. Frames are appended in the
    // caller's order, so the file order of the normal, selected and disabled frames differs from
    // button to button.
    std::string properties = R"({"type": "Position", "name": "position", "value": [)" + std::to_string(x) + ", " +
                             std::to_string(y) + "]}";
    for (const std::string& frame : frames) {
        properties += ", " + frame;
    }
    // "isEnabled" is written only for disabled buttons; the others rely on the default.
    if (!enabled) {
        properties += R"(, {"type": "Bool", "name": "isEnabled", "value": false})";
    }
    properties += R"(, {"type": "Block", "name": "block", "value": ["onPress:", "owner"]})";
    // The member entry binds the node under `member` through the owner, which is how `Owner::item`
    // later finds it.
    return std::string(R"({"class": ")") + cls + R"(", "member": {"assign": "owner", "name": ")" + member +
           R"("}, "properties": [)" + properties + "]}";
}

std::string label(const char* cls, const char* text, const std::string& extra = "") {
    // `extra` goes just before the Text property, so it must be a complete property ending in a
    // comma.
    return std::string(R"({"class": ")") + cls + R"(", "properties": [)" +
           R"({"type": "FontTTF", "name": "fontName", "value": "DejaVu Sans"},)" +
           R"({"type": "ScaledFloat", "name": "fontSize", "value": 10},)" + extra +
           R"({"type": "Text", "name": "string", "value": ")" + text + "\"}]}";
}

// A screen of our own in the 64 x 48 window: two rows of buttons over a dark
// blue layer, and labels whose texts are keys of the test strings file.
std::string sceneDocument() {
    const std::string normal = frameProperty("normalSpriteFrame", "a.png");
    const std::string selected = frameProperty("selectedSpriteFrame", "b.png");
    const std::string disabled = frameProperty("disabledSpriteFrame", "c.png");
    // Each case varies one thing: a lone normal frame, selected before normal, disabled with or
    // without a disabled frame, the transparent class, and all three frames in order. The two
    // disabled buttons get `enabled` false.
    const std::vector<std::string> buttons = {
        button("VRKMenuitemImage", "onlyNormal", 8, 40, {normal}),
        button("VRKMenuitemImage", "selectedFirst", 24, 40, {selected, normal}),
        button("VRKMenuitemImage", "disabledWithFrame", 40, 40, {disabled, normal, selected}, false),
        button("VRKMenuitemImage", "disabledWithoutFrame", 56, 40, {normal, selected}, false),
        button("VRKMenuitemImageTransparent", "transparent", 8, 24, {normal, selected, disabled}),
        button("VRKMenuitemImage", "full", 24, 24, {normal, selected, disabled}),
    };
    std::string items;
    for (const std::string& item : buttons) {
        // Joins the buttons with commas, placing none before the first.
        items += (items.empty() ? "" : ", ") + item;
    }
    // Their order fixes the `text()` indices used by the tests: 0–1 are the spaced forms of
    // "Play", 7 is the engine class, 8 carries an unknown "caption" property, and 9 is a one-line
    // reference.
    const std::vector<std::string> labels = {
        label("VRKLabelTTF", "Pl ay"),
        label("VRKLabelTTF", " Play "),
        label("VRKLabelTTF", "Tip"),
        label("VRKLabelTTF", "Say"),
        label("VRKLabelTTF", "Twice"),
        label("VRKLabelTTF", "Old"),
        label("VRKLabelTTF", "No such key"),
        label("GELabelTTF", "Play"),
        label("VRKLabelTTF", "Play", R"({"type": "Text", "name": "caption", "value": "x"},)"),
        label("VRKLabelTTF", "Line one"),
    };
    std::string texts;
    for (const std::string& text : labels) {
        // Each label gets a leading comma because it follows the menu inside the root's
        // "children".
        texts += ", " + text;
    }
    // The menu is the root's first child and the labels follow it, so label i is root child 1 + i.
    return R"({"root": {"class": "GELayerColor", "properties": [
        {"type": "Color3", "name": "color", "value": [0, 0, 60]},
        {"type": "Byte", "name": "opacity", "value": 255}],
      "children": [{"class": "GEMenu", "properties": [
          {"type": "Position", "name": "position", "value": [0, 0]}], "children": [)" +
           items + "]}" + texts + "]}}";
}

// Allows each colour channel to be off by at most 2 for rounding while blending, and ignores
// alpha.
bool near(const RGBA& actual, const RGBA& expected) {
    return std::abs(actual.r - expected.r) <= 2 && std::abs(actual.g - expected.g) <= 2 &&
           std::abs(actual.b - expected.b) <= 2;
}

// The scene file loaded on the shared library with the game's classes, and
// the strings file of this folder in the bundle.
class SceneWidgetsTest : public enginetest::SceneFileTest {
protected:
    void SetUp() override {
        SceneFileTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        VRKLibrary::VRKLocalizedStringTable::purgeSharedTable();
        VRKLibrary::registerGameNodeLoaders();
        writeSheet("sheet.plist", "sheet.png");
        // `TEST_SOURCE_DIR` locates the fixture; an empty read fails SetUp before anything is
        // compiled.
        const std::string strings =
            testsupport::readFileText(std::string(TEST_SOURCE_DIR) + "/fixtures/Localizable.strings");
        ASSERT_FALSE(strings.empty());
        texturetest::writeFile(bundle.file("Localizable.strings"), texturetest::Bytes(strings.begin(), strings.end()));
        compile("widgets.gebi", sceneDocument());
        // Only messages written during the load are captured; the first test searches them for the
        // unknown property.
        log = enginetest::logOf([this] { root = load("widgets.gebi", owner); });
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
    }
    void TearDown() override {
        owner->release();
        VRKLibrary::VRKLocalizedStringTable::purgeSharedTable();
        SceneFileTest::TearDown();
    }

    // The pixel under the middle of a node, after drawing a frame.
    enginetest::RGBA pixelUnder(GENode* node) {
        // A frame is drawn first, so the pixel reflects the current press or enabled state. The
        // node's middle is converted to world coordinates for `pixelAt`.
        drawFrame();
        const GESize size = node->getContentSize();
        const GEPoint middle = node->convertToWorldSpace(GEPoint(size.width / 2, size.height / 2));
        return pixelAt(static_cast<int>(middle.x), static_cast<int>(middle.y));
    }
    GEPoint middleOf(GENode* node) {
        const GESize size = node->getContentSize();
        return node->convertToWorldSpace(GEPoint(size.width / 2, size.height / 2));
    }
    // The label texts after the menu, in the file's order.
    std::string text(unsigned int index) { return childAt<GELabelTTF>(root, 1 + index)->getString(); }

    // Allocated for every fixture instance and released in TearDown.
    Owner* owner = new Owner();
    GENode* root = nullptr;
    std::string log;
};

TEST_F(SceneWidgetsTest, LabelsShowTheTextsOfTheirKeys) {
    // " Play " and "Pl ay" both give the text stored for the key "Play", per the stated space
    // rule.
    EXPECT_EQ(text(0), "Start the run") << "the stored key and the looked-up key both lose their spaces";
    EXPECT_EQ(text(1), "Start the run");
    EXPECT_EQ(text(2), "Line one\nLine two");
    EXPECT_EQ(text(3), "He said \"hi\"; ok");
    EXPECT_EQ(text(4), "first") << "the first line of a key wins";
    EXPECT_EQ(text(5), "Old") << "a commented-out line gives no text";
    EXPECT_EQ(text(6), "No such key");
    EXPECT_EQ(text(7), "Play") << "the engine's own label class is not translated";
    EXPECT_EQ(text(8), "Start the run");
    // The unknown property is reported in the log, yet text(8) above is still translated.
    EXPECT_NE(log.find("Unexpected property: 'caption'!"), std::string::npos) << log;

    // The escaped line feed really breaks the line: the label is a line taller.
    const float twoLines = childAt<GELabelTTF>(root, 3)->getContentSize().height;
    // Child 3 is label 2 ("Tip", two lines after translation) and child 10 is label 9 ("Line one",
    // one line), so the taller label must measure more than 1.5 single lines.
    const float oneLine = childAt<GELabelTTF>(root, 10)->getContentSize().height;
    EXPECT_GT(twoLines, oneLine * 1.5f);
}

TEST_F(SceneWidgetsTest, ButtonsShowDarkenedPressedAndDisabledLooks) {
    // All six buttons, transparent included, were taken by `assignMemberVariable`.
    ASSERT_EQ(owner->buttons.size(), 6u);
    VRKMenuitemImage* onlyNormal = owner->item("onlyNormal");
    VRKMenuitemImage* selectedFirst = owner->item("selectedFirst");
    VRKMenuitemImage* disabledWithFrame = owner->item("disabledWithFrame");
    VRKMenuitemImage* disabledWithoutFrame = owner->item("disabledWithoutFrame");
    VRKMenuitemImage* full = owner->item("full");

    // At rest and disabled.
    EXPECT_PRED2(near, pixelUnder(onlyNormal), kFrameColour);
    EXPECT_PRED2(near, pixelUnder(selectedFirst), kFrameColour) << "the normal image keeps its colours";
    // The disabled button with a disabled frame shows that frame darkened to `kDarkened`.
    EXPECT_PRED2(near, pixelUnder(disabledWithFrame), kDarkened);
    EXPECT_PRED2(near, pixelUnder(disabledWithoutFrame), kFrameColour) << "no disabled frame: the normal one, untinted";
    EXPECT_PRED2(near, pixelUnder(full), kFrameColour);

    // Held down: the selected image shows, darkened whatever the order in the file.
    struct PressCase {
        VRKMenuitemImage* item;
        enginetest::RGBA pressed;
    };
    // onlyNormal has no selected frame, so it stays untinted while held. The other two show their
    // darkened selected image. After release, every one returns to the frame colour, and each
    // press records its name once, in press order.
    for (const PressCase& c :
         {PressCase{onlyNormal, kFrameColour}, PressCase{selectedFirst, kDarkened}, PressCase{full, kDarkened}}) {
        Finger finger;
        const GEPoint middle = middleOf(c.item);
        finger.down(middle.x, middle.y);
        EXPECT_PRED2(near, pixelUnder(c.item), c.pressed);
        finger.up();
        EXPECT_PRED2(near, pixelUnder(c.item), kFrameColour);
    }
    EXPECT_EQ(owner->pressed, (std::vector<std::string>{"onlyNormal", "selectedFirst", "full"}));

    // A disabled button takes no press.
    Finger finger;
    const GEPoint middle = middleOf(disabledWithFrame);
    finger.down(middle.x, middle.y);
    finger.up();
    EXPECT_EQ(owner->pressed.size(), 3u);
}

TEST_F(SceneWidgetsTest, TheTransparentButtonDrawsNothingButFires) {
    VRKMenuitemImage* transparent = owner->item("transparent");
    ASSERT_NE(transparent, nullptr);
    // The normal frame is a 16 x 16 frame, and its size gives the touch area even though nothing
    // is drawn.
    EXPECT_TRUE(transparent->getContentSize().equals(GESize(16, 16))) << "its touch area is its normal frame's";
    EXPECT_PRED2(near, pixelUnder(transparent), kBackground);

    Finger finger;
    const GEPoint middle = middleOf(transparent);
    finger.down(middle.x, middle.y);
    EXPECT_PRED2(near, pixelUnder(transparent), kBackground) << "pressed, it still shows nothing";
    finger.up();
    EXPECT_EQ(owner->pressed, (std::vector<std::string>{"transparent"}));

    // Disabling it afterwards must still show the background.
    transparent->setEnabled(false);
    EXPECT_PRED2(near, pixelUnder(transparent), kBackground) << "nor disabled";
}

// The loaders' sprite-frame step given a node of another class: the base
// handler sets the frame, and nothing is tinted or hidden.
template <typename Loader>
class ExposedLoader : public Loader {
public:
    using Loader::applySpriteFrameProperty;
};

TEST_F(SceneWidgetsTest, AnotherMenuItemClassIsLeftToTheBaseHandler) {
    // The frame comes from the shared cache that SetUp filled with `writeSheet`.
    GESpriteFrame* frame = GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("b.png");
    ASSERT_NE(frame, nullptr);
    auto* darkening = new ExposedLoader<VRKMenuitemImageLoader>();
    auto* hiding = new ExposedLoader<VRKMenuitemImageTransparentLoader>();
    // The `dynamic_cast`s below choose which wrapper to call, because `applySpriteFrameProperty`
    // is exposed only on each concrete `ExposedLoader`.
    for (GENodeLoader* loader : {static_cast<GENodeLoader*>(darkening), static_cast<GENodeLoader*>(hiding)}) {
        GEMenuItemImage* item = GEMenuItemImage::create();
        auto* exposedDarkening = dynamic_cast<ExposedLoader<VRKMenuitemImageLoader>*>(loader);
        auto* exposedHiding = dynamic_cast<ExposedLoader<VRKMenuitemImageTransparentLoader>*>(loader);
        for (const char* name : {"normalSpriteFrame", "selectedSpriteFrame"}) {
            if (exposedDarkening != nullptr) {
                // The other arguments are null, since the handler is given no parent or reader
                // here.
                exposedDarkening->applySpriteFrameProperty(item, nullptr, GEString::create(name), frame, nullptr);
            } else {
                exposedHiding->applySpriteFrameProperty(item, nullptr, GEString::create(name), frame, nullptr);
            }
        }
        // A selected image with full red and opacity 255 shows that the game loaders neither
        // darkened nor hid the frame on this engine class.
        auto* selectedImage = dynamic_cast<GESprite*>(item->getSelectedImage());
        ASSERT_NE(selectedImage, nullptr);
        EXPECT_EQ(selectedImage->getColor().r, 255);
        EXPECT_EQ(selectedImage->getOpacity(), 255);
        EXPECT_EQ(dynamic_cast<GESprite*>(item->getNormalImage())->getOpacity(), 255);
    }
    // Both wrappers were made with `new`, and they are released here.
    darkening->release();
    hiding->release();
}

}  // namespace
