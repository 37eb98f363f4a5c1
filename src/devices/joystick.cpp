#include "devices/joystick.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "devices/device_calls.h"
#include "game/state.h"
#include "platform/joystick.h"

namespace tarnell {

namespace {

using platform::DIEFFECT;
using platform::kInfinite;

// The slots' names and descriptions: duration, sample period, gain, trigger
// button, trigger repeat interval, direction x and y, magnitude.
const std::array<const char*, 4> kEffectNames = {"Constant Force", "OutOfAmmo", "Punched", "DieselEngineIdle"};
const std::array<DIEFFECT, 4> kEffectTable = {{
    {2000000, 1000, 10000, platform::DIEB_NOTRIGGER, kInfinite, 0, 0, 100000},
    {1000000, 1000, 10000, platform::DIEB_NOTRIGGER, kInfinite, 0, 0, 0},
    {kInfinite, 1000, 10000, platform::DIEB_NOTRIGGER, kInfinite, 0, 0, 0},  // trigger: the first trigger button
    {1000000, 1000, 10000, platform::DIEB_NOTRIGGER, kInfinite, 5, 0, 0},
}};
// The order in which each listed effect's name is compared.
const std::array<int, 4> kLookupOrder = {3, 1, 2, 0};

bool SlotUsable(int32_t n) {
  return n >= 0 && n <= 3 && M.ForceFeedbackOn == kTrue && !M.EffectGuids[size_t(n)].empty();
}

// A new effect object for the slot; the slot's previous one is released,
// which ends it on the device if it still plays.
void RenewEffect(int32_t n) {
  const size_t slot = size_t(n);
  const int previous = M.Effects[slot];
  M.Effects[slot] = platform::CreateEffect(M.EffectGuids[slot], M.EffectParams[slot]);
  if (previous >= 0) platform::ReleaseEffect(previous);
}

// The floor of (l - 32768) x 0.00002136 x 10, multiplied in this order.
double StickValue(int32_t l) { return std::floor((double(l) - 32768) * 0.00002136 * 10); }

}  // namespace

// The keyboard is no device of its own here: the key polls read the key
// state themselves, and nothing read the keyboard's device state.
void InitDirectInput() {
  if (!platform::AttachedJoysticks().empty()) {
    M.JoystickPresent = kTrue;
    const platform::JoystickCaps caps = platform::OpenJoystick(0);
    M.Joystick = 0;
    if (caps.forceFeedback) {
      const std::vector<platform::EffectInfo> effects = platform::JoystickEffects();
      for (const platform::EffectInfo& e : effects)
        for (int slot : kLookupOrder) {
          if (e.name != kEffectNames[size_t(slot)]) continue;
          // A name listed twice ends with its later entry.
          DIEFFECT params = kEffectTable[size_t(slot)];
          if (slot == 2 && !caps.triggerButtons.empty()) params.lTriggerButton = caps.triggerButtons.front();
          M.EffectParams[size_t(slot)] = params;
          M.EffectGuids[size_t(slot)] = e.guid;
        }
    }
  }
  // Slot 3 is not needed.
  if (!M.EffectGuids[0].empty() && !M.EffectGuids[1].empty() && !M.EffectGuids[2].empty()) M.ForceFeedbackOn = kTrue;
}

void ReadJoystick(double& x, double& y, int32_t& button) {
  x = 0;
  y = 0;
  button = 0;
  platform::DIJOYSTATE js{};
  const bool stick = M.Joystick >= 0 && M.JoystickPresent == kTrue;
  if (stick) platform::GetJoystickState(js);
  if (stick) {
    x = StickValue(js.lX);
    y = StickValue(js.lY);
  }
  if (js.rgbButtons[0] & 0x80) button = 1;
  if (js.rgbButtons[1] & 0x80) button = 2;
}

bool JoystickAttached() { return M.Joystick >= 0 && M.JoystickPresent == kTrue; }

// Both are recorded as the game asks, whether the device can play them or not.
void StartEffect(int32_t n) {
  RecordDeviceCall("StartEffect", n);
  if (!SlotUsable(n)) return;
  RenewEffect(n);
  platform::EffectCall(M.Effects[size_t(n)], platform::EffectOp::Start);
}

void StopEffect(int32_t n) {
  RecordDeviceCall("StopEffect", n);
  if (!SlotUsable(n)) return;
  RenewEffect(n);
  platform::EffectCall(M.Effects[size_t(n)], platform::EffectOp::Stop);
}

}  // namespace tarnell
