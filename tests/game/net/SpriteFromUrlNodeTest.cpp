/*
 * Exercises the node that shows a picture fetched from a URL, using a scripted local HTTP peer and
 * a headless GL view. The fixture writes an 8×8 green fallback PNG into a temporary bundle and
 * points the resource root there. It also installs the peer's request manager as the node class's
 * static manager before any node enters. Each test enters nodes through enter and runs frames
 * until transfers settle. It then checks the node's texture, the path the saving request recorded
 * in the user defaults, the files under Documents/UrlImageSave and the pixel drawn on screen.
 */
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEImage.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETextureCache.h"
#include "game/foundation/Sha256.h"
#include "game/net/VRKHttpImageSaveRequest.h"
#include "game/net/VRKSpriteFromUrlNode.h"
#include "tests/engine/render/RenderTestFixture.h"
#include "tests/game/net/GameServerFixture.h"
#include "tests/support/EngineState.h"

using namespace VRKLibrary;
using engine::GEImage;
using engine::GESize;
using engine::GETexture2D;
using engine::GETextureCache;
using engine::GEUserDefault;
using enginetest::RGBA;

namespace {

// One unit per pixel of the headless view, origin at the bottom left.
void usePixelProjection() {
    // Bounds of 0..kHeadlessWidth and 0..kHeadlessHeight map one unit to one view pixel. The depth
    // range of -1024..1024 keeps node z values inside the clip volume. The model-view is reset
    // afterwards so no earlier transform shifts the drawing.
    engine::Mat4 ortho;
    engine::matrixMode(engine::kMatrixModeProjection);
    engine::matrixLoadIdentity();
    engine::matrixMultiply(
        engine::mat4Orthographic(&ortho, 0, enginetest::kHeadlessWidth, 0, enginetest::kHeadlessHeight, -1024, 1024));
    engine::matrixMode(engine::kMatrixModeModelView);
    engine::matrixLoadIdentity();
}

// The fallback (and loading) picture of the test's bundle: opaque green.
constexpr RGBA kFallbackGreen{0, 255, 0, 255};

// Each test gets a fresh peer from GameServerFixture. Nodes created here are retained and listed
// so that TearDown can both take them out of the scene and release them.
class SpriteFromUrlNodeTest : public nettest::GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // gtest skips the body after a fatal failure or a skip in SetUp, so returning early avoids
        // touching a view that was never prepared.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        view = enginetest::headlessView();
        ASSERT_NE(view, nullptr);
        // Making the view current first means texture uploads during SetUp and the tests happen on
        // this GL context.
        ASSERT_TRUE(view->makeCurrent());
        // The fallback picture, made by the peer's own PNG writer.
        const std::string picture = bundle / VRKSpriteFromUrlNode::kDefaultPicture;
        // The script imports the helper module from tests/support and writes an 8×8 image filled
        // with [0, 255, 0, 255]. A failing command stops the test here instead of surfacing later
        // as a texture mismatch.
        ASSERT_TRUE(testsupport::runCommand(
            "python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import game_server_peer as p; "
            "open(sys.argv[2], \"wb\").write(p.png_rgba(8, 8, [0, 255, 0, 255]))' " +
            testsupport::quoted(std::string(PROJECT_SOURCE_DIR) + "/tests/support") + " " +
            testsupport::quoted(picture)));
        // The root must point at the bundle before any node or fallbackTexture resolves the
        // relative name kDefaultPicture.
        engine::PlatformDirectories::setResourceRoot(bundle.path());
        // requestManager is a static shared by every node. Without it nodes never transfer, which
        // the first test relies on by clearing it.
        VRKSpriteFromUrlNode::requestManager = manager();
    }
    void TearDown() override {
        // Running nodes get onExit first so they stop waiting on the manager before release drops
        // the retain taken in enter.
        for (VRKSpriteFromUrlNode* node : nodes) {
            if (node->isRunning()) {
                node->onExit();
            }
            node->release();
        }
        nodes.clear();
        // Process-wide state is reset: the static manager, the in-memory table of saved URLs and
        // the drawing caches. This keeps one test's textures or saved paths from satisfying the
        // next test's lookups.
        VRKSpriteFromUrlNode::requestManager = nullptr;
        VRKHttpImageSaveRequest::savedUrls().clear();
        testsupport::forgetDrawingCaches();
        GameServerFixture::TearDown();
    }

    // A node of the width that has entered the scene.
    VRKSpriteFromUrlNode* enter(const std::string& url, float width = 16.0f) {
        // onEnter is where the node picks between cached texture, saved file, fallback and
        // transfer. The manager, resource root and routes must therefore all be set before calling
        // enter.
        VRKSpriteFromUrlNode* node = VRKSpriteFromUrlNode::create(url, GESize(width, width));
        node->retain();
        nodes.push_back(node);
        node->onEnter();
        return node;
    }
    // The caller supplies only the inner members; for example "/a": {...} becomes the script
    // {"routes": {"/a": {...}}}.
    void routes(const std::string& json) { peer->setScript(R"({"routes": {)" + json + "}}"); }
    // Callers pass the path without its leading slash, which is why path.substr(1) appears below.
    std::string url(const std::string& path) const { return peer->baseUrl() + path; }

    static GETexture2D* shownTexture(VRKSpriteFromUrlNode* node) {
        // Null while the node waits behind its loading placeholder. Otherwise it is the picture
        // sprite's texture, which is the fallback texture when no download is used.
        return node->getPictureSprite() != nullptr ? node->getPictureSprite()->getTexture() : nullptr;
    }
    static GETexture2D* fallbackTexture() {
        // Tests compare this pointer with a node's texture, which matches only when both come from
        // the same cache entry.
        return GETextureCache::sharedTextureCache()->addImage(VRKSpriteFromUrlNode::kDefaultPicture);
    }
    static std::string savedPath(const std::string& url) {
        // The saving request records each URL's file path under userDefaultsKey(url). An empty
        // string means nothing was kept.
        return GEUserDefault::sharedUserDefault()->getStringForKey(
            VRKHttpImageSaveRequest::userDefaultsKey(url).c_str(), "");
    }
    // The first pixel of a picture file.
    static RGBA firstPixel(const std::string& path) {
        // Decodes the file and takes its first four bytes as r, g, b, a. An unreadable file or
        // empty path leaves the all-zero pixel.
        auto* image = new GEImage();
        RGBA pixel{0, 0, 0, 0};
        if (image->initWithImageFile(path.c_str(), GEImage::kFormatOther) && image->getData() != nullptr) {
            const unsigned char* data = image->getData();
            pixel = RGBA{data[0], data[1], data[2], data[3]};
        }
        image->release();
        return pixel;
    }
    // Draws the node at (8, 8) and reads the pixel.
    RGBA drawnPixel(VRKSpriteFromUrlNode* node, int x, int y) {
        // Program 0 and the clear are raw GL calls made outside the engine. glStateCacheInvalidate
        // makes the engine rebind its program and state on the next draw rather than trust stale
        // cached values.
        glUseProgram(0);
        glViewport(0, 0, enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        engine::glStateCacheInvalidate();
        usePixelProjection();
        // With the pixel projection, position (8, 8) puts the node's lower-left corner eight
        // pixels in from the view's lower-left corner.
        node->setPosition(engine::GEPoint(8, 8));
        node->visit();
        std::vector<unsigned char> rgba;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(view->readPixels(&rgba, &width, &height));
        // Rows of the read buffer start at the top while y counts from the bottom, hence height -
        // 1 - y; with a 64-row buffer, y = 10 reads row 53. Each pixel is four bytes, and an
        // offset past the buffer, as after a failed read, gives a zero pixel.
        const std::size_t offset = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)) * 4;
        return offset + 3 < rgba.size() ? RGBA{rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]}
                                        : RGBA{0, 0, 0, 0};
    }
    bool runUntilAnswered(VRKSpriteFromUrlNode* node) {
        return runFramesUntil([node] { return node->isAnswered(); });
    }

    engine::EAGLView* view = nullptr;
    testsupport::TemporaryFolder bundle;
    // Holds one retain per entered node. A test that releases a node itself must erase it here
    // first.
    std::vector<VRKSpriteFromUrlNode*> nodes;
};

// None of these addresses starts a transfer. The node shows the fallback at once, with no
// placeholder stage, and draws green. The redirect case is a peer URL whose query names an https
// target, and the leading-space case is a peer URL spoiled by whitespace.
TEST_F(SpriteFromUrlNodeTest, HttpsOrNoManagerShowsTheFallbackWithoutATransfer) {
    // Neither are texts that name no web address (an offline record's "no-image") nor other schemes.
    for (const std::string& address :
         {std::string("https://pics.example/a.png"), url("redirect?to=https://pics.example/a.png"),
          std::string("no-image"), std::string("file:///etc/passwd"), std::string(""),
          std::string("ftp://pics.example/a.png"), std::string(" ") + url("pics/a.png")}) {
        SCOPED_TRACE(address);
        VRKSpriteFromUrlNode* node = enter(address);
        EXPECT_FALSE(node->isRequested());
        EXPECT_EQ(shownTexture(node), fallbackTexture());
        EXPECT_EQ(drawnPixel(node, 10, 10), kFallbackGreen);
    }
    // With the static manager cleared, even a well-formed peer URL gets only the fallback. The 100
    // ms of frames give any stray transfer time to reach the peer, whose empty request log shows
    // none was sent.
    VRKSpriteFromUrlNode::requestManager = nullptr;
    VRKSpriteFromUrlNode* node = enter(url("pics/a.png"));
    EXPECT_FALSE(node->isRequested());
    EXPECT_EQ(shownTexture(node), fallbackTexture());
    runFramesFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(peer->requests().empty());
}

TEST_F(SpriteFromUrlNodeTest, APictureIsFetchedOnceAndKeptWithItsAlphaForTheNextLaunch) {
    // A 32×8 half-transparent red picture; its alpha must survive saving.
    routes(R"("/pics/red.png": {"kind": "picture", "width": 32, "height": 8, "rgba": [255, 0, 0, 128]})");
    const std::string address = url("pics/red.png");
    VRKSpriteFromUrlNode* node = enter(address);
    ASSERT_TRUE(node->isRequested());
    // While the transfer runs, the placeholder uses the fallback texture and no picture sprite
    // exists yet.
    ASSERT_NE(node->getPlaceholder(), nullptr);
    EXPECT_EQ(node->getPlaceholder()->getTexture(), fallbackTexture());
    EXPECT_EQ(shownTexture(node), nullptr);

    ASSERT_TRUE(runUntilAnswered(node)) << peer->errors();
    EXPECT_EQ(node->getPlaceholder(), nullptr);
    ASSERT_NE(shownTexture(node), nullptr);
    // The downloaded texture is cached under the full URL as key, which lets a later node of the
    // same URL skip the transfer.
    EXPECT_EQ(shownTexture(node), GETextureCache::sharedTextureCache()->textureForKey(address.c_str()));
    // Scale is node width over picture width: 16 / 32 = 0.5.
    EXPECT_FLOAT_EQ(node->getPictureSprite()->getScale(), 0.5f);

    // Kept as it came, under a name made from the whole URL.
    const std::string saved = savedPath(address);
    // The name is the SHA-256 hex digest of the address plus the format's extension, under the
    // data folder.
    EXPECT_EQ(saved, data / ("Documents/UrlImageSave/" + sha256Hex(address) + ".png"));
    const RGBA pixel = firstPixel(saved);
    // Alpha 128 survives, so the file holds the answer's own bytes rather than an opaque
    // re-encoding. Red is only checked above 100, and green plus blue must be zero.
    EXPECT_EQ(pixel.a, 128);
    EXPECT_GT(pixel.r, 100);
    EXPECT_EQ(pixel.g + pixel.b, 0);

    // The next launch: a fresh texture cache, table and store.
    node->onExit();
    // Purging the texture cache, clearing the saved-URL table and purging the user defaults
    // simulates a restart. Only the file on disk and its stored path remain.
    GETextureCache::purgeSharedTextureCache();
    VRKHttpImageSaveRequest::savedUrls().clear();
    GEUserDefault::purgeSharedUserDefault();
    VRKSpriteFromUrlNode* later = enter(address);
    // The later node loads the kept file: no request, a texture that is not the fallback, and
    // after 100 ms of frames the peer still counts only the first transfer.
    EXPECT_FALSE(later->isRequested());
    ASSERT_NE(shownTexture(later), nullptr);
    EXPECT_NE(shownTexture(later), fallbackTexture());
    runFramesFor(std::chrono::milliseconds(100));
    EXPECT_EQ(peer->countRequests("/pics/red.png"), 1);

    // Entering again replaces the picture instead of stacking another one.
    later->onExit();
    // A single child after the second onEnter means the earlier picture sprite was detached before
    // the new one was added.
    later->onEnter();
    ASSERT_NE(later->getChildren(), nullptr);
    EXPECT_EQ(later->getChildren()->count(), 1u);
}

// Both URLs end in pic.png. Naming files by the hash of the whole URL gives distinct paths and so
// distinct first pixels, red and blue.
TEST_F(SpriteFromUrlNodeTest, TwoUrlsEndingInTheSameNameKeepTwoPictures) {
    routes(R"("/a/pic.png": {"kind": "picture", "rgba": [255, 0, 0, 255]},
              "/b/pic.png": {"kind": "picture", "rgba": [0, 0, 255, 255]})");
    VRKSpriteFromUrlNode* first = enter(url("a/pic.png"));
    VRKSpriteFromUrlNode* second = enter(url("b/pic.png"));
    ASSERT_TRUE(runUntilAnswered(first));
    ASSERT_TRUE(runUntilAnswered(second));
    ASSERT_NE(savedPath(url("a/pic.png")), savedPath(url("b/pic.png")));
    EXPECT_EQ(firstPixel(savedPath(url("a/pic.png"))), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(firstPixel(savedPath(url("b/pic.png"))), (RGBA{0, 0, 255, 255}));
}

// Bytes that fail to decode leave the fallback shown, write no user-default entry, and leave the
// save folder absent or empty.
TEST_F(SpriteFromUrlNodeTest, BytesThatAreNoPictureShowTheFallbackAndAreNotKept) {
    routes(R"("/pics/broken.png": {"kind": "picture", "format": "broken"})");
    VRKSpriteFromUrlNode* node = enter(url("pics/broken.png"));
    ASSERT_TRUE(runUntilAnswered(node));
    EXPECT_EQ(shownTexture(node), fallbackTexture());
    EXPECT_EQ(savedPath(url("pics/broken.png")), "");
    const std::string folder = data / "Documents/UrlImageSave";
    EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder));
}

TEST_F(SpriteFromUrlNodeTest, AJpegIsKeptAsItCame) {
    // GTEST_SKIP marks the test skipped rather than failed when the peer cannot produce a JPEG
    // answer.
    if (!testsupport::hasImageMagick()) {
        GTEST_SKIP() << "ImageMagick makes the JPEG";
    }
    routes(R"("/pics/photo": {"kind": "picture", "format": "jpeg", "width": 16, "height": 16,
                               "rgba": [0, 0, 255, 255]})");
    // The path has no extension, so the .jpg in the saved name must come from the content.
    VRKSpriteFromUrlNode* node = enter(url("pics/photo"));
    ASSERT_TRUE(runUntilAnswered(node));
    const std::string saved = savedPath(url("pics/photo"));
    ASSERT_EQ(saved, data / ("Documents/UrlImageSave/" + sha256Hex(url("pics/photo")) + ".jpg"));
    const testsupport::Bytes bytes = testsupport::readBytes(saved);
    ASSERT_GE(bytes.size(), 2u);
    // 0xFF 0xD8 is the JPEG start-of-image marker, so the bytes were kept as JPEG rather than
    // converted to PNG.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    const RGBA drawn = drawnPixel(node, 10, 10);
    // JPEG is lossy, so blue is checked within a margin rather than exactly.
    EXPECT_LT(drawn.r, 16);
    EXPECT_GT(drawn.b, 240);
}

// Each case plays a sequence of enters, exits and a destruction of node A around one held answer.
// It then checks who shows the picture and that the URL saw exactly one transfer.
TEST_F(SpriteFromUrlNodeTest, OneTransferServesEveryNodeOfAUrlWhateverComesAndGoesMeanwhile) {
    // A and B show the same URL; the answer is held until "land".
    enum Step { kEnterA, kEnterB, kExitA, kDestroyA, kLand };
    // aShowsIt says whether A should end with the picture. An A that left or was destroyed before
    // the answer must not be told.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool aShowsIt;
    };
    const Case cases[] = {
        {"both on the screen", {kEnterA, kEnterB, kLand}, true},
        {"A leaves, then B comes (a table reloaded)", {kEnterA, kExitA, kEnterB, kLand}, false},
        {"B comes, then A leaves", {kEnterA, kEnterB, kExitA, kLand}, false},
        {"A goes away unseen while B waits", {kEnterA, kEnterB, kDestroyA, kLand}, false},
        {"A leaves and comes back", {kEnterA, kExitA, kEnterA, kLand}, true},
        {"it lands while nobody waits; B comes later", {kEnterA, kExitA, kLand, kEnterB}, false},
    };
    // Each case gets its own URL and hold name, for example "/pics/shared0.png" held as "shared0".
    // One case's release therefore cannot serve another case.
    std::string routeTable;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        routeTable += std::string(i == 0 ? "" : ", ") + "\"/pics/shared" + std::to_string(i) +
                      ".png\": {\"kind\": \"picture\", \"rgba\": [255, 255, 0, 255], \"hold\": \"shared" +
                      std::to_string(i) + "\"}";
    }
    routes(routeTable);
    constexpr RGBA kYellow{255, 255, 0, 255};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& each = cases[i];
        SCOPED_TRACE(each.what);
        const std::string path = "/pics/shared" + std::to_string(i) + ".png";
        VRKSpriteFromUrlNode* a = nullptr;
        VRKSpriteFromUrlNode* b = nullptr;
        for (Step step : each.steps) {
            switch (step) {
                case kEnterA:
                    // A second kEnterA re-enters the same A instead of creating another node.
                    if (a == nullptr) {
                        a = enter(url(path.substr(1)));
                    } else {
                        a->onEnter();
                    }
                    break;
                case kEnterB:
                    b = enter(url(path.substr(1)));
                    break;
                case kExitA:
                    a->onExit();
                    break;
                case kDestroyA:
                    // Released while waiting, without leaving the scene first.
                    nodes.erase(std::find(nodes.begin(), nodes.end(), a));
                    // Erasing it from nodes first keeps TearDown from releasing it again, and
                    // nulling a makes the checks below skip it.
                    a->release();
                    a = nullptr;
                    break;
                case kLand:
                    // The hold is released only after the peer has the request. Frames then run
                    // until requestsSettled reports no transfer in flight.
                    ASSERT_TRUE(runFramesUntil([&] { return peer->countRequests(path) >= 1; }));
                    peer->release("shared" + std::to_string(i));
                    ASSERT_TRUE(runFramesUntil([this] { return requestsSettled(); })) << peer->errors();
                    break;
            }
        }
        for (VRKSpriteFromUrlNode* node : {a, b}) {
            // An A that should not show the picture is skipped here and checked further down.
            if (node == nullptr || (node == a && !each.aShowsIt)) {
                continue;
            }
            EXPECT_EQ(node->getPlaceholder(), nullptr);
            ASSERT_NE(shownTexture(node), nullptr);
            EXPECT_EQ(drawnPixel(node, 10, 10), kYellow);
        }
        if (a != nullptr && b != nullptr && each.aShowsIt) {
            // Both nodes showing the picture share the one texture the single transfer produced.
            EXPECT_EQ(shownTexture(a), shownTexture(b));
        }
        if (a != nullptr && !each.aShowsIt) {
            // An A that was gone before the answer was not told: no answer, no texture, and it is
            // no longer waiting.
            EXPECT_FALSE(a->isAnswered());
            EXPECT_EQ(shownTexture(a), nullptr);
            EXPECT_FALSE(a->isAwaitingAnswer());
        }
        // However nodes came and went, each URL saw exactly one transfer.
        EXPECT_EQ(peer->countRequests(path), 1);
    }
    // Each URL's picture kept in one file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data / "Documents/UrlImageSave"),
                            std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(std::size(cases)));
}

TEST_F(SpriteFromUrlNodeTest, APictureInTheTextureCacheIsNotFetched) {
    routes(R"("/pics/cached.png": {"kind": "picture", "rgba": [0, 0, 255, 255]})");
    const std::string address = url("pics/cached.png");
    VRKSpriteFromUrlNode* first = enter(address);
    ASSERT_TRUE(runUntilAnswered(first));
    // Only the texture cache has it now.
    std::filesystem::remove(savedPath(address));
    // Blanking the stored path as well as deleting the file leaves the texture cache as the only
    // source. A fetch here would mean the cache was not consulted first.
    GEUserDefault::sharedUserDefault()->setStringForKey(VRKHttpImageSaveRequest::userDefaultsKey(address).c_str(), "");
    VRKSpriteFromUrlNode* second = enter(address);
    EXPECT_FALSE(second->isRequested());
    // A pending count of zero shows that no transfer was even queued.
    EXPECT_EQ(manager()->getPendingCount(), 0u);
    EXPECT_EQ(shownTexture(second), shownTexture(first));
    EXPECT_EQ(drawnPixel(second, 10, 10), (RGBA{0, 0, 255, 255}));
    runFramesFor(std::chrono::milliseconds(100));
    EXPECT_EQ(peer->countRequests("/pics/cached.png"), 1);
}

TEST_F(SpriteFromUrlNodeTest, AFailedTransferLetsTheNextNodeFetchAgain) {
    // The connection closed without an answer, or an error status; the next answer is the picture.
    const char* const failures[] = {R"({"kind": "close"})", R"({"kind": "picture", "status": 500})"};
    std::string routeTable;
    for (std::size_t i = 0; i < std::size(failures); ++i) {
        // For i = 0 this builds "/pics/flaky0.png": [{"kind": "close"}, {"kind": "picture", ...}].
        routeTable += std::string(i == 0 ? "" : ", ") + "\"/pics/flaky" + std::to_string(i) + ".png\": [" +
                      failures[i] + R"(, {"kind": "picture", "rgba": [255, 0, 255, 255]}])";
    }
    routes(routeTable);
    for (std::size_t i = 0; i < std::size(failures); ++i) {
        SCOPED_TRACE(failures[i]);
        const std::string path = "/pics/flaky" + std::to_string(i) + ".png";
        VRKSpriteFromUrlNode* first = enter(url(path.substr(1)));
        // Two nodes of one URL share a single transfer, so the peer sees one request for the
        // failure.
        VRKSpriteFromUrlNode* second = enter(url(path.substr(1)));
        ASSERT_TRUE(runFramesUntil([this] { return requestsSettled(); }));
        EXPECT_EQ(peer->countRequests(path), 1);
        // Those who waited keep the loading picture and wait for nothing.
        for (VRKSpriteFromUrlNode* waited : {first, second}) {
            EXPECT_NE(waited->getPlaceholder(), nullptr);
            EXPECT_EQ(shownTexture(waited), nullptr);
            EXPECT_FALSE(waited->isAwaitingAnswer());
        }

        // The failure left no in-flight entry behind, so a fresh node requests again and gets the
        // second answer, bringing the peer's count to 2.
        VRKSpriteFromUrlNode* later = enter(url(path.substr(1)));
        ASSERT_TRUE(later->isRequested());
        ASSERT_TRUE(runUntilAnswered(later));
        EXPECT_EQ(peer->countRequests(path), 2);
        EXPECT_EQ(drawnPixel(later, 10, 10), (RGBA{255, 0, 255, 255}));
    }
}

TEST_F(SpriteFromUrlNodeTest, LeavingBeforeTheAnswerIsNotToldAndTheNextNodeShowsWhatCame) {
    // The delay holds the answer 0.3 s, and the 600 ms of frames below outlast it.
    routes(R"("/pics/slow.png": {"kind": "picture", "rgba": [0, 255, 255, 255], "delay": 0.3})");
    VRKSpriteFromUrlNode* node = enter(url("pics/slow.png"));
    ASSERT_TRUE(node->isRequested());
    EXPECT_EQ(manager()->getPendingCount(), 1u);
    // Leaving takes the node off the waiting list at once, while the transfer itself continues.
    node->onExit();
    EXPECT_FALSE(node->isAwaitingAnswer());
    ASSERT_TRUE(runFramesUntil([&] { return peer->countRequests("/pics/slow.png") == 1; }));
    runFramesFor(std::chrono::milliseconds(600));
    EXPECT_FALSE(node->isAnswered());
    EXPECT_EQ(shownTexture(node), nullptr);
    // The answer was kept all the same.
    EXPECT_NE(savedPath(url("pics/slow.png")), "");
    VRKSpriteFromUrlNode* later = enter(url("pics/slow.png"));
    // The answer saved after the node left serves the later node without a second request.
    EXPECT_FALSE(later->isRequested());
    EXPECT_EQ(drawnPixel(later, 10, 10), (RGBA{0, 255, 255, 255}));
    EXPECT_EQ(peer->countRequests("/pics/slow.png"), 1);
}

TEST_F(SpriteFromUrlNodeTest, ThePictureFillsTheNodesWidthFromItsLowerLeftCorner) {
    routes(R"("/pics/wide.png": {"kind": "picture", "width": 32, "height": 16, "rgba": [0, 0, 255, 255]})");
    VRKSpriteFromUrlNode* node = enter(url("pics/wide.png"));
    ASSERT_TRUE(runUntilAnswered(node));
    // Scale 0.5: 16 x 8 points from (8, 8).
    EXPECT_EQ(drawnPixel(node, 9, 9), (RGBA{0, 0, 255, 255}));
    // A 16×8 picture from (8, 8) covers x 8..23 and y 8..15, so (9, 9) and (22, 14) are inside it.
    EXPECT_EQ(drawnPixel(node, 22, 14), (RGBA{0, 0, 255, 255}));
    // Points outside read the black clear colour: (9, 18) is above y 15, (26, 9) is right of x 23,
    // and (6, 9) is left of x 8.
    EXPECT_EQ(drawnPixel(node, 9, 18), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(drawnPixel(node, 26, 9), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(drawnPixel(node, 6, 9), (RGBA{0, 0, 0, 255}));
}

}  // namespace
