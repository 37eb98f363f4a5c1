// The background scene: a harbour city at night. It is also the collision
// map, so the solid parts are drawn only in the two obstacle colours and the
// landing pads only in the pad colour; everything the helicopter may fly
// through (sky, moon, far city, lit windows, water) keeps clear of all three.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "assets/pictures.h"

namespace assets {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Rows of the quay front; open water lies below it and in the two berths.
constexpr int kQuayTop = 527;
constexpr int kQuayBottom = 547;
constexpr int kBerthWaterTop = 530;
struct Span {
  int x0;
  int x1;
};
constexpr Span kBerthA = {210, 283};  // between the headquarters and the centre building
constexpr Span kBerthB = {653, 709};  // between the two towers

constexpr Color kBlackSolid = kObstacleBlack;
constexpr Color kGreySolid = kObstacleGrey;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// In 16-bit colour a colour close to a collision colour may read back as that
// very colour; free space keeps clear of those too.
bool ReadsAsCollision(Color c) {
  const auto as565 = [](Color v) { return Red(v) >> 3 << 11 | Green(v) >> 2 << 5 | Blue(v) >> 3; };
  for (Color solid : {kObstacleBlack, kObstacleGrey, kPadGreen})
    if (c == solid || as565(c) == as565(solid)) return true;
  return false;
}

// Moves a free-space colour off the collision colours by lifting its blue.
Color FreeColor(Color c) {
  while (ReadsAsCollision(c)) c = Rgb(Red(c), Green(c), std::min(Blue(c) + 8, 255));
  return c;
}

// Smooth value noise in [0, 1), for the moon's face.
double Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFFFF) / 16777216.0;
}
double Noise(double x, double y, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  const double fx = x - ix;
  const double fy = y - iy;
  const double sx = fx * fx * (3 - 2 * fx);
  const double sy = fy * fy * (3 - 2 * fy);
  const double top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * sx;
  const double bottom = Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * sx;
  return top + (bottom - top) * sy;
}

// The picture together with a record of which pixels are solid, so that a
// last pass can keep every other pixel clear of the collision colours.
class Scene {
 public:
  Scene() : img(kWidth, kHeight), solid_(static_cast<size_t>(kWidth) * kHeight, false) {}

  void Solid(int x, int y, Color c) {
    if (!img.Contains(x, y)) return;
    img.Set(x, y, c);
    solid_[Index(x, y)] = true;
  }
  void SolidRect(int x0, int y0, int x1, int y1, Color c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Solid(x, y, c);
  }
  // Free space, also inside a building's outline (a lit window).
  void Free(int x, int y, Color c) {
    if (!img.Contains(x, y)) return;
    img.Set(x, y, c);
    solid_[Index(x, y)] = false;
  }
  void FreeRect(int x0, int y0, int x1, int y1, Color c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Free(x, y, c);
  }
  // Blends towards c by alpha, for glows in free space.
  void Glow(int x, int y, Color c, double alpha) {
    if (!img.Contains(x, y) || solid_[Index(x, y)]) return;
    img.Set(x, y, Mix(img.At(x, y), c, std::clamp(alpha, 0.0, 1.0)));
  }
  void ClearFreeSpace() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (!solid_[Index(x, y)]) img.Set(x, y, FreeColor(img.At(x, y)));
  }

  Image img;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * kWidth + static_cast<size_t>(x); }
  std::vector<bool> solid_;
};

// ---------------------------------------------------------------- the sky

Color SkyAt(int y) {
  struct Stop {
    int y;
    Color c;
  };
  static const Stop stops[] = {{0, Rgb(6, 9, 30)},      {180, Rgb(12, 20, 56)},  {360, Rgb(26, 34, 84)},
                               {450, Rgb(52, 44, 96)},  {510, Rgb(86, 58, 96)},  {kQuayBottom, Rgb(104, 66, 92)}};
  for (size_t i = 1; i < std::size(stops); ++i)
    if (y <= stops[i].y)
      return Mix(stops[i - 1].c, stops[i].c, double(y - stops[i - 1].y) / double(stops[i].y - stops[i - 1].y));
  return stops[std::size(stops) - 1].c;
}

constexpr double kMoonX = 78.0;
constexpr double kMoonY = 59.5;
constexpr double kMoonR = 43.0;

void DrawSky(Scene& s) {
  Rng rng(20240611);
  for (int y = 0; y <= kQuayBottom; ++y) {
    const Color base = SkyAt(y);
    for (int x = 0; x < kWidth; ++x) {
      // A whisper of noise keeps the long gradient from banding.
      const int n = static_cast<int>(rng.Next() % 3) - 1;
      s.Free(x, y, Rgb(Red(base), Green(base), std::clamp(Blue(base) + n, 0, 255)));
    }
  }
  // Stars, thinning out towards the glow of the city.
  for (int i = 0; i < 320; ++i) {
    const int x = rng.Range(0, kWidth - 1);
    const int y = static_cast<int>(430 * std::pow(rng.Unit(), 1.5));
    if (std::hypot(x - kMoonX, y - kMoonY) < kMoonR + 16) continue;
    const double fade = 1.0 - y / 520.0;
    const double bright = (0.35 + 0.65 * std::pow(rng.Unit(), 2.2)) * fade;
    const Color tints[] = {Rgb(255, 255, 255), Rgb(200, 220, 255), Rgb(255, 240, 200), Rgb(220, 230, 255)};
    const Color tint = tints[rng.Range(0, 3)];
    s.Glow(x, y, tint, bright);
    if (bright > 0.62) {
      // The brightest ones twinkle with a small cross.
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        s.Glow(x + dx, y + dy, tint, bright * 0.45);
      if (bright > 0.8)
        for (auto [dx, dy] : {std::pair{2, 0}, std::pair{-2, 0}, std::pair{0, 2}, std::pair{0, -2}})
          s.Glow(x + dx, y + dy, tint, bright * 0.18);
    }
  }
}

void DrawMoon(Scene& s) {
  // Halo first, then the disc with its seas and a few craters.
  for (int y = 0; y < 140; ++y)
    for (int x = 0; x < 170; ++x) {
      const double d = std::hypot(x + 0.5 - kMoonX, y + 0.5 - kMoonY);
      if (d > kMoonR && d < kMoonR + 30) {
        const double t = 1.0 - (d - kMoonR) / 30.0;
        s.Glow(x, y, Rgb(120, 124, 160), 0.42 * t * t);
      }
    }
  struct Crater {
    double x, y, r;
  };
  const Crater craters[] = {{62, 40, 5}, {95, 72, 6}, {70, 86, 4}, {100, 44, 3.5}, {52, 66, 3}, {84, 30, 2.5}};
  for (int y = 10; y < 110; ++y)
    for (int x = 30; x < 127; ++x) {
      const double dx = x + 0.5 - kMoonX;
      const double dy = y + 0.5 - kMoonY;
      const double d = std::hypot(dx, dy);
      const double cover = std::clamp(kMoonR + 0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const double rim = std::sqrt(std::max(0.0, 1.0 - (d / kMoonR) * (d / kMoonR)));
      Color c = Scale(Rgb(250, 244, 220), 0.80 + 0.20 * rim);
      const double sea = Noise(x / 13.0, y / 13.0, 7) * 0.65 + Noise(x / 5.0, y / 5.0, 11) * 0.35;
      if (sea > 0.52) c = Mix(c, Rgb(188, 182, 166), std::min(1.0, (sea - 0.52) * 5.0));
      for (const Crater& k : craters) {
        const double kd = std::hypot(x + 0.5 - k.x, y + 0.5 - k.y);
        if (kd < k.r) c = Mix(c, Rgb(200, 194, 176), 0.5);
        // A lit lower-right rim gives the crater depth.
        if (kd >= k.r && kd < k.r + 1.2 && (x - k.x) + (y - k.y) > 0) c = Mix(c, Rgb(255, 252, 236), 0.6);
      }
      s.Glow(x, y, c, cover);
    }
}

// ------------------------------------------------- the far city (free space)

const Color kWarmLights[] = {Rgb(255, 214, 120), Rgb(255, 190, 96), Rgb(246, 238, 196), Rgb(255, 166, 84),
                             Rgb(170, 220, 255), Rgb(255, 230, 150)};

void DrawFarCity(Scene& s) {
  Rng rng(77);
  // Two rows of distant blocks, the farther one paler in the haze.
  struct Layer {
    int topMin, topMax;
    Color body;
    double windows;
  };
  const Layer layers[] = {{372, 446, Rgb(40, 42, 88), 0.08}, {420, 478, Rgb(30, 33, 72), 0.15}};
  for (const Layer& layer : layers) {
    int x = -rng.Range(0, 20);
    while (x < kWidth) {
      const int w = rng.Range(12, 38);
      const int top = rng.Range(layer.topMin, layer.topMax);
      for (int yy = top; yy <= kQuayBottom; ++yy)
        for (int xx = x; xx < x + w; ++xx) s.Free(xx, yy, Mix(layer.body, SkyAt(yy), 0.12));
      // Tiny lit windows in rows.
      for (int wy = top + 3; wy < kQuayBottom; wy += 4)
        for (int wx = x + 2; wx < x + w - 2; wx += 3)
          if (rng.Unit() < layer.windows) s.Free(wx, wy, Scale(kWarmLights[rng.Range(0, 5)], 0.68));
      // Now and then a mast with a red warning light.
      if (rng.Unit() < 0.22) {
        const int mx = x + w / 2;
        const int mh = rng.Range(6, 16);
        for (int yy = top - mh; yy < top; ++yy) s.Free(mx, yy, layer.body);
        s.Free(mx, top - mh - 1, Rgb(230, 50, 50));
      }
      x += w + rng.Range(-4, 3);
    }
  }
  // A harbour crane behind the low quay block.
  const Color steel = Rgb(44, 48, 96);
  for (int x = 448; x <= 452; x += 4)
    for (int y = 404; y <= 521; ++y) s.Free(x, y, steel);
  for (int y = 404; y <= 521; y += 6) {
    for (int x = 448; x <= 452; ++x) s.Free(x, y, steel);
    if (y + 6 <= 521) {
      s.Free(449, y + 2, steel);
      s.Free(450, y + 3, steel);
      s.Free(451, y + 4, steel);
    }
  }
  for (int x = 420; x <= 548; ++x) {
    s.Free(x, 404, steel);
    s.Free(x, 408, steel);
  }
  for (int x = 420; x <= 548; x += 4) {
    const int y = 404 + (x / 4 % 2 == 0 ? 1 : 3);
    s.Free(x, y, steel);
    s.Free(x + 1, y + 1, steel);
  }
  for (int y = 409; y <= 440; ++y) s.Free(530, y, Rgb(70, 74, 110));  // the hoist cable
  s.FreeRect(526, 441, 534, 445, steel);
  s.Free(450, 401, Rgb(240, 60, 60));
  s.Glow(449, 401, Rgb(240, 60, 60), 0.4);
  s.Glow(451, 401, Rgb(240, 60, 60), 0.4);
}

// ------------------------------------------------------- the solid scene

// A grid of windows inside a wall; lit ones are free space, the dark ones are
// drawn in the other obstacle colour so that the wall stays whole.
void Windows(Scene& s, Rng& rng, int x0, int y0, int x1, int y1, int w, int h, int pitchX, int pitchY, double lit,
             Color dark) {
  for (int y = y0; y + h - 1 <= y1; y += pitchY)
    for (int x = x0; x + w - 1 <= x1; x += pitchX) {
      if (rng.Unit() < lit) {
        const Color c = kWarmLights[rng.Range(0, 5)];
        s.FreeRect(x, y, x + w - 1, y + h - 1, c);
        // A lamp-lit window is brighter at the top.
        for (int xx = x; xx < x + w; ++xx) s.Free(xx, y + h - 1, Scale(c, 0.75));
      } else {
        s.SolidRect(x, y, x + w - 1, y + h - 1, dark);
      }
    }
}

void DrawLeftQuay(Scene& s) {
  // Landing platform: pad on rows 515 and 516, a black stand under it.
  s.SolidRect(59, 515, 93, 516, kPadGreen);
  s.SolidRect(62, 517, 90, 517, kBlackSolid);
  s.Free(59, 514, Rgb(90, 255, 120));
  s.Free(93, 514, Rgb(90, 255, 120));
  // Deck and bollards.
  s.SolidRect(0, 518, 100, 518, kBlackSolid);
  s.SolidRect(0, 519, 100, 526, kGreySolid);
  for (int x = 4; x <= 100; x += 14) s.SolidRect(x, 521, x + 1, 526, kBlackSolid);
  for (int x : {10, 24}) {
    s.SolidRect(x, 514, x + 3, 517, kBlackSolid);
    s.SolidRect(x - 1, 514, x + 4, 514, kGreySolid);
  }
}

void DrawHeadquarters(Scene& s, Rng& rng) {
  // Pad on the left of the roof, rows 349 and 350.
  s.SolidRect(111, 349, 163, 350, kPadGreen);
  s.Free(111, 348, Rgb(90, 255, 120));
  s.Free(163, 348, Rgb(90, 255, 120));
  // The roof house rising to row 339, with a lit sign in a solid surround.
  s.SolidRect(164, 339, 198, 350, kBlackSolid);
  s.SolidRect(169, 342, 193, 347, kGreySolid);
  s.FreeRect(171, 343, 191, 346, Rgb(220, 56, 48));
  for (int x = 173; x <= 189; x += 4) s.FreeRect(x, 344, x + 1, 345, Rgb(255, 200, 170));
  s.SolidRect(199, 349, 209, 350, kBlackSolid);
  // Body: black pillars and cornice, grey face, rows of windows.
  s.SolidRect(106, 351, 209, 526, kGreySolid);
  s.SolidRect(106, 351, 209, 356, kBlackSolid);
  s.SolidRect(106, 351, 111, 526, kBlackSolid);
  s.SolidRect(204, 351, 209, 526, kBlackSolid);
  for (int y = 404; y <= 500; y += 48) s.SolidRect(112, y, 203, y + 1, kBlackSolid);
  Windows(s, rng, 116, 362, 198, 512, 5, 7, 10, 14, 0.5, kBlackSolid);
  // The lit entrance at street level.
  s.SolidRect(143, 513, 172, 526, kBlackSolid);
  s.FreeRect(146, 515, 169, 526, Rgb(255, 226, 160));
  for (int x = 151; x <= 164; x += 6) s.SolidRect(x, 515, x + 1, 526, kBlackSolid);
}

// The centre roof's pad falls from row 271 at its left end to 275 at its
// right: a helicopter resting on it stands on its right-hand pad sample, the
// lower one, so every resting place lies within the stage-1 landing band.
int CentrePadTop(int x) { return 271 + ((x - 294) * 4 + 45) / 91; }

void DrawCentreBuilding(Scene& s, Rng& rng) {
  // Front face: black frame, grey wall, a grid of windows. The frame left of
  // the pad stays at row 276, below every resting place a helicopter whose
  // bottom-left sample lies over it can reach.
  s.SolidRect(284, 276, 385, 526, kGreySolid);
  s.SolidRect(284, 276, 293, 526, kBlackSolid);
  s.SolidRect(380, 276, 385, 526, kBlackSolid);
  // Pad five rows deep all along its slope, so no descent of up to 3 px a
  // step passes through it, over a black cornice that follows the slope.
  for (int x = 294; x <= 385; ++x) {
    const int top = CentrePadTop(x);
    s.SolidRect(x, top, x, top + 4, kPadGreen);
    s.SolidRect(x, top + 5, x, top + 10, kBlackSolid);
  }
  for (int x : {294, 320, 346, 372, 385}) s.Free(x, CentrePadTop(x) - 1, Rgb(255, 200, 80));
  for (int y = 340; y <= 500; y += 60) s.SolidRect(294, y, 379, y + 1, kBlackSolid);
  Windows(s, rng, 298, 287, 376, 520, 6, 8, 11, 15, 0.55, kBlackSolid);
  // Right side in perspective: black, its roof line going on from the pad's
  // right end down to row 280.
  for (int x = 386; x <= 415; ++x) {
    const int top = 275 + ((x - 386) * 5 + 14) / 29;
    s.SolidRect(x, top, x, 526, kBlackSolid);
  }
  // Its windows are grey slits in the black, so the side stays solid.
  for (int x = 389; x <= 412; x += 7)
    for (int y = 290; y <= 518; y += 12) s.SolidRect(x, y, x + 1, y + 6, kGreySolid);
}

void DrawLowQuay(Scene& s) {
  s.SolidRect(416, 522, 577, 522, kBlackSolid);
  s.SolidRect(416, 523, 577, 526, kGreySolid);
  for (int x = 420; x <= 577; x += 12) s.SolidRect(x, 523, x, 526, kBlackSolid);
  // Deck lamps: free space standing just above the block.
  for (int x : {430, 482, 534}) s.Free(x, 521, Rgb(255, 220, 140));
}

void DrawLeftTower(Scene& s, Rng& rng) {
  // Pad on the roof, rows 109 to 112; the rest of the roof edge is solid.
  s.SolidRect(579, 109, 635, 112, kPadGreen);
  s.Free(579, 108, Rgb(90, 255, 120));
  s.Free(635, 108, Rgb(90, 255, 120));
  s.SolidRect(636, 109, 652, 112, kBlackSolid);
  // The face is dark grey.
  s.SolidRect(578, 113, 652, 526, kGreySolid);
  s.SolidRect(578, 113, 652, 116, kBlackSolid);
  s.SolidRect(578, 113, 581, 526, kBlackSolid);
  s.SolidRect(649, 113, 652, 526, kBlackSolid);
  Windows(s, rng, 586, 121, 645, 515, 4, 6, 8, 10, 0.33, kBlackSolid);
}

void DrawBridges(Scene& s) {
  // The top bridge is all pad, rows 143 to 146; steel joints (free) tie it to the towers.
  s.SolidRect(657, 143, 707, 146, kPadGreen);
  const Color steel = Rgb(64, 68, 96);
  s.FreeRect(653, 144, 656, 145, steel);
  s.FreeRect(708, 144, 709, 145, steel);
  for (int x = 657; x <= 707; ++x) s.Free(x, 147, steel);
  for (int x = 659; x <= 705; x += 8)
    for (int k = 0; k < 4; ++k) {
      s.Free(x + k, 148 + k, steel);
      s.Free(x + 7 - k, 148 + k, steel);
    }
  // Three covered walkways lower down, solid.
  for (int y : {196, 255, 315}) {
    s.SolidRect(652, y, 710, y + 7, kBlackSolid);
    for (int x = 656; x <= 705; x += 6) s.SolidRect(x, y + 3, x + 3, y + 4, kGreySolid);
  }
}

void DrawRightTower(Scene& s, Rng& rng) {
  // Antenna mast from row 73, with a warning light on its tip.
  s.SolidRect(739, 73, 745, 110, kBlackSolid);
  for (int y = 76; y <= 106; y += 6) {
    s.Solid(740, y, kGreySolid);
    s.Solid(741, y + 1, kGreySolid);
    s.Solid(742, y + 2, kGreySolid);
    s.Solid(743, y + 3, kGreySolid);
    s.Solid(744, y + 4, kGreySolid);
  }
  const Color red = Rgb(255, 48, 40);
  s.FreeRect(741, 70, 743, 72, red);
  for (int y = 64; y <= 78; ++y)
    for (int x = 734; x <= 750; ++x) {
      const double d = std::hypot(x - 742.0, y - 71.0);
      if (d > 1.5 && d < 7.5) s.Glow(x, y, red, 0.35 * (1 - d / 7.5));
    }
  // Roof rows 111 to 113 and the black face below with grey frames and cool lights.
  s.SolidRect(710, 111, 784, 526, kBlackSolid);
  s.SolidRect(710, 114, 784, 115, kGreySolid);
  Windows(s, rng, 717, 121, 777, 516, 3, 5, 7, 9, 0.3, kGreySolid);
}

void DrawQuayFront(Scene& s) {
  for (int x = 0; x < kWidth; ++x) {
    if ((x >= kBerthA.x0 && x <= kBerthA.x1) || (x >= kBerthB.x0 && x <= kBerthB.x1)) continue;
    for (int y = kQuayTop; y <= kQuayBottom; ++y) {
      // Stone blocks in grey with black joints, each course offset by half a block.
      const int course = (y - kQuayTop) / 7;
      const bool joint = y == kQuayTop || (y - kQuayTop) % 7 == 0 || (x + course * 9) % 18 == 0;
      s.Solid(x, y, joint ? kBlackSolid : kGreySolid);
    }
  }
  // Rubber fenders hang on the wall.
  for (int x = 30; x < kWidth; x += 64) {
    if ((x + 4 >= kBerthA.x0 && x <= kBerthA.x1) || (x + 4 >= kBerthB.x0 && x <= kBerthB.x1)) continue;
    s.SolidRect(x, 530, x + 4, 541, kBlackSolid);
  }
}

// ------------------------------------------------------------- the water

void DrawWater(Scene& s) {
  const Image above = s.img;  // reflections read the scene as it stands
  Rng rng(4242);
  const auto inBerth = [](int x) {
    return (x >= kBerthA.x0 && x <= kBerthA.x1) || (x >= kBerthB.x0 && x <= kBerthB.x1);
  };
  for (int y = kBerthWaterTop; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (y <= kQuayBottom && !inBerth(x)) continue;
      const int surface = inBerth(x) ? kBerthWaterTop : kQuayBottom + 1;
      const double depth = double(y - kBerthWaterTop) / double(kHeight - kBerthWaterTop);
      // Slow swell: rows of lighter and darker water.
      const double swell = 0.5 + 0.5 * std::sin(y * 2.1 + 1.5 * std::sin(x * 0.045 + y * 0.7));
      Color c = Scale(Mix(Rgb(26, 38, 84), Rgb(8, 12, 38), std::pow(depth, 0.8)), 0.86 + 0.26 * swell);
      // The scene above, mirrored at the waterline, stretched and broken by ripples.
      const double wave = 2.6 * std::sin(y * 1.7 + x * 0.045) + 1.4 * std::sin(y * 0.63 + 2.0);
      const int sx = std::clamp(x + Round(wave), 0, kWidth - 1);
      const int sy = surface - 1 - Round((y - surface) * 1.5);
      if (sy >= 0) {
        const Color r = above.At(sx, sy);
        const double k = 0.58 * (0.55 + 0.45 * swell) * (1.0 - 0.45 * depth);
        c = Rgb(std::min(255, Red(c) + Round(Red(r) * k)), std::min(255, Green(c) + Round(Green(r) * k)),
                std::min(255, Blue(c) + Round(Blue(r) * k)));
      }
      s.Free(x, y, c);
    }
  // Where the far shore meets the berths, a thin line of light.
  for (const Span& b : {kBerthA, kBerthB})
    for (int x = b.x0; x <= b.x1; ++x) s.Glow(x, kBerthWaterTop - 1, Rgb(160, 130, 110), 0.35);
  // Moonlight glitter and wave crests.
  for (int i = 0; i < 220; ++i) {
    const int y = rng.Range(kQuayBottom + 2, kHeight - 1);
    const double spread = 12 + (y - kQuayBottom) * 0.45;
    const int x = Round(kMoonX + (rng.Unit() - 0.5) * 2 * spread);
    const int len = rng.Range(1, 4);
    for (int k = 0; k < len; ++k) s.Glow(x + k, y, Rgb(220, 220, 190), 0.3);
  }
  for (int i = 0; i < 520; ++i) {
    const int y = rng.Range(kBerthWaterTop + 1, kHeight - 1);
    const int x = rng.Range(0, kWidth - 1);
    if (y <= kQuayBottom && !inBerth(x)) continue;
    const int len = rng.Range(2, 7);
    for (int k = 0; k < len; ++k) s.Glow(x + k, y, Rgb(96, 124, 196), 0.4 * (1.0 - std::abs(k - len / 2.0) / len));
  }
}

}  // namespace

Image MakeBackground() {
  Scene s;
  DrawSky(s);
  DrawMoon(s);
  DrawFarCity(s);
  Rng rng(1999);
  DrawLeftQuay(s);
  DrawHeadquarters(s, rng);
  DrawCentreBuilding(s, rng);
  DrawLowQuay(s);
  DrawLeftTower(s, rng);
  DrawBridges(s);
  DrawRightTower(s, rng);
  DrawQuayFront(s);
  DrawWater(s);
  s.ClearFreeSpace();
  return s.img;
}

}  // namespace assets
