/*
 * Forwards joystick and effect calls to the current backend, turning a failed open, read,
 * creation, start or stop into a FatalError that quotes the backend's reason. OpenJoystick comes
 * first, as it stores the name those messages give.
 */
#include "platform/joystick.h"

#include "platform/backend.h"
#include "platform/system.h"

namespace platform {

namespace {
std::string g_openedName;  // the opened joystick's name, for the messages
}  // namespace

std::vector<std::string> AttachedJoysticks() { return TheBackend().Joysticks(); }

JoystickCaps OpenJoystick(int index) {
  const std::vector<std::string> names = TheBackend().Joysticks();
  // Set before the open is tried, so its failure message has a name too. With two sticks attached,
  // index 2 or -1 gives "?", and the backend still gets the index to judge.
  g_openedName = index >= 0 && size_t(index) < names.size() ? names[size_t(index)] : "?";
  JoystickCaps caps;
  std::string why;
  if (!TheBackend().OpenJoystick(index, caps, why))
    FatalError("cannot open the joystick \"" + g_openedName + "\": " + why);
  return caps;
}

std::vector<EffectInfo> JoystickEffects() { return TheBackend().JoystickEffects(); }

void GetJoystickState(DIJOYSTATE& state) {
  std::string why;
  if (!TheBackend().JoystickState(state, why))
    FatalError("cannot read the joystick \"" + g_openedName + "\": " + why);
}

int CreateEffect(const std::string& guid, const DIEFFECT& params) {
  std::string why;
  const int effect = TheBackend().CreateEffect(guid, params, why);
  // Only a negative number means failure; 0 is a valid effect.
  if (effect < 0)
    FatalError("cannot make the effect " + guid + " on the joystick \"" + g_openedName + "\": " + why);
  return effect;
}

void EffectCall(int effect, EffectOp op) {
  std::string why;
  if (!TheBackend().EffectCall(effect, op, why))
    FatalError("the joystick \"" + g_openedName + "\" cannot " + (op == EffectOp::Start ? "start" : "stop") +
               " an effect: " + why);
}

void ReleaseEffect(int effect) { TheBackend().ReleaseEffect(effect); }

}  // namespace platform
