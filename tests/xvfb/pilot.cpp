// A pilot for the real-window tests: holds the helicopter, which the game
// leaves at x 50 while no side key is pressed, at one height by watching the
// game window's pixels and holding the climb key (Down) through XTest, then
// fires one missile (SPACE) once it has hovered inside a band for 0.3 s. Bash and xdotool
// are far too slow for that: gravity alone adds 0.1 px a step, about 100
// steps a second.
//
// tarnell_pilot WINDOW BACKGROUND_RGB TRIM_TOP TARGET_Y BAND_LO BAND_HI SECONDS
//   WINDOW: the main window's id; BACKGROUND_RGB: the scene as 800x600 raw
//   RGB bytes; TRIM_TOP: rows of key colour above the helicopter picture.
// Exits 0 once it has fired and held on for 2.5 s more, 1 on a bad start,
// 2 when the time ran out without a shot.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The columns watched: the helicopter's own (50 to 97), less those the
// message window (from x 88) covers during a briefing.
constexpr int kLeft = 50, kWidth = 36, kHeight = 555;
// A play-loop step: 8 ms of sleep and the step's own work.
constexpr double kStepMs = 9.0;

double Ms(Clock::time_point t, Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(t - t0).count();
}

// The top row of the helicopter's picture, or -1 when it is not in the columns.
int HelicopterTop(Display* d, Window w, const std::vector<unsigned char>& back) {
  XImage* img = XGetImage(d, w, kLeft, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  if (!img) return -1;
  int top = -1;
  for (int y = 0; y < kHeight && top < 0; ++y) {
    int differing = 0;
    for (int x = 0; x < kWidth; ++x) {
      const unsigned long p = XGetPixel(img, x, y);
      const unsigned char* b = &back[(size_t(y) * 800 + size_t(kLeft + x)) * 3];
      if (((p >> 16) & 0xFF) != b[0] || ((p >> 8) & 0xFF) != b[1] || (p & 0xFF) != b[2]) ++differing;
    }
    if (differing >= 3) top = y;
  }
  XDestroyImage(img);
  return top;
}

// The speed wanted toward the target, in px a step: as the headless bot
// steers, but gentler near the target, since what the pilot sees is some
// steps old.
double WantedSpeed(double distance) {
  if (std::abs(distance) <= 1) return 0;
  const double want = std::clamp(distance / 30.0, -1.0, 1.0);
  return std::abs(want) < 0.3 ? std::copysign(0.3, distance) : want;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: %s WINDOW BACKGROUND_RGB TRIM_TOP TARGET_Y BAND_LO BAND_HI SECONDS\n", argv[0]);
    return 1;
  }
  const Window w = std::strtoul(argv[1], nullptr, 0);
  std::vector<unsigned char> back(800 * 600 * 3);
  std::ifstream in(argv[2], std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(back.data()), std::streamsize(back.size()))) {
    std::fprintf(stderr, "pilot: %s is no 800x600 RGB picture\n", argv[2]);
    return 1;
  }
  const int trimTop = std::atoi(argv[3]), target = std::atoi(argv[4]);
  const int lo = std::atoi(argv[5]), hi = std::atoi(argv[6]);
  const double seconds = std::atof(argv[7]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "pilot: no X display\n");
    return 1;
  }
  const KeyCode climb = XKeysymToKeycode(d, XK_Down), fire = XKeysymToKeycode(d, XK_space);
  bool climbing = false, firing = false;
  auto hold = [&](KeyCode k, bool& held, bool want) {
    if (held == want) return;
    XTestFakeKeyEvent(d, k, want ? True : False, 0);
    XFlush(d);
    held = want;
  };

  const Clock::time_point t0 = Clock::now();
  std::deque<std::pair<double, int>> seen;  // (ms, helicopter top)
  double firedAt = -1, inBandSince = -1;
  int code = 2;
  // The helicopter's height every 250 ms, for the report at the end.
  std::string trace;
  double traced = -1000;
  for (;;) {
    const double now = Ms(Clock::now(), t0);
    if (now > seconds * 1000) break;
    if (firedAt >= 0 && now > firedAt + 2500) {
      code = 0;
      break;
    }
    const int top = HelicopterTop(d, w, back);
    if (top >= 0) {
      const int y = top - trimTop;
      seen.emplace_back(now, y);
      if (now >= traced + 250) {
        trace += " " + std::to_string(y);
        traced = now;
      }
      while (seen.size() > 2 && seen.front().first < now - 30) seen.pop_front();
      const double span = now - seen.front().first;
      const double v = span > 10 ? (y - seen.front().second) / span * kStepMs : 0;
      hold(climb, climbing, v > WantedSpeed(target - y));
      // The missile leaves a few steps after the key goes down: fire only once
      // the hover has settled inside the band. Held for a few steps: fire
      // counts when held in two polls in a row, and one launch is all.
      if (y < lo || y > hi) inBandSince = -1;
      else if (inBandSince < 0) inBandSince = now;
      if (firedAt < 0 && inBandSince >= 0 && now - inBandSince >= 300 && std::abs(v) < 0.3) {
        hold(fire, firing, true);
        firedAt = now;
        std::printf("pilot: fired at y %d, %.0f ms\n", y, now);
      }
      if (firing && now > firedAt + 60) hold(fire, firing, false);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  hold(fire, firing, false);
  hold(climb, climbing, false);
  XCloseDisplay(d);
  std::printf("pilot: heights every 250 ms:%s\n", trace.c_str());
  if (code == 2) std::fprintf(stderr, "pilot: no shot in %.0f s\n", seconds);
  return code;
}
