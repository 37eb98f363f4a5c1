// The joystick through the SDL backend, on SDL's virtual joystick (the
// dummy video driver, no window): its stick and buttons as ReadJoystick
// reports them, its rumble as the effects ask for it, and its unplugging.
// A virtual joystick has no haptic device; the haptic effects are the
// headless twin's to test.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "devices/joystick.h"
#include "game/state.h"
#include "platform/sdl/sdl_backend.h"
#include "support/game_session.h"
#include "support/virtual_pad.h"

namespace tarnell {
namespace {

struct Rumble {
  Uint16 low, high;
  bool operator==(const Rumble&) const = default;
};
std::vector<Rumble> g_rumbles;

class SdlJoystick : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::FreshRun();
    RecordDeviceCalls(false);
    // No window system: SDL's own message box for the fatal error then
    // gives up at once instead of waiting for a click.
    if (const char* d = std::getenv("DISPLAY")) display_ = d;
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::UseSdl();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc = testing::VirtualPadDesc([](void*, Uint16 low, Uint16 high) {
      g_rumbles.push_back({low, high});
      return 0;
    });
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index_, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index_);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
    g_rumbles.clear();
  }
  void TearDown() override {
    if (pad_) SDL_JoystickClose(pad_);
    testing::FreshRun();  // SDL ends with its backend
    if (!display_.empty()) setenv("DISPLAY", display_.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
  }

  // Sets the pad as a device reports it: an axis from 0 to 65535.
  void Axis(int n, int32_t v) { SDL_JoystickSetVirtualAxis(pad_, n, Sint16(v - 32768)); }
  void Button(int n, bool down) { SDL_JoystickSetVirtualButton(pad_, n, down ? SDL_PRESSED : SDL_RELEASED); }
  struct Read {
    double x, y;
    int32_t button;
    bool operator==(const Read&) const = default;
  };
  static Read ReadIt() {
    Read r{99, 99, 99};
    ReadJoystick(r.x, r.y, r.button);
    return r;
  }

  int index_ = -1;
  SDL_Joystick* pad_ = nullptr;
  std::string display_;
};

TEST_F(SdlJoystick, TheStickAndButtonsReachReadJoystick) {
  InitDirectInput();
  ASSERT_TRUE(JoystickAttached());
  const struct {
    int32_t x, y;
    bool b0, b1;
    Read read;
  } cases[] = {
      {32768, 32768, false, false, {0, 0, 0}},  {65535, 0, true, false, {6, -7, 1}},
      {0, 65535, true, true, {-7, 6, 2}},       {37450, 32767, false, true, {1, -1, 2}},
      {37449, 32768, false, false, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Axis(0, c.x);
    Axis(1, c.y);
    Button(0, c.b0);
    Button(1, c.b1);
    const Read r = ReadIt();
    EXPECT_EQ(r, c.read) << c.x << " " << c.y << " " << c.b0 << c.b1 << ": " << r.x << " " << r.y << " " << r.button;
  }
}

TEST_F(SdlJoystick, EffectsAskForRumble) {
  InitDirectInput();
  ASSERT_EQ(M.ForceFeedbackOn, kTrue) << "a pad that rumbles offers the effects";
  ReadIt();
  StartEffect(1);
  ASSERT_EQ(g_rumbles.size(), 1u);
  EXPECT_GT(g_rumbles[0].low + g_rumbles[0].high, 0);
  // The stop reaches the pad at the next read at the latest, as a poll follows every stop.
  StopEffect(1);
  ReadIt();
  EXPECT_EQ(g_rumbles.back(), (Rumble{0, 0}));

  // Effect 2 waits for button 1, its trigger, and plays while it is held.
  g_rumbles.clear();
  StartEffect(2);
  ReadIt();
  EXPECT_TRUE(g_rumbles.empty());
  Button(0, true);
  ReadIt();
  ASSERT_EQ(g_rumbles.size(), 1u);
  EXPECT_GT(g_rumbles[0].low, 0);
  // Restarted as every flight poll restarts it, it rumbles on unbroken.
  for (int poll = 0; poll < 3; ++poll) {
    StopEffect(2);
    StartEffect(2);
    ReadIt();
  }
  EXPECT_EQ(g_rumbles.size(), 1u) << "the same rumble is not sent again";
  Button(0, false);
  ReadIt();
  EXPECT_EQ(g_rumbles.back(), (Rumble{0, 0}));
}

TEST_F(SdlJoystick, AnUnpluggedPadEndsTheProgramNamingIt) {
  InitDirectInput();
  ReadIt();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SDL_JoystickDetachVirtual(index_);
        ReadIt();
      },
      ::testing::ExitedWithCode(1), "tarnell: cannot read the joystick \"Virtual Pad\": it was unplugged");
}

}  // namespace
}  // namespace tarnell
