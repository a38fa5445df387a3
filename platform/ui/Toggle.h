#pragma once
// An on/off control. A tap flips it; in a group (a non-zero number shared by
// several toggles of the scene) turning one on turns the others off, and a tap
// on the one that is on leaves it on unless the group may be empty.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widget.h"

namespace pg {

class Toggle : public Behaviour, public PointerHandler {
 public:
  PG_COMPONENT(Toggle)

  bool interactable = true;
  int group = 0;
  bool optionCanBeNone = false;
  // Shown (alpha 1) while on, hidden (alpha 0) while off.
  Ref<Widget> checkmark;
  std::vector<std::function<void(bool)>> onChange;

  bool value() const { return value_; }
  // Handlers run when the value changes (and notify is true), whoever sets it.
  void setValue(bool on, bool notify = true);
  // The value a scene sets before the toggle starts; no handlers run.
  void setInitialValue(bool on);

  bool acceptsPointer() const override;
  void pointerUp(const PointerEvent&, bool over) override;
  void awake() override;
  void remapReferences(const CloneMap& map) override { map.remap(checkmark); }

 private:
  void showCheckmark();
  bool value_ = false;
};

}  // namespace pg
