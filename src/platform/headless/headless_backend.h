// The headless twin: no display, a virtual clock in which Sleep takes no
// real time, input from a test's script, and the composed frame as pixels.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/backend.h"

namespace platform {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(ScreenInfo screen = {}, uint32_t startTicks = 100000);

  // --- the script ---
  // Delivers an event once the virtual clock reaches `at`.
  void At(uint32_t at, InputEvent e);
  void KeyDownAt(uint32_t at, int vk) { At(at, {InputEvent::Kind::KeyDown, vk}); }
  void KeyUpAt(uint32_t at, int vk) { At(at, {InputEvent::Kind::KeyUp, vk}); }
  // Delivers an event at the next poll.
  void Push(InputEvent e) { At(0, e); }
  void ClickAt(int window, int x, int y);
  // What a window manager does to a window: gives it a surface of another
  // size, sized exactly (so a write past it is caught), and asks for a repaint.
  void ResizeSurface(int window, int width, int height);
  // Sets the wall clock to a local date and time; from here on it moves with
  // the virtual clock, so a test crosses midnight by sleeping. It starts at
  // 2026-12-19 12:00:00.
  void SetLocalTime(int year, int month, int day, int hour, int minute, int second);
  // Called at every poll, before scripted events are delivered: a test's
  // bot can look at the game and Push keys from here.
  std::function<void()> onPoll;

  // --- what the program did ---
  std::vector<uint32_t> Frame(int window) const;  // the window's surface pixels, 0x00RRGGBB
  uint32_t FramePixel(int window, int x, int y) const;
  bool WindowShown(int window) const { return windows_.at(size_t(window)).shown; }
  const Cursor* CurrentCursor(int window) const { return windows_.at(size_t(window)).cursor; }
  int mouseX = 0, mouseY = 0;  // last SetCursorPos
  std::string fatalMessage;
  bool anotherInstanceRuns = false;
  uint32_t now;
  // A titled window's frame, as a window system would report it.
  int borderTop = 0, borderLeft = 0, borderBottom = 0, borderRight = 0;
  std::string clipboard;
  const WindowSpec& Spec(int window) const { return windows_.at(size_t(window)).spec; }
  bool WindowDestroyed(int window) const { return windows_.at(size_t(window)).destroyed; }
  const Bitmap* WindowIcon(int window) const {
    const Window& w = windows_.at(size_t(window));
    return w.hasIcon ? &w.icon : nullptr;
  }
  bool TextInputOn(int window) const { return windows_.at(size_t(window)).textInput; }
  int Raises(int window) const { return windows_.at(size_t(window)).raises; }
  // Full screen: the window's place becomes the whole screen, and it stays
  // there when full screen ends, as with a window system that forgets where
  // the window stood; its surface keeps the client size.
  bool FullScreenOn(int window) const { return windows_.at(size_t(window)).fullScreen; }
  // Whether the window was full screen when it first showed.
  bool FirstShownFullScreen(int window) const { return windows_.at(size_t(window)).firstShownFullScreen; }
  // The window with the keyboard: -1 none, kOtherProgram another program's.
  // Raising or focusing a shown window gives it the keyboard; hiding or
  // destroying it leaves the keyboard with none, as X does.
  static constexpr int kOtherProgram = -2;
  int keyboard = -1;
  int WindowCount() const { return int(windows_.size()); }
  // The game folder the program sees; empty for the test binary's own folder.
  // A new backend starts with the one SetDefaultProgramFolder named last.
  std::string programFolder;
  static void SetDefaultProgramFolder(const std::string& folder);

  // The sound device: the same buffers as the real one, with no audio out.
  bool soundDeviceMissing = false;  // the device fails to open, as on a machine without sound
  bool soundOpen = false;
  struct SoundCall {
    SoundOp op;
    int32_t value;
    uint32_t at;  // the virtual clock when it came
    bool operator==(const SoundCall&) const = default;
  };
  struct SoundBufferRecord {
    std::string path;
    std::vector<SoundCall> calls;  // what reached the buffer, in order
  };
  std::vector<SoundBufferRecord> soundBuffers;  // by buffer number
  Mixer mixer;

  // The joystick: the sticks attached, in the order the system lists them;
  // the game opens the first. A test sets a stick's state between reads, or
  // in onStickRead, which runs at every read before the state is taken.
  struct ScriptedJoystick {
    std::string name;
    DIJOYSTATE state;
    bool forceFeedback = false;
    std::vector<int32_t> triggerButtons;  // data offsets
    std::vector<EffectInfo> effects;      // what the device offers, in its order
  };
  std::vector<ScriptedJoystick> joysticks;
  ScriptedJoystick& AttachJoystick(const std::string& name = "Scripted Pad") {
    joysticks.push_back({name, {}, false, {}, {}});
    DIJOYSTATE& s = joysticks.back().state;
    s.lX = s.lY = kAxisCentre;  // the stick let go
    return joysticks.back();
  }
  // The opened stick's state; only after OpenJoystick.
  DIJOYSTATE& Stick() { return joysticks.at(size_t(openedJoystick)).state; }
  std::function<void(DIJOYSTATE&)> onStickRead;
  int openedJoystick = -1;
  bool joystickUnplugged = false;  // the opened stick is gone: every read from now on fails
  int stickReads = 0;
  // What reached the device's effects, in order; guid and params come with Create.
  struct EffectEvent {
    enum class What { Create, Start, Stop, Release } what;
    int effect;
    std::string guid = {};
    DIEFFECT params = {};
    bool operator==(const EffectEvent&) const = default;
  };
  std::vector<EffectEvent> effectEvents;

  // --- Backend ---
  uint32_t Ticks() override { return now; }
  void Delay(uint32_t ms) override { now += ms; }
  void Poll(std::vector<InputEvent>& out) override;
  int CreateWindow(const WindowSpec& spec) override;
  void ShowWindow(int id, bool show) override;
  void PlaceWindow(int id, int x, int y, int width, int height) override;
  SurfacePixels Pixels(int id) override;
  void Present(int, const std::vector<Rect>&) override {}
  void SetCursor(int id, const Cursor* cursor) override { windows_.at(size_t(id)).cursor = cursor; }
  void WarpMouse(int x, int y) override {
    mouseX = x;
    mouseY = y;
  }
  ScreenInfo Screen() override { return screen_; }
  bool ClaimInstance() override { return !anotherInstanceRuns; }
  [[noreturn]] void Exit(int code) override;
  void ShowFatal(const std::string& message) override { fatalMessage = message; }
  void DestroyWindow(int id) override;
  void SetWindowCaption(int id, const std::string& caption) override { windows_.at(size_t(id)).spec.caption = caption; }
  void SetWindowIcon(int id, const Bitmap& icon) override;
  void ResizeWindow(int id, int width, int height) override;
  void WindowBorders(int id, int& top, int& left, int& bottom, int& right) override;
  void RaiseWindow(int id) override;
  void FocusWindow(int id) override;
  bool KeyboardAdrift() override { return keyboard == -1; }
  void TextInput(int id, bool on, const Rect&) override { windows_.at(size_t(id)).textInput = on; }
  std::string ClipboardText() override { return clipboard; }
  // Nothing waits in virtual time but the clock: it moves on by ms, or only
  // up to the next scripted event's time when that falls due sooner.
  void WaitForEvent(uint32_t ms) override;
  void SetFullScreen(int id, bool on) override;
  LocalDate Today() override;
  bool OpenSound(std::string& why) override;
  int CreateSoundBuffer(const std::string& path, std::string& why) override;
  int32_t SoundBufferFrequency(int buffer) override { return mixer.State(buffer).frequency; }
  void SoundBufferCall(int buffer, SoundOp op, int32_t value) override;
  std::vector<std::string> Joysticks() override;
  bool OpenJoystick(int index, JoystickCaps& caps, std::string& why) override;
  std::vector<EffectInfo> JoystickEffects() override;
  bool JoystickState(DIJOYSTATE& state, std::string& why) override;
  int CreateEffect(const std::string& guid, const DIEFFECT& params, std::string& why) override;
  bool EffectCall(int effect, EffectOp op, std::string& why) override;
  void ReleaseEffect(int effect) override;
  std::string ProgramFolder() override { return programFolder.empty() ? ExecutableFolder() : programFolder; }

 private:
  struct Window {
    WindowSpec spec;
    bool shown = false;
    std::vector<uint32_t> pixels;
    int surfaceW = 0, surfaceH = 0;  // the surface's size, which a test may make differ from spec
    const Cursor* cursor = nullptr;
    bool destroyed = false;
    Bitmap icon;
    bool hasIcon = false;
    bool textInput = false;
    int raises = 0;
    bool fullScreen = false;
    bool everShown = false, firstShownFullScreen = false;
  };
  ScreenInfo screen_;
  std::vector<Window> windows_;
  std::multimap<uint32_t, InputEvent> script_;
  std::vector<bool> effectReleased_;  // by effect object
  int64_t localMsAtSet_ = 0;  // the wall clock at ticksAtSet_, in ms from 1970-01-01 local time
  uint32_t ticksAtSet_ = 0;
};

// Installs a fresh headless backend and returns it (owned by the layer).
HeadlessBackend& UseHeadless(ScreenInfo screen = {}, uint32_t startTicks = 100000);

}  // namespace platform
