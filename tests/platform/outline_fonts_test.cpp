// Faces found through fontconfig by their exact family, drawn through SDL2_ttf.
#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/headless/headless_backend.h"

namespace platform {
namespace {

TEST(OutlineFonts, FindsTheJapaneseFacesAndNoStandIn) {
  for (const char* family : {"IPAMincho", "IPAPGothic", "IPAGothic"}) {
    SCOPED_TRACE(family);
    const std::string file = FindFontFile(family);
    // An empty result has to end the test here, because size() - 4 would wrap around below and
    // substr would throw.
    ASSERT_GT(file.size(), 4u);
    EXPECT_EQ(file.substr(file.size() - 4), ".ttf") << file;
  }
  // fontconfig would answer with DejaVu, which has no Japanese glyphs.
  EXPECT_EQ(FindFontFile("ＭＳ 明朝"), "");
  EXPECT_EQ(FindFontFile("No Such Family"), "");
}

TEST(OutlineFonts, AMissingFaceStopsTheProgramNamingItsPackage) {
  HeadlessBackend& be = UseHeadless();
  try {
    // GetFont must leave by throwing ProgramExit, so reaching the next line is itself the failure.
    GetFont({"No Such Family", "fonts-no-such-package"}, 12);
    FAIL() << "a missing face must stop the program";
  } catch (const ProgramExit& e) {
    EXPECT_NE(e.code, 0);
    EXPECT_NE(e.message.find("fonts-no-such-package"), std::string::npos) << e.message;
    EXPECT_EQ(be.fatalMessage, e.message);
  }
}

TEST(OutlineFonts, DrawsAtItsPixelSizeInItsColour) {
  Font& mincho = GetFont({"IPAMincho", "fonts-ipafont-mincho"}, 12);
  // A monospaced face: 6 pixels a half-width character, 12 a full-width one.
  EXPECT_EQ(TextWidth(mincho, "ab"), 12);
  EXPECT_EQ(TextWidth(mincho, "名前"), 24);
  Bitmap b(40, 16, 0);
  // The glyph starts at x = 2 and is 12 wide, so it would reach column 13; the clip ends it before
  // column 10, which gives the outside count something to catch.
  DrawText(b, 2, 2, "名", RGB(0, 192, 0), mincho, {0, 0, 10, 16});
  int green = 0, outside = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 40; ++x) {
      const uint32_t p = b.px[size_t(y) * 40 + size_t(x)];
      if (p == 0) continue;
      if (x >= 10) ++outside;
      // The mask keeps red and blue, so a smoothed edge may be a darker green but may not pick up
      // another colour.
      EXPECT_EQ(p & 0xFF00FFu, 0u) << "only green, at " << x << "," << y;
      // Counts just the pixels at the full 192, so the minimum below asks for solid strokes and
      // not merely faint edges.
      green += (p >> 8) == 192;
    }
  EXPECT_GT(green, 5);
  EXPECT_EQ(outside, 0) << "nothing is drawn outside the clip";
}

}  // namespace
}  // namespace platform
