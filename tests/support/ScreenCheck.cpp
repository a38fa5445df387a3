#include "tests/support/ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteShape.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/TextRenderer.h"

namespace testing_support {

namespace {

// The window's painter shrinks a text that is a little too tall (5%) only past this.
constexpr float kHeightSlack = 1.05f;
// A pixel of rounding either way.
constexpr float kWidthSlack = 1.0f;
// Below this contrast ratio a caption does not read against its plate (white on white is 1).
constexpr float kMinContrast = 1.5f;
// A panel this close to the whole screen is a modal: what lies under it is out of reach on purpose.
constexpr float kModalCoverage = 0.98f;

pg::TextRenderer* font() {
  static pg::TextRenderer* renderer = [] {
    auto* r = new pg::TextRenderer;
    std::string error;
    if (!r->init(error)) {
      delete r;
      return static_cast<pg::TextRenderer*>(nullptr);
    }
    return r;
  }();
  return renderer;
}

std::string pathOf(const pg::GameObject& o) {
  std::string path = o.name;
  for (const pg::GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

float luminance(pg::Color c) {
  auto channel = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrast(pg::Color a, pg::Color b) {
  float la = luminance(a) + 0.05f, lb = luminance(b) + 0.05f;
  return std::max(la, lb) / std::min(la, lb);
}

bool inside(const pg::GameObject& o, const pg::GameObject& root) { return o.transform().isChildOf(&root.transform()); }

std::string rectText(const pg::Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f,%.0f)-(%.0f,%.0f)", r.min.x, r.min.y, r.max.x, r.max.y);
  return buf;
}

// A sprite cut to nothing by its fill draws nothing.
bool drawsNothing(const pg::Widget* w) {
  auto* s = dynamic_cast<const pg::Sprite*>(w);
  return s && s->effectiveFill() <= 0;
}

class Checker {
 public:
  explicit Checker(pg::Scene& scene) : ui_(scene.findSystem<pg::UiSystem>()) {
    if (!ui_) return;
    items_ = ui_->drawList();
    std::erase_if(items_, [](const pg::UiDrawItem& it) { return drawsNothing(it.widget); });
    for (size_t i = 0; i < items_.size(); ++i) order_[items_[i].widget] = i;
    screen_ = screenRect();
  }

  std::vector<ScreenFault> run() {
    if (!ui_) return {};
    for (const pg::UiDrawItem& item : items_)
      if (auto* l = dynamic_cast<const pg::Label*>(item.widget)) {
        checkFit(*l, item);
        checkReadable(*l, item);
      }
    checkTextsApart();
    for (const pg::UiDrawItem& item : items_) {
      const pg::GameObject& o = item.widget->gameObject();
      // One check per control: its first widget stands for it.
      auto* handler = ownHandler(o);
      if (!handler || !handler->acceptsPointer() || item.widget != firstWidgetOf(o)) continue;
      // A text field shows what was typed, or nothing yet: its box is what a person sees.
      if (!dynamic_cast<pg::InputField*>(handler)) checkCaption(o, item);
      checkCovered(o, item);
    }
    return std::move(faults_);
  }

 private:
  pg::PointerHandler* ownHandler(const pg::GameObject& o) const {
    for (auto& c : o.components())
      if (auto* h = dynamic_cast<pg::PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
  }
  const pg::Widget* firstWidgetOf(const pg::GameObject& o) const {
    for (auto& c : o.components())
      if (auto* w = dynamic_cast<const pg::Widget*>(c.get()); w && order_.count(w)) return w;
    return nullptr;
  }

  pg::Rect screenRect() const {
    // The canvas covers the screen; the union of the roots' screens is the screen.
    pg::Rect r{{0, 0}, {0, 0}};
    for (const pg::UiDrawItem& item : items_) {
      if (const pg::UIRoot* root = pg::ui::rootOf(item.widget->gameObject())) {
        pg::Vec2 s = root->screenSize();
        r.max = {std::max(r.max.x, s.x), std::max(r.max.y, s.y)};
      }
    }
    return r;
  }

  // The screen box the text takes inside its rect, or an empty box without a font.
  pg::Rect textBox(const pg::Label& l, const pg::UiDrawItem& item, pg::Vec2* measured = nullptr) const {
    pg::TextRenderer* f = font();
    auto runs = l.runs();
    if (!f || runs.empty()) return {};
    float px = static_cast<float>(l.fontSize) * l.canvasScale() * std::fabs(l.frame().scale.y);
    if (!(px >= 1)) return {};
    pg::Rect r = item.screenRect;
    pg::Vec2 size = f->measureBlock(runs, static_cast<int>(std::lround(px)), r.size().x);
    if (measured) *measured = size;
    pg::Vec2 c = r.center();
    float x0 = l.alignment == pg::TextAlignment::Left    ? r.min.x
               : l.alignment == pg::TextAlignment::Right ? r.max.x - size.x
                                                         : c.x - size.x * 0.5f;
    return {{x0, c.y - size.y * 0.5f}, {x0 + size.x, c.y + size.y * 0.5f}};
  }

  void checkFit(const pg::Label& l, const pg::UiDrawItem& item) {
    if (l.plainText().find_first_not_of(" \n") == std::string::npos) return;
    pg::Vec2 size;
    textBox(l, item, &size);
    pg::Vec2 room = item.screenRect.size();
    if (size.x > room.x + kWidthSlack || size.y > room.y * kHeightSlack) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "\"%s\" at size %d needs %.0fx%.0f px, its rect is %.0fx%.0f", l.plainText().c_str(),
                    l.fontSize, size.x, size.y, room.x, room.y);
      add(ScreenFault::Kind::TextDoesNotFit, l.gameObject(), buf);
    }
  }

  // Any text, on a control or not, reads against the plate it is drawn on.
  void checkReadable(const pg::Label& l, const pg::UiDrawItem& item) {
    // Half-transparent texts are shadows under their text, dark on purpose.
    if (l.plainText().find_first_not_of(" \n") == std::string::npos || item.color.a < 0.75f) return;
    pg::Color plate;
    if (!plateUnder(item.screenRect.center(), order_.at(item.widget), plate)) return;
    const float c = contrast(item.color, plate);
    if (c >= kMinContrast) return;
    char buf[160];
    std::snprintf(buf, sizeof buf, "\"%s\" has contrast %.2f against its plate", l.plainText().c_str(), c);
    add(ScreenFault::Kind::Unreadable, l.gameObject(), buf);
  }

  // Two texts drawn into each other read as neither (a title over a heading).
  // Shadows (half-transparent) and a text's own children are left alone.
  void checkTextsApart() {
    struct Text {
      const pg::Label* label;
      pg::Rect box;
      size_t order;
    };
    // Draw orders of full-screen shades and panels: a text under one is hidden by it.
    std::vector<size_t> modals;
    for (size_t i = 0; i < items_.size(); ++i)
      if (covers(items_[i].screenRect) && !dynamic_cast<const pg::Label*>(items_[i].widget)) modals.push_back(i);
    std::vector<Text> texts;
    for (const pg::UiDrawItem& item : items_) {
      auto* l = dynamic_cast<const pg::Label*>(item.widget);
      if (!l || item.color.a < 0.75f || l->plainText().find_first_not_of(" \n") == std::string::npos) continue;
      pg::Rect box = textBox(*l, item);
      if (!box.empty()) texts.push_back({l, box, order_.at(item.widget)});
    }
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const auto& a = texts[i].label->gameObject();
        const auto& b = texts[j].label->gameObject();
        if (inside(a, b) || inside(b, a)) continue;
        const bool shaded = std::any_of(modals.begin(), modals.end(), [&](size_t m) {
          return m > texts[i].order && m < texts[j].order && !inside(b, items_[m].widget->gameObject());
        });
        if (shaded) continue;
        const pg::Rect& p = texts[i].box;
        const pg::Rect& q = texts[j].box;
        float w = std::min(p.max.x, q.max.x) - std::max(p.min.x, q.min.x);
        float h = std::min(p.max.y, q.max.y) - std::max(p.min.y, q.min.y);
        // A few pixels of line spacing touching is not an overlap.
        if (w <= 2 || h <= 4) continue;
        add(ScreenFault::Kind::TextsOverlap, b,
            "\"" + texts[j].label->plainText() + "\" is drawn into \"" + texts[i].label->plainText() + "\" (" + pathOf(a) + ")");
      }
  }

  // The colour drawn under a point, below the given draw order: the sprites
  // there blended over the nearest opaque one. False over the 3D world (no
  // opaque sprite under it), whose colour the check cannot know.
  bool plateUnder(pg::Vec2 p, size_t below, pg::Color& out) const {
    std::vector<pg::Color> layers;  // top first
    for (size_t i = below; i-- > 0;) {
      if (!dynamic_cast<const pg::Sprite*>(items_[i].widget) || !items_[i].screenRect.contains(p)) continue;
      layers.push_back(items_[i].color);
      if (items_[i].color.a >= 0.95f) break;
    }
    if (layers.empty() || layers.back().a < 0.95f) return false;
    pg::Color c = layers.back();
    for (size_t k = layers.size() - 1; k-- > 0;) {
      const pg::Color& l = layers[k];
      c = pg::Color(c.r + (l.r - c.r) * l.a, c.g + (l.g - c.g) * l.a, c.b + (l.b - c.b) * l.a, 1);
    }
    out = c;
    return true;
  }

  void checkCaption(const pg::GameObject& control, const pg::UiDrawItem& item) {
    bool unreadable = false;
    for (const pg::UiDrawItem& it : items_) {
      const pg::GameObject& o = it.widget->gameObject();
      if (!inside(o, control)) continue;
      if (dynamic_cast<const pg::Joystick*>(it.widget)) return;
      if (auto* s = dynamic_cast<const pg::Sprite*>(it.widget); s && pg::ui::isIcon(*s)) return;
      auto* l = dynamic_cast<const pg::Label*>(it.widget);
      if (!l || l->plainText().find_first_not_of(" \n") == std::string::npos) continue;
      // An unreadable caption is reported as such, with the other texts.
      pg::Color plate;
      if (plateUnder(it.screenRect.center(), order_.at(it.widget), plate) && contrast(it.color, plate) < kMinContrast) {
        unreadable = true;
        continue;
      }
      return;
    }
    if (!unreadable)
      add(ScreenFault::Kind::NoCaption, control, "shows neither a text nor an icon at " + rectText(item.screenRect));
  }

  void checkCovered(const pg::GameObject& control, const pg::UiDrawItem& item) {
    pg::Vec2 c = item.screenRect.center();
    size_t mine = order_.at(item.widget);
    // Under a modal, the control is out of reach by design.
    for (size_t i = mine + 1; i < items_.size(); ++i) {
      const pg::Widget* w = items_[i].widget;
      // A full-screen shade or panel, touchable or not (the countdown's shade).
      if (!inside(control, w->gameObject()) && covers(items_[i].screenRect)) return;
    }
    pg::UiHit hit = ui_->hitTest(c);
    if (hit.widget && !inside(hit.widget->gameObject(), control)) {
      add(ScreenFault::Kind::Covered, control, "takes no touch at its centre: " + pathOf(hit.widget->gameObject()) +
                                                   " is on top");
      return;
    }
    // Drawn over it, touchable or not.
    for (size_t i = mine + 1; i < items_.size(); ++i) {
      const pg::Widget* w = items_[i].widget;
      const pg::GameObject& o = w->gameObject();
      if (inside(o, control) || items_[i].color.a < 0.1f) continue;
      pg::Rect drawn;
      if (auto* l = dynamic_cast<const pg::Label*>(w))
        drawn = textBox(*l, items_[i]);
      else if (dynamic_cast<const pg::Sprite*>(w) || dynamic_cast<const pg::Joystick*>(w))
        drawn = items_[i].screenRect;
      else
        continue;
      if (drawn.empty() || !drawn.contains(c)) continue;
      add(ScreenFault::Kind::Covered, control, "its centre is drawn over by " + pathOf(o));
      return;
    }
  }

  bool covers(const pg::Rect& r) const {
    if (screen_.empty()) return false;
    float w = std::min(r.max.x, screen_.max.x) - std::max(r.min.x, screen_.min.x);
    float h = std::min(r.max.y, screen_.max.y) - std::max(r.min.y, screen_.min.y);
    if (w <= 0 || h <= 0) return false;
    return w * h >= kModalCoverage * screen_.size().x * screen_.size().y;
  }

  void add(ScreenFault::Kind k, const pg::GameObject& o, std::string detail) {
    faults_.push_back({k, pathOf(o), std::move(detail)});
  }

  pg::UiSystem* ui_;
  std::vector<pg::UiDrawItem> items_;
  std::unordered_map<const pg::Widget*, size_t> order_;
  pg::Rect screen_;
  std::vector<ScreenFault> faults_;
};

}  // namespace

std::string describe(const ScreenFault& f) {
  const char* kind = f.kind == ScreenFault::Kind::NoCaption        ? "no caption"
                     : f.kind == ScreenFault::Kind::Unreadable     ? "unreadable"
                     : f.kind == ScreenFault::Kind::TextDoesNotFit ? "text does not fit"
                     : f.kind == ScreenFault::Kind::TextsOverlap   ? "texts overlap"
                                                                   : "covered";
  return std::string(kind) + ": " + f.object + ": " + f.detail;
}

std::string describe(const std::vector<ScreenFault>& faults) {
  std::ostringstream out;
  for (const ScreenFault& f : faults) out << "  " << describe(f) << "\n";
  return out.str();
}

std::vector<ScreenFault> checkScreen(pg::Scene& scene) { return Checker(scene).run(); }

bool screenFontAvailable() { return font() != nullptr; }

}  // namespace testing_support
