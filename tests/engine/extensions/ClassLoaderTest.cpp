/*
 * Checks that the default node loader library maps each engine class name to its loader, and that
 * each loader turns a compiled scene document's typed properties into the matching node state. The
 * fixture builds on SceneFileTest. loadOne wraps a class name and a list of property objects into
 * a one-root document, compiles it under a fresh name and loads it, optionally with a file owner.
 * Owner resolves the selector names that blocks name through that owner and records each callback,
 * so menu and control bindings are checked by triggering the loaded nodes. Properties a loader
 * does not accept are detected by searching the load output that logOf captures.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GEString.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/extensions/GEControlButtonLoader.h"
#include "engine/extensions/GELabelBMFontLoader.h"
#include "engine/extensions/GELabelTTFLoader.h"
#include "engine/extensions/GELayerColorLoader.h"
#include "engine/extensions/GELayerGradientLoader.h"
#include "engine/extensions/GEMenuItemImageLoader.h"
#include "engine/extensions/GEMenuLoader.h"
#include "engine/extensions/GEParticleSystemQuadLoader.h"
#include "engine/extensions/GEScale9Sprite.h"
#include "engine/extensions/GEScale9SpriteLoader.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/extensions/GEScrollViewLoader.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GELayerGradient.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GEParticleSystemQuad.h"
#include "engine/render/GESprite.h"
#include "tests/engine/extensions/SceneFileTestSupport.h"

using namespace engine;
using namespace engine::extension;
using enginetest::childAt;
using enginetest::childCount;
using enginetest::logOf;

namespace {

// An owner that answers the selectors "onPlay:" and "onTap:" and records calls.
class Owner : public GEObject, public GEBSelectorResolver {
public:
    // Only the exact name 'onPlay:' resolves. Any other name gets nullptr, and the menu test
    // expects that to bind nothing.
    SEL_MenuHandler resolveMenuItemSelector(GEObject* /*target*/, GEString* name) override {
        return name->getString() == "onPlay:" ? menu_selector(&Owner::onPlay) : nullptr;
    }
    SEL_ControlHandler resolveControlSelector(GEObject* /*target*/, GEString* name) override {
        return name->getString() == "onTap:" ? control_selector(&Owner::onTap) : nullptr;
    }
    // Recording the sender lets tests check that the loaded node itself was passed to the
    // callback.
    void onPlay(GEObject* sender) { menuSenders.push_back(sender); }
    // The control callback also records its event, so tests can check which control event
    // triggered it.
    void onTap(GEObject* sender, GEControlEvent event) {
        controlSenders.push_back(sender);
        controlEvents.push_back(event);
    }

    std::vector<GEObject*> menuSenders;
    std::vector<GEObject*> controlSenders;
    std::vector<GEControlEvent> controlEvents;
};

class ClassLoaderTest : public enginetest::SceneFileTest {
protected:
    void TearDown() override {
        // The owner allocated in the member initializer is released here, before the base class's
        // own teardown.
        owner->release();
        SceneFileTest::TearDown();
    }

    // Compiles a one-node document of the class with the given properties and loads it.
    GENode* loadOne(const std::string& className, const std::string& properties, GEObject* fileOwner = nullptr) {
        // The counter gives each loadOne call its own file name, such as node1.gebi and then
        // node2.gebi, so two loads in one test never compile over each other.
        const std::string name = "node" + std::to_string(++count) + ".gebi";
        // properties is pasted raw between the brackets, so it must be zero or more JSON property
        // objects separated by commas.
        compile(name, R"({"root": {"class": ")" + className + R"(", "properties": [)" + properties + "]}}");
        return load(name, fileOwner);
    }

    // A fresh owner for each test, so the recorded calls start empty.
    Owner* owner = new Owner();
    int count = 0;
};

// Plain TEST with no fixture: the default library is queried without compiling or loading any
// scene.
TEST(NodeLoaderLibraryTest, DefaultLibraryAnswersEveryEngineClass) {
    GENodeLoaderLibrary* library = GENodeLoaderLibrary::getDefaultLibrary();
    struct Entry {
        const char* className;
        const std::type_info& loader;
    };
    const Entry entries[] = {
        {"GELayerColor", typeid(GELayerColorLoader)},
        {"GELayerGradient", typeid(GELayerGradientLoader)},
        {"GELabelBMFont", typeid(GELabelBMFontLoader)},
        {"GELabelTTF", typeid(GELabelTTFLoader)},
        {"GEScale9Sprite", typeid(GEScale9SpriteLoader)},
        {"GEScrollView", typeid(GEScrollViewLoader)},
        {"GEMenu", typeid(GEMenuLoader)},
        {"GEMenuItemImage", typeid(GEMenuItemImageLoader)},
        {"GEControlButton", typeid(GEControlButtonLoader)},
        {"GEParticleSystemQuad", typeid(GEParticleSystemQuadLoader)},
    };
    for (const Entry& entry : entries) {
        GENodeLoader* loader = library->getLoader(GEString::create(entry.className));
        ASSERT_NE(loader, nullptr) << entry.className;
        // typeid on the dereferenced loader gives its dynamic type, so this passes only for that
        // exact loader class, not a subclass or any other loader.
        EXPECT_EQ(typeid(*loader), entry.loader) << entry.className;
    }
    // Lookup is by exact name: the class name with one extra character finds nothing.
    EXPECT_EQ(library->getLoader(GEString::create("GELabelBMFontX")), nullptr);
    // The game registers its own classes; the engine names none.
    for (const char* gameClass : {"VRKLabelBMFont", "VRKLabelTTF", "VRKMenuitemImage", "VRKMenuitemImageTransparent"}) {
        EXPECT_EQ(library->getLoader(GEString::create(gameClass)), nullptr) << gameClass;
    }
}

TEST_F(ClassLoaderTest, ColourLayerColourAfterOpacityEndsOpaque) {
    // Opacity is given before colour here, yet the layer ends at 255, so applying the colour
    // resets the opacity set just before it.
    auto* layer = dynamic_cast<GELayerColor*>(loadOne("GELayerColor", R"(
        {"type": "Byte", "name": "opacity", "value": 128},
        {"type": "Color3", "name": "color", "value": [10, 20, 30]},
        {"type": "Size", "name": "contentSize", "value": [50, 25, 1]})"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getColor().g, 20);
    // Percent of the 64 x 48 window.
    EXPECT_FLOAT_EQ(layer->getContentSize().width, 32);
    // 50 and 25 percent of 64 and 48 give 32 and 12.
    EXPECT_FLOAT_EQ(layer->getContentSize().height, 12);
}

TEST_F(ClassLoaderTest, GradientLayerTakesItsOwnProperties) {
    std::string log;
    GENode* node = nullptr;
    // logOf captures what the load prints, so the final check can catch any property the gradient
    // loader did not accept.
    log = logOf([&] {
        node = loadOne("GELayerGradient", R"(
            {"type": "Color3", "name": "startColor", "value": [255, 0, 0]},
            {"type": "Color3", "name": "endColor", "value": [0, 0, 255]},
            {"type": "Byte", "name": "startOpacity", "value": 200},
            {"type": "Byte", "name": "endOpacity", "value": 50},
            {"type": "Point", "name": "vector", "value": [1, -1]},
            {"type": "BlendFunc", "name": "blendFunc", "value": ["GL_ONE", "GL_ONE"]},
            {"type": "Bool", "name": "isMouseEnabled", "value": true},
            {"type": "Bool", "name": "isTouchEnabled", "value": true})");
    });
    auto* layer = dynamic_cast<GELayerGradient*>(node);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getStartColor().r, 255);
    EXPECT_EQ(layer->getEndColor().b, 255);
    EXPECT_EQ(layer->getStartOpacity(), 200);
    EXPECT_EQ(layer->getEndOpacity(), 50);
    EXPECT_TRUE(layer->getVector().equals(GEPoint(1, -1)));
    // Blend factors given by their GL names arrive as their numeric values: GL_ONE is 1 on both
    // sides.
    EXPECT_EQ(layer->getBlendFunc().src, 1u);
    EXPECT_EQ(layer->getBlendFunc().dst, 1u);
    // isMouseEnabled has no getter checked here. The missing 'Unexpected property' line is what
    // shows it was accepted.
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(log.find("Unexpected property"), std::string::npos) << log;
}

TEST_F(ClassLoaderTest, NamesNoLoaderOfTheClassTakesAreReported) {
    struct Case {
        const char* className;
        const char* property;
    };
    // Each property is well formed but is not one the named class's loader takes, for example
    // color on a menu or title|4 on a button.
    const Case cases[] = {
        {"GELayerColor", R"({"type": "Size", "name": "dimensions", "value": [1, 1]})"},
        {"GEMenu", R"({"type": "Color3", "name": "color", "value": [1, 2, 3]})"},
        {"GELabelTTF", R"({"type": "Text", "name": "title", "value": "x"})"},
        {"GELabelBMFont", R"({"type": "FontTTF", "name": "fontName", "value": "x"})"},
        {"GEControlButton", R"({"type": "String", "name": "title|4", "value": "x"})"},
        {"GEParticleSystemQuad", R"({"type": "FloatVariance", "name": "lifetime", "value": [1, 2]})"},
        {"GEScrollView", R"({"type": "Integer", "name": "direction", "value": 1})"},
    };
    for (const Case& c : cases) {
        // A rejected property does not fail the load: the node still comes back non-null, and the
        // log must name the property.
        const std::string log = logOf([&] { EXPECT_NE(loadOne(c.className, c.property), nullptr); });
        EXPECT_NE(log.find("Unexpected property: '"), std::string::npos) << c.className << ": " << c.property;
    }
}

TEST_F(ClassLoaderTest, LabelsTakeFontTextColourAndLayout) {
    writeImage("font.png", 256, 128, "ffffffff");
    // A one-glyph bitmap font whose only character, id 65, advances 13 pixels.
    texturetest::writeFile(bundle.file("font.fnt"), [] {
        const std::string fnt = "info face=\"T\" size=24 padding=0,0,0,0\ncommon lineHeight=28 base=22 scaleW=256 scaleH=128 pages=1\n"
                                "page id=0 file=\"font.png\"\nchars count=1\n"
                                "char id=65 x=10 y=20 width=14 height=18 xoffset=0 yoffset=4 xadvance=13 page=0\n";
        return texturetest::Bytes(fnt.begin(), fnt.end());
    }());
    auto* bitmapLabel = dynamic_cast<GELabelBMFont*>(loadOne("GELabelBMFont", R"(
        {"type": "FntFile", "name": "fntFile", "value": "font.fnt"},
        {"type": "Text", "name": "string", "value": "AA"},
        {"type": "Color3", "name": "color", "value": [1, 2, 3]},
        {"type": "Byte", "name": "opacity", "value": 99},
        {"type": "BlendFunc", "name": "blendFunc", "value": [1, 0]})"));
    ASSERT_NE(bitmapLabel, nullptr);
    EXPECT_STREQ(bitmapLabel->getString(), "AA");
    EXPECT_STREQ(bitmapLabel->getFntFile(), "font.fnt");
    EXPECT_EQ(bitmapLabel->getColor().b, 3);
    EXPECT_EQ(bitmapLabel->getOpacity(), 99);
    // The call is qualified to reach the batch node base's getBlendFunc, which is where the loaded
    // blendFunc is checked.
    EXPECT_EQ(bitmapLabel->GESpriteBatchNode::getBlendFunc().dst, 0u);
    // Two glyphs with an xadvance of 13 give a width of 2 x 13 = 26.
    EXPECT_FLOAT_EQ(bitmapLabel->getContentSize().width, 26);

    auto* ttfLabel = dynamic_cast<GELabelTTF*>(loadOne("GELabelTTF", R"(
        {"type": "FontTTF", "name": "fontName", "value": "DejaVu Sans"},
        {"type": "ScaledFloat", "name": "fontSize", "value": [18, 0]},
        {"type": "Text", "name": "string", "value": "Hello"},
        {"type": "Enum", "name": "horizontalAlignment", "value": 2},
        {"type": "Enum", "name": "verticalAlignment", "value": 1},
        {"type": "Size", "name": "dimensions", "value": [40, 30, 0]},
        {"type": "Color3", "name": "color", "value": [9, 8, 7]},
        {"type": "Byte", "name": "opacity", "value": 12})"));
    ASSERT_NE(ttfLabel, nullptr);
    EXPECT_STREQ(ttfLabel->getString(), "Hello");
    EXPECT_STREQ(ttfLabel->getFontName(), "DejaVu Sans");
    // The ScaledFloat pair [18, 0] gives a font size of 18.
    EXPECT_FLOAT_EQ(ttfLabel->getFontSize(), 18);
    // The Enum values pass through as the alignment values unchanged.
    EXPECT_EQ(ttfLabel->getHorizontalAlignment(), 2);
    EXPECT_EQ(ttfLabel->getVerticalAlignment(), 1);
    EXPECT_TRUE(ttfLabel->getDimensions().equals(GESize(40, 30)));
    EXPECT_EQ(ttfLabel->getColor().r, 9);
    EXPECT_EQ(ttfLabel->getOpacity(), 12);
}

TEST_F(ClassLoaderTest, MenuItemBindsItsBlockThroughTheOwnerAndSkipsMissingFrames) {
    writeSheet("ui.plist", "ui.png");
    // The disabled frame names a frame the sheet does not have. The second item's block names a
    // selector the owner does not resolve.
    compile("menu.gebi", R"({"root": {"class": "GEMenu", "children": [
        {"class": "GEMenuItemImage", "properties": [
            {"type": "SpriteFrame", "name": "normalSpriteFrame", "value": ["ui.plist", "a.png"]},
            {"type": "SpriteFrame", "name": "selectedSpriteFrame", "value": ["ui.plist", "b.png"]},
            {"type": "SpriteFrame", "name": "disabledSpriteFrame", "value": ["ui.plist", "missing.png"]},
            {"type": "Block", "name": "block", "value": ["onPlay:", "owner"]}]},
        {"class": "GEMenuItemImage", "properties": [
            {"type": "SpriteFrame", "name": "normalSpriteFrame", "value": ["ui.plist", "c.png"]},
            {"type": "Block", "name": "block", "value": ["unknown:", "owner"]},
            {"type": "Bool", "name": "isEnabled", "value": false}]}]}})");
    GENode* root = nullptr;
    // load passes owner as the file owner, and the 'owner' target in each block resolves through
    // it.
    const std::string log = logOf([&] { root = load("menu.gebi", owner); });
    auto* menu = dynamic_cast<GEMenu*>(root);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(childCount(menu), 2u);
    auto* bound = childAt<GEMenuItemImage>(menu, 0);
    auto* unbound = childAt<GEMenuItemImage>(menu, 1);
    ASSERT_NE(bound, nullptr);
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(log.find("Unexpected property"), std::string::npos) << log;

    ASSERT_NE(bound->getNormalImage(), nullptr);
    // The item takes its content size from its normal frame.
    EXPECT_TRUE(bound->getContentSize().equals(GESize(16, 16)));
    EXPECT_NE(bound->getSelectedImage(), nullptr);
    // The missing disabled frame leaves that image null without an unexpected-property line in the
    // log.
    EXPECT_EQ(bound->getDisabledImage(), nullptr);

    // Activating the bound item must call onPlay exactly once, with the item as sender.
    bound->activate();
    ASSERT_EQ(owner->menuSenders.size(), 1u);
    EXPECT_EQ(owner->menuSenders[0], bound);

    EXPECT_FALSE(unbound->isEnabled());
    // Enabling the item first makes sure a missing call can only mean that nothing was bound, not
    // that the item was disabled.
    unbound->setEnabled(true);
    unbound->activate();
    EXPECT_EQ(owner->menuSenders.size(), 1u) << "an unresolved selector binds nothing";
}

TEST_F(ClassLoaderTest, ControlButtonTakesStatesTitlesAndItsCallback) {
    writeSheet("ui.plist", "ui.png");
    // The '|n' suffix picks the control state. As the checks below show, 1 is normal, 2
    // highlighted and 3 disabled.
    auto* button = dynamic_cast<GEControlButton*>(loadOne("GEControlButton", R"(
        {"type": "String", "name": "title|1", "value": "Go"},
        {"type": "String", "name": "title|3", "value": "Wait"},
        {"type": "Color3", "name": "titleColor|2", "value": [0, 200, 0]},
        {"type": "FontTTF", "name": "titleTTF|1", "value": "DejaVu Sans"},
        {"type": "ScaledFloat", "name": "titleTTFSize|1", "value": 20},
        {"type": "SpriteFrame", "name": "backgroundSpriteFrame|1", "value": ["ui.plist", "a.png"]},
        {"type": "SpriteFrame", "name": "backgroundSpriteFrame|2", "value": ["ui.plist", ""]},
        {"type": "Point", "name": "labelAnchorPoint", "value": [0, 1]},
        {"type": "Size", "name": "preferedSize", "value": [40, 20]},
        {"type": "Bool", "name": "zoomOnTouchDown", "value": false},
        {"type": "Bool", "name": "enabled", "value": true},
        {"type": "ControlBlock", "name": "geControl", "value": ["onTap:", "owner", 32]})", owner));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleForState(kControlStateNormal)->getString(), "Go");
    EXPECT_EQ(button->getTitleForState(kControlStateDisabled)->getString(), "Wait");
    EXPECT_EQ(button->getTitleColorForState(kControlStateHighlighted).g, 200);
    EXPECT_TRUE(button->getLabelAnchorPoint().equals(GEPoint(0, 1)));
    EXPECT_TRUE(button->getPreferredSize().equals(GESize(40, 20)));
    EXPECT_FALSE(button->getZoomOnTouchDown());

    // Of the two events sent, only TouchUpInside reaches onTap:, so the block registered the
    // callback for that event alone.
    button->sendActionsForEvents(kControlEventTouchUpInside);
    button->sendActionsForEvents(kControlEventTouchDown);
    ASSERT_EQ(owner->controlSenders.size(), 1u);
    EXPECT_EQ(owner->controlSenders[0], button);
    EXPECT_EQ(owner->controlEvents[0], kControlEventTouchUpInside);
}

TEST_F(ClassLoaderTest, ScrollViewSizeIsItsViewAndItsContainerAnEmbeddedFile) {
    compile("list.gebi", R"({"root": {"class": "GEScrollView", "properties": [
        {"type": "Size", "name": "contentSize", "value": [30, 40]},
        {"type": "Bool", "name": "clipsToBounds", "value": false},
        {"type": "Bool", "name": "bounces", "value": false},
        {"type": "Enum", "name": "direction", "value": 1},
        {"type": "Float", "name": "scale", "value": 0.5},
        {"type": "GEBFile", "name": "container", "value": {"file": "rows.layout", "document":
            {"root": {"class": "GENode", "properties": [
                {"type": "Size", "name": "contentSize", "value": [30, 200]},
                {"type": "Integer", "name": "tag", "value": 77}]}}}}]}})");
    // The embedded document under the name rows.layout becomes the view's container node.
    GENode* root = load("list.gebi");
    auto* view = dynamic_cast<GEScrollView*>(root);
    ASSERT_NE(view, nullptr);
    // On a scroll view, contentSize sets the view size, 30 x 40.
    EXPECT_TRUE(view->getViewSize().equals(GESize(30, 40)));
    EXPECT_FALSE(view->isClippingToBounds());
    EXPECT_FALSE(view->isBounceable());
    EXPECT_EQ(view->getDirection(), 1);
    // A single Float scale sets both axes.
    EXPECT_FLOAT_EQ(view->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 0.5f);
    ASSERT_NE(view->getContainer(), nullptr);
    EXPECT_EQ(view->getContainer()->getTag(), 77);
    // The loaded container is parented to the view.
    EXPECT_EQ(view->getContainer()->getParent(), view);
    // The view's content size follows its container, so the height is 200 while the view stays 40
    // tall.
    EXPECT_FLOAT_EQ(view->getContentSize().height, 200);
}

TEST_F(ClassLoaderTest, ScrollViewWithAMissingContainerFileKeepsItsEmptyContainer) {
    // The container names a file that does not exist. The load still yields a view, which keeps
    // the container it was created with and the default 200 x 200 view size.
    GENode* root = loadOne("GEScrollView", R"({"type": "GEBFile", "name": "container", "value": "absent.gebi"})");
    auto* view = dynamic_cast<GEScrollView*>(root);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->getContainer(), nullptr);
    EXPECT_TRUE(view->getViewSize().equals(GESize(200, 200)));
}

TEST_F(ClassLoaderTest, ParticleSystemTakesEveryEmitterProperty) {
    writeImage("spark.png", 8, 8, "ffffffff");
    // Variance types are [value, variance] pairs, and the colour pairs hold two RGBA arrays.
    auto* system = dynamic_cast<GEParticleSystemQuad*>(loadOne("GEParticleSystemQuad", R"(
        {"type": "Enum", "name": "emitterMode", "value": 0},
        {"type": "Point", "name": "posVar", "value": [3, 4]},
        {"type": "Point", "name": "gravity", "value": [0, -10]},
        {"type": "Float", "name": "emissionRate", "value": 25},
        {"type": "Float", "name": "duration", "value": -1},
        {"type": "Integer", "name": "totalParticles", "value": 40},
        {"type": "Texture", "name": "texture", "value": "spark.png"},
        {"type": "BlendFunc", "name": "blendFunc", "value": ["GL_SRC_ALPHA", "GL_ONE"]},
        {"type": "Color4FVariance", "name": "startColor", "value": [[1, 0.5, 0, 1], [0, 0, 0.25, 0]]},
        {"type": "Color4FVariance", "name": "endColor", "value": [[0, 0, 1, 0], [0.5, 0, 0, 0]]},
        {"type": "FloatVariance", "name": "life", "value": [2, 0.5]},
        {"type": "FloatVariance", "name": "startSize", "value": [10, 1]},
        {"type": "FloatVariance", "name": "endSpin", "value": [90, 9]},
        {"type": "FloatVariance", "name": "angle", "value": [45, 5]},
        {"type": "FloatVariance", "name": "speed", "value": [30, 3]},
        {"type": "FloatVariance", "name": "radialAccel", "value": [-7, 1]},
        {"type": "FloatVariance", "name": "rotatePerSecond", "value": [12, 2]})"));
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->getPosVar().equals(GEPoint(3, 4)));
    EXPECT_TRUE(system->getGravity().equals(GEPoint(0, -10)));
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 25);
    // A duration of -1 is kept exactly as given.
    EXPECT_FLOAT_EQ(system->getDuration(), -1);
    EXPECT_EQ(system->getTotalParticles(), 40u);
    ASSERT_NE(system->getTexture(), nullptr);
    // The texture is the 8 x 8 image written above.
    EXPECT_FLOAT_EQ(system->getTexture()->getContentSize().width, 8);
    EXPECT_EQ(system->getBlendFunc().dst, 1u);
    EXPECT_FLOAT_EQ(system->getStartColor().g, 0.5f);
    EXPECT_FLOAT_EQ(system->getStartColorVar().b, 0.25f);
    EXPECT_FLOAT_EQ(system->getEndColorVar().r, 0.5f);
    EXPECT_FLOAT_EQ(system->getLife(), 2);
    EXPECT_FLOAT_EQ(system->getLifeVar(), 0.5f);
    EXPECT_FLOAT_EQ(system->getStartSizeVar(), 1);
    EXPECT_FLOAT_EQ(system->getEndSpin(), 90);
    EXPECT_FLOAT_EQ(system->getAngleVar(), 5);
    EXPECT_FLOAT_EQ(system->getSpeed(), 30);
    EXPECT_FLOAT_EQ(system->getRadialAccel(), -7);
    EXPECT_FLOAT_EQ(system->getRotatePerSecondVar(), 2);
}

TEST_F(ClassLoaderTest, ParticleCountFromTheFileCannotWrapIntoAHugeAllocation) {
    GENode* node = nullptr;
    const std::string log = logOf([&] {
        // -1 read as an unsigned count would become a huge particle total. The loader refuses it,
        // logs 'refused' and keeps its initial count.
        node = loadOne("GEParticleSystemQuad", R"({"type": "Integer", "name": "totalParticles", "value": -1})");
    });
    auto* system = dynamic_cast<GEParticleSystemQuad*>(node);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), GEParticleSystemQuadLoader::kInitialParticles);
    EXPECT_NE(log.find("refused"), std::string::npos) << log;
}

TEST_F(ClassLoaderTest, NineSliceSpriteIsSetUpByItsFrameAndStaysEmptyWithoutOne) {
    writeSheet("ui.plist", "ui.png");
    auto* sprite = dynamic_cast<GEScale9Sprite*>(loadOne("GEScale9Sprite", R"(
        {"type": "SpriteFrame", "name": "spriteFrame", "value": ["ui.plist", "d.png"]},
        {"type": "Float", "name": "insetLeft", "value": 4},
        {"type": "Float", "name": "insetTop", "value": 3},
        {"type": "Float", "name": "insetRight", "value": 2},
        {"type": "Float", "name": "insetBottom", "value": 1},
        {"type": "Size", "name": "contentSize", "value": [5, 5]},
        {"type": "Size", "name": "preferedSize", "value": [60, 30]},
        {"type": "Color3", "name": "color", "value": [100, 110, 120]},
        {"type": "Byte", "name": "opacity", "value": 77},
        {"type": "BlendFunc", "name": "blendFunc", "value": [1, 1]})"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 4);
    EXPECT_FLOAT_EQ(sprite->getInsetBottom(), 1);
    EXPECT_TRUE(sprite->getPreferredSize().equals(GESize(60, 30)));
    EXPECT_TRUE(sprite->getContentSize().equals(GESize(60, 30))) << "the preferred size wins over contentSize";
    EXPECT_EQ(sprite->getColor().b, 120);
    EXPECT_EQ(sprite->getOpacity(), 77);
    // A frame that is found builds the slice sprites as children.
    EXPECT_GT(childCount(sprite), 0u);

    // 'nope.png' is not a frame of the sheet, so no slices are built, yet the colour is still
    // applied.
    auto* empty = dynamic_cast<GEScale9Sprite*>(loadOne("GEScale9Sprite", R"(
        {"type": "SpriteFrame", "name": "spriteFrame", "value": ["ui.plist", "nope.png"]},
        {"type": "Color3", "name": "color", "value": [1, 2, 3]},
        {"type": "Float", "name": "insetLeft", "value": 4},
        {"type": "Size", "name": "preferedSize", "value": [10, 10]})"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(childCount(empty), 0u);
    EXPECT_EQ(empty->getColor().g, 2);
    // Adding the empty sprite to the scene and drawing a frame covers the draw path with no
    // slices.
    scene->addChild(empty);
    drawFrame();  // an empty nine-slice sprite draws nothing and does not crash
}

}  // namespace
