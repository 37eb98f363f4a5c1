// The joystick and its force-feedback effects, as the game uses them: the
// device's state as the standard 80-byte joystick state, and effects looked
// up by name on the device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The standard joystick state: six axes, two sliders, four hats and 32
// button bytes, all zeros until read. Axes run from 0 to 65535 with the
// centre at 32768; a button byte has its high bit (0x80) set while the
// button is down.
struct DIJOYSTATE {
  int32_t lX = 0, lY = 0, lZ = 0, lRx = 0, lRy = 0, lRz = 0;
  int32_t rglSlider[2] = {};
  uint32_t rgdwPOV[4] = {};
  uint8_t rgbButtons[32] = {};
};
constexpr int32_t kAxisCentre = 32768;
static_assert(sizeof(DIJOYSTATE) == 80);

// The data offset of button n in DIJOYSTATE, as trigger buttons are named.
constexpr int32_t DIJOFS_BUTTON(int n) { return 48 + n; }
// INFINITE in durations and intervals, DIEB_NOTRIGGER in the trigger button.
constexpr int32_t kInfinite = -1;
constexpr int32_t DIEB_NOTRIGGER = -1;
// The strongest force: gains and magnitudes run from 0 to this.
constexpr int32_t DI_FFNOMINALMAX = 10000;

// What the device tells of itself when it is opened.
struct JoystickCaps {
  bool forceFeedback = false;
  // The data offsets of the buttons that can trigger an effect, in the
  // device's order.
  std::vector<int32_t> triggerButtons;
};

// An effect the device offers: its name and the type id to create it by.
struct EffectInfo {
  std::string name;
  std::string guid;
  bool operator==(const EffectInfo&) const = default;
};

// An effect's description. Times in microseconds.
struct DIEFFECT {
  int32_t lDuration = 0;               // kInfinite: until stopped
  int32_t lSamplePeriod = 0;           // 0: the device's own
  int32_t lGain = 0;                   // 0 to DI_FFNOMINALMAX
  int32_t lTriggerButton = 0;          // a data offset, or DIEB_NOTRIGGER
  int32_t lTriggerRepeatInterval = 0;  // kInfinite: no repeat while held
  // The direction, in cartesian x and y; both 0: the device's own.
  int32_t x = 0, y = 0;
  // The strength of a constant force, up to DI_FFNOMINALMAX; the other
  // effects play the device's own pattern, scaled by the gain.
  int32_t lMagnitude = 0;
  bool operator==(const DIEFFECT&) const = default;
};

// What an effect object is told to do.
enum class EffectOp { Start, Stop };

// The attached joysticks' names, the first one first. They are looked at
// once: a device plugged in later is not seen.
std::vector<std::string> AttachedJoysticks();
// Opens attached joystick `index` for reading in the background, exclusively.
// Each of these ends the program with a message naming the device when it fails.
JoystickCaps OpenJoystick(int index);
// The effects the opened joystick can play, in the device's order.
std::vector<EffectInfo> JoystickEffects();
// The opened joystick's state now; a device that went away ends the program.
void GetJoystickState(DIJOYSTATE& state);
// A new effect object on the opened joystick, by the type id of its entry.
int CreateEffect(const std::string& guid, const DIEFFECT& params);
// Starts an effect object once from its beginning, or stops it.
void EffectCall(int effect, EffectOp op);
// Ends the object; the device forgets it, and it stops if it still plays.
void ReleaseEffect(int effect);

}  // namespace platform
