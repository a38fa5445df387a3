/*
 * Gives figures their uniform by setting the main texture of their skin's material. checkForms and
 * checkFormsMulti rebuild the colour lists and then dress four seats from stored or drawn numbers,
 * while rescueFormChanger dresses one person from the Blue list alone. All of them end in dress,
 * which copes with missing figures, missing skins and numbers out of range.
 */
#include "outfits/inGameCustomization.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {
// The committed uniform of each seat, seat 1 first.
constexpr std::array<std::string_view, 4> kUniformKeys{"sira_bluepivot", "sira_blueguard", "sira_redpivot",
                                                       "sira_redguard"};
}  // namespace

void inGameCustomization::buildColourArrays() {
  // Holds references, so writing through an entry changes the member list itself.
  struct Colour {
    TextureList& list;
    const Texture& first;
  };
  const Colour colours[] = {{Red_formalar, Red_forma1}, {Green_formalar, Green_forma1}, {Yellow_formalar, Yellow_forma1}};
  for (const auto& c : colours) {
    // List lengths are never changed here, so an empty list stays empty and has no slot for its
    // first uniform.
    if (c.list.empty()) continue;
    c.list[0] = c.first;
    // Bounded by Blue as well, so a shorter Blue list never reads past its end.
    const size_t n = std::min(c.list.size(), Blue_formalar.size());
    // With 40 slots and 30 Blue uniforms, slots 1 to 29 are copied and 30 to 39 keep what they
    // held.
    for (size_t i = 1; i < n; ++i) c.list[i] = Blue_formalar[i];
  }
}

void inGameCustomization::dress(pg::GameObject* figure, const TextureList& textures, int uniform) {
  if (!figure) {
    pg::logLine("inGameCustomization: no figure to dress in uniform ", uniform);
    return;
  }
  auto* skin = figure->getComponent<pg::SkinnedMeshRenderer>();
  if (!skin) {
    pg::logLine("inGameCustomization: ", figure->name, " has no skin to dress");
    return;
  }
  // The sign is tested before the cast. Uniform 45 of 40 falls back to 0.
  if (uniform < 0 || static_cast<size_t>(uniform) >= textures.size()) {
    pg::logLine("inGameCustomization: uniform ", uniform, " is not among ", textures.size(), "; uniform 0 instead");
    uniform = 0;
  }
  // Uniform 0 does not exist in an empty list either, so the figure keeps its present texture.
  if (textures.empty()) return;
  skin->material().mainTexture = textures[static_cast<size_t>(uniform)];
}

void inGameCustomization::dressFromKeys(pg::GameObject* const (&figures)[4], bool drawBots) {
  // In seat order, like kUniformKeys; the key names do not tell the colour. Seat 2 takes its
  // number from "sira_blueguard" but its texture from the Red list.
  const TextureList* lists[] = {&Blue_formalar, &Red_formalar, &Green_formalar, &Yellow_formalar};
  // Drawn numbers are not stored, so the seats' committed uniforms survive; seat 1 always wears
  // its stored one.
  const bool onePerson = drawBots && prefs().getInt("playerCount") == 1;
  for (size_t i = 0; i < 4; ++i) {
    // The bots' figures change uniform at every championship game's end.
    const int uniform = (i > 0 && onePerson) ? engine().lookRandom().range(0, kUniformCount) : prefs().getInt(kUniformKeys[i]);
    dress(figures[i], *lists[i], uniform);
  }
}

void inGameCustomization::checkForms(pg::GameObject* g1, pg::GameObject* g2, pg::GameObject* g3, pg::GameObject* g4) {
  buildColourArrays();
  // Any nonzero value leaves the figures as they are, though the colour lists have been rebuilt by
  // then.
  if (prefs().getInt("isMultiplayer_") != 0) return;
  dressFromKeys({g1, g2, g3, g4}, true);
}

void inGameCustomization::checkFormsMulti(pg::GameObject* g1, pg::GameObject* g2, pg::GameObject* g3,
                                          pg::GameObject* g4) {
  buildColourArrays();
  if (prefs().getInt("isMultiplayer_") != 0) return;
  // False keeps the stored uniforms even when one person plays.
  dressFromKeys({g1, g2, g3, g4}, false);
}

void inGameCustomization::rescueFormChanger(pg::GameObject* rescue) {
  auto* body = rescue ? rescue->transform().find("SC_Character_WeightLifter") : nullptr;
  if (!body) {
    pg::logLine("inGameCustomization: rescue person without \"SC_Character_WeightLifter\" stays as is");
    return;
  }
  // Needs no rebuilt lists, as Blue is their source. If Blue holds fewer than 40, a draw past its
  // end becomes uniform 0.
  dress(&body->gameObject(), Blue_formalar, engine().lookRandom().range(0, kUniformCount));
}

}  // namespace game
