#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/extensions/GLSceneFixture.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "engine/extensions/GEBSequence.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETextureCache.h"
#include "game/screens/registerGameNodeLoaders.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::extension;

namespace {

const fs::path kRoot = GE_RESOURCE_ROOT;

// Takes every member and every selector a scene file offers its owner.
class BindingRecorder : public GEObject, public GEBMemberVariableAssigner, public GEBSelectorResolver {
public:
    bool assignMemberVariable(GEObject*, GEString* name, GENode* node) override {
        members[name->getString()] = node;
        return true;
    }
    SEL_MenuHandler resolveMenuItemSelector(GEObject*, GEString* name) override {
        menuSelectors.insert(name->getString());
        return menu_selector(&BindingRecorder::onMenu);
    }
    SEL_ControlHandler resolveControlSelector(GEObject*, GEString* name) override {
        controlSelectors.insert(name->getString());
        return static_cast<SEL_ControlHandler>(&BindingRecorder::onControl);
    }
    void onMenu(GEObject*) {}
    void onControl(GEObject*, GEControlEvent) {}

    std::map<std::string, GENode*> members;
    std::set<std::string> menuSelectors;
    std::set<std::string> controlSelectors;
};

enum class Kind { Node, Sprite, BitmapLabel, TextLabel, ColourLayer, ControlButton };

bool isKind(GENode* node, Kind kind) {
    switch (kind) {
        case Kind::Node:
            return node != nullptr;
        case Kind::Sprite:
            return dynamic_cast<GESprite*>(node) != nullptr;
        case Kind::BitmapLabel:
            return dynamic_cast<GELabelBMFont*>(node) != nullptr;
        case Kind::TextLabel:
            return dynamic_cast<GELabelTTF*>(node) != nullptr;
        case Kind::ColourLayer:
            return dynamic_cast<GELayerColor*>(node) != nullptr;
        case Kind::ControlButton:
            return dynamic_cast<GEControlButton*>(node) != nullptr;
    }
    return false;
}

struct SceneFile {
    const char* file;
    std::map<std::string, Kind> members;
    std::set<std::string> menuSelectors;
    std::set<std::string> controlSelectors;
    std::set<std::string> timelines;
};

std::map<std::string, Kind> numbered(const std::string& prefix, int first, int last, Kind kind) {
    std::map<std::string, Kind> members;
    for (int i = first; i <= last; ++i) {
        members[prefix + std::to_string(i)] = kind;
    }
    return members;
}

std::map<std::string, Kind> joined(std::initializer_list<std::map<std::string, Kind>> parts) {
    std::map<std::string, Kind> all;
    for (const auto& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

// What the run's screens bind by name, with the node classes they cast to.
std::vector<SceneFile> runSceneFiles() {
    return {
        {"playing.gebi",
         joined({{{"m_pGESpriteJumpButtonNormal", Kind::Sprite},
                  {"m_pGESpriteSlideButtonNormal", Kind::Sprite},
                  {"m_pGESpriteGuideFeverSmallGauge", Kind::Sprite},
                  {"m_pGESpriteGuideFeverLargeGauge", Kind::Sprite},
                  {"m_pGESpriteScoreIcon", Kind::Sprite},
                  {"m_pGELabelScore", Kind::BitmapLabel},
                  {"m_pGESpriteShieldIcon", Kind::Sprite},
                  {"m_pGELabelShieldCount", Kind::BitmapLabel},
                  {"m_pGELabelShieldMax", Kind::BitmapLabel},
                  {"m_pGELabelCoin", Kind::BitmapLabel},
                  {"m_pGELabelComboBonus", Kind::BitmapLabel}},
                 numbered("m_pGESpriteGuideMagicBoost", 1, 3, Kind::Sprite),
                 numbered("m_vecSpriteAlphabetUi_", 0, 4, Kind::Sprite)}),
         {"actionPauseButtonClick:"},
         {},
         {}},
        {"c_loading.gebi", {}, {}, {}, {"play_loading"}},
        {"fever.gebi", {}, {}, {}, {"Fever_start", "Fever_end"}},
        {"c_pause.gebi", {}, {"actionResumeButtonClick:", "actionQuitButtonClick:"}, {}, {}},
        {"c_pause_quit.gebi", {}, {"actionGoBackButtonClick:", "actionQuitButtonClick:"}, {}, {}},
        {"c_debug_main_play.gebi",
         {{"m_pGEControlShowColBoxButton", Kind::ControlButton},
          {"m_pGEControlImmortalButton", Kind::ControlButton},
          {"m_pGEControlFeverComboButton", Kind::ControlButton},
          {"m_pGEControlResetProfile", Kind::ControlButton},
          {"m_pGESpriteImmortalMark", Kind::Sprite},
          {"m_pGELabelPlayTime", Kind::TextLabel},
          {"m_pGELabelRunningTime", Kind::TextLabel},
          {"m_pGELabelPlatformSetId", Kind::TextLabel},
          {"m_pGELabelJellyTypeSetId", Kind::TextLabel},
          {"m_pGELabelWorldSpeedRate", Kind::TextLabel},
          {"m_pGELabelBottomConsole", Kind::TextLabel}},
         {},
         {"actionShowColBoxButtonClick:", "actionImmortalButtonClick:", "actionFeverComboButtonClick:",
          "actionResetProfileButtonClick:"},
         {}},
        {"c_result_myscore.gebi",
         joined({{{"m_pGELabelScore", Kind::BitmapLabel},
                  {"m_pGELabelCoin", Kind::BitmapLabel},
                  {"m_pGELabelExp", Kind::BitmapLabel},
                  {"m_pGELabelLevelBonus", Kind::TextLabel},
                  {"m_pGELabelComboCount", Kind::TextLabel},
                  {"m_pGebNewRecordAniGuide", Kind::Node},
                  {"m_mapCharBonusSprite_ch04", Kind::Sprite},
                  {"m_mapCharBonusSprite_ch06", Kind::Sprite},
                  {"m_pGELayerOfflineMsg", Kind::ColourLayer}},
                 numbered("m_pGESpriteBoostSlot", 0, 2, Kind::Sprite)}),
         {"actionOkButtonClick:"},
         {},
         {}},
        {"s_result_newrecord.gebi", {}, {}, {}, {"result_newrecord"}},
        {"c_result_screen_change.gebi", {}, {}, {}, {"result_screen_change", "result_screen_change2"}},
    };
}

class RunSceneFilesTest : public enginetest::GLSceneTest {
protected:
    void SetUp() override {
        GLSceneTest::SetUp();
        PlatformDirectories::setResourceRoot(kRoot.string());
        ResourceDirectoryList* list = ResourceDirectoryList::getInstance();
        list->clear();
        for (const char* directory : {"iphone_SD", "iphone_HD", "default"}) {
            list->add(directory);
        }
        library = GENodeLoaderLibrary::getDefaultLibrary();
        VRKLibrary::registerGameNodeLoaders(library);
    }

    void TearDown() override {
        ResourceDirectoryList::getInstance()->clear();
        PlatformDirectories::setResourceRoot("");
        GEPoolManager::sharedPoolManager()->clearAllPools();
        GESpriteFrameCache::purgeSharedSpriteFrameCache();
        GETextureCache::purgeSharedTextureCache();
        GLSceneTest::TearDown();
    }

    // The file laid out on a screen of `width` x 320 points; the root is
    // kept alive by the caller's pool.
    GENode* load(const char* file, BindingRecorder& owner, float width, std::map<std::string, float>* timelines) {
        GEBAnimationManager* manager = nullptr;
        auto* reader = new GEBReader(library, nullptr, nullptr, nullptr);
        GENode* root = reader->loadFileInContainer(file, &owner, GESize(width, 320.0f), &manager);
        if (timelines != nullptr && manager != nullptr) {
            GEArray* sequences = manager->getSequences();
            for (unsigned int i = 0; sequences != nullptr && i < sequences->count(); ++i) {
                auto* sequence = static_cast<GEBSequence*>(sequences->objectAtIndex(i));
                (*timelines)[sequence->getName()] = sequence->getDuration();
            }
        }
        reader->release();
        return root;
    }

    GENodeLoaderLibrary* library = nullptr;
};

TEST_F(RunSceneFilesTest, EachFileOffersTheMembersSelectorsAndTimelinesItsScreenBinds) {
    for (const SceneFile& scene : runSceneFiles()) {
        SCOPED_TRACE(scene.file);
        BindingRecorder owner;
        std::map<std::string, float> timelines;
        ASSERT_NE(load(scene.file, owner, 480.0f, &timelines), nullptr);
        for (const auto& [name, kind] : scene.members) {
            const auto found = owner.members.find(name);
            ASSERT_NE(found, owner.members.end()) << name << " is not bound";
            EXPECT_TRUE(isKind(found->second, kind)) << name << " is not of the class its screen casts to";
            if (kind == Kind::Sprite) {
                // A placeholder hands its size and anchor on, so it shows a frame too.
                EXPECT_NE(static_cast<GESprite*>(found->second)->getTexture(), nullptr) << name;
            }
        }
        EXPECT_EQ(owner.menuSelectors, scene.menuSelectors);
        EXPECT_EQ(owner.controlSelectors, scene.controlSelectors);
        for (const std::string& name : scene.timelines) {
            const auto found = timelines.find(name);
            ASSERT_NE(found, timelines.end()) << "no timeline " << name;
            // The screens go on when the timeline ends, so it must end.
            EXPECT_GT(found->second, 0.0f) << name;
            EXPECT_LE(found->second, 3.0f) << name;
        }
        GEPoolManager::sharedPoolManager()->clearAllPools();
    }
}

// The world box of a node, in the layout's points.
GERect worldBox(GENode* node) {
    const GESize size = node->getContentSize();
    const GEPoint low = node->convertToWorldSpace(GEPoint(0, 0));
    const GEPoint high = node->convertToWorldSpace(GEPoint(size.width, size.height));
    return GERect(std::fmin(low.x, high.x), std::fmin(low.y, high.y), std::fabs(high.x - low.x),
                  std::fabs(high.y - low.y));
}

TEST_F(RunSceneFilesTest, TheHudButtonsSitOnTheirHalvesAndAreBigEnoughToTouch) {
    for (const float width : {480.0f, 568.0f}) {
        SCOPED_TRACE(width);
        BindingRecorder owner;
        GENode* root = load("playing.gebi", owner, width, nullptr);
        ASSERT_NE(root, nullptr);
        GENode* jump = owner.members["m_pGESpriteJumpButtonNormal"];
        GENode* slide = owner.members["m_pGESpriteSlideButtonNormal"];
        ASSERT_NE(jump, nullptr);
        ASSERT_NE(slide, nullptr);
        const GERect jumpBox = worldBox(jump);
        const GERect slideBox = worldBox(slide);
        for (const GERect& box : {jumpBox, slideBox}) {
            EXPECT_GE(box.size.width, 44.0f);
            EXPECT_GE(box.size.height, 44.0f);
            // Near the bottom edge, inside the screen.
            EXPECT_GE(box.origin.y, 0.0f);
            EXPECT_LE(box.origin.y, 20.0f);
            EXPECT_GE(box.origin.x, 0.0f);
            EXPECT_LE(box.origin.x + box.size.width, width);
        }
        // The run takes jump touches on the left half and slide touches on the right one.
        EXPECT_LE(jumpBox.origin.x + jumpBox.size.width, width / 4.0f);
        EXPECT_GE(slideBox.origin.x, width * 3.0f / 4.0f);
        // The score stays on the screen at its right edge.
        const GERect score = worldBox(owner.members["m_pGELabelScore"]);
        EXPECT_LE(score.origin.x + score.size.width, width);
        EXPECT_GE(score.origin.x + score.size.width, width - 20.0f);
        EXPECT_GE(score.origin.y + score.size.height, 300.0f);
        GEPoolManager::sharedPoolManager()->clearAllPools();
    }
}

}  // namespace
