#pragma once
// The few widget, tween, audio and device calls the match code makes, in the
// match's own words. Each forwards to the engine's UI, tween, audio and
// device modules; an object without the needed component is left alone.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace pg {
class GameObject;
class AnimationCurve;
}  // namespace pg

namespace game::fx {

// Labels.
void setText(pg::GameObject* label, std::string_view text);
std::string text(pg::GameObject* label);
void setLabelColor(pg::GameObject* label, pg::Color c);
pg::Color labelColor(pg::GameObject* label);
// Sprites.
void setSpriteColor(pg::GameObject* sprite, pg::Color c);
pg::Color spriteColor(pg::GameObject* sprite);
void setSpriteEnabled(pg::GameObject* sprite, bool on);
// Widget alpha (1 when the object has no widget).
float alpha(pg::GameObject* widget);
// Sets the widget's alpha at once and stops its running alpha transition.
void setAlpha(pg::GameObject* widget, float alpha);

// Widget transitions: real time, so they run on at time scale 0.
void fadeTo(pg::GameObject* widget, float alpha, float seconds);
void scaleTo(pg::GameObject* widget, pg::Vec3 scale, float seconds);
void colorTo(pg::GameObject* widget, pg::Color c, float seconds);
void moveLocalTo(pg::GameObject* widget, pg::Vec3 local, float seconds, const pg::AnimationCurve* curve = nullptr);

// Ends the one-shot transitions still running in the object's tree at their
// end values: a switched-off panel's transitions would otherwise stop halfway.
void finishTransitions(pg::GameObject* root);

// Tweening facility (scaled time).
void tweenFade(pg::GameObject* groupOrWidget, float alpha, float seconds);
void tweenScale(pg::GameObject* obj, pg::Vec3 scale, float seconds);
void tweenLabelColor(pg::GameObject* label, pg::Color c, float seconds);
void shakePosition(pg::GameObject* obj, float seconds, pg::Vec3 strength, int vibrato, float randomness);

// Buttons and touch colliders.
void setColliderEnabled(pg::GameObject* obj, bool on);
// Removes the touch collider, the button and the press-scale component and
// dims the sprite (white, alpha 120/255): the button can no longer be pressed.
void makeButtonInert(pg::GameObject* button);

// Physics: a body put at a world position with no velocity.
void placeBodyAtRest(pg::GameObject* body, pg::Vec3 world);

// Audio: one clip once on the audio source of an object.
void playOneShot(pg::GameObject* source, std::string_view clip, float volume);
float clipLength(std::string_view clip);

// Device.
void vibrate(int milliseconds);
// The system language as an English name ("English", "Turkish", ...).
std::string systemLanguage();

}  // namespace game::fx
