// The ladder match's search panel: the player's half, the candidates cycling
// past, the drawn opponent, the uniforms of the match and end-panel figures,
// the start of the match, and the rematch dialog, which is always declined.
#include <array>

#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/effectController.h"
#include "customization/Customization.h"
#include "online/ApiClass_.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace game {

namespace {

// One team's half of the search panel.
struct SearchSide {
  // Each text exists as two labels, which setMatchLabels writes together so that they stay equal.
  std::array<const char*, 2> nicks, ranks;
  // The name label for the match itself. It is left alone while the player's half is shown in its
  // crossed form.
  const char* matchName;
  // The first figure wears the pivot's uniform and the second the guard's, except while the reveal
  // crosses the player's own two.
  std::array<const char*, 2> figures;
};
constexpr SearchSide kBlueHalf{{"BlueNickSearchingPlayer_mp", "BlueNickSearchingPlayer_mpS"},
                               {"BlueRank_mp", "BlueRank_mpS"},
                               "playerinfo_Blue",
                               {"mpBluePlayer1Dummy", "mpBluePlayer2Dummy"}};
constexpr SearchSide kRedHalf{{"RedNickSearchingPlayer_mp", "RedNickSearchingPlayer_mpS"},
                              {"RedRank_mp", "RedRank_mpS"},
                              "playerinfo_Red",
                              {"mpRedPlayer1Dummy", "mpRedPlayer2Dummy"}};
const SearchSide& half(bool blue) { return blue ? kBlueHalf : kRedHalf; }

using Frames = std::array<const char*, 4>;
// Each frame ends in three characters, dots or spaces, so the text keeps its length while the dots
// move.
constexpr Frames kSearching{"SEARCHING A PLAYER.  ", "SEARCHING A PLAYER.. ", "SEARCHING A PLAYER...",
                            "SEARCHING A PLAYER   "};
// Four equal frames let a still text use the same loop and the same way of stopping as the moving
// ones.
constexpr Frames kFound{"PLAYER FOUND!", "PLAYER FOUND!", "PLAYER FOUND!", "PLAYER FOUND!"};
constexpr Frames kStarting{"MATCH STARTING.  ", "MATCH STARTING.. ", "MATCH STARTING...", "MATCH STARTING   "};

// Both search labels show each frame for 0.65 s; then the routine starts
// itself again by name, so it runs until stopped by that name.
pg::Routine searchText(ApiClass_& self, Frames frames, const char* name) {
  // One round takes four times 0.65 s, or 2.6 s, before the routine starts again.
  for (const char* frame : frames) {
    // The labels are looked up anew for each frame, inactive ones included, and a missing one is
    // skipped.
    for (const char* label : {"searchingPlayer_mp", "searchingPlayer_mpS"})
      if (auto* o = self.scene().findIncludingInactive(label))
        if (auto* l = o->getComponent<pg::Label>()) l->text = frame;
    co_await pg::wait(0.65f);
  }
  // The name has to be the one under which the calling routine is registered. With another name
  // the next round would be a different routine, and stopping this one by name would no longer end
  // it.
  self.startCoroutine(name);
}

const pg::Color kRedBackground = pg::Color::rgb255(227, 56, 56);
const pg::Color kBlueBackground = pg::Color::rgb255(52, 164, 201);

// The figures a match dresses: the four players and the end panel's four.
struct Dressed {
  // Exactly one of name and endFigure is set in each entry, and dressMatchFigures tells the two
  // kinds apart by it.
  const char* name;                               // a match player, found by name
  // A pointer to a member, because the table is a constant while the figures belong to an
  // ApiClass_ object.
  pg::Ref<pg::GameObject> ApiClass_::*endFigure;  // or an end-panel figure
  // The team the figure belongs to, which is not always the colour set it wears.
  bool redTeam;
  int slot;  // 0 first, 1 second player
};
constexpr Dressed kDressed[] = {
    {"RedPlayer1", nullptr, true, 0},          {"RedPlayer2", nullptr, true, 1},
    {"BluePlayer1", nullptr, false, 0},        {"BluePlayer2", nullptr, false, 1},
    {nullptr, &ApiClass_::endDummyRed1, true, 0}, {nullptr, &ApiClass_::endDummyRed2, true, 1},
    {nullptr, &ApiClass_::endDummyBlue1, false, 0}, {nullptr, &ApiClass_::endDummyBlue2, false, 1},
};
// Indexed by the slot in Dressed: slot 0 takes the pivot's preference and slot 1 the guard's.
constexpr const char* kOwnUniformKeys[] = {"sira_bluepivot", "sira_blueguard"};

void setWidgetColour(pg::GameObject* o, pg::Color c) {
  if (auto* w = o ? o->getComponent<pg::Widget>() : nullptr) w->color = c;
}

}  // namespace

pg::Routine ApiClass_::searchingPlayerText() { return searchText(*this, kSearching, "searchingPlayerText"); }
pg::Routine ApiClass_::playerFoundText() { return searchText(*this, kFound, "playerFoundText"); }
pg::Routine ApiClass_::matchStartingText() { return searchText(*this, kStarting, "matchStartingText"); }

// --- uniforms ----------------------------------------------------------------------------------------

void ApiClass_::dressFigure(const char* figure, bool redSet, int uniform) {
  dressFigure(scene().findIncludingInactive(figure), redSet, uniform);
}

// The uniform goes on the figure's "Base_mesh"; a number outside the set wears uniform 0.
void ApiClass_::dressFigure(pg::GameObject* figure, bool redSet, int uniform) {
  // Any missing link, from the Customization component to the figure, its mesh or its renderer,
  // ends the call quietly. Callers can therefore pass a figure that was not found.
  auto* c = scene().findComponent<Customization>();
  auto* mesh = figure ? figure->transform().find("Base_mesh") : nullptr;
  auto* renderer = mesh ? mesh->gameObject().getComponent<pg::Renderer>() : nullptr;
  if (!c || !renderer) return;
  const auto& set = redSet ? c->Red_formalar : c->Blue_formalar;
  // An empty set has no uniform 0 to fall back on, so the figure keeps what it wears.
  if (set.empty()) return;
  // The sign is tested before the cast to an unsigned type. In a set of five, 3 stays 3, while -1
  // and 7 both become 0.
  const size_t at = uniform >= 0 && static_cast<size_t>(uniform) < set.size() ? static_cast<size_t>(uniform) : 0;
  renderer->material().mainTexture = set[at];
}

// A which of 0 means the first figure and any other value the second. The candidate number is the
// index used in opponentName, so the name and the uniforms shown belong together; a candidate past
// the list gets uniform 0.
int ApiClass_::opponentUniform(int which, size_t candidate) {
  auto* c = scene().findComponent<Customization>();
  if (!c) return 0;
  const auto& forms = which == 0 ? c->oppFoundedForms1 : c->oppFoundedForms2;
  return candidate < forms.size() ? forms[candidate] : 0;
}

// Dresses all eight figures from the player's side and the drawn opponent. For a blue player
// BluePlayer1 wears the player's pivot uniform from the blue set, while endDummyBlue1 wears the
// same number from the red set. For a red player both kinds of figure follow their team's colour.
void ApiClass_::dressMatchFigures() {
  auto& p = prefs();
  const bool playerRed = p.getInt("currentSide") == 0;
  const auto drawn = static_cast<size_t>(selectedOpponentHomeArrayId);
  for (const Dressed& d : kDressed) {
    // True for the player's own team, which wears the stored uniforms; the other team takes those
    // of the drawn opponent.
    const bool players = d.redTeam == playerRed;
    // The end panel's figures of a blue player wear the other set.
    const bool redSet = d.endFigure && !playerRed ? !d.redTeam : d.redTeam;
    const int uniform = players ? p.getInt(kOwnUniformKeys[d.slot]) : opponentUniform(d.slot, drawn);
    pg::GameObject* figure = d.name ? scene().findIncludingInactive(d.name) : (this->*d.endFigure).get();
    dressFigure(figure, redSet, uniform);
  }
}

// --- the search panel ----------------------------------------------------------------------------------

void ApiClass_::setMatchLabels(bool blue, const std::string& nick, const std::string& score, bool withMatchName) {
  const SearchSide& h = half(blue);
  for (const char* n : h.nicks) setTextOf(n, nick);
  for (const char* r : h.ranks) setTextOf(r, score);
  if (withMatchName) setTextOf(h.matchName, nick);
}

// The player's half. While the reveal runs the two figures wear each other's
// uniform; the drawn opponent's step writes the labels only.
void ApiClass_::showOwnSide(OwnFigures figures) {
  auto& p = prefs();
  const bool blue = p.getInt("currentSide") == 1;
  // Straight and Kept also write the match name. Crossed leaves it out, so that name first appears
  // with beginSearch and again when the drawn opponent is shown.
  setMatchLabels(blue, p.getString("myUserNickName"), p.getString("myCurrentMultiplayerScore"),
                 figures != OwnFigures::Crossed);
  // Kept stops before the figures, so the uniforms from the crossed step stay on them.
  if (figures == OwnFigures::Kept) return;
  const bool crossed = figures == OwnFigures::Crossed;
  const SearchSide& h = half(blue);
  // The player's two figures take their uniforms from the red set in either half. Straight puts
  // the pivot on the first figure and the guard on the second; Crossed swaps them.
  dressFigure(h.figures[crossed ? 1 : 0], true, p.getInt("sira_bluepivot"));
  dressFigure(h.figures[crossed ? 0 : 1], true, p.getInt("sira_blueguard"));
}

void ApiClass_::showCandidate(size_t i, bool ownColourSet) {
  // Both lists are checked because both are read below; an index outside either one leaves the
  // panel unchanged.
  if (i >= opponentName.size() || i >= opponentScores.size()) return;
  // The opponent stands on the half the player does not use, so a player on side 0, red, puts them
  // on the blue one.
  const bool opponentBlue = prefs().getInt("currentSide") == 0;
  setMatchLabels(opponentBlue, opponentName[i], opponentScores[i], true);
  const SearchSide& h = half(opponentBlue);
  // The red set is used only for the drawn opponent on the red half. While candidates pass by,
  // ownColourSet is false and they wear the blue set in either half.
  const bool redSet = ownColourSet && !opponentBlue;
  dressFigure(h.figures[0], redSet, opponentUniform(0, i));
  dressFigure(h.figures[1], redSet, opponentUniform(1, i));
}

// Clears both halves of the panel, not only the opponent's. It must run before showOwnSide, or the
// player's labels would be wiped again.
void ApiClass_::resetAllData() {
  if (auto* main = mainScript()) main->escCanClickable = false;
  for (bool blue : {true, false}) {
    const SearchSide& h = half(blue);
    for (const char* n : h.nicks) setTextOf(n, "");
    for (const char* r : h.ranks) setTextOf(r, "");
    // Puts uniform 1 of the blue set on all four figures as a neutral start, so none keeps an
    // earlier opponent's uniform.
    for (const char* f : h.figures) dressFigure(f, false, 1);
  }
  if (RematchRequestButton) {
    // The rematch dialog leaves this button disabled and half transparent, so it is made usable
    // again for the new match.
    if (auto* b = RematchRequestButton->getComponent<pg::Button>()) b->interactable = true;
    setWidgetColour(RematchRequestButton.get(), pg::Color(1, 1, 1, 1));
  }
}

// The list was accepted: the search panel shows the player while the start is asked for.
void ApiClass_::beginSearch() {
  // Keeps running through the whole reveal until revealOpponent, or startRefused on a failed
  // start, stops it.
  startCoroutine("searchingPlayerText");
  for (auto& d : dummiesForMP)
    if (d) d->setActive(true);
  showOwnSide(OwnFigures::Straight);
  // The background takes the colour of the player's own side.
  setWidgetColour(scene().findIncludingInactive("startingMultiplayerMatchBackground_"),
                  prefs().getInt("currentSide") == 0 ? kRedBackground : kBlueBackground);
}

// The start was accepted: every candidate passes by, then the drawn one, then the match.
pg::Routine ApiClass_::revealOpponent() {
  auto& p = prefs();
  resetAllData();
  showOwnSide(OwnFigures::Crossed);
  // The number of candidates stored by getOpponentUsers, which is also the length of the opponent
  // lists.
  const int shown = p.getInt("WhichOppFound_");
  auto* effects = scene().findComponent<effectController>();
  co_await pg::wait(shown > 0 ? 0.2f : 0.25f);
  // Candidates pass in list order. Each stays for 0.2 s and the last for 0.25 s, so three of them
  // take 0.65 s after the 0.2 s before the first.
  for (int i = 0; i < shown; ++i) {
    showCandidate(static_cast<size_t>(i), false);
    if (effects) effects->playMultiClick();
    co_await pg::wait(i + 1 < shown ? 0.2f : 0.25f);
  }
  if (effects) effects->playMultiClick();
  showOwnSide(OwnFigures::Kept);
  // Goes back from the last candidate to the one drawn earlier, now with the set of the opponent's
  // own side. When the last candidate was the drawn one, only the uniforms can change.
  showCandidate(static_cast<size_t>(selectedOpponentHomeArrayId), true);
  // Stopped before the next text starts, because both routines write to the same two labels and
  // would overwrite each other.
  stopCoroutine("searchingPlayerText");
  startCoroutine("playerFoundText");
  pg::logLine("Rakip bulundu Random.Range(3f, 5f) daha bekle. Son hazirliklar.");
  co_await pg::wait(random().range(3.0f, 6.0f));

  stopCoroutine("playerFoundText");
  startCoroutine("matchStartingText");
  stopCoroutine("matchStartingText");
  pg::logLine("Oyun baslatildi!! Rakip id = ", drawnOpponentId());
  // The figures shown by beginSearch belong to the search panel and are hidden before the match
  // opens.
  for (auto& d : dummiesForMP)
    if (d) d->setActive(false);
  auto* main = mainScript();
  if (main) main->openStartMatchButtonOut();
  auto* o = scene().findIncludingInactive("MainMenuButtonsPanel");
  // Without the menu component the match is not opened from here, but the figures are still
  // dressed below.
  if (auto* menu = o ? o->getComponent<MainMenuScript>() : nullptr) {
    menu->onePlayergo();
    menu->arrowActivatorTrig(p.getInt("currentSide"));
  }
  // Uses selectedOpponentHomeArrayId, so the uniforms on the field match those just shown for the
  // drawn opponent.
  dressMatchFigures();
}

// --- the rematch dialog ------------------------------------------------------------------------------------

namespace {
// Sets the interaction and the look together: a disabled button is drawn at half opacity.
void rematchButtonUsable(const pg::Ref<pg::GameObject>& button, bool on) {
  if (!button) return;
  if (auto* b = button->getComponent<pg::Button>()) b->interactable = on;
  setWidgetColour(button.get(), pg::Color(1, 1, 1, on ? 1.0f : 0.5f));
}
void show(const pg::Ref<pg::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void ApiClass_::MultiRematchRequestIncoming() { startCoroutine("MultiRematchRequestIncomingNum"); }

pg::Routine ApiClass_::MultiRematchRequestIncomingNum() {
  // The upper bound is exclusive, so the wait is 3 to 9 seconds. The counter starts at 10 and
  // stops early: a wait of 4 shows 9, 8, 7, 6 and then the answer, and 0 is not reached.
  const int waiting = random().range(3, 10);
  int countdown = 10;
  show(RematchRequestLabel, true);
  show(RematchRequestCounter, true);
  // The way back is hidden while the count runs and appears with the answer.
  show(RematchRequestBackButton, false);
  show(RematchResultLabel, false);
  setText(RematchRequestLabel.get(), "Your rematch request pending.");
  setText(RematchRequestCounter.get(), "10.");
  rematchButtonUsable(RematchRequestButton, true);
  for (int s = 0; s < waiting; ++s) {
    co_await pg::wait(1);
    --countdown;
    setText(RematchRequestCounter.get(), std::to_string(countdown) + ".");
  }
  // The counter gives way to the result. The answer is produced here after the wait; no request is
  // sent to the ladder.
  show(RematchRequestLabel, false);
  show(RematchRequestCounter, false);
  show(RematchResultLabel, true);
  setText(RematchResultLabel.get(), "The opponent has declined your rematch request.");
  show(RematchRequestBackButton, true);
  // Stays disabled after the answer until resetAllData or another run of this routine enables it.
  rematchButtonUsable(RematchRequestButton, false);
}

void ApiClass_::RematchRequestCanceledButton() {
  auto* main = mainScript();
  if (!main) return;
  main->RematchRequestMenuOut();
  // Cancelling also uses up the request, so the button is left disabled as after a declined one.
  rematchButtonUsable(RematchRequestButton, false);
  // The end panel's figures are made visible again once the dialog has been told to close.
  for (auto& d : main->dummiesForMPEnd)
    if (d) d->setActive(true);
}

}  // namespace game
