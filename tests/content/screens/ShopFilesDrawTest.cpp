/*
 * Reads each shop screen or popup file into the running scene, steps its timelines for 0.3
 * seconds, draws a frame and checks that the middle of the design is not near black. This is done
 * once per design width, 480 and 568. When CONTENT_SCREENSHOTS is set, each frame is also saved
 * under the file's name without its extension.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/content/screens/ScreenFixture.h"

using namespace engine;
using screentest::Owner;
using screentest::Pixel;

namespace {

using ShopFilesDrawTest = screentest::ScreenTest;

// The shop's screens and popups fill the window or float over its middle.
TEST_P(ShopFilesDrawTest, EveryShopScreenDrawsItsMiddle) {
    const char* files[] = {"c_popup_confirm.gebi",    "c_main_shop_life.gebi",     "c_main_shop.gebi",
                           "c_popup_shop_detail.gebi", "c_popup_random_buy.gebi",  "c_popup_random_money.gebi",
                           "c_shop_charm_randomFX.gebi", "c_shop_wendler_randomFX.gebi"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        Owner owner;
        GENode* root = read(file, owner);
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        step(0.3f);
        drawFrame();
        if (std::getenv("CONTENT_SCREENSHOTS") != nullptr) {
            const std::string name = file;
            save(name.substr(0, name.find('.')));
        }
        // The middle of the design: half the width across and 160 up, half of the 320-point
        // height; a channel sum above 60 counts as drawn.
        const Pixel middle = pixelAt(width / 2.0f, 160.0f);
        EXPECT_GT(middle.r + middle.g + middle.b, 60) << "nothing drawn in the middle: " << middle;
        // Removing with cleanup leaves the scene empty for the next file, so one file's drawing
        // cannot pass the check for another.
        scene->removeChild(root, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ShopFilesDrawTest, ::testing::Values(480, 568));

}  // namespace
