// The title fade: the colour tables of every level, what one level draws,
// and the whole fade as the screen shows it step by step, with its sounds,
// its pumps and the state it leaves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "forms/frm_main.h"
#include "game/main_flow.h"
#include "platform/controls.h"
#include "render/title_fade.h"
#include "support/main_window.h"
#include "support/sleep_log.h"

namespace tarnell {
namespace {

using namespace platform;

// Which of 0, 51, ..., 255 lies nearest to a component (51 is odd: no ties).
uint32_t CubeStep(uint32_t c) { return (2 * c + 51) / 102; }

// A scene pixel (0x00RRGGBB) as its three cube steps, each in a byte.
uint32_t CubeSteps(uint32_t px) {
  return CubeStep((px >> 16) & 0xFF) << 16 | CubeStep((px >> 8) & 0xFF) << 8 | CubeStep(px & 0xFF);
}

// The six values of one component at a level: step s is level x 51s / 20,
// halves to even.
std::array<uint32_t, 6> LevelValues(int level) {
  std::array<uint32_t, 6> v{};
  for (int s = 0; s < 6; ++s) v[size_t(s)] = uint32_t(std::nearbyint(level * 51 * s / 20.0));
  return v;
}

// The scene as the fade draws it at a level, from the scene's cube steps.
std::vector<uint32_t> AtLevel(const std::vector<uint32_t>& steps, int level) {
  const std::array<uint32_t, 6> v = LevelValues(level);
  std::vector<uint32_t> out(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    const uint32_t s = steps[i];
    out[i] = v[(s >> 16) & 0xFF] << 16 | v[(s >> 8) & 0xFF] << 8 | v[s & 0xFF];
  }
  return out;
}

std::vector<uint32_t> Pixels(const Bitmap& b) {
  std::vector<uint32_t> px;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) px.push_back(b.Read(x, y));
  return px;
}

// The first pixel where two 800-wide pictures differ, as "x,y: want / got",
// leaving out the rectangle `skip`; "" when they agree.
std::string FirstDifference(const std::vector<uint32_t>& want, const std::vector<uint32_t>& got, Rect skip = {}) {
  if (want.size() != got.size()) return "size " + std::to_string(want.size()) + " / " + std::to_string(got.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const int x = int(i % 800), y = int(i / 800);
    if (x >= skip.left && x < skip.right && y >= skip.top && y < skip.bottom) continue;
    if (want[i] != got[i]) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%d,%d: %06X / %06X", x, y, want[i], got[i]);
      return buf;
    }
  }
  return "";
}

// The layer prepared as the title prepares it, right after SetupScreen.
class FadeLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::FreshMainWindow();
    SetupScreen();
    int32_t w = 800, h = 600, levels = 20;
    PrepareFade(frmMAIN().picTitle(1).hDC(), w, h, levels);
    for (uint32_t px : Pixels(frmMAIN().picBack.Image())) steps.push_back(CubeSteps(px));
  }
  // What DrawFadeLevel draws at a level into a picture filled with `fill`.
  std::vector<uint32_t> Drawn(int32_t level, uint32_t fill = 0x123456) {
    Bitmap out(800, 600, fill);
    DC dc{&out};
    int32_t w = 800, h = 600;
    DrawFadeLevel(&dc, w, h, level);
    return out.px;
  }
  std::vector<uint32_t> steps;  // the scene's cube steps, pixel by pixel
};

TEST_F(FadeLevels, EveryLevelHasTheCubeScaledWithHalvesToEven) {
  const std::vector<BITMAPINFO>& infos = TF.FadeInfos;
  ASSERT_EQ(infos.size(), 21u);
  struct Case {
    int level;
    std::array<int, 6> values;
  } cases[] = {
      {20, {0, 51, 102, 153, 204, 255}}, {19, {0, 48, 97, 145, 194, 242}}, {10, {0, 26, 51, 76, 102, 128}},
      {5, {0, 13, 26, 38, 51, 64}},      {2, {0, 5, 10, 15, 20, 26}},      {1, {0, 3, 5, 8, 10, 13}},
      {0, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const BITMAPINFO& info = infos[size_t(c.level)];
    for (int b = 0; b < 6; ++b)
      for (int g = 0; g < 6; ++g)
        for (int r = 0; r < 6; ++r) {
          const RGBQUAD& q = info.bmiColors[36 * b + 6 * g + r];
          ASSERT_EQ(q.rgbBlue, c.values[size_t(b)]) << "entry " << 36 * b + 6 * g + r;
          ASSERT_EQ(q.rgbGreen, c.values[size_t(g)]) << "entry " << 36 * b + 6 * g + r;
          ASSERT_EQ(q.rgbRed, c.values[size_t(r)]) << "entry " << 36 * b + 6 * g + r;
          ASSERT_EQ(q.rgbReserved, 0);
        }
  }
  for (size_t level = 0; level < infos.size(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const BITMAPINFOHEADER& h = infos[level].bmiHeader;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 800);
    EXPECT_EQ(h.biHeight, 600);  // positive: rows bottom-up
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression + h.biSizeImage + h.biClrUsed + h.biClrImportant, 0u);
    EXPECT_EQ(h.biXPelsPerMeter | h.biYPelsPerMeter, 0);
    for (int e = 216; e < 256; ++e) {
      const RGBQUAD& q = infos[level].bmiColors[e];
      ASSERT_EQ(q.rgbBlue | q.rgbGreen | q.rgbRed | q.rgbReserved, 0) << "entry " << e << " is not black";
    }
  }
}

TEST_F(FadeLevels, LevelsWithoutATableDrawNothing) {
  for (int32_t level : {-1, 21, 100}) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(Drawn(level), std::vector<uint32_t>(800 * 600, 0x123456));
  }
}

TEST_F(FadeLevels, LevelZeroIsBlackAndLevelTwentyTheSceneInCubeColours) {
  EXPECT_EQ(Drawn(0), std::vector<uint32_t>(800 * 600, 0));
  const std::vector<uint32_t> quantised = AtLevel(steps, 20);
  EXPECT_EQ(FirstDifference(quantised, Drawn(20)), "");
  // The scene has colours outside the cube, so the two really differ.
  EXPECT_NE(quantised, Pixels(frmMAIN().picBack.Image()));
  // Level 10 halves every component of the cube colours.
  EXPECT_EQ(FirstDifference(AtLevel(steps, 10), Drawn(10)), "");
}

TEST_F(FadeLevels, TheCopyIsMadeOnceNotAtEveryDraw) {
  // Whatever the layer shows afterwards, the levels still draw the scene.
  PictureBox& layer = frmMAIN().picTitle(1);
  BitBlt(layer.hDC(), 0, 0, 800, 600, frmMAIN().picMask.hDC(), 0, 0, SRCCOPY);
  EXPECT_EQ(FirstDifference(AtLevel(steps, 20), Drawn(20)), "");
  EXPECT_EQ(FirstDifference(AtLevel(steps, 5), Drawn(5)), "");
}

// The whole title as Main runs it, on the composed frame at every step.
class TitleFade : public ::testing::Test {
 protected:
  void SetUp() override {
    be = &testing::FreshRunWithSleepLog();
    // A pump once the window shows, and whether the logo stood then.
    be->onPoll = [this] {
      if (frmMAIN().Visible()) be->Note(frmMAIN().picTitle(0).Visible() ? "pump, logo shown" : "pump");
    };
  }
  testing::SleepLog* be = nullptr;
};

TEST_F(TitleFade, SleepsSoundsAndPumpsInOrder) {
  StartUp();
  std::vector<std::string> want(21, "Sleep(2)");
  want.push_back("PlaySound(2, -1, 0)");
  want.push_back("pump, logo shown");
  want.insert(want.end(), 21, "Sleep(2)");
  // The closing steps pump twice; the explosion stops after them, and Main
  // pumps once more before the game starts.
  for (const char* s : {"pump", "pump", "PlaySound(2, 0, 0)", "pump"}) want.push_back(s);
  EXPECT_EQ(be->Trace(), want);
}

TEST_F(TitleFade, EachStepShowsItsLevelOnTheScreen) {
  std::vector<uint32_t> steps, scene;
  std::vector<std::pair<size_t, uint32_t>> logoPixels;  // (frame index, colour) where the logo shows
  std::vector<std::string> wrong;
  int step = 0;
  be->onSleep = [&](uint32_t) {
    FrmMain& f = frmMAIN();  // StartUp loads the window anew
    if (!f.Visible()) return;
    if (steps.empty()) {
      scene = Pixels(f.picBack.Image());
      for (uint32_t px : scene) steps.push_back(CubeSteps(px));
      PictureBox& logo = f.picTitle(0);
      for (const Rect& r : logo.WindowRegion()->rects)
        for (int y = r.top; y < r.bottom; ++y)
          for (int x = r.left; x < r.right; ++x)
            logoPixels.push_back({size_t(logo.Top() + y) * 800 + size_t(logo.Left() + x), logo.Image().Read(x, y)});
      ASSERT_GT(logoPixels.size(), 1000u);
    }
    // Down from 21 to 1, then up from 1 to 21; 21 draws nothing, so the
    // first step still shows the scene and the last one level 20.
    const int level = step < 21 ? 21 - step : step - 20;
    std::vector<uint32_t> want = step == 0 ? scene : AtLevel(steps, std::min(level, 20));
    // From the fade up on, the shaped logo stands over the layer.
    const bool logoUp = step >= 21;
    if (logoUp)
      for (const auto& [at, colour] : logoPixels) want[at] = colour;
    std::string d = FirstDifference(want, be->Frame(f.WindowId()));
    if (logoUp != f.picTitle(0).Visible()) d += " logo visible " + std::to_string(f.picTitle(0).Visible());
    if (!d.empty()) wrong.push_back("step " + std::to_string(step) + " (level " + std::to_string(level) + "): " + d);
    ++step;
  };
  StartUp();
  FrmMain& f = frmMAIN();
  EXPECT_EQ(step, 42);
  EXPECT_EQ(wrong, std::vector<std::string>{});

  // Afterwards the play area shows the scene in full colour again and the
  // layer and the logo wait hidden below it, the layer with no size.
  // (The helicopter, which the layer covered, stands in its corner until
  // the first stage places it.)
  EXPECT_EQ(FirstDifference(scene, be->Frame(f.WindowId()), f.picAnimePatten(0).Bounds()), "");
  for (PictureBox* c : {&f.picTitle(0), &f.picTitle(1)}) {
    SCOPED_TRACE(c->Name());
    EXPECT_FALSE(c->Visible());
    EXPECT_EQ(c->Left(), 0);
    EXPECT_EQ(c->Top(), 601);
  }
  EXPECT_EQ(f.picTitle(1).Width(), 0);
  EXPECT_EQ(f.picTitle(1).Height(), 0);
  EXPECT_EQ(f.picTitle(0).Width(), 423);
}

}  // namespace
}  // namespace tarnell
