#pragma once
// Text for the window: coloured runs laid out in lines with SDL2_ttf and
// drawn from textures of white glyphs that the draw call tints. DejaVu Sans
// carries Latin, Greek and Cyrillic; characters it lacks come from the first
// installed fallback font that has them: Droid Sans Fallback (Chinese), then
// Nanum Gothic or Noto Sans CJK (Korean). Textures and layouts are cached and let
// go when they have not been used for a while.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pg {

struct TextRun;

struct TextPiece {
  unsigned texture = 0;   // white text on transparent; 0 for blanks
  Vec2 size{0, 0};        // pixels
  Vec2 offset{0, 0};      // top-left corner from the block's top-left, y down
  Color color = Color::white();
};

struct TextBlock {
  std::vector<TextPiece> pieces;
  Vec2 size{0, 0};  // pixels
  int pixelSize = 0;
  float lineHeight = 0;
  Vec2 end{0, 0};  // where the next character would go (for a caret), y down from the top
};

class TextRenderer {
 public:
  enum class Align { Left, Center, Right };
  static constexpr const char* kMainFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kFallbackFonts[] = {
      "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
      "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
  };

  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False when SDL2_ttf does not start or the main font is missing (text is then not drawn).
  bool init(std::string& error);
  void shutdown();

  // Runs at a pixel size, wrapped at maxWidth pixels (0: only at line breaks).
  const TextBlock& layout(const std::vector<TextRun>& runs, int pixelSize, float maxWidth, Align align);
  // The size layout() gives the runs, worked out without drawing anything
  // (no GL context needed), so checks of text fitting use the real font.
  Vec2 measureBlock(const std::vector<TextRun>& runs, int pixelSize, float maxWidth);
  // Width and height of plain text in pixels.
  Vec2 measure(const std::string& text, int pixelSize);
  // Lets go of textures and layouts unused for some frames.
  void endFrame();
  size_t cachedTextures() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
