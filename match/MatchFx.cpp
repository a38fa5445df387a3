/*
 * Wraps the lookups and animations that the match code uses on interface objects. A null object or
 * a missing component makes a setter do nothing and a getter return a default, so callers can pass
 * the result of a scene lookup unchecked. Two animation systems are in use: the UI transitions,
 * started with begin, and the tweens. finishTransitions settles the first kind only.
 */
#include "match/MatchFx.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"

namespace game::fx {

namespace {
pg::Widget* widgetOf(pg::GameObject* o) { return o ? o->getComponent<pg::Widget>() : nullptr; }
pg::Label* labelOf(pg::GameObject* o) { return o ? o->getComponent<pg::Label>() : nullptr; }
pg::Sprite* spriteOf(pg::GameObject* o) { return o ? o->getComponent<pg::Sprite>() : nullptr; }
}  // namespace

void setText(pg::GameObject* label, std::string_view t) {
  if (auto* l = labelOf(label)) l->text = std::string(t);
}
std::string text(pg::GameObject* label) {
  auto* l = labelOf(label);
  return l ? l->text : std::string();
}
void setLabelColor(pg::GameObject* label, pg::Color c) {
  if (auto* l = labelOf(label)) l->color = c;
}
pg::Color labelColor(pg::GameObject* label) {
  auto* l = labelOf(label);
  return l ? l->color : pg::Color::white();
}
void setSpriteColor(pg::GameObject* sprite, pg::Color c) {
  if (auto* s = spriteOf(sprite)) s->color = c;
}
pg::Color spriteColor(pg::GameObject* sprite) {
  auto* s = spriteOf(sprite);
  return s ? s->color : pg::Color::white();
}
void setSpriteEnabled(pg::GameObject* sprite, bool on) {
  if (auto* s = spriteOf(sprite)) s->setEnabled(on);
}
float alpha(pg::GameObject* w) {
  auto* x = widgetOf(w);
  return x ? x->alpha : 1.0f;
}

void setAlpha(pg::GameObject* w, float a) {
  auto* x = widgetOf(w);
  if (!x) return;
  // A fade still running would write its own value over this one, so it is stopped first.
  if (auto* t = w->getComponent<pg::AlphaTransition>()) t->stop();
  x->alpha = a;
}

void fadeTo(pg::GameObject* w, float a, float seconds) {
  if (widgetOf(w)) pg::AlphaTransition::begin(*w, seconds, a);
}
void scaleTo(pg::GameObject* w, pg::Vec3 scale, float seconds) {
  if (w) pg::ScaleTransition::begin(*w, seconds, scale);
}
void colorTo(pg::GameObject* w, pg::Color c, float seconds) {
  if (widgetOf(w)) pg::ColorTransition::begin(*w, seconds, c);
}
void moveLocalTo(pg::GameObject* w, pg::Vec3 local, float seconds, const pg::AnimationCurve* curve) {
  if (!w) return;
  auto& t = pg::PositionTransition::begin(*w, seconds, local);
  // A null or empty curve leaves the one that begin set up.
  if (curve && !curve->empty()) t.curve = *curve;
}

void finishTransitions(pg::GameObject* root) {
  if (!root) return;
  // Passing true takes in inactive children, so this also works on a panel that has just been
  // switched off, as in panelDeaktif.
  for (auto* t : root->getComponentsInChildren<pg::UiTransition>(true)) {
    // Looping styles have no end to jump to, so they are left alone.
    if (!t->isPlaying() || t->style != pg::TransitionStyle::Once) continue;
    // Calling stop alone would freeze the widget halfway. A transition playing backward ends at 0,
    // one playing forward at 1.
    t->sample(t->forward() ? 1.0f : 0.0f);
    t->stop();
  }
}

void tweenFade(pg::GameObject* o, float a, float seconds) {
  auto* w = widgetOf(o);
  if (!w) return;
  // The tween can outlive the widget, so both callbacks check a Ref: once it is gone, reading
  // gives 0 and writing does nothing.
  pg::Ref<pg::Widget> ref(w);
  pg::Tweens::of(*o).fade([ref] { return ref ? ref->alpha : 0.0f; },
                          [ref](float v) {
                            if (ref) ref->alpha = v;
                          },
                          a, seconds, w);
}
void tweenScale(pg::GameObject* o, pg::Vec3 scale, float seconds) {
  if (o) pg::Tweens::of(*o).scale(o->transform(), scale, seconds);
}
void tweenLabelColor(pg::GameObject* label, pg::Color c, float seconds) {
  auto* l = labelOf(label);
  if (!l) return;
  pg::Ref<pg::Label> ref(l);
  pg::Tweens::of(*label).value([ref] { return ref ? ref->color : pg::Color::white(); },
                               [ref](pg::Color v) {
                                 if (ref) ref->color = v;
                               },
                               c, seconds, l);
}
void shakePosition(pg::GameObject* o, float seconds, pg::Vec3 strength, int vibrato, float randomness) {
  if (o) pg::Tweens::of(*o).shakePosition(o->transform(), seconds, strength, vibrato, randomness, false);
}

void setColliderEnabled(pg::GameObject* o, bool on) {
  if (auto* w = widgetOf(o)) w->raycastTarget = on;
  if (auto* b = o ? o->getComponent<pg::Button>() : nullptr) b->interactable = on;
}

void makeButtonInert(pg::GameObject* button) {
  if (!button) return;
  if (auto* w = widgetOf(button)) w->raycastTarget = false;
  // The press scale lives on the button, so removing it removes both.
  if (auto* b = button->getComponent<pg::Button>()) {
    // Switched off before destroy, so it is already dead even if the removal takes effect later.
    // Because the component goes away, setColliderEnabled can bring back raycastTarget but not the
    // button.
    b->interactable = false;
    button->scene().destroy(b);
  }
  // This replaces the sprite's whole colour with white at an alpha of about 0.47 (120 / 255).
  setSpriteColor(button, {1, 1, 1, 120.0f / 255.0f});
}

void placeBodyAtRest(pg::GameObject* body, pg::Vec3 world) {
  if (!body) return;
  body->transform().setPosition(world);
  if (auto* rb = body->getComponent<pg::Rigidbody>()) {
    // A body that was moving would otherwise carry on from the new place with its old speed and
    // spin.
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  }
}

void playOneShot(pg::GameObject* source, std::string_view clip, float volume) {
  if (auto* a = source ? source->getComponent<pg::AudioSource>() : nullptr) a->playOneShot(clip, volume);
}
float clipLength(std::string_view clip) {
  auto* e = pg::Engine::current();
  // No engine or no such clip gives a length of 0, so a wait based on it ends at once.
  auto c = e ? e->service<pg::AudioLibrary>().get(clip) : nullptr;
  return c ? c->length() : 0.0f;
}

void vibrate(int ms) {
  if (auto* e = pg::Engine::current()) e->service<pg::Device>().vibrate(ms);
}
std::string systemLanguage() {
  auto* e = pg::Engine::current();
  return e ? e->service<pg::Device>().language() : "English";
}

}  // namespace game::fx
