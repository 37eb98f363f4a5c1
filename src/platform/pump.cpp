#include <array>
#include <deque>

#include "platform/controls.h"
#include "platform/dialog_widgets.h"
#include "platform/input.h"
#include "platform/system.h"

namespace platform {

std::vector<Form*>& AllForms();

namespace {
std::array<bool, 256> g_down{};
std::array<bool, 256> g_pressed{};
std::deque<InputEvent> g_pending;  // mouse and window events waiting for DoEvents
std::vector<InputEvent> g_scratch;

Form* FormOf(int window) {
  for (Form* f : AllForms())
    if (f->WindowId() == window) return f;
  return nullptr;
}

DialogForm* DialogOf(int window) {
  if (window < 0) return nullptr;
  for (DialogForm* d : AllDialogForms())
    if (d->WindowId() == window) return d;
  return nullptr;
}
}  // namespace

void KeyChanged(int vk, bool down) {
  if (vk < 0 || vk > 255) return;
  g_down[size_t(vk)] = down;
  if (down) g_pressed[size_t(vk)] = true;
}

void ResetKeyState() {
  g_down.fill(false);
  g_pressed.fill(false);
  g_pending.clear();
}

// As when a dialog goes away on Windows; X would leave the keyboard with no
// window at all, and a window manager might pick one of its own.
void KeyboardToMainWindow() {
  for (DialogForm* d : AllDialogForms())
    if (d->Visible()) return;
  for (Form* f : AllForms())
    if (f->Visible()) {
      TheBackend().FocusWindow(f->WindowId());
      return;
    }
}

void GatherInput() {
  g_scratch.clear();
  TheBackend().Poll(g_scratch);
  bool focusLost = false;
  for (const InputEvent& e : g_scratch) {
    if (e.kind == InputEvent::Kind::FocusLost) focusLost = true;
    if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
      KeyChanged(e.vk, e.kind == InputEvent::Kind::KeyDown);
      // A dialog window also takes its keys as messages, for its handlers.
      if (DialogOf(e.window)) g_pending.push_back(e);
    } else if (e.kind == InputEvent::Kind::Quit) {
      RequestQuit();  // at once, as ESC acts in any poll
    } else if (e.kind == InputEvent::Kind::TextInput || e.kind == InputEvent::Kind::TextEditing ||
               e.kind == InputEvent::Kind::FocusGained || e.kind == InputEvent::Kind::FocusLost) {
      // Typing and focus matter only to a dialog; the main window takes none.
      if (DialogOf(e.window)) g_pending.push_back(e);
    } else {
      g_pending.push_back(e);
    }
  }
  // A window manager may still settle the keyboard on a window of its own
  // after a dialog went away, or on none: take it back. Where it went to
  // another program, the player took it there.
  if (focusLost && TheBackend().KeyboardAdrift()) KeyboardToMainWindow();
}

int16_t GetAsyncKeyState(int vk) {
  GatherInput();
  if (vk < 0 || vk > 255) return 0;
  int state = (g_down[size_t(vk)] ? 0x8000 : 0) | (g_pressed[size_t(vk)] ? 1 : 0);
  g_pressed[size_t(vk)] = false;
  return static_cast<int16_t>(state);
}

void DoEvents() {
  GatherInput();
  while (!g_pending.empty()) {
    InputEvent e = g_pending.front();
    g_pending.pop_front();
    Form* f = FormOf(e.window);
    if (!f) {
      if (DialogForm* d = DialogOf(e.window)) d->HandleEvent(e);
      continue;
    }
    switch (e.kind) {
      case InputEvent::Kind::Expose: f->Invalidate({0, 0, f->ClientWidth(), f->ClientHeight()}); break;
      case InputEvent::Kind::Close:
        if (f->CloseRequested) f->CloseRequested();
        break;
      default: f->MouseEvent(e); break;
    }
  }
  for (Form* f : AllForms()) f->PaintInvalid();
  for (DialogForm* d : AllDialogForms()) d->PaintInvalid();
}

void WaitForInput(uint32_t ms) {
  // The backend's wait looks at its own queue first: nothing to gather here.
  if (g_pending.empty()) TheBackend().WaitForEvent(ms);
}

void WaitForNewInput(uint32_t ms) { TheBackend().WaitForEvent(ms); }

}  // namespace platform
