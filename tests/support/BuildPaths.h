#pragma once

// Where the checkout and its build keep what the tests read. The build writes
// the paths into one small generated source of each test program, so no
// test object holds an absolute path and a checkout in another folder reuses
// the compiler cache. Every test source sees this header first.
namespace testsupport {
namespace buildpaths {

extern const char kProjectSourceDir[];
extern const char kTestSourceDir[];    // the test program's own folder
extern const char kResourceRoot[];     // the resource root the build made
extern const char kScreenshotDir[];    // pictures kept for a look by eye
extern const char kGameBinary[];       // the game, where the build has it
extern const char kOnlineRunDriver[];  // the killed-run driver, likewise

}  // namespace buildpaths
}  // namespace testsupport

#ifndef PROJECT_SOURCE_DIR
#define PROJECT_SOURCE_DIR ::testsupport::buildpaths::kProjectSourceDir
#endif
#ifndef TEST_SOURCE_DIR
#define TEST_SOURCE_DIR ::testsupport::buildpaths::kTestSourceDir
#endif
#ifndef GE_RESOURCE_ROOT
#define GE_RESOURCE_ROOT ::testsupport::buildpaths::kResourceRoot
#endif
#ifndef GAME_BINARY
#define GAME_BINARY ::testsupport::buildpaths::kGameBinary
#endif
#ifndef ONLINE_RUN_DRIVER
#define ONLINE_RUN_DRIVER ::testsupport::buildpaths::kOnlineRunDriver
#endif
#ifndef RUNNER_SCREENSHOT_DIR
#define RUNNER_SCREENSHOT_DIR ::testsupport::buildpaths::kScreenshotDir
#endif
#ifndef SHOP_SCREENSHOT_DIR
#define SHOP_SCREENSHOT_DIR ::testsupport::buildpaths::kScreenshotDir
#endif
#ifndef COURSE_SCREENSHOT_DIR
#define COURSE_SCREENSHOT_DIR ::testsupport::buildpaths::kScreenshotDir
#endif
#ifndef DEVSCREENS_SCREENSHOT_DIR
#define DEVSCREENS_SCREENSHOT_DIR ::testsupport::buildpaths::kScreenshotDir
#endif
#ifndef RESULT_SCREENSHOT_DIR
#define RESULT_SCREENSHOT_DIR ::testsupport::buildpaths::kScreenshotDir
#endif
#ifndef RANKING_SCREENSHOT_DIR
#define RANKING_SCREENSHOT_DIR ::testsupport::buildpaths::kScreenshotDir
#endif
#ifndef CONTENT_SCREENSHOT_DIR
#define CONTENT_SCREENSHOT_DIR ::testsupport::buildpaths::kScreenshotDir
#endif
