/*
 * Runs the program without a screen, sound device or real clock, with scripted devices in their
 * place. Time is the counter now, which WaitForEvent moves on, and Poll hands out the scripted
 * input that has fallen due by it. Windows are plain pixel buffers that can be read back, and
 * sound and effect calls are logged for later inspection. Window and effect numbers are indices
 * into lists whose entries are marked when destroyed or released but not removed, so a number
 * isn't given out twice.
 */
#include "platform/headless/headless_backend.h"

#include <chrono>
#include <stdexcept>

#include "platform/input.h"

namespace platform {

namespace {
std::string& DefaultProgramFolder() {
  static std::string folder;  // a function's own, so a test's static set-up may name it first
  return folder;
}
}  // namespace

// The constructor reads this folder, so set it before building the backend that needs it.
void HeadlessBackend::SetDefaultProgramFolder(const std::string& folder) { DefaultProgramFolder() = folder; }

HeadlessBackend::HeadlessBackend(ScreenInfo screen, uint32_t startTicks)
    : now(startTicks), programFolder(DefaultProgramFolder()), screen_(screen) {
  // A fixed date makes runs repeatable. SetLocalTime reads now, which the initialiser list has set
  // by this point.
  SetLocalTime(2026, 12, 19, 12, 0, 0);
}

// Stores the time as milliseconds together with the tick count it belongs to; Today adds the ticks
// passed since. No time zone is involved, so no day is shortened or lengthened by a clock change.
void HeadlessBackend::SetLocalTime(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)}, std::chrono::day{unsigned(day)}};
  // Refuses days such as 30 February before anything is stored. The time of day isn't checked:
  // hour 24 simply becomes the next midnight.
  if (!date.ok()) throw std::invalid_argument("SetLocalTime: no such day");
  localMsAtSet_ = duration_cast<milliseconds>(sys_days{date}.time_since_epoch() + hours{hour} + minutes{minute} +
                                               seconds{second})
                      .count();
  ticksAtSet_ = now;
}

LocalDate HeadlessBackend::Today() {
  using namespace std::chrono;
  // The tick count's difference, so the date moves on across its wrap too.
  const sys_time<milliseconds> at{milliseconds{localMsAtSet_ + int64_t(uint32_t(now - ticksAtSet_))}};
  // With ticks set at 0xFFFFFFF0 and now at 0x10, the difference is 32 ms. After a full lap of
  // about 49.7 days it starts again from 0. Rounding down, not towards zero, also keeps dates
  // before 1970 on the right day.
  const year_month_day date{floor<days>(at)};
  return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

bool HeadlessBackend::OpenSound(std::string& why) {
  if (soundDeviceMissing) {
    why = "no audio device (headless)";
    return false;
  }
  soundOpen = true;
  return true;
}

// A failed load returns before either list grows. SoundBufferCall uses one number for both
// soundBuffers and the mixer, so the two have to grow together.
int HeadlessBackend::CreateSoundBuffer(const std::string& path, std::string& why) {
  SoundData data;
  if (!LoadWav(path, data, why)) return -1;
  soundBuffers.push_back({path, {}});
  return mixer.Add(std::move(data));
}

void HeadlessBackend::SoundBufferCall(int buffer, SoundOp op, int32_t value) {
  // Throws for an unknown number, -1 included, before the mixer is touched.
  soundBuffers.at(size_t(buffer)).calls.push_back({op, value, now});
  mixer.Apply(buffer, op, value);
}

// A name's place in this list is the index OpenJoystick expects.
std::vector<std::string> HeadlessBackend::Joysticks() {
  std::vector<std::string> names;
  for (const ScriptedJoystick& j : joysticks) names.push_back(j.name);
  return names;
}

bool HeadlessBackend::OpenJoystick(int index, JoystickCaps& caps, std::string& why) {
  if (index < 0 || size_t(index) >= joysticks.size()) {
    why = "no such joystick";
    return false;
  }
  // Replaces a joystick opened before; a failed call leaves the earlier one open.
  openedJoystick = index;
  caps = {joysticks[size_t(index)].forceFeedback, joysticks[size_t(index)].triggerButtons};
  return true;
}

std::vector<EffectInfo> HeadlessBackend::JoystickEffects() {
  if (openedJoystick < 0) return {};
  return joysticks[size_t(openedJoystick)].effects;
}

bool HeadlessBackend::JoystickState(DIJOYSTATE& state, std::string& why) {
  // Failed reads are counted too.
  ++stickReads;
  if (openedJoystick < 0 || joystickUnplugged) {
    why = "the device is not connected";
    return false;
  }
  // The hook runs before the state is taken, so a change it makes to the scripted stick shows in
  // this very read.
  if (onStickRead) onStickRead(Stick());
  state = Stick();
  return true;
}

int HeadlessBackend::CreateEffect(const std::string& guid, const DIEFFECT& params, std::string& why) {
  const ScriptedJoystick* j = openedJoystick >= 0 ? &joysticks[size_t(openedJoystick)] : nullptr;
  bool known = false;
  // Without an opened joystick the list is empty, so no effect is known and the call fails below.
  for (const EffectInfo& e : j ? j->effects : std::vector<EffectInfo>{}) known = known || e.guid == guid;
  if (!known || joystickUnplugged) {
    why = known ? "the device is not connected" : "the device has no such effect";
    return -1;
  }
  // The number is the next free index: after effects 0 and 1, a new one is 2 even if 0 has been
  // released.
  const int effect = int(effectReleased_.size());
  effectReleased_.push_back(false);
  effectEvents.push_back({EffectEvent::What::Create, effect, guid, params});
  return effect;
}

bool HeadlessBackend::EffectCall(int effect, EffectOp op, std::string& why) {
  if (effect < 0 || size_t(effect) >= effectReleased_.size() || effectReleased_[size_t(effect)]) {
    why = "no such effect object";
    return false;
  }
  // Any operation other than Start is logged as a Stop.
  effectEvents.push_back({op == EffectOp::Start ? EffectEvent::What::Start : EffectEvent::What::Stop, effect});
  return true;
}

void HeadlessBackend::ReleaseEffect(int effect) {
  // An unknown number or a second release is ignored, so an effect logs at most one Release.
  if (effect < 0 || size_t(effect) >= effectReleased_.size() || effectReleased_[size_t(effect)]) return;
  effectReleased_[size_t(effect)] = true;
  effectEvents.push_back({EffectEvent::What::Release, effect});
}

// An event set for a time already past is handed out by the next Poll.
void HeadlessBackend::At(uint32_t at, InputEvent e) { script_.emplace(at, e); }

void HeadlessBackend::ClickAt(int window, int x, int y) {
  InputEvent e{InputEvent::Kind::MouseDown};
  e.window = window;
  e.x = x;
  e.y = y;
  e.button = 1;
  Push(e);
  // The same event is sent again with its kind changed, so the release has the press's window,
  // place and button.
  e.kind = InputEvent::Kind::MouseUp;
  Push(e);
}

void HeadlessBackend::Poll(std::vector<InputEvent>& out) {
  // Runs before the due events are gathered, so input the hook schedules for the current tick
  // arrives in this same call.
  if (onPoll) onPoll();
  // Events fall due by the virtual clock; the wrap of the 32-bit count is
  // not modelled, a script runs within one lap.
  auto end = script_.upper_bound(now);
  for (auto it = script_.begin(); it != end; ++it) out.push_back(it->second);
  // Removes what was just delivered. Events are appended to out, which isn't cleared here.
  script_.erase(script_.begin(), end);
}

// Returns the window's index. The surface starts black at the requested size, which must not be
// negative.
int HeadlessBackend::CreateWindow(const WindowSpec& spec) {
  Window w;
  w.spec = spec;
  if (spec.centred) {
    // On a screen 1920 wide, a window of 800 goes to x = 560; one wider than the screen gets a
    // negative x.
    w.spec.x = (screen_.widthPx - spec.width) / 2;
    w.spec.y = (screen_.heightPx - spec.height) / 2;
  }
  w.pixels.assign(size_t(spec.width) * size_t(spec.height), 0);
  w.surfaceW = spec.width;
  w.surfaceH = spec.height;
  windows_.push_back(std::move(w));
  return int(windows_.size()) - 1;
}

void HeadlessBackend::PlaceWindow(int id, int x, int y, int width, int height) {
  Window& w = windows_.at(size_t(id));
  // Compares with the surface, not the spec, because ResizeSurface can make the two differ. A mere
  // move keeps the picture.
  if (width != w.surfaceW || height != w.surfaceH) {
    w.pixels.assign(size_t(width) * size_t(height), 0);
    w.surfaceW = width;
    w.surfaceH = height;
  }
  w.spec.x = x;
  w.spec.y = y;
  w.spec.width = width;
  w.spec.height = height;
}

void HeadlessBackend::ResizeSurface(int window, int width, int height) {
  Window& w = windows_.at(size_t(window));
  w.pixels.assign(size_t(width) * size_t(height), 0);
  // assign keeps the old, possibly larger, memory; this asks to give it back. Pointers from an
  // earlier Pixels call must be fetched again.
  w.pixels.shrink_to_fit();
  w.surfaceW = width;
  w.surfaceH = height;
  // The new surface is black, and this event tells the program that it has to draw again. The
  // window's own size in spec stays as it was.
  InputEvent e{InputEvent::Kind::Expose};
  e.window = window;
  Push(e);
}

// Points into the window's own buffer, so fetch it again after a resize.
SurfacePixels HeadlessBackend::Pixels(int id) {
  Window& w = windows_.at(size_t(id));
  return {w.pixels.data(), w.surfaceW, w.surfaceW, w.surfaceH};
}

std::vector<uint32_t> HeadlessBackend::Frame(int window) const { return windows_.at(size_t(window)).pixels; }

uint32_t HeadlessBackend::FramePixel(int window, int x, int y) const {
  const Window& w = windows_.at(size_t(window));
  // An x past the row's end would silently read the next row: with a width of 100, (100, 0) is the
  // same index as (0, 1). A wrong y falls outside the buffer, where at() throws.
  if (x < 0 || x >= w.surfaceW) throw std::out_of_range("pixel outside the surface");
  return w.pixels.at(size_t(y) * size_t(w.surfaceW) + size_t(x));
}

void HeadlessBackend::ShowWindow(int id, bool show) {
  Window& w = windows_.at(size_t(id));
  // Records whether the window was full screen when it first appeared; later calls leave that
  // record alone.
  if (show && !w.everShown) {
    w.everShown = true;
    w.firstShownFullScreen = w.fullScreen;
  }
  w.shown = show;
  // A hidden window gives up the keyboard, but showing one doesn't give it the keyboard.
  if (!show && keyboard == id) keyboard = -1;
}

void HeadlessBackend::DestroyWindow(int id) {
  Window& w = windows_.at(size_t(id));
  w.destroyed = true;
  w.shown = false;
  w.textInput = false;
  if (keyboard == id) keyboard = -1;
}

void HeadlessBackend::RaiseWindow(int id) {
  // The raise is counted even for a hidden window, which FocusWindow then refuses.
  ++windows_.at(size_t(id)).raises;
  FocusWindow(id);
}

void HeadlessBackend::FocusWindow(int id) {
  if (windows_.at(size_t(id)).shown) keyboard = id;
}

void HeadlessBackend::SetWindowIcon(int id, const Bitmap& icon) {
  Window& w = windows_.at(size_t(id));
  w.icon = icon;
  w.hasIcon = true;
}

void HeadlessBackend::ResizeWindow(int id, int width, int height) {
  const WindowSpec& s = windows_.at(size_t(id)).spec;
  PlaceWindow(id, s.x, s.y, width, height);
}

void HeadlessBackend::WindowBorders(int id, int& top, int& left, int& bottom, int& right) {
  const bool framed = !windows_.at(size_t(id)).spec.borderless;
  top = framed ? borderTop : 0;
  left = framed ? borderLeft : 0;
  bottom = framed ? borderBottom : 0;
  right = framed ? borderRight : 0;
}

// At now = 100 with ms = 50, an event at 120 ends the wait at 120 and one at 200 lets it run to
// 150. If an event is already due, the clock stands still. Poll still has to deliver it.
void HeadlessBackend::WaitForEvent(uint32_t ms) {
  // As a real wait, it ends when the next scripted event falls due.
  if (script_.empty() || script_.begin()->first > now + ms)
    now += ms;
  else if (script_.begin()->first > now)
    now = script_.begin()->first;
}

void HeadlessBackend::SetFullScreen(int id, bool on) {
  Window& w = windows_.at(size_t(id));
  w.fullScreen = on;
  // Changes the window's place and size but not its surface. Switching off clears the flag alone,
  // so the old place has to be set again by the caller.
  if (on) {
    w.spec.x = 0;
    w.spec.y = 0;
    w.spec.width = screen_.widthPx;
    w.spec.height = screen_.heightPx;
  }
}

// Throws instead of ending the process, so a test can catch the exit code and message.
void HeadlessBackend::Exit(int code) { throw ProgramExit{code, fatalMessage}; }

HeadlessBackend& UseHeadless(ScreenInfo screen, uint32_t startTicks) {
  auto backend = std::make_unique<HeadlessBackend>(screen, startTicks);
  // Taken before the move, which leaves backend empty.
  HeadlessBackend& ref = *backend;
  SetBackend(std::move(backend));
  ResetKeyState();
  return ref;
}

}  // namespace platform
