/*
 * Tests the settings notice popup and TWLPopupManager on top of the game's screen manager, drawn
 * headless at a 480 x 320 design size. SetUp registers logging screens and blank fillers under
 * every id below the notice, registers the notice itself, and shows the lobby alone. show and open
 * push screens and step one frame on a director driven by hand. The logging screens record each
 * pop they are told of and each touch they get, so tests can read which screens heard of a closing
 * and in what order. Pixels are sampled through the design-to-headless mapping, and TearDown drops
 * singletons, screens, sound and stored files so each test starts fresh.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETextureCache.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLPopupManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/VRKSimpleSoundManager.h"
#include "game/screens/TWLiOSFacebookSettingDisableNotiPopup.h"
#include "game/screens/VRKLocalizedStringTable.h"
#include "game/screens/VRKMenuitemImage.h"
#include "game/screens/registerGameNodeLoaders.h"
#include "tests/engine/extensions/ExtensionTestSupport.h"
#include "tests/engine/render/RenderTestFixture.h"
#include "tests/game/foundation/RecordingSoundBackEnd.h"
#include "tests/game/foundation/ScreenTestSupport.h"
#include "tests/support/GameState.h"

using engine::GENode;
using engine::GEPoint;
using enginetest::Finger;
using enginetest::RGBA;
using gametest::Log;
using VRKLibrary::BlankET;
using VRKLibrary::ScreenId;
using VRKLibrary::TWLiOSFacebookSettingDisableNotiPopup;
using VRKLibrary::TWLPopupManager;
using VRKLibrary::VRKEventTarget;

namespace {
constexpr float kDesignWidth = 480;
constexpr float kDesignHeight = 320;

// A screen that writes what it is told and the touches it gets into a log.
class LoggingScreen : public BlankET {
public:
    // The log pointer is not owned; it points at the fixture's log.
    LoggingScreen(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}
    void onTargetPopped(VRKEventTarget* popped) override {
        // Entries read as "lobby saw 1 go", naming the popped screen by its targetId.
        m_log->push_back(m_name + " saw " + std::to_string(popped->targetId) + " go");
    }
    // Each touch that reaches the screen adds "touch" and its name, so a missing entry means input
    // was stopped above it.
    void touchesBegan(engine::GESet*, void*) override { m_log->push_back("touch " + m_name); }

private:
    std::string m_name;
    Log* m_log;
};

// The game's screen manager over a lobby (0), two shops (1, 2), fillers and
// the settings notice (ScreenId::kSettingDisabledNotice), drawing the content the build made into the
// headless view at the game's design size, on a clock stepped by hand.
class PopupTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Resources are found from the build's root through the iphone_SD and default folders,
        // added in that order.
        engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
        engine::ResourceDirectoryList::getInstance()->add("iphone_SD");
        engine::ResourceDirectoryList::getInstance()->add("default");
        // Sound calls go to a recording back end so tests can inspect the effects played.
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(&sound);
        // The shared string table is purged here and in TearDown, so no table carries over between
        // tests.
        VRKLibrary::VRKLocalizedStringTable::purgeSharedTable();
        VRKLibrary::registerGameNodeLoaders();
        // The director is stepped by hand, and frames advance only through frame().
        stepped = std::make_unique<gametest::SteppedDirector>();
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        glView->setFrameSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
        // Exact fit stretches the 480 x 320 design over the headless frame, the mapping
        // pixelAtDesign relies on.
        glView->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::kResolutionExactFit);
        stepped->director->setOpenGLView(glView);

        manager = TWLEventTargetManager::getInstance();
        // Ids below the notice: 0 is the lobby, 1 and 2 are logging shops, and the rest are blank
        // fillers, so every id up to the notice is registered.
        for (int id = 0; id < ScreenId::kSettingDisabledNotice; ++id) {
            VRKEventTarget* screen = id <= 2 ? new LoggingScreen(id == 0 ? "lobby" : "shop" + std::to_string(id), &log)
                                             : new BlankET();
            manager->registerTarget(screen, id);
        }
        notice = new TWLiOSFacebookSettingDisableNotiPopup();
        manager->registerTarget(notice, ScreenId::kSettingDisabledNotice);
        // Every test starts with the lobby alone on the stack and an empty log.
        show({0});
    }
    void TearDown() override {
        // The popup manager goes first, while the screens it remembers still exist.
        testsupport::forgetSingletons<TWLPopupManager>();
        stepped.reset();
        testsupport::forgetScreens();
        if (VRKLibrary::TWLSimpleSoundManager* sounds = VRKLibrary::TWLSimpleSoundManager::existingInstance()) {
            sounds->release();
        }
        // The switches and the tutorial it made go too: the next test's first start is its own.
        testsupport::forgetSingletons<VRKLibrary::TWLSettingDataManager, VRKLibrary::TWLTutorialManager>();
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(nullptr);
        VRKLibrary::VRKLocalizedStringTable::purgeSharedTable();
        // The design size is set back to the headless frame size, so the next fixture starts with
        // a one-to-one mapping.
        engine::GEEGLView::sharedOpenGLView()->setDesignResolutionSize(
            enginetest::kHeadlessWidth, enginetest::kHeadlessHeight, engine::kResolutionExactFit);
        engine::GEPoolManager::sharedPoolManager()->pop();
        testsupport::forgetGameFilesAndStores();
        RenderTest::TearDown();
    }

    // One step of a sixtieth of a second on the stepped director.
    void frame() { stepped->frame(gametest::kSixtieth); }
    // A new scene of exactly these screens, as the game goes to a screen.
    void show(std::initializer_list<int> ids) {
        // Emptying the stack first makes the listed ids, bottom first, the whole scene;
        // runTargets(true) builds it, and the log is cleared so pops and touches from setting up
        // are not seen by the test.
        manager->clearTargets();
        for (int id : ids) {
            manager->pushTarget(id);
        }
        manager->runTargets(true);
        frame();
        log.clear();
    }
    // A popup or shop over the display, as every caller opens one.
    void open(int id) {
        // While the manager is locked the push is skipped but runTargets(false) still runs, which
        // is why a notice opened under the lock is not shown.
        if (!manager->isLocked()) {
            manager->pushTarget(id);
        }
        manager->runTargets(false);
        frame();
    }
    std::vector<VRKEventTarget*> stack() const {
        // A copy of the shown screens, bottom first, e.g. {lobby, shop1, shop2} after opening 1
        // then 2.
        return std::vector<VRKEventTarget*>(manager->getShownTargets().begin(), manager->getShownTargets().end());
    }
    VRKEventTarget* screen(int id) { return manager->getTarget(id); }
    // The popup manager's remembered screens, in its own order.
    std::list<VRKEventTarget*> remembered() const { return TWLPopupManager::getInstance()->getPopups(); }

    // The pixel under a point of the design (480 x 320) after drawing a frame.
    RGBA pixelAtDesign(const GEPoint& point) {
        // A frame is drawn first so the sample shows the latest changes; coordinates are scaled by
        // headless size over 480 and 320, so (240, 160) lands at the centre of the headless view.
        frame();
        return pixelAt(static_cast<int>(point.x * enginetest::kHeadlessWidth / kDesignWidth),
                       static_cast<int>(point.y * enginetest::kHeadlessHeight / kDesignHeight));
    }
    // The OK button of the notice's content.
    engine::VRKMenuitemImage* okButton() {
        // The notice's content is the first child of its world layer; the button is sought in the
        // children of each direct child of that root, and the first VRKMenuitemImage wins, while
        // any missing level gives null.
        GENode* layer = notice->getLayer(VRKEventTarget::kWorldLayer);
        if (layer == nullptr || layer->getChildren() == nullptr || layer->getChildren()->count() == 0) {
            return nullptr;
        }
        auto* root = static_cast<GENode*>(layer->getChildren()->objectAtIndex(0));
        if (root->getChildren() == nullptr) {
            return nullptr;
        }
        for (engine::GEObject* child : *root->getChildren()) {
            auto* node = static_cast<GENode*>(child);
            if (node->getChildren() == nullptr) {
                continue;
            }
            for (engine::GEObject* inner : *node->getChildren()) {
                if (auto* item = dynamic_cast<engine::VRKMenuitemImage*>(inner)) {
                    return item;
                }
            }
        }
        return nullptr;
    }
    void tap(const GEPoint& point) {
        // Down and up at the same point: a tap with no move.
        Finger finger;
        finger.down(point.x, point.y);
        finger.up();
    }
    Log touchLobby() {
        // Only touches caused by this tap are returned, and swapping leaves the fixture's log
        // empty.
        log.clear();
        tap(GEPoint(20, 300));  // far from the notice's panel
        Log touched;
        touched.swap(log);
        return touched;
    }
    std::vector<std::string> effectsPlayed() {
        std::vector<std::string> effects;
        for (const std::string& call : sound.takeCalls()) {
            // rfind from position 0 is a prefix test, so only calls starting with playEffect are
            // kept; takeCalls drains the recording, so each call is counted once.
            if (call.rfind("playEffect", 0) == 0) {
                effects.push_back(call);
            }
        }
        return effects;
    }

    Log log;
    foundationtest::RecordingSoundBackEnd sound;
    std::unique_ptr<gametest::SteppedDirector> stepped;
    TWLEventTargetManager* manager = nullptr;
    TWLiOSFacebookSettingDisableNotiPopup* notice = nullptr;
};

bool looksLike(const RGBA& actual, const RGBA& expected) {
    // Colours match when red, green and blue each differ by at most 3; alpha is not compared.
    return std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 &&
           std::abs(actual.b - expected.b) <= 3;
}

TEST_F(PopupTest, TheSettingsNoticeShowsItsTextsEachTimeAndOkClosesItSilently) {
    // The centre with only the lobby shown, the reference for nothing drawn over the middle.
    const RGBA empty = pixelAtDesign(GEPoint(240, 160));
    // Two showings, to check that the texts and the OK button are there each time the notice
    // opens.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        open(ScreenId::kSettingDisabledNotice);
        ASSERT_NE(notice->m_pTitleLabelTTF, nullptr);
        ASSERT_NE(notice->m_pDescriptionLabelTTF, nullptr);
        EXPECT_STREQ(notice->m_pTitleLabelTTF->getString(), "Failed!");
        EXPECT_STREQ(notice->m_pDescriptionLabelTTF->getString(),
                     "The game does not have access to Facebook. \n"
                     "Please allow access for your device under Settings/Facebook.");
        // The panel covers the middle of the screen, the button is drawn in its own colour.
        EXPECT_FALSE(looksLike(pixelAtDesign(GEPoint(240, 160)), empty));
        engine::VRKMenuitemImage* ok = okButton();
        ASSERT_NE(ok, nullptr);
        const GEPoint okMiddle =
            ok->convertToWorldSpace(GEPoint(ok->getContentSize().width / 2, ok->getContentSize().height / 4));
        const RGBA button = pixelAtDesign(okMiddle);
        // The button pixel must be clearly blue: blue more than 60 above red.
        EXPECT_GT(button.b, button.r + 60) << button;

        EXPECT_TRUE(touchLobby().empty()) << "the lobby takes no touch under the notice";
        log.clear();
        tap(okMiddle);
        // OK detaches the notice and leaves the lobby alone, and the lobby is told the notice's id
        // went.
        EXPECT_EQ(notice->getParent(), nullptr);
        EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0)}));
        EXPECT_EQ(log, (Log{"lobby saw " + std::to_string(ScreenId::kSettingDisabledNotice) + " go"}));
        EXPECT_TRUE(effectsPlayed().empty()) << "OK plays no sound";
        EXPECT_TRUE(looksLike(pixelAtDesign(GEPoint(240, 160)), empty));
        EXPECT_EQ(touchLobby(), (Log{"touch lobby"}));

        // Texts given while the notice is away change nothing of the next showing.
        notice->setTitle("Something else");
    }
}

TEST_F(PopupTest, TextsSetBeforeAnyShowingAreIgnored) {
    auto* popup = new VRKLibrary::TWLDefaultPopupEventTarget();
    // A bare default popup blocks input below but is not touch-enabled, and texts set before its
    // labels exist leave the title label null.
    EXPECT_TRUE(popup->blocksInputBelow());
    EXPECT_FALSE(popup->isTouchEnabled());
    popup->setTitle("Title");
    popup->setDescription("Text");
    EXPECT_EQ(popup->m_pTitleLabelTTF, nullptr);
    // Released by hand, having been made with new and never registered.
    popup->release();
    // The registered notice, unlike the bare popup, reports touch enabled.
    EXPECT_TRUE(notice->isTouchEnabled());
}

TEST_F(PopupTest, AShopSentOnToAnotherShopIsRememberedAndClosedWithTheNextSwitch) {
    TWLPopupManager* popups = TWLPopupManager::getInstance();
    // Closing with nothing remembered does nothing.
    popups->closeAllPopups();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0)}));

    // Shop 1 sends the player on to shop 2 and stays below it.
    open(1);
    open(2);
    // Shop 1 is remembered while shop 2 stays above it, and nothing is popped.
    popups->closeAllPopupsExcept(screen(1));
    EXPECT_EQ(remembered(), (std::list<VRKEventTarget*>{screen(1)}));
    EXPECT_TRUE(log.empty());

    // Shop 1 again: already remembered, nothing is popped.
    popups->closeAllPopupsExcept(screen(1));
    EXPECT_EQ(remembered(), (std::list<VRKEventTarget*>{screen(1)}));
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(1), screen(2)}));

    // Shop 2 sends the player on: shop 1 goes, shop 2 is remembered.
    popups->closeAllPopupsExcept(screen(2));
    EXPECT_EQ(remembered(), (std::list<VRKEventTarget*>{screen(2)}));
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(2)}));
    EXPECT_EQ(screen(1)->getParent(), nullptr);
    EXPECT_EQ(log, (Log{"lobby saw 1 go", "shop2 saw 1 go"}));

    // A switch through the shops' own buttons closes everything remembered.
    log.clear();
    // Pops shop 2, tells the lobby, and empties the list.
    popups->closeAllPopups();
    EXPECT_TRUE(remembered().empty());
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0)}));
    EXPECT_EQ(log, (Log{"lobby saw 2 go"}));
}

TEST_F(PopupTest, ARememberedShopAlreadyGoneIsPoppedWithoutEffectOnTheStack) {
    TWLPopupManager* popups = TWLPopupManager::getInstance();
    open(1);
    popups->closeAllPopupsExcept(screen(1));
    // Shop 1 leaves the stack outside the popup manager, which still remembers it.
    manager->popTarget(screen(1));  // closed some other way
    log.clear();
    // Closing the stale entry leaves the stack alone, yet the lobby is still told and the list is
    // emptied.
    popups->closeAllPopups();
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0)}));
    EXPECT_EQ(log, (Log{"lobby saw 1 go"})) << "the screens shown are still told";
    EXPECT_TRUE(remembered().empty());
}

TEST_F(PopupTest, WhileTheScreenManagerIsLockedOnlyTheListChanges) {
    TWLPopupManager* popups = TWLPopupManager::getInstance();
    open(1);
    popups->closeAllPopupsExcept(screen(1));
    // While the manager is locked, both close calls only edit the remembered list, and shop 1
    // stays on the stack.
    manager->lock();
    popups->closeAllPopupsExcept(screen(2));
    EXPECT_EQ(remembered(), (std::list<VRKEventTarget*>{screen(2)}));
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(1)}));
    popups->closeAllPopups();
    EXPECT_TRUE(remembered().empty());
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(1)}));
    // The pushers of the notice skip their push.
    open(ScreenId::kSettingDisabledNotice);
    EXPECT_EQ(notice->getParent(), nullptr);
    // Nothing is told of a pop once the lock is lifted either.
    manager->unlock();
    EXPECT_TRUE(log.empty());
}

}  // namespace
