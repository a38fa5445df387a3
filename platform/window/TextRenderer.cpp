/*
 * Lays out coloured text runs and keeps the results in two caches, one for finished blocks and one
 * for the textures their pieces draw with. layout looks up a block by its content and, on a miss,
 * build splits the runs into atoms, fills lines greedily and asks texture for each piece. Blocks
 * borrow texture ids that the texture cache owns, so endFrame drops old blocks before it frees
 * textures. init must succeed before anything is laid out, and shutdown needs the GL context still
 * current.
 */
#include "platform/window/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/ui/Markup.h"

namespace pg {

namespace {

constexpr int kMinPixels = 4, kMaxPixels = 256;
// Counted in endFrame calls. The sweep runs on every 60th call, so an unused entry goes 181 to 240
// frames after its last use.
constexpr int kKeepFrames = 180;
// Longer pieces are not drawn: no driver takes textures that wide.
constexpr int kMaxTextureSide = 8192;

// Decodes one UTF-8 character; invalid bytes read as U+FFFD one at a time.
char32_t nextChar(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The top bits of the first byte give the length: 0xE4 >> 4 is 14, so three bytes. A stray
  // continuation byte matches no case and gives 0. The caller must pass i below s.size().
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < n; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc >> 6) != 2) {
      // Skipping just the first byte keeps the valid characters after a broken sequence: E4 41 42
      // reads as U+FFFD, then A, then B.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += n;
  return cp;
}

// Scripts written without spaces break between any two characters.
bool breaksAnywhere(char32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF); }

// The smallest piece that wrapping moves as a whole, usually a word together with the spaces after
// it.
struct Atom {
  std::string text;
  Color color;
  int face = 0;
  bool lineBreak = false;  // a forced break before this atom
  float width = 0;
  bool blank = false;  // only spaces
};

// An id of 0 records text that could not be turned into a texture, so it is not tried again each
// time while the entry lives.
struct CachedTexture {
  GLuint id = 0;
  int w = 0, h = 0;
  int64_t lastUsed = 0;
};

struct CachedBlock {
  TextBlock block;
  int64_t lastUsed = 0;
};

}  // namespace

struct TextRenderer::Impl {
  bool ready = false;
  bool ttfInit = false;
  std::vector<std::string> paths;
  std::vector<bool> faceMissing;
  bool warnedNoGlyph = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // (face, pixels)
  std::unordered_map<std::string, CachedTexture> textures;
  std::unordered_map<std::string, CachedBlock> blocks;
  int64_t frame = 0;
  bool warnedWide = false;

  // Opens each face and size once and caches null results too. After one failure a face counts as
  // missing at every size not yet opened. The fonts stay open until shutdown.
  TTF_Font* font(int face, int px) {
    auto key = std::make_pair(face, px);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = faceMissing[face] ? nullptr : TTF_OpenFont(paths[face].c_str(), px);
    if (!f && !faceMissing[face]) {
      // A missing fallback is normal (not every machine has every font): say so once, quietly.
      if (face == 0) logLine("font '", paths[face], "' could not be opened: ", TTF_GetError());
      faceMissing[face] = true;
    }
    fonts[key] = f;
    return f;
  }

  // Picks the first face that has the character, main font first, then the fallbacks in list
  // order. With no match it returns 0, so the main font draws its own missing-glyph shape.
  int faceFor(char32_t c, int px) {
    if (c < 0x250) return 0;  // Latin: always the main font
    TTF_Font* main = font(0, px);
    if (main && TTF_GlyphIsProvided32(main, static_cast<Uint32>(c))) return 0;
    for (int face = 1; face < static_cast<int>(paths.size()); ++face) {
      TTF_Font* fb = font(face, px);
      if (fb && TTF_GlyphIsProvided32(fb, static_cast<Uint32>(c))) return face;
    }
    if (!warnedNoGlyph) {
      std::string have;
      for (size_t f = 1; f < paths.size(); ++f)
        if (!faceMissing[f]) have += (have.empty() ? "" : ", ") + paths[f];
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      logLine("no installed font has the character ", code, "; fallback fonts found: ", have.empty() ? "none" : have);
      warnedNoGlyph = true;
    }
    return 0;
  }

  float width(const std::string& text, int face, int px) {
    TTF_Font* f = font(face, px);
    int w = 0, h = 0;
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
  }

  // The key leaves out the colour because the glyphs are white, so red and blue copies of a word
  // share one texture. The returned pointer survives later insertions into the map, but not the
  // erasing of its entry.
  const CachedTexture* texture(const std::string& text, int face, int px) {
    std::string key = std::to_string(face) + ":" + std::to_string(px) + ":" + text;
    if (auto it = textures.find(key); it != textures.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    CachedTexture t;
    t.lastUsed = frame;
    TTF_Font* f = font(face, px);
    SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (s && (s->w > kMaxTextureSide || s->h > kMaxTextureSide)) {
      if (!warnedWide) logLine("a text of ", text.size(), " bytes is too wide to draw; not drawn");
      warnedWide = true;
      SDL_FreeSurface(s);
      s = nullptr;
    }
    if (s) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      if (rgba) {
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A surface row can be longer than its visible pixels, so GL is told the full row length
        // in pixels (4 bytes each). It goes back to 0 afterwards because this is context-wide
        // state that would skew later uploads.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.w = rgba->w;
        t.h = rgba->h;
        SDL_FreeSurface(rgba);
      }
    }
    return &(textures[key] = t);
  }

  // Splits runs into breakable atoms of one colour and one font.
  std::vector<Atom> atoms(const std::vector<TextRun>& runs, int px) {
    std::vector<Atom> out;
    bool pendingBreak = false;
    for (const TextRun& run : runs) {
      Atom cur;
      cur.color = run.color;
      auto flush = [&] {
        // A pending break is pushed even without text, which keeps blank lines: "a\n\nb" gives
        // "a", an empty atom with a break, then "b" with a break, so three lines.
        if (!cur.text.empty() || pendingBreak) {
          cur.lineBreak = pendingBreak;
          pendingBreak = false;
          out.push_back(cur);
        }
        cur.text.clear();
        cur.lineBreak = false;
      };
      size_t i = 0;
      bool lastWasSpace = false;
      while (i < run.text.size()) {
        size_t start = i;
        char32_t c = nextChar(run.text, i);
        // An invalid byte is replaced by the UTF-8 form of U+FFFD, so the font library gets valid
        // text. A real U+FFFD takes three bytes and is copied as it is.
        std::string bytes = c == 0xFFFD && (i - start) == 1 && static_cast<unsigned char>(run.text[start]) >= 0x80
                                ? std::string("\xEF\xBF\xBD")
                                : run.text.substr(start, i - start);
        if (c == '\n') {
          flush();
          pendingBreak = true;
          lastWasSpace = false;
          continue;
        }
        // Dropped so that "\r\n" makes one line break.
        if (c == '\r') continue;
        bool space = c == ' ' || c == '\t';
        // A space stays in the current face, so it does not split the atom by itself.
        int face = space ? cur.face : faceFor(c, px);
        // A new atom after spaces, at a change of font, and around characters that break anywhere.
        if (!cur.text.empty() && ((!space && lastWasSpace) || face != cur.face || breaksAnywhere(c))) flush();
        cur.face = face;
        cur.text += space ? std::string(" ") : bytes;
        lastWasSpace = space;
        if (breaksAnywhere(c)) flush();
      }
      // Atoms do not cross runs. A run ending in a newline leaves an empty atom with the break
      // here, so the next run starts on the new line.
      flush();
    }
    if (pendingBreak) {
      Atom a;
      a.lineBreak = true;
      out.push_back(a);
    }
    for (auto& a : out) {
      a.width = width(a.text, a.face, px);
      a.blank = a.text.find_first_not_of(' ') == std::string::npos;
    }
    return out;
  }

  // withTextures off: only the block's size and lines (no GL context needed).
  TextBlock build(const std::vector<TextRun>& runs, int px, float maxWidth, Align align, bool withTextures = true) {
    TextBlock b;
    b.pixelSize = px;
    TTF_Font* main = font(0, px);
    // Without the main font there is no line height to work with, so the block stays empty apart
    // from its pixel size.
    if (!main) return b;
    b.lineHeight = static_cast<float>(TTF_FontLineSkip(main));
    // The lines below hold pointers into this list, so it must not be changed after this.
    auto list = atoms(runs, px);
    // Greedy lines.
    std::vector<std::vector<const Atom*>> lines(1);
    std::vector<float> widths(1, 0);
    for (const Atom& a : list) {
      // With maxWidth 100, a 50 pixel atom after 60 pixels wraps, since 110 is too much. A 150
      // pixel atom on a line with no width yet stays there and sticks out, which avoids an empty
      // line before it.
      bool wrap = maxWidth > 0 && widths.back() > 0 && !a.blank && widths.back() + a.width > maxWidth;
      if (a.lineBreak || wrap) {
        lines.emplace_back();
        widths.push_back(0);
      }
      if (a.text.empty()) continue;
      if (lines.back().empty() && a.blank && wrap) continue;  // no leading space after a wrap
      lines.back().push_back(&a);
      widths.back() += a.width;
    }
    // Trailing spaces take no room for alignment.
    for (size_t l = 0; l < lines.size(); ++l)
      for (auto it = lines[l].rbegin(); it != lines[l].rend() && (*it)->blank; ++it) widths[l] -= (*it)->width;
    float blockW = 0;
    for (float w : widths) blockW = std::max(blockW, w);
    b.size = {blockW, b.lineHeight * static_cast<float>(lines.size())};
    for (size_t l = 0; l < lines.size(); ++l) {
      // Lines are aligned within the widest line, not within maxWidth: in a block 100 wide, a line
      // of 60 starts at 20 when centred and at 40 when right-aligned.
      float x = align == Align::Left ? 0 : align == Align::Center ? (blockW - widths[l]) * 0.5f : blockW - widths[l];
      float y = b.lineHeight * static_cast<float>(l);
      // Neighbouring atoms of one colour and font are drawn as one piece.
      size_t i = 0;
      auto& line = lines[l];
      while (i < line.size()) {
        std::string text = line[i]->text;
        size_t j = i + 1;
        while (j < line.size() && line[j]->face == line[i]->face && line[j]->color == line[i]->color) text += line[j++]->text;
        // The joined text is measured again because kerning between atoms can change its width.
        // Pieces without a texture still advance x by this width.
        float w = width(text, line[i]->face, px);
        if (withTextures && text.find_first_not_of(' ') != std::string::npos) {
          const CachedTexture* t = texture(text, line[i]->face, px);
          if (t->id) {
            TextPiece p;
            p.texture = t->id;
            p.size = {static_cast<float>(t->w), static_cast<float>(t->h)};
            // The fallback font's glyphs sit on the main font's line.
            float dy = 0;
            // Textures start at the font's ascent line, so the difference in ascents lines up the
            // baselines: main 19 and fallback 21 move the piece up by 2.
            if (line[i]->face != 0)
              if (TTF_Font* f = font(line[i]->face, px)) dy = static_cast<float>(TTF_FontAscent(main) - TTF_FontAscent(f));
            p.offset = {x, y + dy};
            p.color = line[i]->color;
            b.pieces.push_back(p);
          }
        }
        x += w;
        i = j;
      }
      // The caret position comes from the last line and includes its trailing spaces.
      if (l + 1 == lines.size()) b.end = {x, y};
    }
    return b;
  }
};

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {}
// Releases no GL textures or fonts; shutdown has to be called for that first.
TextRenderer::~TextRenderer() = default;

bool TextRenderer::init(std::string& error) {
  Impl& m = *impl_;
  m.paths = {kMainFont};
  for (const char* f : kFallbackFonts) m.paths.push_back(f);
  m.faceMissing.assign(m.paths.size(), false);
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("the font system did not start: ") + TTF_GetError();
    return false;
  }
  m.ttfInit = true;
  // This tests that the main font opens, and the opened size stays cached. On failure ready stays
  // false, so layout and the measuring methods return empty results.
  if (!m.font(0, 24)) {
    error = std::string("the main font is missing: ") + kMainFont;
    return false;
  }
  m.ready = true;
  return true;
}

void TextRenderer::shutdown() {
  Impl& m = *impl_;
  for (auto& [k, t] : m.textures)
    if (t.id) glDeleteTextures(1, &t.id);
  m.textures.clear();
  m.blocks.clear();
  // Fonts must be closed before TTF_Quit, which takes down the library they belong to.
  for (auto& [k, f] : m.fonts)
    if (f) TTF_CloseFont(f);
  m.fonts.clear();
  if (m.ttfInit) TTF_Quit();
  m.ttfInit = false;
  m.ready = false;
}

// The returned reference stays valid until endFrame drops the block or shutdown clears the cache,
// so callers should ask again each frame, which also keeps the block alive.
const TextBlock& TextRenderer::layout(const std::vector<TextRun>& runs, int pixelSize, float maxWidth, Align align) {
  Impl& m = *impl_;
  static const TextBlock empty;
  if (!m.ready) return empty;
  int px = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  // Whole pixels let widths of 200.3 and 200.9 share one cached block. Infinite, NaN and negative
  // widths become 0, meaning no wrapping.
  float wrap = std::isfinite(maxWidth) && maxWidth > 0 ? std::floor(maxWidth) : 0;
  std::string key = std::to_string(px) + "|" + std::to_string(static_cast<int>(wrap)) + "|" +
                    std::to_string(static_cast<int>(align));
  for (const TextRun& r : runs) {
    char col[40];
    // Colour belongs in the key because the pieces store it. It is compared to three decimals.
    std::snprintf(col, sizeof col, "|%.3f,%.3f,%.3f,%.3f|", r.color.r, r.color.g, r.color.b, r.color.a);
    key += col;
    key += r.text;
  }
  auto it = m.blocks.find(key);
  if (it == m.blocks.end()) it = m.blocks.emplace(key, CachedBlock{m.build(runs, px, wrap, align), 0}).first;
  it->second.lastUsed = m.frame;
  return it->second.block;
}

// Uses the main font alone and does not wrap. Empty text has width 0 but still one line's height.
Vec2 TextRenderer::measure(const std::string& text, int pixelSize) {
  Impl& m = *impl_;
  if (!m.ready) return {0, 0};
  int px = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  TTF_Font* f = m.font(0, px);
  if (!f) return {0, 0};
  return {m.width(text, 0, px), static_cast<float>(TTF_FontLineSkip(f))};
}

// Rebuilds the layout on each call, without the cache. Left alignment will do, because alignment
// moves lines without changing the block's size.
Vec2 TextRenderer::measureBlock(const std::vector<TextRun>& runs, int pixelSize, float maxWidth) {
  Impl& m = *impl_;
  if (!m.ready) return {0, 0};
  int px = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  float wrap = std::isfinite(maxWidth) && maxWidth > 0 ? std::floor(maxWidth) : 0;
  return m.build(runs, px, wrap, Align::Left, false).size;
}

void TextRenderer::endFrame() {
  Impl& m = *impl_;
  ++m.frame;
  if (m.frame % 60 != 0) return;
  // A block still in use keeps its textures: mark them before sweeping.
  std::unordered_map<unsigned, bool> used;
  for (auto it = m.blocks.begin(); it != m.blocks.end();) {
    if (m.frame - it->second.lastUsed > kKeepFrames) {
      it = m.blocks.erase(it);
    } else {
      for (auto& p : it->second.block.pieces) used[p.texture] = true;
      ++it;
    }
  }
  for (auto it = m.textures.begin(); it != m.textures.end();) {
    // A cache hit in layout refreshes the block but not its textures. Without the used check, a
    // label that never changes would lose its texture while its block still points to it.
    if (m.frame - it->second.lastUsed > kKeepFrames && !used.count(it->second.id)) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = m.textures.erase(it);
    } else {
      ++it;
    }
  }
}

size_t TextRenderer::cachedTextures() const { return impl_->textures.size(); }

}  // namespace pg
