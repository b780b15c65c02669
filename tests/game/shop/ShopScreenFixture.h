#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GENode.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/GEMessageBox.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GERenderTexture.h"
#include "engine/render/GESprite.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETextureCache.h"
#include "engine/render/GLRenderHooks.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/app/GameServerReactions.h"
#include "game/app/installEventTargetFactories.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/MessageBoxModal.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/RewardedVideoKit.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLPopupManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/VRKAdColonyIOS.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/foundation/VRKSimpleSoundManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/screens/VRKLocalizedStringTable.h"
#include "game/screens/registerGameNodeLoaders.h"
#include "game/shop/SKPaymentQueue.h"
#include "game/shop/SKProductsRequest.h"
#include "game/shop/TWLAdColonyManager.h"
#include "game/shop/TWLShopInAppItemManager.h"
#include "game/net/TWLHttpRequest.h"
#include "game/shop/TWLShopStuffManager.h"
#include "game/shop/VRKInAppStoreIOS.h"
#include "tests/engine/extensions/ExtensionTestSupport.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"
#include "tests/game/account/SocialNetworkFixture.h"
#include "tests/game/foundation/RecordingSoundBackEnd.h"
#include "tests/game/foundation/ScriptedDevicePlatform.h"
#include "tests/game/net/GameServerFixture.h"
#include "tests/support/AccountState.h"
#include "tests/support/GameState.h"
#include "tests/support/ShopState.h"

namespace shoptest {

using VRKLibrary::ScreenId;

// The game's reactions as its root installs them (a failed purchase request
// reaches the shop), with every failed request counted: each is followed by
// the connection-fail popup.
class CountingReactions : public VRKLibrary::GameServerReactions {
public:
    void onRequestFailed(VRKLibrary::TWLHttpRequest* request) override {
        ++failures;
        GameServerReactions::onRequestFailed(request);
    }

    int failures = 0;
};

// The zone id of a slot (1 to 3), as the video glue configured it.
inline std::string zoneOfSlot(int slot) {
    return VRKAdColonyIOS::sharedInstance()->getZoneIds().at(static_cast<std::size_t>(slot - 1));
}

// The runners and charms as the game's catalogue sells them (an account's
// "stuff"); the equipment table says how each is had (bought, liked or
// drawn) and from which level.
inline constexpr char kShopGoods[] = R"({
    "1": {"stuffType": "C", "buyType": 0, "price": 0, "slotPriority": 1},
    "2": {"stuffType": "C", "buyType": 1, "price": 3000, "slotPriority": 2},
    "3": {"stuffType": "C", "buyType": 1, "price": 6000, "slotPriority": 3},
    "4": {"stuffType": "C", "buyType": 1, "price": 9000, "slotPriority": 4},
    "5": {"stuffType": "C", "buyType": 2, "price": 30, "slotPriority": 5},
    "6": {"stuffType": "C", "buyType": 2, "price": 50, "slotPriority": 6},
    "7": {"stuffType": "C", "buyType": 2, "price": 80, "slotPriority": 7},
    "101": {"stuffType": "P", "buyType": 0, "price": 0, "slotPriority": 1},
    "102": {"stuffType": "P", "buyType": 1, "price": 2000, "slotPriority": 2},
    "104": {"stuffType": "P", "buyType": 1, "price": 6000, "slotPriority": 3},
    "109": {"stuffType": "P", "buyType": 2, "price": 30, "slotPriority": 4},
    "111": {"stuffType": "P", "buyType": 2, "price": 449, "slotPriority": 5},
    "112": {"stuffType": "P", "buyType": 2, "price": 450, "slotPriority": 6}})";

// One of the screens players meet most, as the game sets itself up on it:
// the wide phone (568 x 320 points, a pixel each, the standard pictures) and
// the default window (480 x 320 points on 960 x 640 pixels, the HD pictures).
struct PlayerScreen {
    const char* name;
    int pixelWidth;
    int pixelHeight;
    // Pixels a design point takes there.
    float pixelsPerPoint;
};
inline constexpr PlayerScreen kWidePhone{"568x320", 568, 320, 1.0f};
inline constexpr PlayerScreen kDefaultWindow{"960x640", 960, 640, 2.0f};
// Both, for a suite run on each, its cases named after the screen.
inline auto playerScreens() {
    return ::testing::Values(&kWidePhone, &kDefaultWindow);
}
inline std::string playerScreenName(const ::testing::TestParamInfo<const PlayerScreen*>& info) {
    return info.param->pixelsPerPoint > 1.0f ? "DefaultWindow" : "WidePhone";
}

// The whole game's screens (every screen of the registry) drawn into the
// headless view at the design size, on a clock stepped by hand, with the
// content the build made, a guest whose account the game-server peer keeps,
// the game's hooks and the video-ad manager as the launch starts them.
class ShopScreenFixture : public nettest::GameServerFixture {
protected:
    static constexpr float kDesignWidth = 480;
    static constexpr float kDesignHeight = 320;

    // Set before SetUp to draw on a player's screen instead of the small headless view.
    const PlayerScreen* playerScreen = nullptr;

    std::string extraSettings() const override { return GameServerFixture::extraSettings() + videoSettings; }

    void SetUp() override {
        GameServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        manager()->setGameServerListener(&gameReactions);
        view = enginetest::headlessView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->makeCurrent());
        engine::GLRenderHooks::install();
        engine::glStateCacheInvalidate();
        engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
        if (playerScreen == nullptr) {
            engine::ResourceDirectoryList::getInstance()->add("iphone_SD");
            engine::ResourceDirectoryList::getInstance()->add("default");
        }
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(&sound);
        VRKLibrary::VRKLocalizedStringTable::purgeSharedTable();
        VRKLibrary::registerGameNodeLoaders();
        NSUserDefaults::resetStandardUserDefaults();
        testsupport::forgetSingletons<VRKLibrary::VRKDeviceInfoManager>();

        director = engine::GEDirector::sharedDirector();
        auto* actions = new engine::GEActionManager();
        scheduler->scheduleUpdateForTarget(actions, engine::GEScheduler::kPrioritySystem, false);
        director->setActionManager(actions);
        actions->release();
        director->setTimeSource([this](engine::GETimeValue* value) { *value = m_clock; });
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        if (playerScreen != nullptr) {
            // As the game sets itself up on a screen of that size: the design,
            // the content scale and the pictures' folders.
            view->setFrame(engine::GERect(0, 0, static_cast<float>(playerScreen->pixelWidth),
                                          static_cast<float>(playerScreen->pixelHeight)));
            ASSERT_TRUE(view->layoutSubviews());
            glView->setFrameSize(static_cast<float>(playerScreen->pixelWidth),
                                 static_cast<float>(playerScreen->pixelHeight));
            director->setOpenGLView(glView);
            configureScreen(playerScreen->pixelWidth, playerScreen->pixelHeight);
        } else {
            glView->setFrameSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
            glView->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::kResolutionExactFit);
            director->setOpenGLView(glView);
        }

        screens = TWLEventTargetManager::getInstance();
        screens->setTargetFactories(targetFactories());
        screens->registerAllTargets();

        VRKLibrary::TWLSocialManager::getInstance()->setStuffCatalogue(
            VRKLibrary::TWLShopStuffManager::getInstance()->getAccountCatalogue());
        RewardedVideoKit::sharedKit()->reset();
        TWLAdColonyManager::getInstance()->initVideoAds();
        // The guest's account notice was seen at this launch: the lobby stays alone.
        engine::GEUserDefault::sharedUserDefault()->setBoolForKey("AlreadyShowiOS7AccountNotice", true);
        show({ScreenId::kLobby});
    }

    void TearDown() override {
        testsupport::forgetStore();
        if (director != nullptr) {
            testsupport::forgetSingletons<VRKLibrary::TWLPopupManager, VRKLibrary::TWLShopStuffManager,
                                          TWLAdColonyManager>();
            RewardedVideoKit::sharedKit()->reset();
            testsupport::forgetAccount();
            // The lobby looks for a stored checkpoint on entry; what it found
            // and whose keys it read must not reach the next test's lobby.
            testsupport::forgetSingletons<VRKLibrary::TWLSimpleRestoreManager>();
            // A message box a test asked to see is no longer drawn anywhere.
            engine::GESetMessageBoxPresenter(nullptr);
            director->purgeDirector();
            director->setTimeSource(nullptr);
            // The game's own director outlives its screens; a test's must not.
            testsupport::forgetScreens();
            if (auto* sounds = VRKLibrary::TWLSimpleSoundManager::existingInstance()) {
                sounds->release();
            }
            // The switches and the tutorial it made go too: the next test's first start is its own.
            testsupport::forgetSingletons<VRKLibrary::TWLSettingDataManager, VRKLibrary::TWLTutorialManager>();
            VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(nullptr);
            VRKLibrary::VRKLocalizedStringTable::purgeSharedTable();
            if (playerScreen != nullptr) {
                view->setFrame(engine::GERect(0, 0, enginetest::kHeadlessWidth, enginetest::kHeadlessHeight));
                view->layoutSubviews();
                engine::GEEGLView::sharedOpenGLView()->setFrameSize(enginetest::kHeadlessWidth,
                                                                     enginetest::kHeadlessHeight);
                // Back to the narrow design at one pixel a point.
                configureScreen(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
            }
            engine::GEEGLView::sharedOpenGLView()->setDesignResolutionSize(
                enginetest::kHeadlessWidth, enginetest::kHeadlessHeight, engine::kResolutionExactFit);
            testsupport::forgetDrawingCaches();
        }
        GameServerFixture::TearDown();
    }

    // The game's screen set-up for a screen of that many pixels (at one pixel a point).
    void configureScreen(int width, int height) {
        device.screenWidth = static_cast<float>(width);
        device.screenHeight = static_cast<float>(height);
        device.screenScale = 1.0f;
        testsupport::forgetSingletons<VRKLibrary::VRKDeviceInfoManager>();
        TWLAppConfig::configureScreen();
    }

    // One drawn frame of a sixtieth of a second.
    void frame() { frameAfter(1.0f / 60.0f); }
    // One drawn frame that long after the last: what runs for a time moves that far at once.
    void frameAfter(float seconds) {
        m_clock.tv_usec += static_cast<int>(seconds * 1000000.0f + 0.5f);
        m_clock.tv_sec += m_clock.tv_usec / 1000000;
        m_clock.tv_usec %= 1000000;
        director->mainLoop();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Frames (with short real pauses for the peer) until the condition holds.
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(120)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Game time first (what the frames are for), then frames until every
    // request the game sent meanwhile is answered and handed on: a check of
    // what was asked for, or of what the answers brought, is then final.
    bool framesThenSettled(int count) {
        frames(count);
        return waitUntil([this] { return requestsSettled(); });
    }

    // A new scene of exactly these screens.
    void show(std::initializer_list<ScreenId::Value> ids) {
        screens->clearTargets();
        for (ScreenId::Value id : ids) {
            screens->pushTarget(id);
        }
        screens->runTargets(true);
        frame();
    }
    // A screen over the display, as every caller opens one.
    void open(ScreenId::Value id) {
        if (!screens->isLocked()) {
            screens->pushTarget(id);
        }
        screens->runTargets(false);
        frame();
    }
    std::vector<int> stack() const { return testsupport::shownScreenIds(); }
    template <typename Screen>
    Screen* screen(ScreenId::Value id) {
        return screens->getTargetAs<Screen>(id);
    }

    // The node's middle in design points.
    static engine::GEPoint middleOf(engine::GENode* node) {
        const engine::GESize size = node->getContentSize();
        return node->convertToWorldSpace(engine::GEPoint(size.width / 2, size.height / 2));
    }
    // A press of a design point, as a finger gives it.
    static void tapAt(const engine::GEPoint& point) {
        enginetest::Finger finger;
        finger.down(point.x, point.y);
        finger.up();
    }
    static void tap(engine::GENode* node) {
        ASSERT_NE(node, nullptr);
        tapAt(middleOf(node));
    }
    // The pixel under a design point after drawing a frame.
    enginetest::RGBA pixelAtDesign(float x, float y) {
        frame();
        std::vector<unsigned char> rgba;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(view->readPixels(&rgba, &width, &height));
        const int px = static_cast<int>(x * static_cast<float>(width) / kDesignWidth);
        const int py = static_cast<int>(y * static_cast<float>(height) / kDesignHeight);
        if (px < 0 || py < 0 || px >= width || py >= height) {
            ADD_FAILURE() << "outside the frame";
            return enginetest::RGBA{0, 0, 0, 0};
        }
        const std::size_t row = static_cast<std::size_t>(height - 1 - py);
        const std::size_t offset = (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4;
        return enginetest::RGBA{rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
    }
    // The message box's panel beside its texts (the palette's dark UI colour
    // where one stands over the screen), after drawing a frame.
    enginetest::RGBA messageBoxPanelPixel() {
        return pixelAtDesign((kDesignWidth - VRKLibrary::MessageBoxModal::kPanelWidth) / 2 + 5, kDesignHeight / 2);
    }
    static constexpr enginetest::RGBA kMessageBoxPanel{0x2B, 0x22, 0x33, 255};
    // A message box with these texts stands over the screen, its panel drawn
    // where `underneath` was before it came.
    void expectMessageBox(const std::string& title, const std::string& message, const enginetest::RGBA& underneath) {
        VRKLibrary::MessageBoxModal* box = VRKLibrary::MessageBoxModal::shown();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getTitle(), title);
        EXPECT_EQ(box->getMessage(), message);
        const enginetest::RGBA panel = messageBoxPanelPixel();
        EXPECT_EQ(panel, kMessageBoxPanel);
        EXPECT_FALSE(panel == underneath);
    }
    // The running scene drawn once more, at one pixel a design point: the
    // headless view is too small to read a figure from. RGBA, the bottom row first.
    std::vector<unsigned char> sceneAtDesignSize() {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(kDesignWidth * kDesignHeight) * 4);
        engine::GERenderTexture* target =
            engine::GERenderTexture::create(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
        if (target == nullptr || director->getRunningScene() == nullptr) {
            ADD_FAILURE() << "nothing to draw the scene into";
            return rgba;
        }
        target->begin();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        director->getRunningScene()->visit();
        target->end();
        GLint shown = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &shown);
        glBindFramebuffer(GL_FRAMEBUFFER, target->getFramebuffer());
        glReadPixels(0, 0, static_cast<GLsizei>(kDesignWidth), static_cast<GLsizei>(kDesignHeight), GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(shown));
        return rgba;
    }
    // Which pixels of the node's box are pure white (the shops' texts and
    // figures), row by row, in such a drawing.
    static std::vector<bool> whitePixelsIn(const std::vector<unsigned char>& scene, engine::GENode* node) {
        std::vector<bool> white;
        if (node == nullptr) {
            ADD_FAILURE() << "no node";
            return white;
        }
        const engine::GESize size = node->getContentSize();
        const engine::GEPoint low = node->convertToWorldSpace(engine::GEPoint(0, 0));
        const int width = static_cast<int>(kDesignWidth);
        const int left = std::max(0, static_cast<int>(low.x));
        const int bottom = std::max(0, static_cast<int>(low.y));
        const int right = std::min(width, static_cast<int>(low.x + size.width));
        const int top = std::min(static_cast<int>(kDesignHeight), static_cast<int>(low.y + size.height));
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x) {
                const unsigned char* p = &scene[(static_cast<std::size_t>(y) * width + x) * 4];
                white.push_back(p[0] >= 245 && p[1] >= 245 && p[2] >= 245);
            }
        }
        return white;
    }

    // Each picture shows a figure of its own: white ink that no other of them has in the same place.
    void expectFiguresOfTheirOwn(const std::vector<engine::GESprite*>& pictures) {
        const std::vector<unsigned char> scene = sceneAtDesignSize();
        std::vector<std::vector<bool>> figures;
        for (engine::GESprite* picture : pictures) {
            figures.push_back(whitePixelsIn(scene, picture));
            EXPECT_GE(std::count(figures.back().begin(), figures.back().end(), true), 20)
                << "picture " << figures.size() << " shows no figure";
        }
        for (std::size_t a = 0; a < figures.size(); ++a) {
            for (std::size_t b = a + 1; b < figures.size(); ++b) {
                EXPECT_NE(figures[a], figures[b]) << "pictures " << a + 1 << " and " << b + 1;
            }
        }
    }

    // How many effects played since the last call.
    int effectsPlayed() {
        int count = 0;
        for (const std::string& call : sound.takeCalls()) {
            count += call.rfind("playEffect", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // Every account path answered by the peer's account (its JSON), the
    // catalogue among them, and the routes given beside them, which take the
    // account's place for the paths they name.
    void useAccount(const std::string& account, const std::string& moreRoutes = "") const {
        std::string routes = moreRoutes;
        for (const char* path : {"member/guestDefaultUserInfo.vq", "member/defaultUserInfo.vq", "shop/stuffList.vq",
                                 "shop/buyStuff.vq", "reward/giveMeCoinRequest.vq", "reward/giveMeGemRequest.vq",
                                 "game/acceptLife.vq", "game/myMailList.vq"}) {
            const std::string route = std::string("\"/") + path + "\": ";
            if (moreRoutes.find(route) == std::string::npos) {
                routes += (routes.empty() ? "" : ",") + route + account;
            }
        }
        peer->setScript("{\"routes\": {" + routes + "}}");
    }
    // As useAccount, with the answers to "shop/buyStuff.vq" held at the peer
    // until the test releases "buy".
    void useAccountHoldingBuys(const std::string& account) const {
        useAccount(account, R"("/shop/buyStuff.vq": )" + std::string(account).insert(1, R"("hold": "buy", )"));
    }
    // The guest logged in with the peer's record, and the catalogue fetched.
    VRKLibrary::TWLSocialUser* logInWithCatalogue() {
        VRKLibrary::TWLSocialManager* social = VRKLibrary::TWLSocialManager::getInstance();
        auto loginData = std::make_unique<VRKLibrary::VRKGuestLoginData>();
        loginData->setOwnAccount(true);
        loginData->setUserName("VENDOR-UUID");
        social->setLocalMode(false);
        social->createMe(std::move(loginData), nullptr);
        EXPECT_TRUE(waitUntil([social] { return social->getMe()->isRecordLoaded(); }));
        VRKLibrary::TWLShopStuffManager::getInstance()->requestStuffList(nullptr);
        EXPECT_TRUE(waitUntil([] {
            for (int type = 0; type < VRKLibrary::TWLShopStuff::kStuffTypeCount; ++type) {
                if (!VRKLibrary::TWLShopStuffManager::getInstance()->getStuffList(type).empty()) {
                    return true;
                }
            }
            return false;
        }));
        // The lobby's own requests answered first: its board takes the network
        // wait down when the friends arrive, whoever opened it.
        EXPECT_TRUE(waitUntil([] { return VRKLibrary::TWLHttpRequestManager::getInstance()->getPendingCount() == 0; }));
        return social->getMe();
    }

    // Changes the video stand-in's settings.
    void setVideoSettings(const std::string& settings) {
        videoSettings = settings;
        writeSettings(peer->baseUrl(), extraSettings());
    }

    // The class of every screen; the game's own unless a test stands in for some.
    virtual TWLEventTargetManager::TargetFactories targetFactories() const { return VRKLibrary::eventTargetFactories(); }

    CountingReactions gameReactions;
    foundationtest::RecordingSoundBackEnd sound;
    gametest::ScriptedDevicePlatform device;
    engine::EAGLView* view = nullptr;
    engine::GEDirector* director = nullptr;
    TWLEventTargetManager* screens = nullptr;
    std::string videoSettings;

private:
    engine::GETimeValue m_clock{1000, 0};
};

}  // namespace shoptest
