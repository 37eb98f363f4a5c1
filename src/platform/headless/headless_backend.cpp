#include "platform/headless/headless_backend.h"

#include "platform/input.h"

namespace platform {

HeadlessBackend::HeadlessBackend(ScreenInfo screen, uint32_t startTicks) : now(startTicks), screen_(screen) {}

void HeadlessBackend::At(uint32_t at, InputEvent e) { script_.emplace(at, e); }

void HeadlessBackend::ClickAt(int window, int x, int y) {
  InputEvent e{InputEvent::Kind::MouseDown};
  e.window = window;
  e.x = x;
  e.y = y;
  e.button = 1;
  Push(e);
  e.kind = InputEvent::Kind::MouseUp;
  Push(e);
}

void HeadlessBackend::Poll(std::vector<InputEvent>& out) {
  if (onPoll) onPoll();
  // Events fall due by the virtual clock; the wrap of the 32-bit count is
  // not modelled, a script runs within one lap.
  auto end = script_.upper_bound(now);
  for (auto it = script_.begin(); it != end; ++it) out.push_back(it->second);
  script_.erase(script_.begin(), end);
}

int HeadlessBackend::CreateWindow(const WindowSpec& spec) {
  Window w;
  w.spec = spec;
  w.pixels.assign(size_t(spec.width) * size_t(spec.height), 0);
  windows_.push_back(std::move(w));
  return int(windows_.size()) - 1;
}

void HeadlessBackend::PlaceWindow(int id, int x, int y, int width, int height) {
  Window& w = windows_.at(size_t(id));
  if (width != w.spec.width || height != w.spec.height)
    w.pixels.assign(size_t(width) * size_t(height), 0);
  w.spec.x = x;
  w.spec.y = y;
  w.spec.width = width;
  w.spec.height = height;
}

uint32_t* HeadlessBackend::Pixels(int id, int& pitch) {
  Window& w = windows_.at(size_t(id));
  pitch = w.spec.width;
  return w.pixels.data();
}

std::vector<uint32_t> HeadlessBackend::Frame(int window) const { return windows_.at(size_t(window)).pixels; }

uint32_t HeadlessBackend::FramePixel(int window, int x, int y) const {
  const Window& w = windows_.at(size_t(window));
  return w.pixels.at(size_t(y) * size_t(w.spec.width) + size_t(x));
}

void HeadlessBackend::Exit(int code) { throw ProgramExit{code, fatalMessage}; }

HeadlessBackend& UseHeadless(ScreenInfo screen, uint32_t startTicks) {
  auto backend = std::make_unique<HeadlessBackend>(screen, startTicks);
  HeadlessBackend& ref = *backend;
  SetBackend(std::move(backend));
  ResetKeyState();
  return ref;
}

}  // namespace platform
