#pragma once
// The few widget, input and sound operations the menu's components use, in
// one place: labels, alpha fades, sprite colours, touch colliders, toggles,
// input fields, sliders, keys and one-shot cues. Each forwards to the engine's
// UI, input, tween and audio modules.
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/tween/Tweens.h"

namespace pg {
class GameObject;
class Component;
class Engine;
}

namespace game::ui {

void setText(pg::GameObject* label, const std::string& text);
std::string text(pg::GameObject* label);
// Alpha of the object's widget (or panel group), at once or over real seconds.
void setAlpha(pg::GameObject* o, float alpha);
float alpha(pg::GameObject* o);
void fadeAlpha(pg::GameObject* o, float to, float seconds);
void setColor(pg::GameObject* o, pg::Color c);
pg::Color color(pg::GameObject* o);
void setColliderEnabled(pg::GameObject* o, bool on);
bool colliderEnabled(pg::GameObject* o);
void setButtonEnabled(pg::GameObject* o, bool on);
void setRotationTweenEnabled(pg::GameObject* o, bool on);
void setColorTweenEnabled(pg::GameObject* o, bool on);
bool toggleChecked(pg::GameObject* toggle);
std::string inputValue(pg::GameObject* field);
void setSliderValue(pg::GameObject* slider, float v);
float sliderValue(pg::GameObject* slider);
// Slider value moved over scaled seconds, linear; the handle stops it.
pg::TweenHandle moveSliderValue(pg::GameObject* slider, float to, float seconds);
void scaleTo(pg::GameObject* o, pg::Vec3 to, float seconds);
void punchScale(pg::GameObject* o, pg::Vec3 punch, float seconds);

// The device back key (Escape) went down in this frame.
bool backKeyDown(pg::Engine& e);
// A letter key went down this frame; only with the developer keys switched on.
bool developerKeyDown(pg::Engine& e, char key);

// One clip once on the component's object's audio source.
void playOneShot(pg::Component& on, const std::string& clip, float volume = 1.0f);
void openLink(pg::Engine& e, const std::string& url);

}  // namespace game::ui
