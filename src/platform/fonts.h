// Outline fonts for the dialog: found through fontconfig by family, drawn
// with SDL2_ttf into the layer's own bitmaps.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/region.h"

namespace platform {

struct FontFace {
  std::string family;   // the family fontconfig must return, e.g. "IPAMincho"
  std::string package;  // the Debian package that carries it, named when it is missing
};

class Font;

// The face at a size in pixels, opened once and kept. A face that fontconfig
// cannot find stops the program with a message naming its package.
Font& GetFont(const FontFace& face, int pixelSize);
// The file fontconfig gives for exactly this family, or "" when it has none.
std::string FindFontFile(const std::string& family);

int TextWidth(Font& font, const std::string& text);
// One character's advance in pixels, measured once per font and kept.
int CharAdvance(Font& font, char32_t c);
// A character at a place: its origin's x in the bitmap.
struct PlacedChar {
  char32_t c;
  int x;
};
// Draws characters each at its own place, with the top at y. Laid out by
// CharAdvance (no pair is kerned), the text stands exactly where sums of
// advances put a caret. Each character's picture is rendered once per font
// and kept, so the cost follows what is drawn, never the text's length.
void DrawChars(Bitmap& to, int y, const std::vector<PlacedChar>& chars, COLORREF color, Font& font, const Rect& clip);
int FontHeight(Font& font);
// Draws one line with its top left at (x, y), blended over what is there,
// never outside clip.
void DrawText(Bitmap& to, int x, int y, const std::string& text, COLORREF color, Font& font, const Rect& clip);

}  // namespace platform
