// The sprites: small pictures that move over the scene as shaped windows.
// Their background is the key colour; outlines that must show use a
// near-black, since pure black is the key of most of them.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "assets/pictures.h"

namespace assets {

namespace {

constexpr Color kOutline = Rgb(10, 10, 12);

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Soft colour ramp for fire, from the white-hot core (t = 0) to the dark red edge (t = 1).
Color FireColor(double t) {
  const Color ramp[] = {Rgb(255, 255, 214), Rgb(255, 236, 90), Rgb(255, 170, 30), Rgb(240, 84, 18), Rgb(190, 26, 10),
                        Rgb(120, 12, 6)};
  t = std::clamp(t, 0.0, 1.0) * (std::size(ramp) - 1);
  const size_t i = std::min(static_cast<size_t>(t), std::size(ramp) - 2);
  return Mix(ramp[i], ramp[i + 1], t - static_cast<double>(i));
}

// A cloud of sparks: a hot core and streaks thrown outwards.
Image Explosion(double rx, double ry, int sparks, int streaks, uint32_t seed) {
  Image img(48, 32, kBlack);
  const double cx = 23.5;
  const double cy = 16.0;
  Rng rng(seed);
  auto plot = [&](int x, int y, double t) {
    // Only brighten: where sparks overlap, the hotter one shows.
    if (!img.Contains(x, y)) return;
    const Color c = FireColor(t);
    const Color old = img.At(x, y);
    if (old == kBlack || Red(c) + Green(c) + Blue(c) > Red(old) + Green(old) + Blue(old)) img.Set(x, y, c);
  };
  for (int i = 0; i < streaks; ++i) {
    const double angle = rng.Unit() * 2 * std::numbers::pi;
    const double r0 = 0.25 + 0.2 * rng.Unit();
    const double r1 = 0.75 + 0.3 * rng.Unit();
    for (double r = r0; r <= r1; r += 0.04)
      plot(Round(cx + std::cos(angle) * r * rx), Round(cy + std::sin(angle) * r * ry), r * 0.95);
  }
  for (int i = 0; i < sparks; ++i) {
    // Denser towards the middle.
    const double r = std::pow(rng.Unit(), 0.8);
    const double angle = rng.Unit() * 2 * std::numbers::pi;
    const int x = Round(cx + std::cos(angle) * r * rx);
    const int y = Round(cy + std::sin(angle) * r * ry);
    const double t = r * 0.9 + 0.15 * rng.Unit();
    plot(x, y, t);
    if (r < 0.55) {
      plot(x + 1, y, t + 0.15);
      plot(x - 1, y, t + 0.15);
      plot(x, y + 1, t + 0.15);
      plot(x, y - 1, t + 0.15);
    }
  }
  return img;
}

// A 3x5 font for the word on the menu button and the ship's name.
struct TinyGlyph {
  char c;
  const char* rows[5];
};
constexpr TinyGlyph kTiny[] = {
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'E', {"###", "#..", "##.", "#..", "###"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
    {'U', {"#..#", "#..#", "#..#", "#..#", ".##."}},
    {'S', {".##", "#..", ".#.", "..#", "##."}},
    {'H', {"#..#", "#..#", "####", "#..#", "#..#"}},
    {'I', {"#", "#", "#", "#", "#"}},
    {'P', {"###.", "#..#", "###.", "#...", "#..."}},
};

// Draws text with its top left at (x, y), each dot scaled to sx x sy pixels,
// with a shadow one pixel down and right when shadow is not the key.
void TinyText(Image& img, const char* text, int x, int y, int sx, int sy, Color ink, Color shadow, bool withShadow) {
  for (const char* p = text; *p; ++p) {
    const TinyGlyph* g = std::find_if(std::begin(kTiny), std::end(kTiny), [&](const TinyGlyph& t) { return t.c == *p; });
    if (g == std::end(kTiny)) continue;
    const int w = static_cast<int>(std::char_traits<char>::length(g->rows[0]));
    for (int pass = withShadow ? 0 : 1; pass < 2; ++pass)
      for (int j = 0; j < 5; ++j)
        for (int i = 0; i < w; ++i)
          if (g->rows[j][i] == '#') {
            const int off = pass == 0 ? 1 : 0;
            img.FillRect(x + i * sx + off, y + j * sy + off, x + i * sx + sx - 1 + off, y + j * sy + sy - 1 + off,
                         pass == 0 ? shadow : ink);
          }
    x += (w + 1) * sx;
  }
}

}  // namespace

Image MakeHelicopter() {
  // A white rescue helicopter with a red stripe, nose and glass to the right.
  return FromArt(
      {
          "................................................",
          "...bBBbbbBBBBbbbBBBBBBBBBBBBBBBBBBbbbBBBBBbbbBb.",
          ".......................ooooo....................",
          "........................ddd.....................",
          "...................ooooooooooooo................",
          ".bbb..............ogggwwwwwwwwwgo...............",
          "b.oLb.........oooooooooooooooooooo..............",
          "b.owob.......owwwwwwwwwwwwwwwwwwwwhhco..........",
          ".bowwob.....owwwwwwwwoggggggowwwwwcchhco........",
          "..owwwob....owwwwwwwwgcccccgowwwwwccchhco.......",
          ".bowwwwoooooowwwwwwwwgchhccgowwwwwcccchhco......",
          "b.owwwwwwwwwwwwwwwwwwgcccccgowwwwwccccccccoy....",
          "b.ogggggggggggggrrrrrrrrrrrrrrrrrrrrrrrrrrro....",
          ".bodddoooooooooRRRRRRRRRRRRRRRRRRRRRRRRRRRGo....",
          "..boo.........oggggggggggggggggggggggggggggo....",
          "...bbb.........oddddddddddddddddddddddddddo.....",
          "................oodddddddddddddddddddddddo......",
          "..................oooooooooooooooooooooo........",
          ".....................so...........so............",
          ".....................so...........so............",
          ".....................so...........so.......so...",
          "...............sssssssssssssssssssssssssssso....",
          "..............ooooooooooooooooooooooooooooo.....",
      },
      {{'.', kMagenta},
       {'o', Rgb(24, 26, 34)},
       {'w', Rgb(226, 230, 236)},
       {'g', Rgb(170, 176, 190)},
       {'d', Rgb(104, 110, 128)},
       {'r', Rgb(214, 44, 40)},
       {'R', Rgb(150, 26, 30)},
       {'c', Rgb(70, 150, 220)},
       {'h', Rgb(200, 236, 255)},
       {'B', Rgb(60, 62, 72)},
       {'b', Rgb(150, 152, 164)},
       {'s', Rgb(96, 98, 110)},
       {'L', Rgb(255, 60, 60)},
       {'G', Rgb(60, 255, 110)},
       {'y', Rgb(255, 236, 140)}});
}

Image MakeExplosionSmall() { return Explosion(12.0, 9.0, 150, 10, 31); }

Image MakeExplosionWide() { return Explosion(23.0, 15.0, 330, 22, 57); }

Image MakeMissile() {
  return FromArt(
      {
          "........................",
          ".........oo.............",
          ".........ofo............",
          "...DDOOyoofoooooooooo...",
          ".DOOyyYYwwwwwwwwwwwwrro.",
          ".DOOyyYYgggggggggggrRRRo",
          "...DDOOyoofoooooooooo...",
          ".........ofo............",
          ".........oo.............",
          "........................",
      },
      {{'.', kBlack},
       {'o', kOutline},
       {'w', Rgb(230, 232, 238)},
       {'g', Rgb(160, 164, 176)},
       {'f', Rgb(120, 124, 136)},
       {'r', Rgb(220, 40, 40)},
       {'R', Rgb(150, 24, 24)},
       {'D', Rgb(200, 50, 16)},
       {'O', Rgb(255, 140, 30)},
       {'y', Rgb(255, 220, 70)},
       {'Y', Rgb(255, 252, 200)}});
}

Image MakeTarget() {
  // The criminal in a lit window, so it reads on the tower face.
  return FromArt(
      {
          ".fffffffff.",
          "fyyyyyyyyyf",
          "fyyyyGGyyyf",
          "fyyyGGsGyyf",
          "fyyyysssyyf",
          "fyGGGGGGGyf",
          "fyGyGGGyGyf",
          "fyGyGGGyGyf",
          "fyyyGGGyyyf",
          "fyyyGyGyyyf",
          "fyyyGyGyyyf",
          ".fffffffff.",
      },
      {{'.', kBlack},
       {'f', Rgb(180, 184, 196)},
       {'y', Rgb(250, 214, 110)},
       {'G', Rgb(40, 150, 50)},
       {'s', Rgb(236, 188, 150)}});
}

Image MakeHostage() {
  return FromArt(
      {
          ".s....s.",
          ".w.HH.w.",
          "..wssw..",
          "...ww...",
          "...ww...",
          "...bb...",
          "..b..b..",
          "..k..k..",
      },
      {{'.', kBlack},
       {'s', Rgb(240, 190, 150)},
       {'w', Rgb(240, 240, 240)},
       {'H', Rgb(70, 44, 30)},
       {'b', Rgb(60, 90, 200)},
       {'k', Rgb(80, 52, 36)}});
}

Image MakeLadder() {
  return FromArt(
      {
          ".R....R.", ".RrrrrR.", ".R....R.", ".R....R.", ".RrrrrR.", ".R....R.", ".R....R.", ".RrrrrR.",
          ".R....R.", ".R....R.", ".RrrrrR.", ".R....R.", ".R....R.", ".RrrrrR.", ".R....R.", ".R....R.",
      },
      {{'.', kBlack}, {'R', Rgb(130, 78, 36)}, {'r', Rgb(196, 134, 72)}});
}

Image MakeBoat() {
  Image img(60, 60, kBlack);
  // Deck seen from astern and above: bow far and narrow, stern near and wide.
  const std::vector<Point> deck = {{30, 3}, {43, 11}, {52, 24}, {57.5, 40}, {2.5, 40}, {8, 24}, {17, 11}};
  std::vector<Point> rim;
  for (const Point& p : deck) rim.push_back({30 + (p.x - 30) * 1.05, 21.5 + (p.y - 21.5) * 1.04});
  FillPolygon(img, rim, kOutline);
  Image deckMask(60, 60, kBlack);
  FillPolygon(deckMask, deck, Rgb(255, 255, 255));
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      if (deckMask.At(x, y) == kBlack) continue;
      Color c = Mix(Rgb(128, 132, 142), Rgb(188, 192, 200), y / 40.0);
      if (y % 4 == 0) c = Scale(c, 0.9);  // planking
      img.Set(x, y, c);
    }
  // Railing along the deck's edge.
  for (int y = 0; y < 60; ++y)
    for (int x = 1; x < 59; ++x)
      if (deckMask.At(x, y) != kBlack &&
          (deckMask.At(x - 1, y) == kBlack || deckMask.At(x + 1, y) == kBlack || (y > 0 && deckMask.At(x, y - 1) == kBlack)))
        img.Set(x, y, Rgb(228, 230, 236));
  // Landing circle, flattened by the perspective.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      const double dx = (x + 0.5 - 30.0) / 15.5;
      const double dy = (y + 0.5 - 22.0) / 8.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d <= 1.0 && d >= 0.78) img.Set(x, y, Rgb(250, 246, 226));
      else if (d < 0.78 && d > 0.68) img.Set(x, y, Rgb(236, 200, 40));
    }
  TinyText(img, "SHIP", 17, 29, 2, 2, Rgb(226, 30, 30), Rgb(110, 16, 16), true);
  // Hull below the deck: dark sides, a red boot stripe, foam at the waterline.
  FillPolygon(img, {{1, 40}, {59, 40}, {55, 54}, {5, 54}}, kOutline);
  FillPolygon(img, {{2, 41}, {58, 41}, {54.5, 53}, {5.5, 53}}, Rgb(66, 74, 92));
  for (int x = 3; x <= 56; ++x) img.Set(x, 41, Rgb(150, 158, 176));
  for (int y = 48; y <= 50; ++y)
    for (int x = 0; x < 60; ++x)
      if (img.At(x, y) == Rgb(66, 74, 92)) img.Set(x, y, Rgb(170, 34, 34));
  for (int x = 8; x <= 51; x += 9) img.FillRect(x, 43, x + 2, 45, Rgb(255, 220, 130));  // cabin portholes
  // Foam where the hull meets the water, thinning out below; the gaps let
  // the water show through.
  for (int y = 54; y < 58; ++y)
    for (int x = 2; x < 58; ++x) {
      const double wave = std::sin(x * 0.9 + y * 2.0) + 0.5 * std::sin(x * 0.37);
      if (wave > -0.6 + 0.55 * (y - 54)) img.Set(x, y, Mix(Rgb(236, 244, 255), Rgb(120, 150, 200), (y - 54) / 4.0));
    }
  return img;
}

Image MakeGoalRing() {
  Image img(64, 64, kBlack);
  const double c = 31.5;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const double dx = x + 0.5 - c;
      const double dy = y + 0.5 - c;
      const double d = std::hypot(dx, dy);
      if (d < 23.0 || d > 30.5) continue;
      if (d < 24.0 || d > 29.5) {
        img.Set(x, y, Rgb(96, 6, 6));  // a dark rim keeps the edge crisp
        continue;
      }
      // Round tube lit from the top left.
      const double across = (d - 26.75) / 2.75;
      const double light = 0.5 - 0.5 * (dx + dy) / (d * std::sqrt(2.0));
      Color col = Mix(Rgb(250, 40, 30), Rgb(150, 10, 10), across * across);
      col = Mix(col, Rgb(255, 170, 150), std::max(0.0, light - 0.55) * 1.6 * (1 - std::abs(across)));
      img.Set(x, y, col);
    }
  return img;
}

Image MakeEndingDot() { return Image(2, 2, Rgb(255, 255, 208)); }

Image MakeEnemyBullet() {
  return FromArt(
      {
          "......................",
          "......................",
          "...ooooooo...D........",
          ".orrhhhhrroYyyOOODD.D.",
          "orRRRRRRRRoYYyyyOOODD.",
          ".ooRRRRRRooyyOOD...D..",
          "...ooooooo............",
          "......................",
      },
      {{'.', kBlack},
       {'o', kOutline},
       {'r', Rgb(220, 40, 40)},
       {'R', Rgb(150, 24, 24)},
       {'h', Rgb(255, 130, 110)},
       {'D', Rgb(200, 50, 16)},
       {'O', Rgb(255, 140, 30)},
       {'y', Rgb(255, 220, 70)},
       {'Y', Rgb(255, 252, 200)}});
}

Image MakeEnemyFace() {
  // Helmeted soldier, the launcher tube over his shoulder aimed left.
  return FromArt(
      {
          "................",
          "......oooo......",
          "....ooGGHGoo....",
          "...oGGGHHGGGo...",
          "...oGGGGGGGGo...",
          "..oggggggggggo..",
          "...ossssssso....",
          "...oeseessso....",
          "...osssssssSo...",
          ".kLLLLLLLLLLLLo.",
          "kKLLLHLLLLLLLLLo",
          ".kLLLLLLLLLLLLo.",
          "...ouuuuuuuuuo..",
          "..ouuUuuuuUuuuo.",
          "..ouuuuuuuuuuuo.",
          "..ouuuuuuuuuuuo.",
      },
      {{'.', kBlack},
       {'o', Rgb(12, 14, 10)},
       {'G', Rgb(70, 122, 48)},
       {'H', Rgb(120, 170, 84)},
       {'g', Rgb(46, 84, 34)},
       {'s', Rgb(236, 188, 150)},
       {'S', Rgb(196, 146, 110)},
       {'e', Rgb(30, 20, 20)},
       {'k', Rgb(90, 60, 40)},
       {'K', Rgb(40, 44, 30)},
       {'L', Rgb(96, 106, 74)},
       {'u', Rgb(70, 110, 50)},
       {'U', Rgb(120, 150, 90)}});
}

Image MakeMenuButton() {
  Image img(32, 32, kBlack);
  // The lower-right half, below the diagonal from (31, 0) to (0, 31).
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int along = x + y - 31;
      if (along < 0) continue;
      Color c = Mix(Rgb(236, 44, 36), Rgb(150, 16, 16), along / 31.0);
      if (along == 0) c = Rgb(255, 120, 100);  // lit edge along the diagonal
      img.Set(x, y, c);
    }
  TinyText(img, "MENU", 12, 23, 1, 1, Rgb(255, 232, 0), Rgb(90, 0, 0), true);
  return img;
}

Image MakeCursorNone() { return Image(32, 32, kMagenta); }

Image MakeCursorCross() {
  Image img(32, 32, kMagenta);
  const Color ink = Rgb(250, 250, 250);
  const Color edge = Rgb(0, 0, 0);
  Image shape(32, 32, kMagenta);
  // Cross hairs with a gap at the centre, a centre dot and four corner brackets.
  shape.FillRect(3, 16, 12, 16, ink);
  shape.FillRect(20, 16, 29, 16, ink);
  shape.FillRect(16, 3, 16, 12, ink);
  shape.FillRect(16, 20, 16, 29, ink);
  for (int k = 0; k < 2; ++k) {
    const int a = k == 0 ? 6 : 26;
    const int step = k == 0 ? 1 : -1;
    for (int i = 0; i < 5; ++i) {
      shape.Set(a + i * step, 6, ink);
      shape.Set(6, a + i * step, ink);
      shape.Set(a + i * step, 26, ink);
      shape.Set(26, a + i * step, ink);
    }
  }
  // A dark edge around every stroke keeps the sight visible on light ground.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (shape.At(x, y) != kMagenta) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (shape.Contains(x + dx, y + dy) && shape.At(x + dx, y + dy) == ink) img.Set(x, y, edge);
    }
  img.Paste(shape, 0, 0, kMagenta);
  img.FillRect(15, 15, 17, 17, edge);
  img.Set(16, 16, Rgb(255, 40, 40));
  return img;
}

}  // namespace assets
