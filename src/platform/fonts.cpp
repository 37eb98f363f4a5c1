/*
 * Turns a font family and pixel size into an open SDL2_ttf font, then measures text with it or
 * blends text into a Bitmap. GetFont comes first: it looks in a cache, and on a miss takes the
 * path from FindFontFile, starts SDL2_ttf if needed and opens the file. TextWidth, FontHeight and
 * DrawText take the Font it returns. The cache never drops an entry, so that reference may be
 * kept.
 */
#include "platform/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <strings.h>

#include "platform/system.h"

namespace platform {

class Font {
 public:
  explicit Font(TTF_Font* f) : font(f) {}
  TTF_Font* font;
};

namespace {
// Opened fonts stay open for the whole run, like every other resource.
std::map<std::pair<std::string, int>, std::unique_ptr<Font>>& OpenFonts() {
  // Allocated once and never deleted, so no destructor runs at exit and the references GetFont
  // hands out stay valid until the end.
  static auto* fonts = new std::map<std::pair<std::string, int>, std::unique_ptr<Font>>;
  return *fonts;
}
}  // namespace

std::string FindFontFile(const std::string& family) {
  if (!FcInit()) return "";
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return "";
  // fontconfig always answers with some font: only the very family will do,
  // since a stand-in such as DejaVu has no Japanese glyphs.
  std::string file;
  bool same = false;
  FcChar8* value = nullptr;
  // A font can list several family names, for instance in different languages; a match with one of
  // them, ignoring case, is enough.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0) same = true;
  // value points into match, so the path is copied into file before match is destroyed.
  if (same && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<const char*>(value);
  FcPatternDestroy(match);
  return file;
}

Font& GetFont(const FontFace& face, int pixelSize) {
  auto key = std::make_pair(face.family, pixelSize);
  auto it = OpenFonts().find(key);
  if (it != OpenFonts().end()) return *it->second;
  const std::string file = FindFontFile(face.family);
  if (file.empty())
    FatalError("the font " + face.family + " is not installed; install the Debian package " + face.package);
  if (!TTF_WasInit() && TTF_Init() != 0) FatalError(std::string("cannot start the font renderer: ") + TTF_GetError());
  // SDL2_ttf counts points at 72 dpi, so the point size is the pixel size.
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) FatalError("cannot open the font " + file + ": " + TTF_GetError());
  it = OpenFonts().emplace(key, std::make_unique<Font>(f)).first;
  return *it->second;
}

int TextWidth(Font& font, const std::string& text) {
  if (text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font.font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int FontHeight(Font& font) { return TTF_FontHeight(font.font); }

void DrawText(Bitmap& to, int x, int y, const std::string& text, COLORREF color, Font& font, const Rect& clip) {
  if (text.empty()) return;
  // Drawn in white because only the alpha is used below; the wanted colour comes in through fg.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font.font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return;
  // Limiting the loops to the overlap of clip, bitmap and text image keeps both pixel indices in
  // range. With x = -4, px starts at 0 and reads column 4 of the text.
  const Rect area = Intersect(Intersect(clip, {0, 0, to.width, to.height}), {x, y, x + argb->w, y + argb->h});
  const uint32_t fg = ToPixel(color);
  for (int py = area.top; py < area.bottom; ++py) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + (py - y) * argb->pitch);
    for (int px = area.left; px < area.right; ++px) {
      // The glyph's coverage is its alpha: mix the text colour over the ground by it.
      const uint32_t a = row[px - x] >> 24;
      if (a == 0) continue;
      uint32_t& d = to.px[size_t(py) * size_t(to.width) + size_t(px)];
      uint32_t out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t fc = (fg >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        // Adding 127 rounds to nearest: text 255 over ground 0 with a = 128 gives (32640 + 127) /
        // 255 = 128.
        out |= ((fc * a + dc * (255 - a) + 127) / 255) << shift;
      }
      d = out;
    }
  }
  SDL_FreeSurface(argb);
}

}  // namespace platform
