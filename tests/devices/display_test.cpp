// Window and full screen: the switch both ways and back to the saved place,
// the stored flag at start-up, values that switch nothing, and the orderly end.
#include <gtest/gtest.h>

#include <fstream>

#include "devices/display.h"
#include "game/flight_input.h"
#include "game/main_flow.h"
#include "records/menu.h"
#include "records/settings.h"
#include "support/game_session.h"

namespace tarnell {
namespace {

using namespace platform;

// Reads to the end and keeps the last line getline delivered; a newline at the very end adds no
// empty line after it. A file that can't be opened gives an empty string.
std::string LastSettingsLine() {
  std::ifstream in(M.SettingsPath, std::ios::binary);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  // The file is opened in binary mode, so a line ending of CR LF leaves its CR on the string, and
  // it has to go before the text is compared.
  if (!last.empty() && last.back() == '\r') last.pop_back();
  return last;
}

// The main window's place and size on the headless screen, in pixels.
std::array<int, 4> Place(const HeadlessBackend& be) {
  const WindowSpec& s = be.Spec(frmMAIN().WindowId());
  return {s.x, s.y, s.width, s.height};
}

TEST(FullScreen, TwoSwitchesComeBackToTheSavedPlace) {
  struct Case {
    ScreenInfo screen;
    std::array<int, 4> window;  // where the start-up put it, in pixels
  };
  // The expected place is the centre of the screen: (1024 - 800) / 2 = 112 and (768 - 600) / 2 =
  // 84. On 640 x 480 the same sum gives -80 and -60.
  const Case cases[] = {
      {{1024, 768, 15, 15}, {112, 84, 800, 600}},
      {{640, 480, 15, 15}, {-80, -60, 800, 600}},  // hangs over the edges, unclamped
      {{1920, 1080, 12, 12}, {560, 240, 800, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.widthPx);
    testing::FreshRun();
    // The case's screen has to be in place before StartUp, which puts the window there.
    HeadlessBackend& be = UseHeadless(c.screen);
    StartUp();
    const int id = frmMAIN().WindowId();
    ASSERT_EQ(Place(be), c.window);
    ToggleFullScreen();
    EXPECT_EQ(R.FullScreen, 1);
    EXPECT_TRUE(be.FullScreenOn(id));
    EXPECT_EQ(Place(be), (std::array<int, 4>{0, 0, c.screen.widthPx, c.screen.heightPx}));
    ToggleFullScreen();
    EXPECT_EQ(R.FullScreen, 0);
    EXPECT_FALSE(be.FullScreenOn(id));
    EXPECT_EQ(Place(be), c.window);
  }
}

TEST(FullScreen, TheSwitchRepaintsTheWholeSurface) {
  HeadlessBackend& be = testing::FreshRun();
  StartUp();
  const int id = frmMAIN().WindowId();
  const std::vector<uint32_t> shown = be.Frame(id);
  // Each switch has to bring back the very picture taken after start-up, without the test pumping
  // anything itself, so the repaint must happen inside ToggleFullScreen.
  be.ResizeSurface(id, 800, 600);  // a fresh, black surface; its repaint request is left pending
  ToggleFullScreen();
  EXPECT_EQ(be.Frame(id), shown);
  be.ResizeSurface(id, 800, 600);
  ToggleFullScreen();
  EXPECT_EQ(be.Frame(id), shown);
}

// Two start-ups share one settings file: the first saves the flag, the second finds it.
TEST(FullScreen, AStoredFlagOfOneShowsTheWindowFullScreenFromTheStart) {
  testing::FreshRun();
  {
    HeadlessBackend& first = UseHeadless();
    StartUp();
    R.FullScreen = 1;
    SaveSettings();
    EXPECT_FALSE(first.FirstShownFullScreen(frmMAIN().WindowId()));
  }
  HeadlessBackend& be = UseHeadless();
  // The state is reset without another FreshRun, so the second start-up works with the settings
  // file the first one wrote.
  ResetModMain();
  ResetRecords();
  StartUp();
  const int id = frmMAIN().WindowId();
  EXPECT_EQ(R.FullScreen, 1);
  EXPECT_TRUE(be.FirstShownFullScreen(id));
  EXPECT_TRUE(be.FullScreenOn(id));
  ToggleFullScreen();
  // Though the window was first shown full screen, leaving it must find the centred place.
  EXPECT_EQ(Place(be), (std::array<int, 4>{112, 84, 800, 600}));
}

// F4 in a poll, or the menu's screen item, with the flag at `value`.
void SwitchByF4(HeadlessBackend& be) {
  // The press and the release each get a poll of their own, so the key isn't left down and a
  // second call is a new press.
  be.Push({InputEvent::Kind::KeyDown, VK_F4});
  ReadFlightInput();
  be.Push({InputEvent::Kind::KeyUp, VK_F4});
  ReadFlightInput();
}
void SwitchByMenu(HeadlessBackend&) {
  auto player = testing::AnswerDialogs({"2"});
  OpenMenu();
}

TEST(FullScreen, OtherValuesOnlyPumpMessages) {
  for (auto* way : {&SwitchByF4, &SwitchByMenu}) {
    for (int32_t value : {2, -1, 7}) {
      SCOPED_TRACE(value);
      HeadlessBackend& be = testing::FreshRun();
      StartUp();
      const int id = frmMAIN().WindowId();
      R.FullScreen = value;
      way(be);
      EXPECT_EQ(R.FullScreen, value);
      EXPECT_FALSE(be.FullScreenOn(id));
      EXPECT_EQ(Place(be), (std::array<int, 4>{112, 84, 800, 600}));
      // A number that isn't negative is written with a blank where the minus sign would stand: "
      // 2" and " 7", but "-1".
      EXPECT_EQ(LastSettingsLine(), (value >= 0 ? " " : "") + std::to_string(value)) << "saved all the same";
      // The pump runs: a pending close request is handled inside the switch.
      InputEvent close{InputEvent::Kind::Close};
      close.window = id;
      be.Push(close);
      EXPECT_THROW(ToggleFullScreen(), ProgramExit);
    }
  }
}

TEST(FullScreen, F4AndTheMenuSwitchAndSave) {
  for (auto* way : {&SwitchByF4, &SwitchByMenu}) {
    HeadlessBackend& be = testing::FreshRun();
    StartUp();
    const int id = frmMAIN().WindowId();
    way(be);
    EXPECT_TRUE(be.FullScreenOn(id));
    EXPECT_EQ(LastSettingsLine(), " 1");
    way(be);
    EXPECT_FALSE(be.FullScreenOn(id));
    EXPECT_EQ(LastSettingsLine(), " 0");
    EXPECT_EQ(Place(be), (std::array<int, 4>{112, 84, 800, 600}));
  }
}

TEST(QuitGame, StopsEveryEffectAndSoundGivesTheDisplayBackAndEnds) {
  for (int32_t flag : {0, 1}) {
    HeadlessBackend& be = testing::FreshRun();
    StartUp();
    // With the flag at 1 the program quits from full screen, so the check below needs QuitGame to
    // leave it.
    if (flag == 1) ToggleFullScreen();
    DeviceCalls().clear();
    try {
      QuitGame();
      FAIL() << "QuitGame returned";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.code, 0);
    }
    std::vector<DeviceCall> expected;
    // Numbers 0 to 3 and then 0 to 12 make 17 calls. Number 0 is included in both, and the order
    // counts.
    for (int32_t n = 0; n <= 3; ++n) expected.push_back({"StopEffect", n});
    for (int32_t n = 0; n <= 12; ++n) expected.push_back({"PlaySound", n, 0, 0});
    EXPECT_EQ(DeviceCalls(), expected) << "flag " << flag;
    EXPECT_FALSE(be.FullScreenOn(frmMAIN().WindowId())) << "flag " << flag;
    // The file can't be opened because it was never written: neither the direct switch nor
    // quitting saves, unlike F4 and the menu.
    EXPECT_FALSE(std::ifstream(M.SettingsPath).good()) << "nothing saved";
  }
}

}  // namespace
}  // namespace tarnell
