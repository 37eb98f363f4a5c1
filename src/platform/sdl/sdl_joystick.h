// The joystick through SDL: the first attached device, read through SDL's
// game-controller mapping where SDL knows the device as one, and effects
// played through SDL_Haptic, or through SDL's joystick rumble on pads that
// have no haptic device.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/joystick.h"

namespace platform {

class SdlJoystick {
 public:
  SdlJoystick() = default;
  SdlJoystick(const SdlJoystick&) = delete;
  SdlJoystick& operator=(const SdlJoystick&) = delete;
  ~SdlJoystick();

  std::vector<std::string> Names();
  bool Open(int index, JoystickCaps& caps, std::string& why);
  std::vector<EffectInfo> Effects() const;
  bool State(DIJOYSTATE& state, std::string& why);
  int Create(const std::string& guid, const DIEFFECT& params, std::string& why);
  bool Call(int effect, EffectOp op, std::string& why);
  void Release(int effect);

  // How each named effect plays on what the device has.
  enum class Kind { None, Constant, Sine, LeftRight, Rumble };

 private:
  struct Effect {
    int shape = 0;  // index into the table of named effects
    Kind kind = Kind::None;
    DIEFFECT params;
    int haptic = -1;         // SDL_Haptic's effect id
    bool started = false;    // started and not stopped; with a trigger button, armed
    bool playing = false;    // playing on the device (a rumble: asked for)
    uint32_t playedAt = 0;   // when it last began to play
    bool released = false;
  };

  bool Init();
  Kind KindFor(int shape) const;
  void Play(Effect& e, uint32_t now);
  void Halt(Effect& e);
  bool TriggerHeld(const Effect& e) const;
  // Trigger buttons and the rumble, brought up to date at every read.
  void Follow(const DIJOYSTATE& state, uint32_t now);
  void SendRumble(uint32_t now);

  bool initTried_ = false, initOk_ = false;
  SDL_Joystick* joystick_ = nullptr;
  SDL_GameController* controller_ = nullptr;
  SDL_Haptic* haptic_ = nullptr;
  unsigned hapticCaps_ = 0;
  bool rumble_ = false;
  std::vector<Effect> effects_;
  std::array<uint8_t, 32> lastButtons_{};  // the buttons at the last read
  Uint16 sentLow_ = 0, sentHigh_ = 0;
  uint32_t sentAt_ = 0;
};

}  // namespace platform
