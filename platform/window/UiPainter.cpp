/*
 * Turns the widgets' current state into textured or shaped quads on a 2D canvas, and turns text
 * meshes into quads for the 3D renderer. init has to run first: it hands over the texture cache
 * and decides whether text can be drawn at all. Each draw call takes the draw list from the
 * scene's UiSystem and passes its items, in list order, to one drawing routine per kind of widget,
 * between the canvas's begin and end. Text takes a shared path: the text renderer lays out runs at
 * a whole pixel size, and the resulting pieces become quads. Screen positions have y pointing up,
 * while offsets inside a text block run down, hence the sign flips.
 */
#include "platform/window/UiPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingText.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteShape.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Canvas2D.h"
#include "platform/window/TextRenderer.h"
#include "platform/window/TextureCache.h"

namespace pg {

namespace {

// Square and unlisted names both end up as RoundedRect, so the square flag carries the difference:
// drawSprite gives a square sprite radius 0 and rounds the others.
Shape2D shapeForName(std::string_view name, bool& square) {
  SpriteShape s = shapeOfSpriteName(name);
  square = s == SpriteShape::Square;
  switch (s) {
    case SpriteShape::Circle: return Shape2D::Circle;
    case SpriteShape::Ring: return Shape2D::Ring;
    case SpriteShape::Arrow: return Shape2D::Arrow;
    case SpriteShape::Check: return Shape2D::Check;
    case SpriteShape::Cross: return Shape2D::Cross;
    case SpriteShape::Pause: return Shape2D::Pause;
    default: return Shape2D::RoundedRect;
  }
}

// Alpha stays as it is, so a dimmed widget gets darker without getting more transparent.
Color scaled(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

TextRenderer::Align alignOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::Left: return TextRenderer::Align::Left;
    case TextAlignment::Right: return TextRenderer::Align::Right;
    default: return TextRenderer::Align::Center;
  }
}

// Rotates p about c by degrees.
Vec2 rotateAbout(Vec2 p, Vec2 c, float degrees) {
  // An unrotated item skips the trigonometry, and its coordinates come back exactly as they went
  // in.
  if (degrees == 0) return p;
  float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  Vec2 d = p - c;
  return c + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
}

}  // namespace

// State shared by the drawing routines. textReady gates all the text paths, and now is refreshed
// at the start of each draw so that the caret can blink.
struct UiPainter::Impl {
  Canvas2D canvas;
  TextRenderer text;
  // Borrowed from the caller of init, which has to keep the cache alive for as long as sprites are
  // drawn.
  TextureCache* textures = nullptr;
  bool textReady = false;
  double now = 0;

  // Draws a text block with its top-left corner at `topLeft` (screen, y up), rotated about `pivot`.
  void drawBlock(const TextBlock& b, Vec2 topLeft, float scale, float alpha, float rotation, Vec2 pivot) {
    for (const TextPiece& p : b.pieces) {
      Quad2D q;
      q.size = p.size * scale;
      // Piece offsets count down from the block's top, so y is negated: with the top at 100, scale
      // 1 and an offset of 20, the piece's top lies at 80.
      Vec2 tl = topLeft + Vec2(p.offset.x, -p.offset.y) * scale;
      // The centre is half a size right of and below the piece's corner. Moving it round the
      // shared pivot and turning the quad by the same angle rotates the block as one rigid
      // picture.
      q.center = rotateAbout(tl + Vec2(q.size.x, -q.size.y) * 0.5f, pivot, rotation);
      q.rotation = rotation;
      q.color = p.color;
      q.color.a *= alpha;
      q.texture = p.texture;
      // Glyph textures run top to bottom.
      q.uv0 = {0, 1};
      q.uv1 = {1, 0};
      canvas.draw(q);
    }
  }

  void drawLabel(const Label& l, const UiDrawItem& item) {
    if (!textReady) return;
    auto runs = l.runs();
    // An empty label still goes on when it holds the caret, so a focused field without text shows
    // where typing starts.
    if (runs.empty() && !caretFor(l)) return;
    // The absolute value keeps the font size positive when the widget is mirrored by a negative
    // scale.
    float px = static_cast<float>(l.fontSize) * l.canvasScale() * std::fabs(l.frame().scale.y);
    // Written as a negation so that a NaN size is turned away along with sizes below one pixel.
    if (!(px >= 1)) return;
    Rect r = item.screenRect;
    Vec2 size = r.size();
    int pixels = static_cast<int>(std::lround(px));
    const TextBlock* b = &text.layout(runs, pixels, size.x, alignOf(l.alignment));
    // Too tall for its rect: shrink, as far as 60% of the set size.
    if (size.y > 0 && b->size.y > size.y * 1.05f && b->pieces.size() > 0) {
      // The 5% margin above avoids a second layout for a slight overflow. In a rect 40 high, a
      // block of 50 exceeds 42 and gets k = 0.8; a block of 100 would need 0.4 but stops at 0.6
      // and may still stick out.
      float k = std::max(0.6f, size.y / b->size.y);
      b = &text.layout(runs, static_cast<int>(std::lround(px * k)), size.x, alignOf(l.alignment));
    }
    float alpha = l.cascadedAlpha();
    Vec2 c = r.center();
    float x = l.alignment == TextAlignment::Left    ? r.min.x
              : l.alignment == TextAlignment::Right ? r.max.x - b->size.x
                                                    : c.x - b->size.x * 0.5f;
    // Centres the block vertically on the rect: its top lies half its own height above the centre,
    // whether or not it fits.
    Vec2 topLeft{x, c.y + b->size.y * 0.5f};
    drawBlock(*b, topLeft, 1, alpha, item.rotation, c);
    // The caret is lit for the first 0.55 of each whole unit of the clock and dark for the rest.
    if (caretFor(l) && std::fmod(now, 1.0) < 0.55) {
      float lh = b->lineHeight > 0 ? b->lineHeight : px;
      Quad2D q;
      // The width follows the font but never drops below 2 pixels: a size of 50 gives 4, a size of
      // 20 gives 2.
      q.size = {std::max(2.0f, px * 0.08f), lh * 0.9f};
      // The end position is measured down from the block's top, so it is subtracted; half a line
      // more reaches the middle of the last line.
      Vec2 at = topLeft + Vec2(b->end.x + q.size.x, -(b->end.y + lh * 0.5f));
      if (runs.empty()) at.x = c.x;
      q.center = rotateAbout(at, c, item.rotation);
      q.rotation = item.rotation;
      q.color = l.color;
      q.color.a = alpha;
      canvas.draw(q);
    }
  }

  // The label shows a focused text field's value.
  static bool caretFor(const Label& l) {
    // Being under a focused field is not enough. The label must be the very one the field points
    // to, so other labels below the same field get no caret.
    const InputField* f = l.gameObject().getComponentInParent<InputField>();
    return f && f->isFocused() && f->label.get() == &l;
  }

  void drawFloating(const FloatingText& f, const UiDrawItem& item) {
    if (!textReady) return;
    float unit = f.canvasScale() * std::fabs(f.frame().scale.y);
    Vec2 origin = ui::canvasToScreen(f.frame().root, f.scene().engine(), f.frame().origin);
    for (const FloatingText::Shown& s : f.shown()) {
      float px = static_cast<float>(f.fontSize) * unit * s.scale;
      if (!(px >= 1) || s.color.a <= 0) continue;
      // Copied because the entries are read through a const reference and the fade is multiplied
      // into the run colours.
      std::vector<TextRun> runs = s.runs;
      // Entry colours carry the curve's alpha; runs carry the markup's colours.
      for (auto& r : runs) r.color.a *= s.color.a;
      const TextBlock& b = text.layout(runs, static_cast<int>(std::lround(px)), 0, TextRenderer::Align::Center);
      // The offset grows with the canvas but not with the entry's own scale, so an entry that
      // swells does so about its own centre without drifting.
      Vec2 c = origin + s.offset * unit;
      // Alpha is passed as 1 because the fade is already in the runs; passing it again would apply
      // it twice.
      drawBlock(b, {c.x - b.size.x * 0.5f, c.y + b.size.y * 0.5f}, 1, 1, item.rotation, c);
    }
  }

  void drawSprite(const Sprite& s, const UiDrawItem& item) {
    Quad2D q;
    Rect r = item.screenRect;
    q.center = r.center();
    q.size = r.size();
    q.rotation = item.rotation;
    q.color = item.color;
    q.fill = s.effectiveFill();
    q.fillAxis = s.fillDirection == FillDirection::Horizontal ? 0 : s.fillDirection == FillDirection::Vertical ? 1 : 2;
    // Buttons read as buttons: darker while held, dim when switched off.
    if (const Button* b = s.gameObject().getComponentInParent<Button>()) {
      // The switched-off state is tested first, so a button that is both pressed and not
      // interactable shows as dim.
      if (!b->interactable) q.color = scaled(q.color, 0.6f);
      else if (b->isPressed()) q.color = scaled(q.color, 0.8f);
    }
    if (s.texture && textures) {
      // A zero handle means there is no texture to use, and the sprite falls through to the shape
      // chosen by its name.
      if (unsigned t = textures->lookup(s.texture)) {
        q.texture = t;
        q.shape = Shape2D::Image;
        canvas.draw(q);
        return;
      }
    }
    bool square = false;
    q.shape = shapeForName(s.spriteName, square);
    if (q.shape == Shape2D::RoundedRect) {
      float m = std::min(q.size.x, q.size.y);
      // A quarter of the shorter side, capped at 14 canvas units. At canvas scale 1 a 100 by 40
      // sprite gets radius 10, while a 200 by 100 one would get 25 and is held to 14.
      q.radius = square ? 0 : std::min(m * 0.25f, 14.0f * s.canvasScale());
    }
    canvas.draw(q);
    // A slider's thumb sits at the end of its fill.
    if (const Slider* sl = s.gameObject().getComponentInParent<Slider>(); sl && sl->foreground.get() == &s) {
      Quad2D t;
      // The thumb is 1.4 times as wide as the bar is thick, with the thickness taken as at least
      // 8. A bar 20 thick gets a thumb of 28; a vertical slider measures its width instead.
      float d = std::max(r.size().y, 8.0f) * 1.4f;
      bool vertical = sl->direction == SliderDirection::BottomToTop || sl->direction == SliderDirection::TopToBottom;
      if (vertical) d = std::max(r.size().x, 8.0f) * 1.4f;
      float v = sl->value();
      // The value is used as a fraction of the rect, counted from the side where the slider
      // starts. For a rect from x 100 to 300 and a value of 0.25, left to right gives 150 and
      // right to left gives 250.
      Vec2 at = vertical ? Vec2(r.center().x, sl->direction == SliderDirection::BottomToTop ? r.min.y + v * r.size().y
                                                                                              : r.max.y - v * r.size().y)
                         : Vec2(sl->direction == SliderDirection::LeftToRight ? r.min.x + v * r.size().x
                                                                              : r.max.x - v * r.size().x,
                                r.center().y);
      // The position was worked out on the upright rect, so it still has to turn with the slider.
      t.center = rotateAbout(at, r.center(), item.rotation);
      t.size = {d, d};
      t.shape = Shape2D::Circle;
      t.color = Color(1, 1, 1, item.color.a);
      if (!sl->interactable) t.color = scaled(t.color, 0.6f);
      canvas.draw(t);
    }
  }

  void drawStick(const Joystick& j, const UiDrawItem& item) {
    // A stick switched off for play is inert and out of sight; its own ring
    // and knob go with it.
    if (!j.interactable) return;
    Rect r = item.screenRect;
    // The shorter side sets the diameter, which keeps the stick round in a rect that is not
    // square.
    float d = std::min(r.size().x, r.size().y);
    Quad2D base;
    base.center = r.center();
    base.size = {d, d};
    base.shape = Shape2D::Circle;
    base.color = Color(item.color.r, item.color.g, item.color.b, item.color.a * 0.25f);
    canvas.draw(base);
    // The same quad is drawn again as a ring, so the outline lies exactly over the faint disc.
    base.shape = Shape2D::Ring;
    base.color.a = item.color.a * 0.7f;
    canvas.draw(base);
    // A handle without a widget of its own is drawn here.
    const Transform* h = j.handle.get();
    if (h && h->gameObject().getComponent<Widget>()) return;
    Vec2 at = r.center();
    if (h) {
      // An assigned handle is drawn where its own frame puts it; without one, the position is
      // derived from the stick's value.
      UiFrame f = ui::frameOf(h->gameObject());
      at = ui::canvasToScreen(f.root, j.scene().engine(), f.origin);
    } else {
      // The value scales the radius, which is turned from canvas units into pixels before it is
      // added to the centre.
      at += j.value() * (j.effectiveRadius() * j.canvasScale() * std::fabs(j.frame().scale.x));
    }
    Quad2D knob;
    knob.center = at;
    knob.size = Vec2(d * 0.45f);
    knob.shape = Shape2D::Circle;
    knob.color = Color(1, 1, 1, item.color.a * (j.isPressed() ? 0.95f : 0.75f));
    canvas.draw(knob);
  }
};

UiPainter::UiPainter() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because the unique_ptr has to be able to delete it.
UiPainter::~UiPainter() = default;

bool UiPainter::init(TextureCache& textures, std::string& error) {
  Impl& m = *impl_;
  m.textures = &textures;
  if (!m.canvas.init(error)) return false;
  std::string textError;
  m.textReady = m.text.init(textError);
  if (!m.textReady) logLine("texts will not be drawn: ", textError);
  return true;
}

// Has to run while the GL context is still current; the window's destructor takes care of that
// order.
void UiPainter::shutdown() {
  impl_->text.shutdown();
  impl_->canvas.shutdown();
}

int UiPainter::drawCalls() const { return impl_->canvas.drawCalls(); }

void UiPainter::draw(Scene& scene, int w, int h, double realTime) {
  Impl& m = *impl_;
  m.now = realTime;
  UiSystem* ui = scene.findSystem<UiSystem>();
  if (!ui) return;
  auto items = ui->drawList();
  if (items.empty()) return;
  m.canvas.begin(w, h);
  for (const UiDrawItem& item : items) {
    const Widget* wd = item.widget;
    if (!wd) continue;
    // The first matching cast wins, so a widget type derived from one of these has to be tested
    // before its base.
    if (auto* l = dynamic_cast<const Label*>(wd)) {
      m.drawLabel(*l, item);
    } else if (auto* f = dynamic_cast<const FloatingText*>(wd)) {
      m.drawFloating(*f, item);
    } else if (auto* j = dynamic_cast<const Joystick*>(wd)) {
      m.drawStick(*j, item);
    } else if (auto* s = dynamic_cast<const Sprite*>(wd)) {
      m.drawSprite(*s, item);
    }
    // Plain widgets and panels are frames and fades, not pictures.
  }
  m.canvas.end();
}

// Appends to out without clearing it, so quads already collected there are kept.
void UiPainter::worldTexts(Scene& scene, const Camera& camera, std::vector<SceneRenderer::WorldQuad>& out) {
  Impl& m = *impl_;
  if (!m.textReady) return;
  for (TextMesh* tm : scene.findComponents<TextMesh>()) {
    // The layer number selects a bit of the mask: a text on layer 5 is drawn when bit 5 of the
    // camera's mask is set.
    if (!tm->enabled() || !((camera.cullingMask >> tm->gameObject().layer()) & 1u)) continue;
    auto runs = tm->runs();
    if (runs.empty() || tm->fontSize <= 0 || !(tm->characterSize > 0)) continue;
    // Drawn at a pixel size that keeps glyphs smooth, then scaled to the world size.
    int px = std::clamp(tm->fontSize, 16, 96);
    TextRenderer::Align a = alignOf(tm->alignment);
    const TextBlock& b = m.text.layout(runs, px, 0, a);
    // Undoes the clamp, so that the world size still follows fontSize. A size of 200 is laid out
    // at 96 and enlarged by 200/96; a size of 8 is laid out at 16 and halved.
    float unit = tm->characterSize * static_cast<float>(tm->fontSize) / static_cast<float>(px);
    // The alignment decides which part of the block sits on the object's origin: its left edge,
    // its middle or its right edge.
    float x0 = a == TextRenderer::Align::Left ? 0 : a == TextRenderer::Align::Center ? -b.size.x * 0.5f : -b.size.x;
    Mat4 world = tm->transform().localToWorldMatrix();
    for (const TextPiece& p : b.pieces) {
      // Local plane x right, y up; the text reads from a camera looking along +Z.
      float l = (x0 + p.offset.x) * unit, t = (b.size.y * 0.5f - p.offset.y) * unit;
      float r = l + p.size.x * unit, bt = t - p.size.y * unit;
      SceneRenderer::WorldQuad q;
      // Corners run bottom left, bottom right, top right, top left. The texture coordinates below
      // start with v = 1 at the bottom, since glyph rows run downwards.
      const Vec3 local[4] = {{l, bt, 0}, {r, bt, 0}, {r, t, 0}, {l, t, 0}};
      for (int i = 0; i < 4; ++i) q.corners[i] = Vec3(world * Vec4(local[i], 1.0f));
      q.uv0 = {0, 1};
      q.uv1 = {1, 0};
      q.texture = p.texture;
      q.color = p.color;
      out.push_back(q);
    }
  }
}

void UiPainter::endFrame() { impl_->text.endFrame(); }

}  // namespace pg
