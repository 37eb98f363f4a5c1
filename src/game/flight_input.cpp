#include "game/flight_input.h"

#include <cmath>

#include "devices/display.h"
#include "devices/joystick.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/system.h"
#include "records/menu.h"
#include "records/settings.h"

namespace tarnell {

using namespace platform;

namespace {

bool Down(int vk) { return GetAsyncKeyState(vk) < 0; }

// ESC and F4 mean the same in every poll; a held F4 toggles at every poll.
void GlobalKeys() {
  if (Down(VK_ESCAPE)) QuitGame();
  if (Down(VK_F4)) {
    ToggleFullScreen();
    SaveSettings();
  }
}

// The pause after a poll. A wait that only the player can end waits for
// input instead of spinning: a key ends that sleep at once. A joystick's
// button wakes nothing, so with one attached the stick is still read every
// millisecond. A wait with a count of polls keeps its 1 ms: the count is its length.
void PausePoll(bool onlyThePlayerEnds, bool pumped) {
  if (!onlyThePlayerEnds) {
    Sleep(1);
    return;
  }
  const uint32_t ms = JoystickAttached() ? 1 : 10;
  if (pumped)
    WaitForInput(ms);
  else
    WaitForNewInput(ms);  // it pumps no messages, so none it leaves pending may cut the wait short
}

}  // namespace

uint8_t StickFlags(double x, double y) {
  uint8_t flags = 0;
  if (std::fabs(x) > 2) flags = x < 2.5 ? kLeft : kRight;
  if (std::fabs(y) > 3.5) flags |= y < 0 ? kDive : kClimb;
  return flags;
}

uint8_t ReadFlightInput() {
  double x = 0, y = 0;
  int32_t button = 0;
  ReadJoystick(x, y, button);
  if (button == 1) {
    StopEffect(2);
    StartEffect(2);
  }
  uint8_t flags = StickFlags(x, y);

  // Every key is queried in every poll, in this order: a query also clears
  // the key's pressed-since bit, so none may be skipped.
  const bool left = Down(VK_LEFT);
  const bool pad1 = Down(VK_NUMPAD1);
  if (left || pad1) flags |= kLeft;
  const bool right = Down(VK_RIGHT);
  const bool pad3 = GetAsyncKeyState(VK_NUMPAD3) != 0;  // a mere tap since the last poll counts
  if (right || pad3) flags |= kRight;
  const bool up1 = Down(VK_UP);
  const bool down1 = Down(VK_DOWN);
  if (up1 && !down1) flags |= kDive;
  if (Down(VK_NUMPAD2)) flags |= kClimb;
  const bool down2 = Down(VK_DOWN);
  const bool up2 = Down(VK_UP);
  if (down2 && !up2) flags |= kClimb;
  const bool space = Down(VK_SPACE);
  if (space || button == 1) flags |= kFire;
  GlobalKeys();
  return flags;
}

void WaitConfirm(int32_t& count) {
  Sleep(30);
  while (count != 0) {
    double x = 0, y = 0;
    int32_t button = 0;
    ReadJoystick(x, y, button);
    if (Down(VK_SPACE) || button == 1) count = 0;
    if (Down(VK_RETURN)) count = 0;
    if (count > 0) --count;
    GlobalKeys();
    PausePoll(count < 0, false);
  }
  Sleep(100);
}

void WaitConfirmOrMenu(int32_t& count) {
  Sleep(30);
  while (count != 0) {
    double x = 0, y = 0;
    int32_t button = 0;
    ReadJoystick(x, y, button);
    if (Down(VK_SPACE) || button == 1) count = 0;
    if (Down(VK_RETURN)) count = 0;
    GlobalKeys();
    if (count > 0) --count;
    // The menu button's click runs here.
    DoEvents();
    if ((Down(VK_M) || button == 2) && M.PracticeMode == kFalse) OpenMenu();
    // In practice the wait leaves after this poll: no wait for input.
    PausePoll(count < 0 && M.PracticeMode != kTrue, true);
    // A stage picked in the menu has already had its briefing.
    if (M.PracticeMode == kTrue) break;
  }
}

}  // namespace tarnell
