#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "engine/platform/linux/AtomicFileWriter.h"

using engine::AtomicFileWriter;
using testsupport::Bytes;
using testsupport::TemporaryFolder;

namespace {

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A child process that starts writing the target and is killed by the
// file-size limit part-way, as a kill during a write leaves things.
bool killedMidWrite(const std::string& target, std::size_t size) {
    const pid_t child = fork();
    if (child == 0) {
        // The limit holds for every file: a log line to an output file
        // already past it would end the child before the write starts.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        rlimit tight{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &tight);
        signal(SIGXFSZ, SIG_DFL);
        const Bytes data(size, 'k');
        AtomicFileWriter::write(target.c_str(), data.data(), data.size());
        _exit(0);
    }
    const int status = testsupport::waitForChild(child, "the killed write");
    return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

TEST(AtomicFileWriterTest, TemporaryFilesOfKilledWritesGoWithTheNextWrite) {
    TemporaryFolder folder;
    const std::string target = folder / "save.xml";
    // Each write clears what the killed one before it left, so kills never pile up.
    for (int kill = 0; kill < 3; ++kill) {
        ASSERT_TRUE(killedMidWrite(target, 1 << 20));
        const std::vector<std::string> left = entriesOf(folder.path());
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].rfind("save.xml.tmp-", 0), 0u) << left[0];
    }

    testing::internal::CaptureStdout();
    const Bytes data = {'o', 'k'};
    ASSERT_TRUE(AtomicFileWriter::write(target.c_str(), data.data(), data.size()));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"save.xml"});
    EXPECT_EQ(testsupport::readBytes(target), data);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

// Only our own abandoned files go: a temporary file a live writer holds,
// other targets' files and look-alike names stay.
TEST(AtomicFileWriterTest, FilesInUseAndOtherNamesAreLeftAlone) {
    TemporaryFolder folder;
    const std::string target = folder / "save.xml";
    const std::vector<std::string> kept = {"other.xml.tmp-AbC123", "save.xml.tmp-abc", "save.xml.tmp-abcdefg",
                                           "save.xml.tmp-ab.cde", "xsave.xml.tmp-abcdef", "save.xml.tmp-held12"};
    for (const std::string& name : kept) {
        folder.write(name, "x");
    }
    std::filesystem::create_directory(folder / "save.xml.tmp-folder");
    std::filesystem::create_symlink(folder / "other.xml.tmp-AbC123", folder / "save.xml.tmp-link12");
    folder.write("save.xml.tmp-stale1", "abandoned");

    // As a writer at work holds its own file.
    const int held = open((folder / "save.xml.tmp-held12").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    testing::internal::CaptureStdout();
    const Bytes data = {'n', 'e', 'w'};
    ASSERT_TRUE(AtomicFileWriter::write(target.c_str(), data.data(), data.size()));
    testing::internal::GetCapturedStdout();
    close(held);

    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"save.xml", "save.xml.tmp-folder", "save.xml.tmp-link12"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesOf(folder.path()), expected);
    EXPECT_TRUE(std::filesystem::exists(folder / "other.xml.tmp-AbC123"));
}

}  // namespace
