#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "tests/app/linux/GameMoments.h"
#include "tests/support/TestSupport.h"

namespace {

using Result = testsupport::CommandResult;

// The game at a size: the lobby once it is up, then the run that Play started
// there, two seconds in.
struct OpaqueArtScreen {
    const char* name;
    const char* size;
    // Play in design points.
    const char* play;
};

void PrintTo(const OpaqueArtScreen& screen, std::ostream* out) { *out << screen.name; }

// Both runs start their clocks at one moment and draw one course, so the weekly
// countdown and the jellies read the same.
constexpr const char* kClockStart = "1781000000";

// The number of pixels in which two pictures differ; -1 with the tool's words when it cannot tell.
long differingPixels(const std::string& first, const std::string& second, std::string* said) {
    // compare exits with 1 when there are any.
    const Result differing = testsupport::runWithStatus("compare -metric AE " + testsupport::quoted(first) + " " +
                                                        testsupport::quoted(second) + " null:");
    *said = differing.output;
    if (differing.output.empty() || !std::isdigit(static_cast<unsigned char>(differing.output[0]))) {
        return -1;
    }
    return std::atol(differing.output.c_str());
}

// The game draws the opaque parts its sheets mark without blending (and skips
// draws that would change nothing). The same screens drawn from a copy of the
// resources without those marks, where everything blends, must show the same
// pixels, to the last bit.
class OpaqueArtTest : public ::testing::TestWithParam<OpaqueArtScreen> {
protected:
    static void SetUpTestSuite() {
        s_folder = std::make_unique<testsupport::TemporaryFolder>();
        s_copied = false;
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    // The lobby's picture into lobbyPng, the run's into runPng.
    Result play(const std::string& resources, const std::string& lobbyPng, const std::string& runPng) {
        const OpaqueArtScreen& screen = GetParam();
        testsupport::TemporaryFolder data;
        using gamemoments::onTop;
        using VRKLibrary::ScreenId;
        const std::string arguments =
            std::string(" --headless --size ") + screen.size + " --frames " + std::to_string(gamemoments::kHungRun) +
            " --clock " + kClockStart + " --seed 7 --resources " + testsupport::quoted(resources) + " --data-dir " +
            testsupport::quoted(data.path()) + " --screenshot-at " +
            testsupport::quoted(lobbyPng + "@" + onTop(ScreenId::kLobby)) + " --click " + screen.play + "@" +
            onTop(ScreenId::kLobby, 0) + " --until " + gamemoments::shown(ScreenId::kRun, 120) + " --screenshot " +
            testsupport::quoted(runPng);
        return testsupport::runWithStatus("SDL_AUDIODRIVER=dummy timeout 600 " + testsupport::quoted(GAME_BINARY) +
                                          arguments);
    }

    // The resource root with every sheet's "opaqueRect" marks taken out, made
    // once for the suite; the number of marks taken out, or -1 when it could
    // not be made.
    static int copyWithoutMarks() {
        if (s_copied) {
            return s_marks;
        }
        s_copied = true;
        s_marks = -1;
        std::error_code error;
        std::filesystem::copy(GE_RESOURCE_ROOT, plainRoot(), std::filesystem::copy_options::recursive, error);
        if (error) {
            return s_marks;
        }
        const std::string script =
            "import pathlib, plistlib, sys\n"
            "marked = 0\n"
            "for path in pathlib.Path(sys.argv[1]).rglob('*.plist'):\n"
            "    with open(path, 'rb') as f:\n"
            "        value = plistlib.load(f)\n"
            "    frames = value.get('frames') if isinstance(value, dict) else None\n"
            "    if not isinstance(frames, dict):\n"
            "        continue\n"
            "    for frame in frames.values():\n"
            "        if isinstance(frame, dict) and frame.pop('opaqueRect', None):\n"
            "            marked += 1\n"
            "    with open(path, 'wb') as f:\n"
            "        plistlib.dump(value, f)\n"
            "print(marked)\n";
        const Result stripped = testsupport::runWithStatus("python3 -c " + testsupport::quoted(script) + " " +
                                                           testsupport::quoted(plainRoot()));
        if (stripped.status == 0) {
            s_marks = std::atoi(stripped.output.c_str());
        }
        return s_marks;
    }
    static std::string plainRoot() { return s_folder->path() + "/plain"; }
    std::string picture(const char* what) const {
        return s_folder->path() + "/" + GetParam().name + "-" + what + ".png";
    }

private:
    static std::unique_ptr<testsupport::TemporaryFolder> s_folder;
    static bool s_copied;
    static int s_marks;
};

std::unique_ptr<testsupport::TemporaryFolder> OpaqueArtTest::s_folder;
bool OpaqueArtTest::s_copied = false;
int OpaqueArtTest::s_marks = -1;

TEST_P(OpaqueArtTest, DrawsTheSamePixelsAsWhenEverythingBlends) {
    if (!testsupport::hasProgram("compare") || !testsupport::hasPython()) {
        GTEST_SKIP() << "ImageMagick's compare or python3 is not installed";
    }
    const int marks = copyWithoutMarks();
    ASSERT_GE(marks, 0) << "the copy without marks could not be made";
    EXPECT_GT(marks, 0) << "no sheet marks an opaque part";
    const Result first = play(GE_RESOURCE_ROOT, picture("lobby-marked"), picture("run-marked"));
    ASSERT_EQ(first.status, 0) << first.output;
    const Result second = play(plainRoot(), picture("lobby-blended"), picture("run-blended"));
    ASSERT_EQ(second.status, 0) << second.output;
    for (const char* screen : {"lobby", "run"}) {
        SCOPED_TRACE(screen);
        std::string said;
        EXPECT_EQ(differingPixels(picture((std::string(screen) + "-marked").c_str()),
                                  picture((std::string(screen) + "-blended").c_str()), &said),
                  0L)
            << GetParam().name << ": " << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, OpaqueArtTest,
                         ::testing::Values(OpaqueArtScreen{"small", "568x320", "478,36"},
                                           OpaqueArtScreen{"large", "960x640", "390,36"}),
                         [](const ::testing::TestParamInfo<OpaqueArtScreen>& info) { return std::string(info.param.name); });

}  // namespace
