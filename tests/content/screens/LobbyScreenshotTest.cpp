/*
 * Builds the lobby from its scene files and nests the stat bar, the character panel and the
 * ranking board under their guide nodes, then fills them with one player's values. It draws a
 * frame, saves it as lobby, and checks where key nodes land and what colour the pixels under them
 * show. buildLobby does the assembly and addRows adds the three ranking rows. The named nodes of
 * each file are reached through that file's own Owner, which read fills. The whole test runs once
 * for each screen width listed at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/content/screens/ScreenFixture.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/foundation/VRKProgressBar.h"

using namespace engine;
using screentest::near;
using screentest::Owner;
using screentest::Pixel;

namespace {

// Palette colours (content/palette.json) as the screen shows them.
constexpr Pixel kHeart{255, 93, 143, 255};
constexpr Pixel kPlay{251, 86, 7, 255};
constexpr Pixel kBoard{214, 206, 178, 255};
// Passed to near as the allowed distance from each expected colour.
constexpr int kTolerance = 24;

// Converts the node's two content corners to world space, then rebuilds the box with fmin and
// fabs, so a flipped node still gets a positive size. For example, corners at (100, 50) and (60,
// 90) give origin (60, 50) and size 40 by 40.
GERect worldBox(GENode* node) {
    const GESize size = node->getContentSize();
    const GEPoint low = node->convertToWorldSpace(GEPoint(0, 0));
    const GEPoint high = node->convertToWorldSpace(GEPoint(size.width, size.height));
    return GERect(std::fmin(low.x, high.x), std::fmin(low.y, high.y), std::fabs(high.x - low.x),
                  std::fabs(high.y - low.y));
}

GEPoint centreOf(GENode* node) {
    const GERect box = worldBox(node);
    return GEPoint(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// The two label types are unrelated, so each cast is tried in turn. Any other node records a
// nonfatal failure, the text is dropped and the build goes on.
void setText(GENode* node, const char* text) {
    if (auto* label = dynamic_cast<GELabelTTF*>(node)) {
        label->setString(text);
    } else if (auto* number = dynamic_cast<GELabelBMFont*>(node)) {
        number->setString(text);
    } else {
        ADD_FAILURE() << "not a label";
    }
}

// The lobby put together from its files the way the lobby screen, the stat
// bar, the character panel and the ranking board put it together, with a
// player's values filled in.
class LobbyScreenshotTest : public screentest::ScreenTest {
protected:
    void buildLobby() {
        GENode* root = read("c_main_Lobby.gebi", lobby);
        // An ASSERT inside a void helper returns only from buildLobby, which is why the test body
        // checks HasFatalFailure itself.
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        // The lobby scales the backdrop by the resource scale.
        lobby["m_pGESpriteMainBg"]->setScale(screentest::kScale);

        lobby["m_pGuideStatBar"]->addChild(read("c_main_stat.gebi", stat));
        auto* gauge = extension::VRKProgressBar::create(GESprite::createWithSpriteFrameName("stat_bg_level.png"),
                                             GESprite::createWithSpriteFrameName("stat_level_gauge.png"));
        ASSERT_NE(gauge, nullptr);
        gauge->setAnchorPoint(GEPoint(0, 0));
        gauge->setPosition(GEPoint(0, 0));
        // A maximum of 100 and a value of 62 keep the gauge in step with the 62% label set below.
        gauge->setMaximumValue(100);
        gauge->setValue(62);
        stat["m_guideLvProgressBar"]->addChild(gauge);
        stat["m_pGESpriteLife_4"]->setVisible(false);
        setText(stat["m_pGELabelRemainTime"], "new life in 7:05");
        setText(stat["m_pGELabelLevel"], "7");
        setText(stat["m_pGELabelLevelPercent"], "62%");
        setText(stat["m_pGELabelSilver"], "12,345");
        setText(stat["m_pGELabelGem"], "27");

        lobby["m_pGuideCharacterNode"]->addChild(read("c_main_character.gebi", character));
        character["m_pGuideChar"]->addChild(read("c_shop_character.gebi", characters));
        character["m_pGuidePet"]->addChild(read("c_shop_pet.gebi", pets));

        GENode* board = read("c_main_rank.gebi", rank);
        ASSERT_NE(board, nullptr);
        // The board is wrapped in a node of the board's own size, anchored at its centre, so
        // placing the wrapper at (150, 145) centres the board there. A board up to 300 wide then
        // spans x 0 to 300, which is the bound the test checks.
        GENode* panel = GENode::create();
        panel->setContentSize(board->getContentSize());
        panel->setAnchorPoint(GEPoint(0.5f, 0.5f));
        panel->setPosition(GEPoint(150, 145));
        panel->addChild(board);
        lobby["m_pLeftContentBackground"]->addChild(panel);
        rank["m_pSpriteNetworkIng"]->setVisible(false);
        rank["m_pSpriteNetworkOn"]->setVisible(true);
        rank["m_pMenuitemMailTag"]->setVisible(true);
        rank["m_pGELabelNumOfMail"]->setVisible(true);
        setText(rank["m_pGELabelNumOfMail"], "3");
        addRows(rank["m_pGuideBoard"]);
        step(0.6f);
    }

    // Three rows as the ranking table fills them: places 1 to 3 with their
    // badges, the player second, the others by the parity of their place.
    void addRows(GENode* board) {
        const char* names[] = {"Mina", "You", "Rex"};
        const char* badges[] = {"m_pSpriteBadgeGold", "m_pSpriteBadgeSilver", "m_pSpriteBadgeBronze"};
        for (int i = 0; i < 3; ++i) {
            GENode* row = read("c_main_rank_cell.gebi", cells[i]);
            ASSERT_NE(row, nullptr);
            // Rows stack downward from 203 in steps of 52, so places 1, 2 and 3 sit at y 151, 99
            // and 47.
            row->setPosition(GEPoint(0, 203 - 52 * (i + 1)));
            board->addChild(row);
            auto* background = static_cast<GELayerColor*>(cells[i]["m_pLayerCellBackground"]);
            // The player's row is yellow, even indices are white and odd ones cream. With three
            // rows the only odd index is 1, which takes the player colour, so no row comes out
            // cream.
            background->setColor(i == 1 ? Color3B{255, 235, 95} : (i % 2 == 0 ? Color3B{255, 255, 255} : Color3B{237, 234, 217}));
            for (const char* badge : badges) {
                cells[i][badge]->setVisible(false);
            }
            cells[i][badges[i]]->setVisible(true);
            setText(cells[i]["m_pLabelName"], names[i]);
            setText(cells[i]["m_pLabelScore"], i == 1 ? "98,760" : "123,450");
            // The player's row uses the Sent item and the others use Send. The condition is true
            // only for index 2, so the first two rows hide their item and the third shows Send.
            cells[i][i == 1 ? "m_pMenuItemSent" : "m_pMenuItemSend"]->setVisible(i != 1 && i != 0);
            GESprite* photo = GESprite::createWithSpriteFrameName(i == 1 ? "main_rank_you_ch01.png" : "main_rank_dummy01.png");
            ASSERT_NE(photo, nullptr);
            photo->setAnchorPoint(GEPoint(0, 0));
            // Scales the photo to 40 wide whatever its frame size, so an 80-wide frame gets a
            // scale of 0.5.
            photo->setScale(40.0f / photo->getContentSize().width);
            cells[i]["m_pGuidePhoto"]->addChild(photo);
        }
    }

    Owner lobby, stat, character, characters, pets, rank;
    // One Owner per row, because each read of the cell file produces its own set of named nodes.
    Owner cells[3];
};

TEST_P(LobbyScreenshotTest, StatBarOnTopCharacterPanelWithPlayOnTheRightBoardOnTheLeft) {
    buildLobby();
    // Stops here if buildLobby hit a fatal assertion, since later lookups could reach nodes that
    // were never added.
    if (HasFatalFailure()) {
        return;
    }
    drawFrame();
    save("lobby");
    const float w = static_cast<float>(width);

    // The stat bar along the top: the first life is a pink heart at its place.
    const GEPoint heart = centreOf(stat["m_pGESpriteLife_0"]);
    EXPECT_GE(heart.y, 286.0f);
    // Below the middle, where the heart is all body.
    const Pixel lit = pixelAt(heart.x, heart.y - 3.0f);
    EXPECT_TRUE(near(lit, kHeart, kTolerance)) << "the first life at " << heart.x << ", " << heart.y << " shows " << lit;
    for (const char* name : {"m_pMenuitemCoin", "m_pMenuitemGem", "m_pMenuitemLife"}) {
        const GERect box = worldBox(stat[name]);
        EXPECT_GE(box.origin.y, 284.0f) << name;
        EXPECT_LE(box.origin.x + box.size.width, w + 4.0f) << name;
    }

    // The Play button: big, in the right-hand panel, orange.
    const GERect play = worldBox(character["m_pMenuitemPlay"]);
    EXPECT_GE(play.size.width, 120.0f);
    EXPECT_GE(play.size.height, 44.0f);
    // The Play button must start within 182 of the right edge. That means x 298 or more at width
    // 480, and x 386 or more at width 568.
    EXPECT_GE(play.origin.x, w - 182.0f);
    EXPECT_LE(play.origin.x + play.size.width, w);
    EXPECT_GE(play.origin.y, 0.0f);
    EXPECT_LE(play.origin.y + play.size.height, 80.0f);
    const Pixel body = pixelAt(play.origin.x + play.size.width * 0.8f, play.origin.y + play.size.height * 0.3f);
    EXPECT_TRUE(near(body, kPlay, kTolerance)) << "the Play button shows " << body;

    // The ranking board on the left, under the stat bar, its empty part cream.
    const GERect inner = worldBox(rank["m_pGuideBoard"]);
    EXPECT_GE(inner.origin.x, 0.0f);
    EXPECT_LE(inner.origin.x + inner.size.width, 300.0f);
    EXPECT_LE(inner.origin.y + inner.size.height, 286.0f);
    const Pixel empty = pixelAt(inner.origin.x + 20, inner.origin.y + 10);
    EXPECT_TRUE(near(empty, kBoard, kTolerance)) << "below the rows the board shows " << empty;
    // The character panel and the board do not overlap.
    EXPECT_LE(inner.origin.x + inner.size.width, play.origin.x);
}

// Runs the whole test at widths 480 and 568, so the right-hand bounds, which follow width, are
// checked at both.
INSTANTIATE_TEST_SUITE_P(Widths, LobbyScreenshotTest, ::testing::Values(480, 568));

}  // namespace
