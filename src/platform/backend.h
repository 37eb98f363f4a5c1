// The seam between the layer and what lies below it: SDL2 for players, or a
// headless twin with a virtual clock and scripted input for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/joystick.h"
#include "platform/region.h"
#include "platform/sound_mixer.h"

namespace platform {

struct InputEvent {
  // Quit: the system asks the program to end (a signal, a logout).
  enum class Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Expose, Close, TextInput, FocusGained, FocusLost,
                    TextEditing, Quit };
  Kind kind = Kind::KeyDown;
  int vk = 0;         // keys: the virtual-key code
  int window = -1;    // mouse and window events: the window they belong to
  int x = 0, y = 0;   // mouse: position inside that window's client area
  int button = 0;     // mouse: 1 left, 2 middle, 3 right
  int shift = 0;      // keys: SHIFT 1, CTRL 2, ALT 4 held with it
  std::string text = {};  // TextInput: the typed characters; TextEditing: an input method's unfinished text
};

struct ScreenInfo {
  int widthPx = 1024, heightPx = 768;
  int twipsPerPixelX = 15, twipsPerPixelY = 15;
};

struct Cursor {
  Bitmap image;          // 0x00RRGGBB, with magenta meaning transparent
  int hotX = 0, hotY = 0;
};

// A window's pixels as the window system really holds them. A window manager
// or a small screen may give the window another size than was asked for, so
// whoever writes here clips to width x height.
struct SurfacePixels {
  uint32_t* px = nullptr;  // 0x00RRGGBB, row after row
  int pitch = 0;           // pixels from the start of one row to the next
  int width = 0, height = 0;
};

struct WindowSpec {
  std::string caption;
  int x = 0, y = 0, width = 0, height = 0;  // screen pixels
  bool borderless = true;
  bool inTaskbar = false;
  bool centred = false;      // the window system centres it; x and y are not used
  bool alwaysOnTop = false;
};

// A day of the local calendar.
struct LocalDate {
  int year = 0, month = 0, day = 0;  // month 1 to 12, day 1 to 31
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual uint32_t Ticks() = 0;
  virtual void Delay(uint32_t ms) = 0;
  // Appends what happened since the last call.
  virtual void Poll(std::vector<InputEvent>& out) = 0;

  virtual int CreateWindow(const WindowSpec& spec) = 0;  // hidden until shown
  virtual void ShowWindow(int id, bool show) = 0;
  virtual void PlaceWindow(int id, int x, int y, int width, int height) = 0;
  // The window's surface; valid until the next event poll or PlaceWindow.
  // What is written there reaches the screen at Present.
  virtual SurfacePixels Pixels(int id) = 0;
  virtual void Present(int id, const std::vector<Rect>& rects) = 0;
  virtual void SetCursor(int id, const Cursor* cursor) = 0;
  virtual void WarpMouse(int screenX, int screenY) = 0;
  virtual ScreenInfo Screen() = 0;

  // False when another copy of the program already runs.
  virtual bool ClaimInstance() = 0;

  // Ends the program. The headless twin throws instead, so tests can look on.
  [[noreturn]] virtual void Exit(int code) = 0;
  // Shows a fatal error to the player; the caller then exits.
  virtual void ShowFatal(const std::string& message) = 0;

  // For a window with a title bar (the dialog).
  virtual void DestroyWindow(int) {}
  virtual void SetWindowCaption(int, const std::string&) {}
  virtual void SetWindowIcon(int, const Bitmap&) {}
  // Sets the client size; the window's top left stays where it is.
  virtual void ResizeWindow(int, int, int) {}
  // The frame's sizes around the client area, as the window system reports them.
  virtual void WindowBorders(int, int& top, int& left, int& bottom, int& right) { top = left = bottom = right = 0; }
  // Raises the window above all others and gives it the keyboard.
  virtual void RaiseWindow(int) {}
  // Gives a shown window the keyboard: asks the window manager where one
  // runs, so that the request comes after whatever was sent before it.
  virtual void FocusWindow(int) {}
  // True when the keyboard is with no program's window: nowhere, on the
  // screen's root or on the window manager's own window. Another program's
  // window keeps it: the player went there.
  virtual bool KeyboardAdrift() { return false; }
  // Typed text (through an input method, too) arrives while this is on;
  // caret tells the input method where to put its window.
  virtual void TextInput(int, bool, const Rect&) {}
  virtual std::string ClipboardText() { return ""; }
  // Waits up to ms for the next input when none is pending.
  virtual void WaitForEvent(uint32_t) {}

  // Full screen: the window covers the whole screen at the desktop's own
  // display mode, and Pixels still serves the client size, scaled up at
  // Present. Off makes it a window again. Asked of a hidden window, it takes
  // effect when the window shows. Failures are not reported.
  virtual void SetFullScreen(int, bool) {}

  // The wall clock: today's date on the local calendar.
  virtual LocalDate Today() = 0;

  // --- The sound device ---
  // Opens the one sound device; false, with the reason, when there is none.
  virtual bool OpenSound(std::string& why) = 0;
  // A new buffer with a WAV file's samples at the file's own rate; -1, with
  // the reason, when the file is missing or is no WAV file.
  virtual int CreateSoundBuffer(const std::string& path, std::string& why) = 0;
  virtual int32_t SoundBufferFrequency(int buffer) = 0;
  virtual void SoundBufferCall(int buffer, SoundOp op, int32_t value) = 0;

  // --- The joystick ---
  // The attached joysticks' names, the first one first.
  virtual std::vector<std::string> Joysticks() = 0;
  // Opens one of them for reading; false, with the reason, when it cannot.
  virtual bool OpenJoystick(int index, JoystickCaps& caps, std::string& why) = 0;
  // The opened joystick's effects by name; none without force feedback.
  virtual std::vector<EffectInfo> JoystickEffects() = 0;
  // Reads the opened joystick; false, with the reason, when it went away.
  virtual bool JoystickState(DIJOYSTATE& state, std::string& why) = 0;
  // A new effect object; -1, with the reason, when the device refuses it.
  virtual int CreateEffect(const std::string& guid, const DIEFFECT& params, std::string& why) = 0;
  virtual bool EffectCall(int effect, EffectOp op, std::string& why) = 0;
  virtual void ReleaseEffect(int effect) = 0;

  // The game folder: the running program file's own folder, which holds the
  // pictures, the sounds and the settings file. No trailing "/".
  virtual std::string ProgramFolder();
};

// The folder of the running program file, without a trailing "/".
std::string ExecutableFolder();

Backend& TheBackend();
// Installs a backend (the program does this once; each test for itself).
void SetBackend(std::unique_ptr<Backend> backend);

// Thrown by the headless twin where the program would end.
struct ProgramExit {
  int code;
  std::string message;  // the fatal error, if it was one
};

}  // namespace platform
