/*
 * Translates between SDL and the dialog code for the backend: modifier keys, icons, window
 * borders, text entry and the clipboard. It keeps no state of its own.
 */
#include "platform/sdl/sdl_dialog.h"

#include "platform/dialog_widgets.h"

namespace platform::sdl_dialog {

// Left and right keys count alike, and masks add up: Ctrl with Shift gives kCtrlMask | kShiftMask.
int ShiftOf(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? kShiftMask : 0) | ((mod & KMOD_CTRL) ? kCtrlMask : 0) |
         ((mod & KMOD_ALT) ? kAltMask : 0);
}

void SetIcon(SDL_Window* window, const Bitmap& icon) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) {
      // Magenta is the icon's transparent part.
      const uint32_t v = icon.Read(x, y);
      px[size_t(y) * size_t(s->pitch / 4) + size_t(x)] = v == 0xFF00FF ? 0 : (0xFF000000u | v);
    }
  SDL_SetWindowIcon(window, s);
  SDL_FreeSurface(s);
}

void Borders(SDL_Window* window, int& top, int& left, int& bottom, int& right) {
  // Without a window manager there is no frame, and SDL says so with an error.
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
}

void TextInput(SDL_Window*, bool on, const Rect& caret) {
  if (!on) {
    SDL_StopTextInput();
    return;
  }
  SDL_Rect r{caret.left, caret.top, caret.right - caret.left, caret.bottom - caret.top};
  // The rectangle tells an input method where to put its candidates. It is updated on each call,
  // while text input is started only once.
  SDL_SetTextInputRect(&r);
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

std::string Clipboard() {
  char* text = SDL_GetClipboardText();
  std::string s = text ? text : "";
  // SDL allocated the text, so SDL must free it, after the copy.
  SDL_free(text);
  return s;
}


}  // namespace platform::sdl_dialog
