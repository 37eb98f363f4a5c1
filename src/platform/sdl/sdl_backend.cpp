#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <sstream>

#include "platform/input.h"
#include "platform/scaling.h"
#include "platform/sdl/sdl_dialog.h"
#include "platform/sdl/sdl_joystick.h"
#include "platform/sdl/x11_connection.h"
#include "platform/system.h"

namespace platform {

namespace {

// Maps a key by its place on the keyboard, not by the letter printed on it, to a virtual-key code.
// The ranges rely on both sides numbering these keys in sequence: F5 is VK_F1 + 4 = 0x74. A result
// of 0 means the key has no code here, and Poll drops it.
int VirtualKeyOf(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 0x41 + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 0x31 + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
  // The numeric pad by its place, so it steers with Num Lock on or off.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK_NUMPAD1 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    // SDL numbers 0 after 9, on the main row and on the pad alike, while the virtual-key codes put
    // it before 1, so both zeros stand outside the ranges above.
    case SDL_SCANCODE_0: return 0x30;
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return VK_MENU;
    default: return 0;
  }
}

// True when SDL_VIDEODRIVER, a comma-separated list, names this driver.
bool DriverAsked(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!asked) return false;
  std::stringstream list(asked);
  for (std::string name; std::getline(list, name, ',');)
    if (SDL_strcasecmp(name.c_str(), driver) == 0) return true;
  return false;
}

// Reports on stderr, as there is no window to show a message in, and ends the program. DISPLAY is
// printed in quotes when set, so that an empty value can be told from a missing one.
[[noreturn]] void NoWindowSystem(const std::string& why) {
  const char* display = SDL_getenv("DISPLAY");
  std::fprintf(stderr,
               "tarnell: no window system to show the game on (%s; DISPLAY is %s%s%s).\n"
               "Start the game from a desktop session, or set DISPLAY to a running X server, "
               "for example DISPLAY=:0.\n",
               why.c_str(), display ? "\"" : "not set", display ? display : "", display ? "\"" : "");
  std::exit(1);
}

// Copies rectangles of our own 0x00RRGGBB picture onto a surface of
// another pixel format, which SDL converts.
void BlitRects(uint32_t* pixels, int width, int height, SDL_Surface* to, std::vector<SDL_Rect>& rects) {
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGB888);
  if (!from) return;
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  for (SDL_Rect& r : rects) {
    SDL_Rect place = r;
    SDL_BlitSurface(from, &r, to, &place);
  }
  SDL_FreeSurface(from);
}

class SdlBackend : public Backend {
 public:
  SdlBackend() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A window's close box is that window's own event; SDL_QUIT stays the
    // system's request to end (a signal, a logout).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The full-screen window stays when the dialog over it takes the keyboard.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) NoWindowSystem(SDL_GetError());
    // With no display SDL falls back to drawing off screen, where nobody sees
    // the game; those drivers serve only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) NoWindowSystem("no video driver started");
    if ((std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !DriverAsked(driver))
      NoWindowSystem("no X server or Wayland display answered");
    if (std::strcmp(driver, "x11") == 0) EndOnLostX11Connection();
  }
  ~SdlBackend() override {
    if (audio_) SDL_CloseAudioDevice(audio_);
    for (auto& [cursor, sdl] : cursors_) SDL_FreeCursor(sdl);
    SDL_Quit();
  }

  // The monotonic clock counts from the system's start, as the game expects.
  uint32_t Ticks() override {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  // A quit request must not wait for the next input poll: some loops only sleep.
  void Delay(uint32_t ms) override {
    // No screen shows more than about 60 pictures a second, and a play step
    // is 8 ms: a short sleep soon after an update leaves the next one to the
    // sleep after it, which halves SDL's round trips to the X server.
    if (ms > kFrameMs || Ticks() - lastSent_ >= kFrameMs) SendPresented();
    SDL_Delay(ms);
    Pump();
    if (SDL_HasEvent(SDL_QUIT)) {
      SDL_FlushEvent(SDL_QUIT);
      RequestQuit();
    }
  }

  void Poll(std::vector<InputEvent>& out) override {
    // Reading the X connection is the dear part of a key query, and a play
    // step makes a dozen: pump once per millisecond at most (a key state a
    // millisecond old is one nobody can see), and at once after a wait for input.
    if (Ticks() != lastPump_ || inputWaited_) Pump();
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      InputEvent e;
      switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
          e.vk = VirtualKeyOf(ev.key.keysym.scancode);
          e.window = WindowOf(ev.key.windowID);
          e.shift = sdl_dialog::ShiftOf(ev.key.keysym.mod);
          if (e.vk) out.push_back(e);
          break;
        case SDL_TEXTINPUT:
          // With ALT or CTRL held a key is a command (an access key, paste), not typing.
          if (SDL_GetModState() & (KMOD_ALT | KMOD_CTRL)) break;
          e.kind = InputEvent::Kind::TextInput;
          e.window = WindowOf(ev.text.windowID);
          e.text = ev.text.text;
          out.push_back(e);
          break;
        case SDL_TEXTEDITING:
          e.kind = InputEvent::Kind::TextEditing;
          e.window = WindowOf(ev.edit.windowID);
          e.text = ev.edit.text;
          out.push_back(e);
          break;
        case SDL_MOUSEMOTION:
          e.kind = InputEvent::Kind::MouseMove;
          e.window = WindowOf(ev.motion.windowID);
          e.x = ev.motion.x;
          e.y = ev.motion.y;
          ToFrame(e);
          out.push_back(e);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
          e.window = WindowOf(ev.button.windowID);
          e.x = ev.button.x;
          e.y = ev.button.y;
          e.button = ev.button.button;
          ToFrame(e);
          out.push_back(e);
          break;
        case SDL_WINDOWEVENT:
          e.window = WindowOf(ev.window.windowID);
          if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            e.kind = InputEvent::Kind::Expose;
            out.push_back(e);
          } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
            e.kind = InputEvent::Kind::Close;
            out.push_back(e);
          } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            e.kind = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? InputEvent::Kind::FocusGained
                                                                      : InputEvent::Kind::FocusLost;
            out.push_back(e);
          }
          break;
        case SDL_QUIT:
          e.kind = InputEvent::Kind::Quit;
          out.push_back(e);
          break;
        default: break;
      }
    }
  }

  int CreateWindow(const WindowSpec& spec) override {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (spec.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (!spec.inTaskbar) flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (spec.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    // A titled window is a dialog to the window manager: a close box, no
    // minimise or maximise buttons.
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, spec.borderless ? "_NET_WM_WINDOW_TYPE_NORMAL" : "_NET_WM_WINDOW_TYPE_DIALOG");
    const int x = spec.centred ? int(SDL_WINDOWPOS_CENTERED) : spec.x, y = spec.centred ? int(SDL_WINDOWPOS_CENTERED) : spec.y;
    SDL_Window* w = SDL_CreateWindow(spec.caption.c_str(), x, y, spec.width, spec.height, flags);
    if (!w) FatalError(std::string("cannot open a window: ") + SDL_GetError());
    windows_.push_back(Win{});
    windows_.back().window = w;
    windows_.back().clientW = spec.width;
    windows_.back().clientH = spec.height;
    return int(windows_.size()) - 1;
  }

  void ShowWindow(int id, bool show) override {
    SendPresented();
    SDL_Window* w = windows_.at(size_t(id)).window;
    if (show) {
      // X forgets a window's stacking and task-bar state when it is hidden;
      // written again before it maps, the window manager reads it anew.
      if (SDL_GetWindowFlags(w) & SDL_WINDOW_ALWAYS_ON_TOP) {
        SDL_SetWindowAlwaysOnTop(w, SDL_FALSE);
        SDL_SetWindowAlwaysOnTop(w, SDL_TRUE);
      }
      KeepAboveMainWindow(w);
      SDL_ShowWindow(w);
      SDL_RaiseWindow(w);
    } else {
      SDL_HideWindow(w);
    }
  }

  void PlaceWindow(int id, int x, int y, int width, int height) override {
    SendPresented();
    Win& win = windows_.at(size_t(id));
    SDL_Window* w = win.window;
    win.clientW = width;
    win.clientH = height;
    SDL_SetWindowPosition(w, x, y);
    SDL_SetWindowSize(w, width, height);
  }

  SurfacePixels Pixels(int id) override {
    Win& win = windows_.at(size_t(id));
    if (win.fullScreen) return {win.frame.data(), win.clientW, win.clientW, win.clientH};
    SDL_Surface* s = SDL_GetWindowSurface(win.window);
    if (!s) return {};
    if (s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 && s->format->Gmask == 0xFF00 &&
        s->format->Bmask == 0xFF) {
      win.shadow.clear();
      return {static_cast<uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h};
    }
    // Any other screen format: compose into our own buffer, as large as the
    // surface, and convert at Present.
    if (win.shadowW != s->w || win.shadowH != s->h || win.shadow.empty()) {
      win.shadowW = s->w;
      win.shadowH = s->h;
      win.shadow.assign(size_t(s->w) * size_t(s->h), 0);
    }
    return {win.shadow.data(), win.shadowW, win.shadowW, win.shadowH};
  }

  void Present(int id, const std::vector<Rect>& rects) override {
    Win& win = windows_.at(size_t(id));
    if (win.fullScreen) return PresentScaled(win, rects);
    SDL_Surface* s = SDL_GetWindowSurface(win.window);
    if (!s) return;
    // Only what lies on the surface (and on the shadow buffer, which may
    // still have an older size) is shown.
    const Rect onSurface{0, 0, s->w, s->h};
    const Rect onShadow{0, 0, win.shadowW, win.shadowH};
    std::vector<SDL_Rect> sr;
    for (const Rect& r0 : rects) {
      const Rect r = Intersect(r0, win.shadow.empty() ? onSurface : Intersect(onSurface, onShadow));
      if (!r.Empty()) sr.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    if (sr.empty()) return;
    if (!win.shadow.empty()) BlitRects(win.shadow.data(), win.shadowW, win.shadowH, s, sr);
    win.unsent.insert(win.unsent.end(), sr.begin(), sr.end());
  }

  // SDL has one cursor for all windows, so the id is not used. A null cursor brings back the
  // system's default.
  void SetCursor(int, const Cursor* cursor) override {
    if (!cursor) {
      SDL_SetCursor(SDL_GetDefaultCursor());
      return;
    }
    auto it = cursors_.find(cursor);
    // Converted once and then found by the Cursor's address, so a Cursor must stay in place, and
    // later changes to its image are not picked up. A failed conversion is stored as null: it is
    // not tried again, and the cursor showing before stays.
    if (it == cursors_.end()) it = cursors_.emplace(cursor, MakeCursor(*cursor)).first;
    if (it->second) SDL_SetCursor(it->second);
  }

  void WarpMouse(int x, int y) override {
    // In full screen the play area is the screen, as a display mode of its
    // size would make it.
    for (Win& win : windows_)
      if (win.fullScreen && win.window) {
        win.scaler.ToScreen(x, y);
        SDL_WarpMouseInWindow(win.window, x, y);
        return;
      }
    SDL_WarpMouseGlobal(x, y);
  }

  ScreenInfo Screen() override {
    ScreenInfo info;
    SDL_DisplayMode mode;
    // If SDL cannot tell the desktop's size, ScreenInfo's own defaults stand.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      info.widthPx = mode.w;
      info.heightPx = mode.h;
    }
    return info;
  }

  bool ClaimInstance() override { return ClaimInstanceLock(ProgramFolder()); }
  LocalDate Today() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  }

  // Audio starts only here, when the game asks for it.
  bool OpenSound(std::string& why) override {
    if (audio_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void* mixer, Uint8* stream, int len) {
      static_cast<Mixer*>(mixer)->Render(reinterpret_cast<int16_t*>(stream), len / 4);
    };
    want.userdata = &mixer_;
    // No changes allowed: SDL converts to what the device takes.
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!audio_) {
      const char* driver = SDL_GetCurrentAudioDriver();
      why = std::string(SDL_GetError()) + " (audio driver " + (driver ? driver : "none") + ")";
      return false;
    }
    SDL_PauseAudioDevice(audio_, 0);
    return true;
  }
  int CreateSoundBuffer(const std::string& path, std::string& why) override {
    SoundData data;
    if (!LoadWav(path, data, why)) return -1;
    SDL_LockAudioDevice(audio_);
    const int id = mixer_.Add(std::move(data));
    SDL_UnlockAudioDevice(audio_);
    return id;
  }
  int32_t SoundBufferFrequency(int buffer) override {
    SDL_LockAudioDevice(audio_);
    const int32_t hz = mixer_.State(buffer).frequency;
    SDL_UnlockAudioDevice(audio_);
    return hz;
  }
  // The callback runs under this lock; each call here holds it for one setting.
  void SoundBufferCall(int buffer, SoundOp op, int32_t value) override {
    SDL_LockAudioDevice(audio_);
    mixer_.Apply(buffer, op, value);
    SDL_UnlockAudioDevice(audio_);
  }

  // The joystick and its effects, opened only when the game asks.
  std::vector<std::string> Joysticks() override { return joystick_.Names(); }
  bool OpenJoystick(int index, JoystickCaps& caps, std::string& why) override {
    return joystick_.Open(index, caps, why);
  }
  std::vector<EffectInfo> JoystickEffects() override { return joystick_.Effects(); }
  bool JoystickState(DIJOYSTATE& state, std::string& why) override { return joystick_.State(state, why); }
  int CreateEffect(const std::string& guid, const DIEFFECT& params, std::string& why) override {
    return joystick_.Create(guid, params, why);
  }
  bool EffectCall(int effect, EffectOp op, std::string& why) override { return joystick_.Call(effect, op, why); }
  void ReleaseEffect(int effect) override { joystick_.Release(effect); }

  void DestroyWindow(int id) override {
    SendPresented();
    SDL_Window*& w = windows_.at(size_t(id)).window;
    if (w) SDL_DestroyWindow(w);
    w = nullptr;
  }
  void SetWindowCaption(int id, const std::string& caption) override {
    SDL_SetWindowTitle(windows_.at(size_t(id)).window, caption.c_str());
  }
  void SetWindowIcon(int id, const Bitmap& icon) override { sdl_dialog::SetIcon(windows_.at(size_t(id)).window, icon); }
  void ResizeWindow(int id, int width, int height) override {
    SendPresented();
    SDL_SetWindowSize(windows_.at(size_t(id)).window, width, height);
  }
  void WindowBorders(int id, int& top, int& left, int& bottom, int& right) override {
    sdl_dialog::Borders(windows_.at(size_t(id)).window, top, left, bottom, right);
  }
  void RaiseWindow(int id) override {
    SDL_Window* w = windows_.at(size_t(id)).window;
    SDL_RaiseWindow(w);
    // SDL names the window with the keyboard in every key event: where no
    // window manager hands it over, the window takes it itself.
    if (!X11WindowManagerRuns(w)) SDL_SetWindowInputFocus(w);
  }
  void FocusWindow(int id) override {
    SDL_Window* w = windows_.at(size_t(id)).window;
    if (!w || !(SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN)) return;
    // A window manager makes its own choice of a window to focus when the
    // focused one unmaps, and a focus set straight by us reaches X before
    // that choice and loses to it. Its activation request (which
    // SDL_RaiseWindow sends) it handles in turn, after the unmap we sent first.
    // With no manager nobody hands the keyboard on: set it ourselves.
    if (X11WindowManagerRuns(w))
      SDL_RaiseWindow(w);
    else
      SDL_SetWindowInputFocus(w);
  }
  bool KeyboardAdrift() override {
    for (const Win& o : windows_)
      if (o.window) return X11KeyboardAdrift(o.window);
    return false;
  }
  void TextInput(int id, bool on, const Rect& caret) override {
    sdl_dialog::TextInput(windows_.at(size_t(id)).window, on, caret);
  }
  std::string ClipboardText() override {
    SendPresented();  // SDL pumps while it waits for the selection
    return sdl_dialog::Clipboard();
  }
  void WaitForEvent(uint32_t ms) override {
    SendPresented();
    quietSeen_ = !sdl_dialog::WaitForEvent(AnyWindow(), ms);
    inputWaited_ = true;
  }

  // The desktop's own display mode, never a mode change: a flat screen shows
  // a changed mode blurred, and a program that dies in one leaves the desktop
  // wrong. The window manager puts the window back when full screen ends.
  void SetFullScreen(int id, bool on) override {
    SendPresented();
    Win& win = windows_.at(size_t(id));
    if (!win.window || win.fullScreen == on) return;
    win.fullScreen = on;
    if (on) win.frame.assign(size_t(win.clientW) * size_t(win.clientH), 0);
    win.scaledOn = nullptr;
    SDL_SetWindowFullscreen(win.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);  // a refusal is ignored
    if (!on) win.frame = {};
  }

  [[noreturn]] void Exit(int code) override {
    SDL_Quit();
    std::exit(code);
  }

  void ShowFatal(const std::string& message) override {
    SendPresented();
    SDL_Window* parent = windows_.empty() ? nullptr : windows_.front().window;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "tarnel", message.c_str(), parent);
  }

 private:
  struct Win {
    SDL_Window* window = nullptr;
    std::vector<uint32_t> shadow;  // empty while the surface takes our pixels as they are
    int shadowW = 0, shadowH = 0;
    std::vector<SDL_Rect> unsent;  // presented, not yet sent to the window system
    int clientW = 0, clientH = 0;
    // Full screen: the game draws into frame, clientW x clientH, which
    // Present scales onto the surface scaledOn, its bars drawn once.
    bool fullScreen = false;
    std::vector<uint32_t> frame;
    FrameScaler scaler;
    const void* scaledOn = nullptr;
  };

  void PresentScaled(Win& win, const std::vector<Rect>& rects) {
    SDL_Surface* s = SDL_GetWindowSurface(win.window);
    if (!s) return;
    const bool direct = s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 &&
                        s->format->Gmask == 0xFF00 && s->format->Bmask == 0xFF;
    uint32_t* px = static_cast<uint32_t*>(s->pixels);
    int pitch = s->pitch / 4;
    if (!direct) {
      // Scaled into our own buffer of the surface's size, then converted.
      if (win.shadowW != s->w || win.shadowH != s->h || win.shadow.empty()) {
        win.shadowW = s->w;
        win.shadowH = s->h;
        win.shadow.assign(size_t(s->w) * size_t(s->h), 0);
        win.scaledOn = nullptr;
      }
      px = win.shadow.data();
      pitch = s->w;
    }
    std::vector<SDL_Rect> sr;
    const bool fresh = win.scaler.Setup(win.clientW, win.clientH, s->w, s->h) || win.scaledOn != s->pixels;
    if (fresh) {
      win.scaler.ScaleAll(win.frame.data(), win.clientW, px, pitch);
      win.scaledOn = s->pixels;
      sr.push_back({0, 0, s->w, s->h});
    } else {
      for (const Rect& r : rects) {
        const Rect d = win.scaler.Scale(win.frame.data(), win.clientW, px, pitch, r);
        if (!d.Empty()) sr.push_back({d.left, d.top, d.right - d.left, d.bottom - d.top});
      }
    }
    if (!direct) BlitRects(px, s->w, s->h, s, sr);
    win.unsent.insert(win.unsent.end(), sr.begin(), sr.end());
  }

  // Mouse positions over a full-screen window, as play-area pixels.
  void ToFrame(InputEvent& e) const {
    if (e.window < 0 || !windows_[size_t(e.window)].fullScreen) return;
    windows_[size_t(e.window)].scaler.ToFrame(e.x, e.y);
  }

  // A titled window (the dialog) is transient for the main window: a window
  // manager keeps it above even a focused full-screen main window, where an
  // always-on-top state alone loses. The name entry's dialog comes before
  // the main window exists, so this is set at every showing.
  void KeepAboveMainWindow(SDL_Window* w) {
    if (SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS) return;
    for (const Win& o : windows_)
      if (o.window && o.window != w && (SDL_GetWindowFlags(o.window) & SDL_WINDOW_BORDERLESS)) {
        SDL_SetWindowModalFor(w, o.window);  // a refusal is ignored
        return;
      }
  }

  // Finds the index for an SDL window id, or -1 when no entry matches, which DialogOf in the pump
  // takes as no dialog.
  int WindowOf(Uint32 sdlId) const {
    for (size_t i = 0; i < windows_.size(); ++i)
      if (SDL_GetWindowID(windows_[i].window) == sdlId) return int(i);
    return -1;
  }

  static SDL_Cursor* MakeCursor(const Cursor& c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.image.width, c.image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < c.image.height; ++y)
      for (int x = 0; x < c.image.width; ++x) {
        uint32_t v = c.image.px[size_t(y) * size_t(c.image.width) + size_t(x)];
        // Magenta marks the transparent pixels and becomes 0; the others get full alpha, so
        // 0x102030 becomes 0xFF102030. Target rows are stepped by the pitch, which may be wider
        // than the image.
        px[size_t(y) * size_t(s->pitch / 4) + size_t(x)] = v == 0xFF00FF ? 0 : (0xFF000000u | v);
      }
    SDL_Cursor* cur = SDL_CreateColorCursor(s, c.hotX, c.hotY);
    // SDL keeps its own copy of the image in the cursor, so the surface can go.
    SDL_FreeSurface(s);
    return cur;
  }

  SDL_Window* AnyWindow() const {
    SDL_Window* any = nullptr;
    for (const Win& o : windows_)
      if (o.window) any = o.window;
    return any;
  }

  // SDL's pump costs a few reads of the X socket even when nothing came, at
  // every play step and every pass of a wait. With the connection quiet it is
  // skipped, up to 50 ms: SDL's other work (a quit signal, focus timers) waits
  // that long at most; up to 20 ms while typing, as an input method answers
  // outside the X socket. The joystick is read apart, when the game reads it.
  // A wait that watched the socket and saw nothing saves the look.
  void Pump() {
    const uint32_t now = Ticks();
    const bool quietSeen = quietSeen_;
    lastPump_ = now;
    inputWaited_ = quietSeen_ = false;
    const uint32_t most = SDL_IsTextInputActive() ? 20 : 50;
    if (now - lastFullPump_ < most && sdl_dialog::XConnectionQuiet(AnyWindow(), quietSeen))
      return;
    SendPresented();  // before a pump, which may make the surfaces anew
    SDL_PumpEvents();
    lastFullPump_ = now;
  }

  // What Present drew reaches the X server before the program next waits or
  // pumps, and before it sleeps but for the short sleeps Delay lets pass: a
  // play step's time display and sprite go as one update, and each update
  // costs SDL a round trip to the server. Nobody sees a frame sooner than
  // the program lets time pass.
  void SendPresented() {
    for (Win& w : windows_) {
      if (w.unsent.empty()) continue;
      if (w.window) SDL_UpdateWindowSurfaceRects(w.window, w.unsent.data(), int(w.unsent.size()));
      w.unsent.clear();
      lastSent_ = Ticks();
    }
  }

  static constexpr int kOutputRate = 44100;
  Mixer mixer_{kOutputRate};
  SDL_AudioDeviceID audio_ = 0;
  std::vector<Win> windows_;
  std::map<const Cursor*, SDL_Cursor*> cursors_;
  uint32_t lastPump_ = 0, lastFullPump_ = 0;
  bool inputWaited_ = false;
  static constexpr uint32_t kFrameMs = 16;
  uint32_t lastSent_ = 0;
  bool quietSeen_ = false;  // the last wait for input saw nothing come over the X connection
  SdlJoystick joystick_;
};

}  // namespace

// The constructor runs before SetBackend is called, so a failed start ends the program with no
// half-made backend installed.
void UseSdl() { SetBackend(std::make_unique<SdlBackend>()); }

}  // namespace platform
