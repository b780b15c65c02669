#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

using Result = testsupport::CommandResult;

// A screen of the game at a size: the lobby, or a run started by Play.
struct OpaqueArtScreen {
    const char* name;
    const char* size;
    // Play in design points, or null to stay in the lobby.
    const char* play;
    int frames;
};

void PrintTo(const OpaqueArtScreen& screen, std::ostream* out) { *out << screen.name; }

// Both runs start their clocks at one moment and draw one course, so the weekly
// countdown and the jellies read the same.
constexpr const char* kClockStart = "1781000000";

// The game draws the opaque parts its sheets mark without blending (and skips
// draws that would change nothing). The same screens drawn from a copy of the
// resources without those marks, where everything blends, must show the same
// pixels, to the last bit.
class OpaqueArtTest : public ::testing::TestWithParam<OpaqueArtScreen> {
protected:
    Result play(const std::string& resources, const std::string& png) {
        const OpaqueArtScreen& screen = GetParam();
        testsupport::TemporaryFolder data;
        std::string arguments = std::string(" --headless --size ") + screen.size + " --frames " +
                                std::to_string(screen.frames) + " --clock " + kClockStart +
                                " --seed 7 --resources " + testsupport::quoted(resources) + " --data-dir " +
                                testsupport::quoted(data.path()) + " --screenshot " + testsupport::quoted(png);
        if (screen.play != nullptr) {
            arguments += std::string(" --click ") + screen.play + "@150";
        }
        return testsupport::runWithStatus("SDL_AUDIODRIVER=dummy timeout 600 " + testsupport::quoted(GAME_BINARY) +
                                          arguments);
    }

    // The resource root with every sheet's "opaqueRect" marks taken out.
    bool copyWithoutMarks(const std::string& into) {
        std::error_code error;
        std::filesystem::copy(GE_RESOURCE_ROOT, into, std::filesystem::copy_options::recursive, error);
        if (error) {
            return false;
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
                                                           testsupport::quoted(into));
        m_marks = std::atoi(stripped.output.c_str());
        return stripped.status == 0;
    }

    int m_marks = 0;
    testsupport::TemporaryFolder m_folder;
};

TEST_P(OpaqueArtTest, DrawsTheSamePixelsAsWhenEverythingBlends) {
    if (!testsupport::hasProgram("compare") || !testsupport::hasPython()) {
        GTEST_SKIP() << "ImageMagick's compare or python3 is not installed";
    }
    const std::string plain = m_folder.path() + "/plain";
    ASSERT_TRUE(copyWithoutMarks(plain));
    EXPECT_GT(m_marks, 0) << "no sheet marks an opaque part";
    const std::string marked = m_folder.path() + "/marked.png";
    const std::string blended = m_folder.path() + "/blended.png";
    const Result first = play(GE_RESOURCE_ROOT, marked);
    ASSERT_EQ(first.status, 0) << first.output;
    const Result second = play(plain, blended);
    ASSERT_EQ(second.status, 0) << second.output;
    // The number of differing pixels; compare exits with 1 when there are any.
    const Result differing = testsupport::runWithStatus("compare -metric AE " + testsupport::quoted(marked) + " " +
                                                        testsupport::quoted(blended) + " null:");
    ASSERT_FALSE(differing.output.empty());
    ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(differing.output[0]))) << differing.output;
    EXPECT_EQ(std::atol(differing.output.c_str()), 0L) << GetParam().name << ": " << differing.output;
}

INSTANTIATE_TEST_SUITE_P(Screens, OpaqueArtTest,
                         ::testing::Values(OpaqueArtScreen{"lobby_small", "568x320", nullptr, 200},
                                           OpaqueArtScreen{"run_small", "568x320", "478,36", 330},
                                           OpaqueArtScreen{"lobby_large", "960x640", nullptr, 200},
                                           OpaqueArtScreen{"run_large", "960x640", "390,36", 330}),
                         [](const ::testing::TestParamInfo<OpaqueArtScreen>& info) { return std::string(info.param.name); });

}  // namespace
