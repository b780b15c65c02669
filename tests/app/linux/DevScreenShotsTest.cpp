#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "tests/app/linux/GameMoments.h"
#include "tests/support/TestSupport.h"
#include "engine/platform/linux/DecodedImage.h"
#include "engine/platform/linux/PngCodec.h"
#include "game/foundation/ScreenId.h"

namespace {

using VRKLibrary::ScreenId;

// Lines the engine and the game log when a sprite frame, a picture or a sound is missing.
const char* const kMissingMarks[] = {
    "no sprite frame named", "has no frame",         "cannot load effect", "cannot load music",
    "cannot load the",       "no frame ",            "is missing",         "could not be loaded",
    "is unreadable or empty",
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The log of each screen of a tour: the lines after its "screen tour: screen N" line.
std::vector<std::string> logsByScreen(const std::string& log) {
    const std::string marker = "screen tour: screen ";
    std::vector<std::string> logs(ScreenId::kCount);
    int current = -1;
    for (const std::string& line : linesOf(log)) {
        const std::size_t at = line.find(marker);
        if (at != std::string::npos) {
            current = std::stoi(line.substr(at + marker.size()));
        } else if (current >= 0 && current < ScreenId::kCount) {
            logs[static_cast<std::size_t>(current)] += line + "\n";
        }
    }
    return logs;
}

std::string missingLines(const std::string& log) {
    std::string found;
    for (const std::string& line : linesOf(log)) {
        for (const char* mark : kMissingMarks) {
            if (line.find(mark) != std::string::npos) {
                found += line + "\n";
                break;
            }
        }
    }
    return found;
}

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

// Pixels of a box, row by row from the top.
struct Region {
    int columns = 0;
    std::vector<Rgb> pixels;
};

// A screenshot read as a player sees it, addressed in the game's points:
// the view lays out 320 of them from bottom to top, so 568x320 is one pixel
// a point and 960x640 two.
class TourShot {
public:
    TourShot() = default;
    explicit TourShot(engine::DecodedImage image) : m_image(std::move(image)) {}

    bool valid() const { return m_image.width > 0 && m_image.height > 0; }
    unsigned int width() const { return m_image.width; }
    float scale() const { return static_cast<float>(m_image.height) / 320.0f; }

    // Every pixel fully opaque, as a display shows the frame.
    bool opaque() const {
        for (std::size_t alpha = 3; alpha < m_image.pixels.size(); alpha += 4) {
            if (m_image.pixels[alpha] != 255) {
                return false;
            }
        }
        return true;
    }

    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * m_image.width + static_cast<std::size_t>(x)) * 4;
        return static_cast<Rgb>(m_image.pixels[i]) << 16 | static_cast<Rgb>(m_image.pixels[i + 1]) << 8 |
               m_image.pixels[i + 2];
    }

    // The pixels of a box of points around the middle of the view (x to the
    // right, y upwards), or from its bottom left corner.
    Region middle(float left, float bottom, float right, float top) const {
        return box(m_image.width / 2.0f + left * scale(), m_image.height / 2.0f - top * scale(),
                   m_image.width / 2.0f + right * scale(), m_image.height / 2.0f - bottom * scale());
    }
    Region fromBottomLeft(float left, float bottom, float right, float top) const {
        return box(left * scale(), m_image.height - top * scale(), right * scale(), m_image.height - bottom * scale());
    }
    // A box in shares of the view's width and height from its bottom left,
    // for pages laid out in such shares.
    Region share(float left, float bottom, float right, float top) const {
        return box(left * m_image.width, (1.0f - top) * m_image.height, right * m_image.width,
                   (1.0f - bottom) * m_image.height);
    }
    // Every step-th pixel of every step-th row: enough for what a whole picture looks like.
    std::vector<Rgb> sampled(int step) const {
        std::vector<Rgb> found;
        for (int y = 0; y < static_cast<int>(m_image.height); y += step) {
            for (int x = 0; x < static_cast<int>(m_image.width); x += step) {
                found.push_back(at(x, y));
            }
        }
        return found;
    }

private:
    // Pixel columns x0 to x1 and rows y0 to y1 (from the top), clipped to the picture.
    Region box(float x0, float y0, float x1, float y1) const {
        Region found;
        const int left = std::max(0, static_cast<int>(x0));
        const int right = std::min(static_cast<int>(x1), static_cast<int>(m_image.width));
        const int bottom = std::min(static_cast<int>(y1), static_cast<int>(m_image.height));
        found.columns = std::max(0, right - left);
        for (int y = std::max(0, static_cast<int>(y0)); y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                found.pixels.push_back(at(x, y));
            }
        }
        return found;
    }

    engine::DecodedImage m_image;
};

int channel(Rgb colour, int shift) {
    return static_cast<int>(colour >> shift & 0xFF);
}

bool isNearWhite(Rgb colour) {
    return channel(colour, 16) >= 200 && channel(colour, 8) >= 200 && channel(colour, 0) >= 200;
}

std::size_t nearWhiteCount(const std::vector<Rgb>& pixels) {
    return static_cast<std::size_t>(std::count_if(pixels.begin(), pixels.end(), isNearWhite));
}

double meanBrightness(const std::vector<Rgb>& pixels) {
    double sum = 0.0;
    for (Rgb colour : pixels) {
        sum += channel(colour, 16) + channel(colour, 8) + channel(colour, 0);
    }
    return pixels.empty() ? 0.0 : sum / (3.0 * static_cast<double>(pixels.size()));
}

// How many colours the pixels hold, counted up to the limit.
std::size_t distinctColours(const std::vector<Rgb>& pixels, std::size_t limit) {
    std::unordered_set<Rgb> seen;
    for (Rgb colour : pixels) {
        if (seen.insert(colour).second && seen.size() >= limit) {
            break;
        }
    }
    return seen.size();
}

Rgb mostCommon(const std::vector<Rgb>& pixels) {
    std::map<Rgb, int> counts;
    for (Rgb colour : pixels) {
        ++counts[colour];
    }
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

// Every fourth pixel of every fourth row: the checks of whole pictures look at these.
constexpr int kSampleStep = 4;

// The share of pixels whose colour is not nearly the same in both shots.
double differingShare(const TourShot& a, const TourShot& b) {
    const std::vector<Rgb> first = a.sampled(kSampleStep);
    const std::vector<Rgb> second = b.sampled(kSampleStep);
    if (first.size() != second.size() || first.empty()) {
        return 1.0;
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (int shift : {16, 8, 0}) {
            if (std::abs(channel(first[i], shift) - channel(second[i], shift)) > 24) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(first.size());
}

// The ink of light text on a dark page, and of dark text on a light one.
bool isLight(Rgb colour) {
    return channel(colour, 16) >= 160 && channel(colour, 8) >= 160 && channel(colour, 0) >= 160;
}
bool isDark(Rgb colour) {
    return channel(colour, 16) <= 90 && channel(colour, 8) <= 90 && channel(colour, 0) <= 90;
}
using Ink = bool (*)(Rgb);

// Which columns of a box hold ink.
std::vector<bool> inkedColumns(const Region& line, Ink ink) {
    const auto columns = static_cast<std::size_t>(line.columns);
    std::vector<bool> inked(columns, false);
    for (std::size_t at = 0; at < line.pixels.size(); ++at) {
        inked[at % columns] = inked[at % columns] || ink(line.pixels[at]);
    }
    return inked;
}

// Runs of columns holding ink: the glyphs of a line of text.
int glyphRuns(const Region& line, Ink ink = isLight) {
    int runs = 0;
    bool inRun = false;
    for (const bool inked : inkedColumns(line, ink)) {
        runs += inked && !inRun ? 1 : 0;
        inRun = inked;
    }
    return runs;
}

// The share of the first glyph's ink whose mirror image across the glyph's
// middle is not ink: near none for a 0, much for most other digits.
double firstGlyphAsymmetry(const Region& line, Ink ink) {
    const std::vector<bool> inked = inkedColumns(line, ink);
    const auto first = std::find(inked.begin(), inked.end(), true);
    const auto left = static_cast<std::size_t>(first - inked.begin());
    const auto right = static_cast<std::size_t>(std::find(first, inked.end(), false) - inked.begin());
    const auto columns = static_cast<std::size_t>(line.columns);
    std::size_t inkPixels = 0;
    std::size_t unmatched = 0;
    for (std::size_t row = 0; columns > 0 && row < line.pixels.size() / columns; ++row) {
        for (std::size_t x = left; x < right; ++x) {
            if (ink(line.pixels[row * columns + x])) {
                ++inkPixels;
                unmatched += ink(line.pixels[row * columns + (left + right - 1 - x)]) ? 0 : 1;
            }
        }
    }
    return inkPixels == 0 ? 0.0 : static_cast<double>(unmatched) / static_cast<double>(inkPixels);
}

// A screenshot's picture; not valid when it cannot be read.
TourShot readShot(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::DecodedImage image;
    if (!bytes.empty() && engine::PngCodec::decode(bytes.data(), bytes.size(), image)) {
        return TourShot(std::move(image));
    }
    return TourShot();
}

// Every screen of the registry as `--start-screen ID` shows it, a few frames
// in, toured in one headless process per size.
struct Tour {
    std::string size;
    testsupport::CommandResult run;
    std::vector<TourShot> shots;
    std::vector<std::string> logs;
};

Tour takeTour(const testsupport::TemporaryFolder& data, const std::string& size) {
    Tour tour;
    tour.size = size;
    const std::string shots = data.file("shots-" + size);
    const std::string home = data.file("home-" + size);
    std::filesystem::create_directories(shots);
    std::filesystem::create_directories(home);
    tour.run = testsupport::runWithStatus("SDL_AUDIODRIVER=dummy timeout 600 " + testsupport::quoted(GAME_BINARY) +
                                          " --headless --frames 30 --size " + size + " --resources " +
                                          testsupport::quoted(GE_RESOURCE_ROOT) + " --data-dir " +
                                          testsupport::quoted(home) + " --screen-tour " + testsupport::quoted(shots));
    tour.logs = logsByScreen(tour.run.output);
    for (int id = 0; id < ScreenId::kCount; ++id) {
        tour.shots.push_back(readShot(shots + "/screen-" + std::to_string(id) + ".png"));
    }
    return tour;
}

// The tours at a phone's size and at the default size, taken side by side
// once for every check here.
const std::vector<Tour>& tours() {
    static const testsupport::TemporaryFolder data;
    static const std::vector<Tour> taken = [] {
        auto phone = std::async(std::launch::async, [] { return takeTour(data, "568x320"); });
        Tour large = takeTour(data, "960x640");
        return std::vector<Tour>{phone.get(), std::move(large)};
    }();
    return taken;
}

class DevScreenShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Tour& tour : tours()) {
            ASSERT_EQ(tour.run.status, 0) << tour.size << "\n" << tour.run.output;
            for (int id = 0; id < ScreenId::kCount; ++id) {
                ASSERT_TRUE(tour.shots[static_cast<std::size_t>(id)].valid()) << tour.size << " screen " << id;
            }
        }
    }

    static const TourShot& shot(const Tour& tour, int id) { return tour.shots[static_cast<std::size_t>(id)]; }
};

// A frame with something on it, written opaque (a viewer shows a frame's
// alpha as see-through), and no picture or sound that could not be found.
TEST_F(DevScreenShotsTest, EveryScreenIdDrawsSomethingAndFindsItsPicturesAndSounds) {
    for (const Tour& tour : tours()) {
        for (int id = 0; id < ScreenId::kCount; ++id) {
            SCOPED_TRACE(tour.size + " --start-screen " + std::to_string(id));
            EXPECT_EQ(shot(tour, id).width(), static_cast<unsigned int>(std::stoi(tour.size)));
            EXPECT_TRUE(shot(tour, id).opaque());
            EXPECT_GE(distinctColours(shot(tour, id).sampled(2), 2), 2u) << "a black or single-colour frame";
            EXPECT_EQ(missingLines(tour.logs[static_cast<std::size_t>(id)]), "");
        }
    }
}

// A shop without its catalogue or a popup without its texts is an empty box:
// its middle one flat colour (or a tiled background of a few).
TEST_F(DevScreenShotsTest, EveryPageHoldsItsContentInTheMiddle) {
    // Pages whose own content lies away from the middle: the developers' menus
    // and forms, the draw's bottle and the messenger's two panels.
    const std::set<int> plainMiddle = {0, 2, 4, 5, 13, 29, 33, 56, 57, 62, 65, 67};
    for (const Tour& tour : tours()) {
        for (int id = 0; id < ScreenId::kCount; ++id) {
            if (plainMiddle.count(id) > 0) {
                continue;
            }
            EXPECT_GE(distinctColours(shot(tour, id).middle(-100, -30, 100, 30).pixels, 100), 100u)
                << tour.size << ": screen " << id << " shows an empty page";
        }
    }
}

// A page that walks on at once when it lacks what its caller gives it leaves
// the player on the page it leads to: a result page on the lobby, the
// life-use animation on the run loading. Only the screens that lead there
// themselves, or are drawn over it, show those pages.
TEST_F(DevScreenShotsTest, NoScreenShowsThePageItWouldWalkOnTo) {
    struct Destination {
        int page;
        std::set<int> leadingThere;
        // How much of another screen's picture must differ: the busy lobby
        // shows some of its pages in other states (its timer, its online
        // look); the run loading is a plain page, as plain as the pause.
        double differing;
    };
    const Destination destinations[] = {{ScreenId::kLobby,
                                         {ScreenId::kLoading, ScreenId::kLobby, ScreenId::kLifeUse,
                                          ScreenId::kMigrationCheck, ScreenId::kOtherEditionLoading},
                                         0.3},
                                        {ScreenId::kRunLoading, {ScreenId::kRunLoading}, 0.05}};
    for (const Tour& tour : tours()) {
        for (const Destination& destination : destinations) {
            for (int id = 0; id < ScreenId::kCount; ++id) {
                if (destination.leadingThere.count(id) == 0) {
                    EXPECT_GT(differingShare(shot(tour, id), shot(tour, destination.page)), destination.differing)
                        << tour.size << ": screen " << id << " shows the page of screen " << destination.page;
                }
            }
        }
    }
}

// The draw's result titles "test : " and its figure: a figure of several
// digits, not the lone 0 of a popup that was given nothing.
TEST_F(DevScreenShotsTest, TheDrawsResultShowsAFigure) {
    for (const Tour& tour : tours()) {
        // "test :" is five runs of glyph columns (t, e, s, t and the colon).
        EXPECT_GE(glyphRuns(shot(tour, ScreenId::kRandomEquipmentConfirm).middle(-130, 64, 130, 84)), 7) << tour.size;
    }
}

// The result pages count and show a finished run's figures, not the zeros
// of a run that never was: coins of several digits, and a level gain that
// brings a score bonus and a reward.
TEST_F(DevScreenShotsTest, TheResultPagesShowTheFiguresOfARun) {
    struct Figure {
        int id;
        const char* what;
        Region (*box)(const TourShot&);
        Ink ink;
    };
    const Figure figures[] = {
        {ScreenId::kResult, "coins", [](const TourShot& page) { return page.middle(90, 40, 150, 60); }, isLight},
        {ScreenId::kResultRestore, "coins", [](const TourShot& page) { return page.middle(70, 10, 140, 35); }, isLight},
        {ScreenId::kResultLevelReward, "coin reward", [](const TourShot& page) { return page.share(0.67f, 0.44f, 0.9f, 0.56f); },
         isDark},
    };
    for (const Tour& tour : tours()) {
        for (const Figure& figure : figures) {
            EXPECT_GE(glyphRuns(figure.box(shot(tour, figure.id)), figure.ink), 3)
                << tour.size << ": screen " << figure.id << " shows no " << figure.what;
        }
        // The figure after "Score bonus", whose first digit is not a 0.
        const Region bonus = shot(tour, ScreenId::kResultLevelUp).share(0.5f, 0.25f, 0.62f, 0.31f);
        EXPECT_GT(firstGlyphAsymmetry(bonus, isNearWhite), 0.2) << tour.size << ": the score bonus is 0%";
    }
}

// The login-conflict popups show the accounts they weigh, each with its
// picture, where the placeholders would leave the picture holders empty.
TEST_F(DevScreenShotsTest, TheLoginConflictPopupsShowTheirAccounts) {
    struct Picture {
        int id;
        float left;
        float bottom;
    };
    // Each holder's bottom left corner, from the middle; 56 points square.
    const Picture pictures[] = {{ScreenId::kLoginConflict, -150, -10},
                                {ScreenId::kLoginConflictLoad, -118, 0},
                                {ScreenId::kLoginConflictLoad, 62, 0},
                                {ScreenId::kLoginConflictRestore, -118, 0},
                                {ScreenId::kLoginConflictRestore, 62, 0}};
    for (const Tour& tour : tours()) {
        for (const Picture& picture : pictures) {
            const Region holder =
                shot(tour, picture.id).middle(picture.left + 4, picture.bottom + 4, picture.left + 52, picture.bottom + 52);
            EXPECT_GE(distinctColours(holder.pixels, 3), 3u)
                << tour.size << ": screen " << picture.id << " has an empty picture at " << picture.left;
        }
    }
}

// A popup without a title shows no empty title band: the top of the shop's
// detail is the popup's own colour, as its body is.
TEST_F(DevScreenShotsTest, TheShopDetailShowsNoEmptyTitleBand) {
    for (const Tour& tour : tours()) {
        const TourShot& detail = shot(tour, ScreenId::kShopDetail);
        EXPECT_EQ(mostCommon(detail.middle(-150, 95, 140, 115).pixels),
                  mostCommon(detail.middle(-185, -100, -165, 80).pixels))
            << tour.size;
    }
}

// Nothing of a developer screen is cut by the view's edges or hidden under
// another part of it: the boost shop's two panels stand clear of both sides,
// and the messenger screen's heading is not under its friends.
TEST_F(DevScreenShotsTest, TheBoostShopAndTheMessengerHeadingStandClear) {
    for (const Tour& tour : tours()) {
        const TourShot& shop = shot(tour, ScreenId::kBoostShopTest);
        const float right = static_cast<float>(shop.width()) / shop.scale();
        for (const Region& edge : {shop.fromBottomLeft(0, 0, 2, 320), shop.fromBottomLeft(right - 2, 0, right, 320)}) {
            EXPECT_EQ(distinctColours(edge.pixels, 2), 1u) << tour.size << ": a panel reaches the view's edge";
        }
        const TourShot& messenger = shot(tour, ScreenId::kMessengerMain);
        const Region heading = messenger.fromBottomLeft(0, 298, 100, 320);
        const auto lettered = std::count_if(heading.pixels.begin(), heading.pixels.end(), [](Rgb colour) {
            return std::min({channel(colour, 16), channel(colour, 8), channel(colour, 0)}) >= 180;
        });
        EXPECT_GT(static_cast<double>(lettered), 10.0 * messenger.scale() * messenger.scale())
            << tour.size << ": no heading over the messenger's panels";
    }
}

// The tip overlay, and its touch screen over it, show a tip over the run and
// its HUD: the HUD's dim layer darkens everything but the tip, whose text
// stands light at the top.
TEST_F(DevScreenShotsTest, TheTipScreensShowATipOverTheDimmedRunAndHud) {
    for (const Tour& tour : tours()) {
        const double runAlone = meanBrightness(shot(tour, ScreenId::kRun).sampled(kSampleStep));
        for (int id : {ScreenId::kTutorial, ScreenId::kTutorialTouch}) {
            SCOPED_TRACE(tour.size + " screen " + std::to_string(id));
            EXPECT_LT(meanBrightness(shot(tour, id).sampled(kSampleStep)), 0.6 * runAlone)
                << "the HUD's dim layer is not up";
            const Region tip = shot(tour, id).middle(-120, 50, 120, 110);
            const float pixelsAPoint = shot(tour, id).scale() * shot(tour, id).scale();
            EXPECT_GT(static_cast<double>(nearWhiteCount(tip.pixels)), 100.0 * pixelsAPoint) << "no tip text";
        }
    }
}

// The run's HUD, its popups, the debug HUD and the network wait show over the
// run, as the game draws them: the run's sky between the HUD's top row and the
// popups, dimmed under the popups, where the screens alone left it black.
TEST_F(DevScreenShotsTest, TheRunsOverlaysShowOverTheRun) {
    for (const Tour& tour : tours()) {
        // The sky, whatever course the run draws below it.
        const auto sky = [&tour](int id) { return meanBrightness(shot(tour, id).middle(-20, 95, 60, 125).pixels); };
        for (int id : {ScreenId::kRunHud, ScreenId::kPause, ScreenId::kQuitConfirm, ScreenId::kDebugHud,
                       ScreenId::kNetworkWait}) {
            EXPECT_GT(sky(id), 0.35 * sky(ScreenId::kRun)) << tour.size << ": screen " << id << " shows no run";
        }
    }
}

// Under the pause popup the run stands still, as the game stops it before
// the popup shows: a second later the picture is the same.
TEST_F(DevScreenShotsTest, TheRunStandsStillUnderThePausePopup) {
    const testsupport::TemporaryFolder data;
    const std::string early = data.file("early.png");
    const std::string late = data.file("late.png");
    const std::string pause = std::to_string(ScreenId::kPause);
    const testsupport::CommandResult run = testsupport::runWithStatus(
        "SDL_AUDIODRIVER=dummy timeout 600 " + testsupport::quoted(GAME_BINARY) + " --headless --frames " +
        std::to_string(gamemoments::kHungRun) + " --size 568x320 --start-screen " + pause + " --resources " +
        testsupport::quoted(GE_RESOURCE_ROOT) + " --data-dir " + testsupport::quoted(data.path()) +
        " --screenshot-at " + testsupport::quoted(early + "@" + gamemoments::onTop(ScreenId::kPause)) + " --until " +
        gamemoments::onTop(ScreenId::kPause, 60) + " --screenshot " + testsupport::quoted(late));
    ASSERT_EQ(run.status, 0) << run.output;
    const TourShot first = readShot(early);
    const TourShot second = readShot(late);
    ASSERT_TRUE(first.valid() && second.valid());
    EXPECT_EQ(differingShare(first, second), 0.0);
}

// The social-network test's labels stand on the screen's own background,
// with nothing laid over them.
TEST_F(DevScreenShotsTest, TheSocialNetworkTestsLabelsAreNotCovered) {
    for (const Tour& tour : tours()) {
        const TourShot& page = shot(tour, ScreenId::kSocialNetworkTest);
        const std::vector<Rgb> labels = page.fromBottomLeft(250, 95, 420, 225).pixels;
        EXPECT_EQ(mostCommon(labels), page.at(2, 2)) << tour.size << ": something lies over the labels";
        EXPECT_GT(nearWhiteCount(labels), 0u) << tour.size << ": no label text";
    }
}

}  // namespace
