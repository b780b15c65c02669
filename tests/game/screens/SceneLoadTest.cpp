/*
 * Checks that a compiled lobby scene file loads into the expected node tree once the game's
 * loaders are registered. `SetUp` writes a sprite sheet, two images, a one-glyph bitmap font and a
 * strings file into the bundle. Each lobby test then compiles `kSceneLoadLobby` and loads it with
 * `screen` as owner, so `Screen` receives the member bindings and the menu and control callbacks.
 * The tests also cover translation: only the game's label classes are translated, including inside
 * an embedded file. The last test uses a private loader library to check that
 * `registerGameNodeLoaders` keeps an entry registered before it and fills in the other game
 * classes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/extensions/GELabelBMFontLoader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEParticleSystemQuad.h"
#include "engine/render/GESprite.h"
#include "game/screens/VRKLabelTTFLoader.h"
#include "game/screens/VRKLocalizedStringTable.h"
#include "game/screens/VRKMenuitemImage.h"
#include "game/screens/VRKMenuitemImageLoader.h"
#include "game/screens/VRKMenuitemImageTransparentLoader.h"
#include "game/screens/registerGameNodeLoaders.h"
#include "tests/engine/extensions/SceneFileTestSupport.h"

using namespace engine;
using namespace engine::extension;
using enginetest::childAt;
using enginetest::childCount;

namespace {

// A screen as the game writes them: it binds named nodes and button callbacks.
class Screen : public GEObject, public GEBSelectorResolver, public GEBMemberVariableAssigner {
public:
    // Only "onPlay:" resolves; any other block name gets nullptr, so that item would have no
    // handler.
    SEL_MenuHandler resolveMenuItemSelector(GEObject* /*target*/, GEString* name) override {
        return name->getString() == "onPlay:" ? menu_selector(&Screen::onPlay) : nullptr;
    }
    // Only "onShop:", the name in the lobby's ControlBlock, resolves to a control handler.
    SEL_ControlHandler resolveControlSelector(GEObject* /*target*/, GEString* name) override {
        return name->getString() == "onShop:" ? control_selector(&Screen::onShop) : nullptr;
    }
    // Every offered name is recorded before deciding, so a test can see names that were offered
    // and refused. Only "m_pMenuitemPlay" is taken (true); every other name returns false. The
    // dynamic_cast leaves `play` null if that node is not a `VRKMenuitemImage`.
    bool assignMemberVariable(GEObject* /*target*/, GEString* name, GENode* node) override {
        members.push_back(name->getString());
        if (name->getString() == "m_pMenuitemPlay") {
            play = dynamic_cast<VRKMenuitemImage*>(node);
            return true;
        }
        return false;
    }
    // The sender is kept so the test can check that the item itself fired the callback.
    void onPlay(GEObject* sender) { played.push_back(sender); }
    void onShop(GEObject* sender, GEControlEvent /*event*/) { shopped.push_back(sender); }

    // Names in the order the loader offered them, whether taken or refused.
    std::vector<std::string> members;
    VRKMenuitemImage* play = nullptr;
    std::vector<GEObject*> played;
    std::vector<GEObject*> shopped;
};

class SceneLoadTest : public enginetest::SceneFileTest {
protected:
    void SetUp() override {
        SceneFileTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The shared table is purged here and in TearDown so that each test works from the strings
        // file it writes itself.
        VRKLibrary::VRKLocalizedStringTable::purgeSharedTable();
        VRKLibrary::registerGameNodeLoaders();
        writeSheet("lobby.plist", "lobby.png");
        writeImage("font.png", 64, 64, "ffffffff");
        writeImage("spark.png", 4, 4, "ffffffff");
        // The font has a single glyph, char id 49, the character '1' that the score label's text
        // "111" is made of.
        const std::string fnt = "info face=\"T\" size=24 padding=0,0,0,0\n"
                                "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
                                "page id=0 file=\"font.png\"\nchars count=1\n"
                                "char id=49 x=0 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=11 page=0\n";
        texturetest::writeFile(bundle.file("score.fnt"), texturetest::Bytes(fnt.begin(), fnt.end()));
        // Only "lobby_title" is a live entry; "lobby_play" appears only after `//`, so it must
        // stay untranslated.
        const std::string strings = "/* Lobby */\n\"lobby_title\" = \"Run!\";\n// \"lobby_play\" = \"old\";\n";
        texturetest::writeFile(bundle.file("Localizable.strings"), texturetest::Bytes(strings.begin(), strings.end()));
    }
    void TearDown() override {
        // Releases the `Screen` made by the member initializer; this also runs for a skipped test,
        // since `screen` is always allocated.
        screen->release();
        VRKLibrary::VRKLocalizedStringTable::purgeSharedTable();
        SceneFileTest::TearDown();
    }

    Screen* screen = new Screen();
};

// The root layer has nine children, and the tests find them by index (0 sprite … 8 scroll view),
// so reordering children breaks every `childAt` below. The scroll view's container is a second
// document embedded under the name "ranking_rows.layout".
constexpr const char* kSceneLoadLobby = R"({
  "root": {"class": "GELayerColor", "properties": [
      {"type": "Color3", "name": "color", "value": [20, 40, 60]}],
    "children": [
      {"class": "GESprite", "properties": [
          {"type": "SpriteFrame", "name": "displayFrame", "value": ["lobby.plist", "b.png"]},
          {"type": "Position", "name": "position", "value": [10, 8, 1]}]},
      {"class": "VRKLabelBMFont", "properties": [
          {"type": "FntFile", "name": "fntFile", "value": "score.fnt"},
          {"type": "Text", "name": "string", "value": "111"}]},
      {"class": "VRKLabelTTF", "properties": [
          {"type": "FontTTF", "name": "fontName", "value": "DejaVu Sans"},
          {"type": "ScaledFloat", "name": "fontSize", "value": 12},
          {"type": "Text", "name": "string", "value": "lobby_title"}]},
      {"class": "VRKLabelTTF", "properties": [
          {"type": "Text", "name": "string", "value": "lobby_play"}]},
      {"class": "GELabelTTF", "properties": [
          {"type": "Text", "name": "string", "value": "lobby_title"}]},
      {"class": "GEMenu", "children": [
          {"class": "VRKMenuitemImage", "member": {"assign": "owner", "name": "m_pMenuitemPlay"}, "properties": [
              {"type": "SpriteFrame", "name": "normalSpriteFrame", "value": ["lobby.plist", "a.png"]},
              {"type": "SpriteFrame", "name": "selectedSpriteFrame", "value": ["lobby.plist", "b.png"]},
              {"type": "SpriteFrame", "name": "disabledSpriteFrame", "value": ["lobby.plist", "c.png"]},
              {"type": "Block", "name": "block", "value": ["onPlay:", "owner"]}]},
          {"class": "VRKMenuitemImageTransparent", "properties": [
              {"type": "SpriteFrame", "name": "normalSpriteFrame", "value": ["lobby.plist", "a.png"]},
              {"type": "SpriteFrame", "name": "selectedSpriteFrame", "value": ["lobby.plist", "d.png"]}]}]},
      {"class": "GEControlButton", "member": {"assign": "owner", "name": "m_pShop"}, "properties": [
          {"type": "String", "name": "title|1", "value": "Shop"},
          {"type": "SpriteFrame", "name": "backgroundSpriteFrame|1", "value": ["lobby.plist", "d.png"]},
          {"type": "ControlBlock", "name": "geControl", "value": ["onShop:", "owner", 32]}]},
      {"class": "GEParticleSystemQuad", "properties": [
          {"type": "Texture", "name": "texture", "value": "spark.png"},
          {"type": "FloatVariance", "name": "life", "value": [1.5, 0]},
          {"type": "Integer", "name": "totalParticles", "value": 20}]},
      {"class": "GEScrollView", "properties": [
          {"type": "Size", "name": "contentSize", "value": [40, 30]},
          {"type": "GEBFile", "name": "container", "value": {"file": "ranking_rows.layout", "document": {
              "root": {"class": "GENode", "properties": [
                  {"type": "Size", "name": "contentSize", "value": [40, 90]}],
                "children": [{"class": "VRKLabelTTF", "properties": [
                    {"type": "Text", "name": "string", "value": "lobby_title"}]}]}}}}]}
    ]}
})";

TEST_F(SceneLoadTest, CompiledLobbyBuildsTheExpectedTree) {
    // Each test compiles the JSON into a binary scene file in the bundle and then loads it, so the
    // loaders run on the compiled form.
    compile("lobby.gebi", kSceneLoadLobby);
    GENode* root = load("lobby.gebi", screen);

    auto* layer = dynamic_cast<GELayerColor*>(root);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor().b, 60);
    // One child for each entry of the root's "children", in file order.
    ASSERT_EQ(childCount(root), 9u);

    auto* sprite = childAt<GESprite>(root, 0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getTextureRect().equals(GERect(16, 0, 16, 16)));
    // The file gives (10, 8) with a third value of 1. In the 48-high window, y becomes 48 - 8 =
    // 40, so the point is read from the top-left corner.
    EXPECT_TRUE(sprite->getPosition().equals(GEPoint(10, 40))) << "top-left position in the 64 x 48 window";

    auto* score = childAt<GELabelBMFont>(root, 1);
    ASSERT_NE(score, nullptr);
    EXPECT_STREQ(score->getString(), "111");

    auto* title = childAt<GELabelTTF>(root, 2);
    ASSERT_NE(title, nullptr);
    // "lobby_title" goes through the strings file written in SetUp and becomes "Run!".
    EXPECT_STREQ(title->getString(), "Run!") << "translated through the localized strings";
    EXPECT_STREQ(childAt<GELabelTTF>(root, 3)->getString(), "lobby_play") << "a commented-out key stays a key";
    EXPECT_STREQ(childAt<GELabelTTF>(root, 4)->getString(), "lobby_title") << "the plain TTF class is not translated";

    GEMenu* menu = childAt<GEMenu>(root, 5);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(childCount(menu), 2u);
    // Set by `assignMemberVariable` during the load, through the item's "member" entry.
    ASSERT_NE(screen->play, nullptr);
    EXPECT_EQ(screen->play, childAt<VRKMenuitemImage>(menu, 0));
    // Activating the item runs the "onPlay:" block that `resolveMenuItemSelector` returned, with
    // the item as sender.
    screen->play->activate();
    ASSERT_EQ(screen->played.size(), 1u);
    EXPECT_EQ(screen->played[0], screen->play);

    // The transparent item is looked up as a `VRKMenuitemImage`, so its class must pass that cast.
    auto* transparent = childAt<VRKMenuitemImage>(menu, 1);
    ASSERT_NE(transparent, nullptr);

    auto* button = childAt<GEControlButton>(root, 6);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleForState(kControlStateNormal)->getString(), "Shop");
    // Sending the event runs the handler bound from the file's ControlBlock; `onShop` records the
    // button as sender.
    button->sendActionsForEvents(kControlEventTouchUpInside);
    ASSERT_EQ(screen->shopped.size(), 1u);
    EXPECT_EQ(screen->shopped[0], button);
    // A member no assigner takes is offered and dropped.
    EXPECT_EQ(screen->members, (std::vector<std::string>{"m_pMenuitemPlay", "m_pShop"}));

    auto* particles = childAt<GEParticleSystemQuad>(root, 7);
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getTotalParticles(), 20u);
    EXPECT_FLOAT_EQ(particles->getLife(), 1.5f);
    EXPECT_NE(particles->getTexture(), nullptr);

    auto* scroll = childAt<GEScrollView>(root, 8);
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->getViewSize().equals(GESize(40, 30)));
    // The container comes from the embedded document; its 40 x 90 content is taller than the 40 x
    // 30 view.
    GENode* rows = scroll->getContainer();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->getContentSize().equals(GESize(40, 90)));
    auto* rowLabel = childAt<GELabelTTF>(rows, 0);
    ASSERT_NE(rowLabel, nullptr);
    EXPECT_STREQ(rowLabel->getString(), "Run!") << "labels of the embedded file are translated too";

    // With clean-up, no node of the tree keeps a user object.
    EXPECT_EQ(rows->getUserObject(), nullptr);

    // Attaching the tree and drawing one frame checks that the loaded nodes also render.
    scene->addChild(root);
    drawFrame();
}

TEST_F(SceneLoadTest, ImageButtonsDarkenOrHideTheirImages) {
    compile("lobby.gebi", kSceneLoadLobby);
    // Same compiled lobby as the first test; only the menu at root index 5 is inspected.
    GENode* root = load("lobby.gebi", screen);
    GEMenu* menu = childAt<GEMenu>(root, 5);
    ASSERT_NE(menu, nullptr);

    auto* darkened = childAt<VRKMenuitemImage>(menu, 0);
    ASSERT_NE(darkened, nullptr);
    const Color3B white = {255, 255, 255};
    // Both helpers expect the item's images to be `GESprite`s.
    const auto colourOf = [](GENode* image) { return dynamic_cast<GESprite*>(image)->getColor(); };
    const auto same = [](Color3B a, Color3B b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    // The normal image keeps white, while the selected and disabled frames both carry
    // `VRKMenuitemImage::kDarkenColor`.
    EXPECT_TRUE(same(colourOf(darkened->getNormalImage()), white));
    EXPECT_TRUE(same(colourOf(darkened->getSelectedImage()), VRKMenuitemImage::kDarkenColor));
    EXPECT_TRUE(same(colourOf(darkened->getDisabledImage()), VRKMenuitemImage::kDarkenColor));

    auto* hidden = childAt<VRKMenuitemImage>(menu, 1);
    ASSERT_NE(hidden, nullptr);
    // The transparent item's images are kept with opacity 0; the file gives it no disabled frame,
    // so that image stays null.
    EXPECT_EQ(dynamic_cast<GESprite*>(hidden->getNormalImage())->getOpacity(), 0);
    EXPECT_EQ(dynamic_cast<GESprite*>(hidden->getSelectedImage())->getOpacity(), 0);
    EXPECT_EQ(hidden->getDisabledImage(), nullptr);
}

TEST(GameNodeLoadersTest, RegistersTheGameClassesOnceAndKeepsExistingEntries) {
    // A private library, so the pre-registered entry and the lookups below do not touch the shared
    // default library.
    auto* library = new GENodeLoaderLibrary();
    VRKMenuitemImageLoader* mine = VRKMenuitemImageLoader::create();
    // Registered before the game's loaders, so `registerGameNodeLoaders` must leave this entry in
    // place.
    library->registerLoader("VRKMenuitemImage", mine);
    VRKLibrary::registerGameNodeLoaders(library);
    EXPECT_EQ(library->getLoader(GEString::create("VRKMenuitemImage")), mine);
    EXPECT_NE(dynamic_cast<VRKMenuitemImageTransparentLoader*>(
                  library->getLoader(GEString::create("VRKMenuitemImageTransparent"))),
              nullptr);
    EXPECT_NE(dynamic_cast<VRKLabelTTFLoader*>(library->getLoader(GEString::create("VRKLabelTTF"))), nullptr);
    // The game's bitmap-font class is served by a loader of the engine's `GELabelBMFontLoader`
    // type.
    EXPECT_NE(dynamic_cast<GELabelBMFontLoader*>(library->getLoader(GEString::create("VRKLabelBMFont"))), nullptr);
    library->release();

    // In the shared library the game's bitmap-font class gets a plain loader
    // of its own, not the one of the engine's class.
    GENodeLoaderLibrary* shared = GENodeLoaderLibrary::getDefaultLibrary();
    // The overload without arguments registers into the default library fetched above.
    VRKLibrary::registerGameNodeLoaders();
    GENodeLoader* gameFont = shared->getLoader(GEString::create("VRKLabelBMFont"));
    EXPECT_NE(dynamic_cast<GELabelBMFontLoader*>(gameFont), nullptr);
    // Same loader type as the engine's class, but a separate instance.
    EXPECT_NE(gameFont, shared->getLoader(GEString::create("GELabelBMFont")));
    // Drains the pool manager after the objects made by the `create` calls above.
    GEPoolManager::purgePoolManager();
}

}  // namespace
