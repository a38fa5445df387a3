#pragma once
// HUD texts over world objects. A FloatingText widget holds entries, each a
// text with a colour and a stay time; after its stay an entry rises and fades
// along the offset and alpha curves (seconds after the stay -> canvas units,
// alpha), and it is gone when both curves have ended. Newer entries sit at
// the bottom and push older ones up so they do not overlap. Entries count
// real seconds, like the other HUD motion.
//
// UiFollow keeps a canvas object over a world point: each frame, after
// lateUpdate (cameras have moved), it projects the target through the
// scene's world-to-screen projection.
#include <string>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Widget.h"

namespace pg {

class FloatingText : public Widget {
 public:
  PG_COMPONENT(FloatingText)
  FloatingText();

  int fontSize = 24;
  // Canvas units between the baselines of stacked entries; 0: the font size.
  float lineSpacing = 0;
  AnimationCurve offsetCurve;  // rise after the stay
  AnimationCurve alphaCurve;   // alpha after the stay
  AnimationCurve scaleCurve;   // scale from the moment it was added

  struct Entry {
    std::string text;
    Color color;
    float stay = 0;
    double addedAt = 0;  // real seconds
  };
  // A shown entry this frame.
  struct Shown {
    std::string text;
    std::vector<TextRun> runs;
    Color color;       // alpha includes the curve and the widget's final alpha
    Vec2 offset{0, 0}; // canvas units from the widget's origin
    float scale = 1;
  };

  // Negative or NaN stay times count as 0 (logged for NaN).
  void add(std::string text, Color color, float staySeconds);
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Shown> shown() const;
  // Drops the entries whose curves have ended (the UiSystem calls it each frame).
  void expire();
  // Follows a world object (adds or reuses a UiFollow on this object).
  void follow(Transform& target, Vec3 worldOffset = {0, 0, 0});

  void onEnable() override;

 private:
  double now() const;
  float curvesEnd() const;
  std::vector<Entry> entries_;
};

class UiFollow : public Behaviour {
 public:
  PG_COMPONENT(UiFollow)
  Ref<Transform> target;
  Vec3 worldOffset{0, 0, 0};
  // Behind the camera the object is not drawn (and takes no touches).
  bool onScreen() const { return onScreen_; }

  // Moves the object over its target now.
  void place();
  void onEnable() override;
  void remapReferences(const CloneMap& map) override { map.remap(target); }

 private:
  bool onScreen_ = true;
};

}  // namespace pg
