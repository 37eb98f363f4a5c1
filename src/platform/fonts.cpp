#include "platform/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <memory>
#include <strings.h>

#include "platform/system.h"
#include "platform/text.h"

namespace platform {

class Font {
 public:
  explicit Font(TTF_Font* f) : font(f) {}
  TTF_Font* font;

  // One character as SDL_ttf renders it alone: its coverage, and where that
  // picture's left edge lies from the character's origin.
  struct Glyph {
    int advance = 0;
    bool rendered = false;
    int left = 0, width = 0, height = 0;
    std::vector<uint8_t> alpha;
  };
  Glyph& Find(char32_t c) {
    if (c < kFlat) {
      if (flat.empty()) flat.resize(kFlat);
      if (!flat[c]) flat[c] = Measure(c);
      return *flat[c];
    }
    auto it = others.find(c);
    if (it == others.end()) it = others.emplace(c, Measure(c)).first;
    return *it->second;
  }

 private:
  // The characters of Japanese text lie below U+10000: looked up by index.
  static constexpr char32_t kFlat = 0x10000;
  std::unique_ptr<Glyph> Measure(char32_t c) {
    auto g = std::make_unique<Glyph>();
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &g->advance) != 0) g->advance = 0;
    // A glyph that reaches left of its origin widens its picture on that side.
    g->left = std::min(0, minx);
    return g;
  }
  std::vector<std::unique_ptr<Glyph>> flat;
  std::unordered_map<char32_t, std::unique_ptr<Glyph>> others;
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

int CharAdvance(Font& font, char32_t c) { return font.Find(c).advance; }

namespace {
const Font::Glyph& Rendered(Font& font, char32_t c) {
  Font::Glyph& g = font.Find(c);
  if (g.rendered) return g;
  g.rendered = true;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font.font, CharacterText(c).c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return g;  // a character without width draws nothing
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return g;
  g.width = argb->w;
  g.height = argb->h;
  g.alpha.resize(size_t(g.width) * size_t(g.height));
  for (int y = 0; y < g.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < g.width; ++x) g.alpha[size_t(y) * size_t(g.width) + size_t(x)] = uint8_t(row[x] >> 24);
  }
  SDL_FreeSurface(argb);
  return g;
}

// Mixes the text colour over the ground by the coverage a (0..255).
void Blend(uint32_t& d, uint32_t fg, uint32_t a) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t fc = (fg >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    out |= ((fc * a + dc * (255 - a) + 127) / 255) << shift;
  }
  d = out;
}
}  // namespace

void DrawChars(Bitmap& to, int y, const std::vector<PlacedChar>& chars, COLORREF color, Font& font, const Rect& clip) {
  const Rect area = Intersect(clip, {0, 0, to.width, to.height});
  if (chars.empty() || area.right <= area.left || area.bottom <= area.top) return;
  // Neighbours' edges may overlap: their coverage is combined first, by the
  // greater of the two as SDL_ttf does in one line, then mixed in once.
  const int aw = area.right - area.left, ah = area.bottom - area.top;
  std::vector<uint8_t> cover(size_t(aw) * size_t(ah), 0);
  for (const PlacedChar& pc : chars) {
    const Font::Glyph& g = Rendered(font, pc.c);
    const int gx = pc.x + g.left;
    const Rect r = Intersect(area, {gx, y, gx + g.width, y + g.height});
    for (int py = r.top; py < r.bottom; ++py)
      for (int px = r.left; px < r.right; ++px) {
        uint8_t& c = cover[size_t(py - area.top) * size_t(aw) + size_t(px - area.left)];
        c = std::max(c, g.alpha[size_t(py - y) * size_t(g.width) + size_t(px - gx)]);
      }
  }
  const uint32_t fg = ToPixel(color);
  for (int py = area.top; py < area.bottom; ++py)
    for (int px = area.left; px < area.right; ++px)
      if (const uint8_t a = cover[size_t(py - area.top) * size_t(aw) + size_t(px - area.left)])
        Blend(to.px[size_t(py) * size_t(to.width) + size_t(px)], fg, a);
}

void DrawText(Bitmap& to, int x, int y, const std::string& text, COLORREF color, Font& font, const Rect& clip) {
  if (text.empty()) return;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font.font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return;
  const Rect area = Intersect(Intersect(clip, {0, 0, to.width, to.height}), {x, y, x + argb->w, y + argb->h});
  const uint32_t fg = ToPixel(color);
  for (int py = area.top; py < area.bottom; ++py) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + (py - y) * argb->pitch);
    for (int px = area.left; px < area.right; ++px) {
      // The glyph's coverage is its alpha.
      const uint32_t a = row[px - x] >> 24;
      if (a == 0) continue;
      Blend(to.px[size_t(py) * size_t(to.width) + size_t(px)], fg, a);
    }
  }
  SDL_FreeSurface(argb);
}

}  // namespace platform
