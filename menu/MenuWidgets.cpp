/*
 * Small free functions that find one component on a game object and read it, write it or start a
 * tween on it. A missing object or component is an ordinary case: setters return without effect
 * and getters give an empty string, zero, false or a default colour, so callers need no checks of
 * their own. Fades, scale changes and the slider move run on after the call returns, while the
 * other setters act at once. The key, sound and link helpers take an engine or component reference
 * instead and have no null case.
 */
#include "menu/MenuWidgets.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"

namespace game::ui {

void setText(pg::GameObject* o, const std::string& text) {
  if (!o) return;
  if (auto* l = o->getComponent<pg::Label>()) l->text = text;
}

std::string text(pg::GameObject* o) {
  if (!o) return {};
  auto* l = o->getComponent<pg::Label>();
  return l ? l->text : std::string{};
}

void setAlpha(pg::GameObject* o, float a) {
  if (!o) return;
  // A fade still running would go on writing alpha and overwrite the value set here, so it is
  // stopped first.
  if (auto* t = o->getComponent<pg::AlphaTransition>()) t->stop();
  if (auto* w = o->getComponent<pg::Widget>()) w->alpha = a;
}

float alpha(pg::GameObject* o) {
  auto* w = o ? o->getComponent<pg::Widget>() : nullptr;
  // Zero also stands for a missing widget, so a caller can't tell that case from a fully
  // transparent one.
  return w ? w->alpha : 0.0f;
}

void fadeAlpha(pg::GameObject* o, float to, float seconds) {
  // Without a widget there is no alpha to drive, so no transition is begun.
  if (!o || !o->getComponent<pg::Widget>()) return;
  pg::AlphaTransition::begin(*o, seconds, to);
}

void setColor(pg::GameObject* o, pg::Color c) {
  if (!o) return;
  if (auto* w = o->getComponent<pg::Widget>()) w->color = c;
}

pg::Color color(pg::GameObject* o) {
  auto* w = o ? o->getComponent<pg::Widget>() : nullptr;
  return w ? w->color : pg::Color{};
}

// A menu button's touch collider is its button's interactable state.
void setColliderEnabled(pg::GameObject* o, bool on) {
  if (!o) return;
  if (auto* b = o->getComponent<pg::Button>()) b->interactable = on;
}

bool colliderEnabled(pg::GameObject* o) {
  auto* b = o ? o->getComponent<pg::Button>() : nullptr;
  return b && b->interactable;
}

// Shares one switch with setColliderEnabled: the last call to either wins, and colliderEnabled
// reports the result of both.
void setButtonEnabled(pg::GameObject* o, bool on) { setColliderEnabled(o, on); }

void setRotationTweenEnabled(pg::GameObject* o, bool on) {
  if (!o) return;
  if (auto* t = o->getComponent<pg::RotationTransition>()) t->setEnabled(on);
}

void setColorTweenEnabled(pg::GameObject* o, bool on) {
  if (!o) return;
  if (auto* t = o->getComponent<pg::ColorTransition>()) t->setEnabled(on);
}

bool toggleChecked(pg::GameObject* o) {
  auto* t = o ? o->getComponent<pg::Toggle>() : nullptr;
  return t && t->value();
}

std::string inputValue(pg::GameObject* o) {
  auto* f = o ? o->getComponent<pg::InputField>() : nullptr;
  return f ? f->value() : std::string{};
}

void setSliderValue(pg::GameObject* o, float v) {
  if (!o) return;
  if (auto* b = o->getComponent<pg::ProgressBar>()) b->setValue(v);
}

float sliderValue(pg::GameObject* o) {
  auto* b = o ? o->getComponent<pg::ProgressBar>() : nullptr;
  return b ? b->value() : 0.0f;
}

pg::TweenHandle moveSliderValue(pg::GameObject* o, float to, float seconds) {
  if (!o) return {};
  auto* bar = o->getComponent<pg::ProgressBar>();
  if (!bar) return {};
  // The tween can outlive the bar, so both callbacks hold a checked reference: once the bar is
  // gone, the getter gives 0 and the setter does nothing.
  pg::Ref<pg::ProgressBar> ref = bar;
  return pg::Tweens::of(*o)
      .value([ref] { return ref ? ref->value() : 0.0f; },
             [ref](float v) {
               if (ref) ref->setValue(v);
             },
             to, seconds, bar)
      .ease(pg::Ease::Linear);
}

void scaleTo(pg::GameObject* o, pg::Vec3 to, float seconds) {
  if (!o) return;
  pg::ScaleTransition::begin(*o, seconds, to);
}

void punchScale(pg::GameObject* o, pg::Vec3 punch, float seconds) {
  if (!o) return;
  pg::Tweens::of(*o).punchScale(o->transform(), punch, seconds, 1, 1.0f).ease(pg::Ease::OutCubic);
}

bool backKeyDown(pg::Engine& e) { return pg::Input::of(e).backKeyDown(); }

bool developerKeyDown(pg::Engine& e, char key) { return pg::Input::of(e).getDevKeyDown(pg::keyForChar(key)); }

void playOneShot(pg::Component& on, const std::string& clip, float volume) {
  auto* source = on.gameObject().getComponent<pg::AudioSource>();
  // The source added for the first cue stays on the object, and later calls find and reuse it.
  if (!source) source = on.gameObject().addComponent<pg::AudioSource>();
  source->playOneShot(clip, volume);
}

void openLink(pg::Engine& e, const std::string& url) {
  // An empty address ends here with a log line, before the device service is asked for.
  if (url.empty()) {
    pg::logLine("no address set for this link; nothing opened");
    return;
  }
  e.service<pg::Device>().openUrl(url);
}

}  // namespace game::ui
