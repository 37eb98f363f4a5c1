#include "platform/sdl/sdl_joystick.h"

#include <algorithm>

namespace platform {

namespace {

// The effects the platform offers by name, and how each feels: a rumble's
// strong (low-frequency) and weak (high-frequency) motor from 0 to 1, and a
// periodic effect's period and strength. "Constant Force" takes its
// strength from the description instead.
struct Shape {
  const char* name;
  const char* guid;
  float low, high;
  Uint16 periodMs;
  float sine;
};
constexpr Shape kShapes[] = {
    {"Constant Force", "GUID_ConstantForce", 1.0f, 1.0f, 0, 0},
    {"OutOfAmmo", "Tarnell.OutOfAmmo", 0.25f, 0.75f, 40, 0.6f},
    {"Punched", "Tarnell.Punched", 1.0f, 0.6f, 80, 1.0f},
    {"DieselEngineIdle", "Tarnell.DieselEngineIdle", 0.45f, 0.1f, 70, 0.35f},
};
constexpr int kConstantShape = 0;

// SDL's joystick rumble lasts 65 s at most: an endless one is sent again well before.
constexpr uint32_t kRumbleMs = 0xFFFF, kRumbleResendMs = 30000;

// Microseconds to SDL's milliseconds; endless stays endless.
Uint32 LengthMs(int32_t us) { return us == kInfinite ? SDL_HAPTIC_INFINITY : Uint32(std::max(us, 0) / 1000); }

float Gain(const DIEFFECT& p) { return float(std::clamp(p.lGain, 0, DI_FFNOMINALMAX)) / DI_FFNOMINALMAX; }

// The strength of a shape under a description, 0 to 1.
float Strength(int shape, const DIEFFECT& p, float of) {
  const float base = shape == kConstantShape ? float(std::clamp(p.lMagnitude, 0, DI_FFNOMINALMAX)) / DI_FFNOMINALMAX : of;
  return base * Gain(p);
}

Uint16 Motor(float f) { return Uint16(std::clamp(f, 0.0f, 1.0f) * 65535.0f); }
Sint16 Level(float f) { return Sint16(std::clamp(f, 0.0f, 1.0f) * 32767.0f); }

}  // namespace

SdlJoystick::~SdlJoystick() {
  // SDL_Quit, when it came first, has closed everything.
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
  for (Effect& e : effects_)
    if (!e.released && haptic_ && e.haptic >= 0) SDL_HapticDestroyEffect(haptic_, e.haptic);
  if (rumble_ && joystick_ && (sentLow_ || sentHigh_)) SDL_JoystickRumble(joystick_, 0, 0, 0);
  if (haptic_) SDL_HapticClose(haptic_);
  if (controller_)
    SDL_GameControllerClose(controller_);
  else if (joystick_)
    SDL_JoystickClose(joystick_);
  if (initOk_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

bool SdlJoystick::Init() {
  if (initTried_) return initOk_;
  initTried_ = true;
  // The stick is read while another window has the keyboard, too; SDL
  // would otherwise drop its input then.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The stick is read when the game reads it, not at every pump of window
  // events: a pass of a wait costs one look at the X connection and one read.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  // The game-controller subsystem loads SDL's own mapping database (and
  // SDL_GAMECONTROLLERCONFIG) as it starts, before any device is opened.
  initOk_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
  if (!initOk_) return false;
  // Without haptics the stick still works, with no effects.
  SDL_InitSubSystem(SDL_INIT_HAPTIC);
  SDL_JoystickEventState(SDL_IGNORE);
  SDL_GameControllerEventState(SDL_IGNORE);
  return true;
}

std::vector<std::string> SdlJoystick::Names() {
  std::vector<std::string> names;
  if (!Init()) return names;
  const int n = SDL_NumJoysticks();
  for (int i = 0; i < n; ++i) {
    const char* name = SDL_IsGameController(i) ? SDL_GameControllerNameForIndex(i) : SDL_JoystickNameForIndex(i);
    names.push_back(name ? name : "joystick " + std::to_string(i + 1));
  }
  return names;
}

bool SdlJoystick::Open(int index, JoystickCaps& caps, std::string& why) {
  if (!Init() || joystick_) {
    why = joystick_ ? "a joystick is open already" : SDL_GetError();
    return false;
  }
  if (SDL_IsGameController(index)) {
    controller_ = SDL_GameControllerOpen(index);
    if (controller_) joystick_ = SDL_GameControllerGetJoystick(controller_);
  } else {
    joystick_ = SDL_JoystickOpen(index);
  }
  if (!joystick_) {
    why = SDL_GetError();
    return false;
  }
  if (SDL_WasInit(SDL_INIT_HAPTIC) && SDL_JoystickIsHaptic(joystick_) == 1) haptic_ = SDL_HapticOpenFromJoystick(joystick_);
  if (haptic_) hapticCaps_ = SDL_HapticQuery(haptic_);
  rumble_ = SDL_JoystickHasRumble(joystick_) == SDL_TRUE;
  caps.forceFeedback = !Effects().empty();
  // SDL lists no buttons that trigger effects. Button 1, the fire button,
  // does: the platform plays a triggered effect while that button is held.
  caps.triggerButtons.clear();
  if (caps.forceFeedback) caps.triggerButtons.push_back(DIJOFS_BUTTON(0));
  return true;
}

SdlJoystick::Kind SdlJoystick::KindFor(int shape) const {
  if (shape == kConstantShape && (hapticCaps_ & SDL_HAPTIC_CONSTANT)) return Kind::Constant;
  if (shape != kConstantShape && (hapticCaps_ & SDL_HAPTIC_SINE)) return Kind::Sine;
  if (hapticCaps_ & SDL_HAPTIC_LEFTRIGHT) return Kind::LeftRight;
  if (rumble_) return Kind::Rumble;
  return Kind::None;
}

std::vector<EffectInfo> SdlJoystick::Effects() const {
  std::vector<EffectInfo> list;
  for (int s = 0; s < int(std::size(kShapes)); ++s)
    if (joystick_ && KindFor(s) != Kind::None) list.push_back({kShapes[s].name, kShapes[s].guid});
  return list;
}

bool SdlJoystick::State(DIJOYSTATE& state, std::string& why) {
  SDL_JoystickUpdate();
  const uint32_t now = SDL_GetTicks();
  if (!joystick_ || !SDL_JoystickGetAttached(joystick_)) {
    why = "it was unplugged";
    return false;
  }
  state = DIJOYSTATE{};
  // SDL's axes run from -32768 to 32767. Up is negative, as on the device
  // the game was made for: up on the stick dives.
  if (controller_) {
    state.lX = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX) + kAxisCentre;
    state.lY = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY) + kAxisCentre;
    state.rgbButtons[0] = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_A) ? 0x80 : 0;
    state.rgbButtons[1] = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_B) ? 0x80 : 0;
  } else {
    const int axes = SDL_JoystickNumAxes(joystick_);
    state.lX = (axes > 0 ? SDL_JoystickGetAxis(joystick_, 0) : 0) + kAxisCentre;
    state.lY = (axes > 1 ? SDL_JoystickGetAxis(joystick_, 1) : 0) + kAxisCentre;
    const int buttons = std::min(SDL_JoystickNumButtons(joystick_), 32);
    for (int b = 0; b < buttons; ++b) state.rgbButtons[b] = SDL_JoystickGetButton(joystick_, b) ? 0x80 : 0;
  }
  Follow(state, now);
  return true;
}

int SdlJoystick::Create(const std::string& guid, const DIEFFECT& params, std::string& why) {
  int shape = -1;
  for (int s = 0; s < int(std::size(kShapes)); ++s)
    if (guid == kShapes[s].guid) shape = s;
  const Kind kind = shape >= 0 && joystick_ ? KindFor(shape) : Kind::None;
  if (kind == Kind::None) {
    why = "the device cannot play it";
    return -1;
  }
  Effect e;
  e.shape = shape;
  e.kind = kind;
  e.params = params;
  if (kind != Kind::Rumble) {
    // The sample period has no place in SDL: the driver keeps its own.
    SDL_HapticEffect h{};
    const Shape& sh = kShapes[shape];
    const SDL_HapticDirection dir{SDL_HAPTIC_CARTESIAN, {params.x, params.y, 0}};
    if (kind == Kind::Constant) {
      h.type = SDL_HAPTIC_CONSTANT;
      h.constant.direction = dir;
      h.constant.length = LengthMs(params.lDuration);
      h.constant.level = Level(Strength(shape, params, 1));
    } else if (kind == Kind::Sine) {
      h.type = SDL_HAPTIC_SINE;
      h.periodic.direction = dir;
      h.periodic.length = LengthMs(params.lDuration);
      h.periodic.period = sh.periodMs;
      h.periodic.magnitude = Level(Strength(shape, params, sh.sine));
    } else {
      h.type = SDL_HAPTIC_LEFTRIGHT;
      h.leftright.length = LengthMs(params.lDuration);
      h.leftright.large_magnitude = Motor(Strength(shape, params, sh.low));
      h.leftright.small_magnitude = Motor(Strength(shape, params, sh.high));
    }
    e.haptic = SDL_HapticNewEffect(haptic_, &h);
    if (e.haptic < 0) {
      why = SDL_GetError();
      return -1;
    }
  }
  // The game makes an object at every start and stop: a released one's place serves again.
  for (size_t i = 0; i < effects_.size(); ++i)
    if (effects_[i].released) {
      effects_[i] = e;
      return int(i);
    }
  effects_.push_back(e);
  return int(effects_.size()) - 1;
}

void SdlJoystick::Play(Effect& e, uint32_t now) {
  e.playing = true;
  e.playedAt = now;
  if (e.kind != Kind::Rumble) SDL_HapticRunEffect(haptic_, e.haptic, 1);
}

void SdlJoystick::Halt(Effect& e) {
  if (e.playing && e.kind != Kind::Rumble) SDL_HapticStopEffect(haptic_, e.haptic);
  e.playing = false;
}

bool SdlJoystick::Call(int effect, EffectOp op, std::string& why) {
  if (effect < 0 || size_t(effect) >= effects_.size() || effects_[size_t(effect)].released) {
    why = "no such effect";
    return false;
  }
  Effect& e = effects_[size_t(effect)];
  const uint32_t now = SDL_GetTicks();
  const bool wasPlaying = e.playing;
  Halt(e);
  e.started = op == EffectOp::Start;
  // A triggered effect plays while its button is held, from the last read on.
  if (e.started && (e.params.lTriggerButton == DIEB_NOTRIGGER || TriggerHeld(e))) Play(e, now);
  if (e.started || wasPlaying) SendRumble(now);
  return true;
}

bool SdlJoystick::TriggerHeld(const Effect& e) const {
  const int button = e.params.lTriggerButton - DIJOFS_BUTTON(0);
  return button >= 0 && button < 32 && (lastButtons_[size_t(button)] & 0x80);
}

void SdlJoystick::Release(int effect) {
  if (effect < 0 || size_t(effect) >= effects_.size() || effects_[size_t(effect)].released) return;
  Effect& e = effects_[size_t(effect)];
  Halt(e);
  e.started = false;
  e.released = true;
  if (e.haptic >= 0) SDL_HapticDestroyEffect(haptic_, e.haptic);
  // A rumble it leaves ends at the next start, stop or read: the game
  // releases an object as it makes the next, which often plays on at once.
}

void SdlJoystick::Follow(const DIJOYSTATE& state, uint32_t now) {
  std::copy(std::begin(state.rgbButtons), std::end(state.rgbButtons), lastButtons_.begin());
  for (Effect& e : effects_) {
    if (!e.started || e.params.lTriggerButton == DIEB_NOTRIGGER) continue;
    const bool held = TriggerHeld(e);
    if (held && !e.playing) Play(e, now);
    if (!held && e.playing) Halt(e);
  }
  SendRumble(now);
}

// One rumble for every playing effect that is a rumble: the strongest of
// each motor, for as long as the longest of them lasts.
void SdlJoystick::SendRumble(uint32_t now) {
  if (!rumble_) return;
  float low = 0, high = 0;
  uint32_t lastsMs = 0;
  for (Effect& e : effects_) {
    if (e.kind != Kind::Rumble || !e.playing) continue;
    uint32_t left = kRumbleMs;
    if (e.params.lDuration != kInfinite) {
      const uint32_t length = LengthMs(e.params.lDuration), gone = now - e.playedAt;
      if (gone >= length) {
        e.playing = false;
        continue;
      }
      left = length - gone;
    }
    low = std::max(low, Strength(e.shape, e.params, kShapes[e.shape].low));
    high = std::max(high, Strength(e.shape, e.params, kShapes[e.shape].high));
    lastsMs = std::max(lastsMs, left);
  }
  const Uint16 l = Motor(low), h = Motor(high);
  const bool changed = l != sentLow_ || h != sentHigh_;
  if (!changed && (!(l || h) || now - sentAt_ < kRumbleResendMs)) return;
  SDL_JoystickRumble(joystick_, l, h, l || h ? lastsMs : 0);  // a refusal is ignored: effects are fire-and-forget
  sentLow_ = l;
  sentHigh_ = h;
  sentAt_ = now;
}

}  // namespace platform
