#include "platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/bios_keys.h"
#include "platform/platform_main.h"
#include "platform/screen.h"
#include "platform_test_support.h"

namespace trox {
namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Remembers whether the variable existed, since unset and empty are different states to
    // restore.
    hadOld_ = old != nullptr;
    // Copied, because the pointer from getenv may become invalid once the variable is changed.
    if (hadOld_) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (hadOld_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  bool hadOld_ = false;
  std::string old_;
};

TEST(SdlBackend, WithoutDisplayRefusesAndNamesTheWayOut) {
  ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
      driver("SDL_VIDEODRIVER", nullptr);
  std::string error;
  EXPECT_EQ(startSdl(SdlOptions{}, error), nullptr);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_NE(error.find("xvfb-run"), std::string::npos) << error;
}

void exerciseWindow(Backend* sdl) {
  resetPlatformForTest();
  setBackend(sdl);
  initGraph(cgaDriver, cgaHiMode);
  rectangle(0, 0, 639, 199);
  Backend& b = backend();
  b.present(currentScreen());
  presentSdlFrame(currentScreen());
  restoreCrtMode();
  presentSdlFrame(currentScreen());
  b.tone(440);
  b.sleepMs(3);
  b.tone(0);
  simulateSdlKey(sdlKeyFromName("F3"), KeyModifiers{false, true, false, false});
  simulateSdlText("Жz");
  simulateSdlKey(sdlKeyFromName("Escape"), KeyModifiers{});
  b.sleepMs(3);  // waiting looks at events
  EXPECT_EQ(readKey(), 0);
  EXPECT_EQ(readKey(), biosKey("Alt-F3").scan) << "Ctrl-F3 gives Alt-F3";
  EXPECT_EQ(readKey(), 0x86);
  EXPECT_EQ(readKey(), 'z');
  EXPECT_EQ(readKey(), biosKey("Esc").ch);
  static int closes;
  closes = 0;
  setCloseHandler([] { ++closes; });
  simulateSdlClose();
  b.sleepMs(3);
  EXPECT_EQ(closes, 1) << "the app's handler runs instead of the program ending";
  setCloseHandler(nullptr);
  simulateSdlClose();
  EXPECT_THROW(b.sleepMs(3), ProgramEnd) << "without a handler closing ends the program";
  EXPECT_GT(b.nowMs(), 1600000000000ull) << "local time of today";
  EXPECT_THROW(b.quit(2), ProgramEnd);
}

TEST(SdlBackend, OffscreenDriverAskedByNameOpens) {
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  std::string error;
  Backend* sdl = startSdl(SdlOptions{2, false}, error);
  ASSERT_NE(sdl, nullptr) << error;
  exerciseWindow(sdl);
  // Detached first, so the platform holds no pointer to a stopped backend.
  setBackend(nullptr);
  stopSdl();
}

// Runs only with a display, e.g. under xvfb-run (see the platform_sdl_window test).
TEST(SdlBackend, RealDisplayOpensWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  std::string error;
  Backend* sdl = startSdl(SdlOptions{}, error);
  ASSERT_NE(sdl, nullptr) << error;
  exerciseWindow(sdl);
  setBackend(nullptr);
  stopSdl();
}

}  // namespace
}  // namespace trox
