/*
 * Drives the adventure board's screen: it fills the labels of four seats and shows panels for a
 * set time, calling back when the time is up. The timed methods go through wait, which starts
 * waitAndContinue: the panel is switched on, held and switched off, and then the callback lets the
 * board go on. Keys, trophies, player count and the bot flag come from AdventureGameData, names
 * from the preferences store. start puts in the texts of the system language, while initialize
 * sets up colours, seats and names.
 */
#include "modes/UIController.h"

#include <string_view>

#include "match/MatchFx.h"
#include "modes/AdventureGameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace game {

namespace {

// The thirteen texts of the screen by language; an empty text keeps the
// scene's own (no Indonesian wording exists for the last five).
struct BoardTexts {
  std::string_view language;
  // The position decides where a text goes: 0 to 2 to startTexts, 3 to TurnTexts, 4 to
  // WinnerTexts, 5 and 6 to NotEnoughKeyTexts, 7 to KeyTexts, 8 to ThropyEarnedTexts, 9 to
  // ReRollTexts, 10 to YouDiedTexts, 11 and 12 to MiniGameTexts. A text moved within a row lands
  // on another panel without a compile error.
  std::array<std::string_view, 13> slot;
};
constexpr std::array<BoardTexts, 10> kTexts{{
    {"Dutch",
     {"ADVENTURE MODE", "Verzamel trofeeën om te winnen!",
      "Verzamel 30 sleutels om kisten te ontgrendelen en een tropy te verdienen", "BEURT", "WINNAAR",
      "NIET GENOEG SLEUTELS!", "JE HEBT MEER SLEUTELS NODIG!", "+3 SLEUTEL", "Trofee verdiend", "Opnieuw spelen",
      "Mislukken", "MINIGAME", "Win een minigame om MEER sleutels te verdienen"}},
    {"German",
     {"ABENTEUERMODUS", "Sammle Trophäen, um zu gewinnen!",
      "Sammle 30 Schlüssel, um Truhen freizuschalten und einen Tropy zu verdienen", "WENDE", "GEWINNER",
      "NICHT GENUG SCHLÜSSEL!", "SIE BRAUCHEN MEHR SCHLÜSSEL!", "+3 SCHLÜSSEL", "Trophäe verdient", "ReRoll",
      "Scheitern", "MINI SPIEL", "Gewinne ein Minispiel, um MEHR Schlüssel zu erhalten"}},
    {"Turkish",
     {"MACERA MODU", "Kazanmak İcin Kupalari Toplayin!",
      "Sandiklarin Kilidini Acmak ve Tropy Kazanmak icin 30 Anahtar Toplayin", "SIRADAKI", "KAZANAN",
      "YETERLİ ANAHTAR YOK!", "DAHA FAZLA ANAHTARA İHTİYACINIZ VAR!", "+3 ANAHTAR", "KUPA KAZANILDI!",
      "YENIDEN ZAR AT", "BASARISIZ", "MINI OYUN", "DAHA FAZLA Anahtar Kazanmak icin Mini Oyun Kazanin"}},
    {"English",
     {"ADVENTURE MODE", "Collect Trophies To Win!", "Collect 30 Keys to Unlock Chests and Earn A Trophy", "TURN",
      "WINNER", "NOT ENOUGH KEYS!", "YOU NEED MORE KEYS!", "+3 KEY", "Trophy Earned", "Reroll", "You Died",
      "MINI GAME", "Win A Minigame to Earn MORE Keys"}},
    {"Spanish",
     {"MODO DE AVENTURA", "¡Recoge trofeos para ganar!", "Recoge 30 llaves para desbloquear cofres y ganar un Tropy",
      "GIRO", "GANADOR", "¡NO HAY SUFICIENTES LLAVES!", "¡NECESITAS MÁS LLAVES!", "+3 LLAVE", "Trofeo ganado",
      "Reroll", "Fallar", "MINI JUEGO", "Gana un minijuego para ganar más llaves"}},
    {"Portuguese",
     {"MODO DE AVENTURA", "Colete troféus para ganhar!", "Colete 30 chaves para desbloquear baús e ganhar um troféu",
      "VIRAR", "VENCEDOR", "CHAVES NÃO SUFICIENTES!", "VOCÊ PRECISA DE MAIS CHAVES!", "+3 CHAVE",
      "Troféu conquistado", "Rolar novamente", "Falhou", "MINI JOGO", "Ganhe um minigame para ganhar MAIS chaves"}},
    {"Russian",
     {"РЕЖИМ ПРИКЛЮЧЕНИЯ", "Собирайте трофеи, чтобы побеждать!",
      "Соберите 30 ключей, чтобы открыть сундуки и заработать трофей.", "ПОВОРОТ", "ПОБЕДИТЕЛЬ",
      "КЛЮЧЕЙ НЕДОСТАТОЧНО!", "ВАМ НУЖНО БОЛЬШЕ КЛЮЧЕЙ!", "+3 КЛЮЧ", "Заработанный трофей", "Реролл",
      "Потерпеть поражение", "МИНИ-ИГРА", "Выиграйте мини-игру, чтобы заработать БОЛЬШЕ ключей"}},
    {"Arabic",
     {"وضع المغامرة", "اجمع الجوائز لتربح!", "اجمع 30 مفتاحًا لفتح الصناديق واربح كأسًا", "منعطف أو دور", "الفائز",
      "مفاتيح غير كافية!", "أنت بحاجة إلى المزيد من المفاتيح!", "مفتاح +3 ", "تم الحصول على الكأس", "ريريل", "فشل",
      "لعبة صغيرة", "اربح لعبة صغيرة لتربح المزيد من المفاتيح"}},
    {"Indonesian",
     {"MODE PETUALANGAN", "Kumpulkan Piala Untuk Menang!", "Kumpulkan 30 Kunci untuk Membuka Peti dan Dapatkan Trofi",
      "BELOK", "PEMENANG", "TIDAK CUKUP KUNCI!", "ANDA MEMBUTUHKAN LEBIH BANYAK KUNCI!", "+3 KUNCI", "", "", "", "",
      ""}},
    {"Vietnamese",
     {"CHẾ ĐỘ THUẬN LỢI", "Thu thập danh hiệu để giành chiến thắng!",
      "Thu thập 30 chìa khóa để mở khóa rương và kiếm cúp", "XOAY", "NGƯỜI CHIẾN THẮNG", "CHƯA ĐỦ PHÍM!",
      "BẠN CẦN THÊM CHÌA KHÓA!", "+3 CHÌA KHÓA", "Danh hiệu đã kiếm được", "Reroll", "Thất bại", "TRÒ CHƠI NHỎ",
      "Giành chiến thắng trong một minigame để kiếm được nhiều chìa khóa hơn"}},
}};

pg::Label* labelOf(pg::GameObject* o) {
  if (!o) return nullptr;
  if (auto* l = o->getComponent<pg::Label>()) return l;
  return o->getComponentInChildren<pg::Label>(true);
}

// Unlike setLabel, which writes an empty string too, this keeps the old text when given an empty
// one; that is how the blank Indonesian slots leave the scene's wording in place.
void setText(pg::GameObject* o, std::string_view text) {
  if (text.empty()) return;
  if (auto* l = labelOf(o)) l->text = std::string(text);
}

void setLabel(const pg::Ref<pg::Label>& label, const std::string& text) {
  if (auto* l = label.get()) l->text = text;
}

void setActive(const pg::Ref<pg::GameObject>& o, bool on) {
  if (auto* p = o.get()) p->setActive(on);
}

// Reads 0 for a seat the list does not reach, so labels can be filled even while the state lists
// are shorter than four entries.
int stateValue(const std::vector<int>& values, int playerIndex) {
  return playerIndex >= 0 && playerIndex < static_cast<int>(values.size()) ? values[static_cast<size_t>(playerIndex)]
                                                                           : 0;
}

// Climbs exactly the given number of steps: 1 tests the parent, 2 the grandparent. A tree that
// ends earlier gives false.
bool parentNamed(const pg::Transform& t, int generations, std::string_view name) {
  const pg::Transform* p = &t;
  for (int i = 0; i < generations && p; ++i) p = p->parent();
  return p && p->gameObject().name == name;
}

}  // namespace

void UIController::start() { setLanguageTexts(fx::systemLanguage()); }

void UIController::setLanguageTexts(const std::string& language) {
  const BoardTexts* row = nullptr;
  // The match is exact, letter case included. A language without a row leaves the texts as the
  // scene has them.
  for (const auto& r : kTexts)
    if (r.language == language) row = &r;
  if (!row) return;
  auto at = [](const Objects& list, size_t i) { return i < list.size() ? list[i].get() : nullptr; };
  auto every = [](const Objects& list, std::string_view text) {
    for (const auto& o : list) setText(o.get(), text);
  };
  const auto& s = row->slot;
  for (size_t i = 0; i < 3; ++i) setText(at(startTexts, i), s[i]);
  every(TurnTexts, s[3]);
  every(WinnerTexts, s[4]);
  setText(at(NotEnoughKeyTexts, 0), s[5]);
  setText(at(NotEnoughKeyTexts, 1), s[6]);
  setText(at(KeyTexts, 0), s[7]);
  setText(at(ThropyEarnedTexts, 0), s[8]);
  setText(at(ReRollTexts, 0), s[9]);
  setText(at(YouDiedTexts, 0), s[10]);
  setText(at(MiniGameTexts, 0), s[11]);
  setText(at(MiniGameTexts, 1), s[12]);
}

// Parameters are taken by value because the coroutine outlives the call that started it, and
// references to the caller's variables would dangle after the first wait. With a panel the
// callback comes after waitBefore plus waitFor; without one waitBefore is skipped, so 1 and 3 make
// 4 seconds with a panel and 3 without.
pg::Routine UIController::waitAndContinue(float waitBefore, float waitFor, std::function<void()> callback,
                                          pg::Ref<pg::GameObject> turnOff) {
  if (turnOff) {
    co_await pg::wait(waitBefore);
    if (auto* o = turnOff.get()) o->setActive(true);
  }
  co_await pg::wait(waitFor);
  // The reference is resolved anew after the wait, as the object may be gone by now; the callback
  // runs even then.
  if (auto* o = turnOff.get()) o->setActive(false);
  // Comes last, so that the panel is already off if the callback opens another one or the same one
  // again.
  if (callback) callback();
}

void UIController::wait(float waitBefore, float waitFor, std::function<void()> callback, pg::GameObject* turnOff) {
  startCoroutine(waitAndContinue(waitBefore, waitFor, std::move(callback), pg::Ref<pg::GameObject>(turnOff)));
}

void UIController::showStartPanel(std::function<void()> callback) {
  setActive(startPanel, true);
  wait(0, 4, std::move(callback), startPanel.get());
}

// An index outside 0 to 3 shows no banner but still calls back, after 3 seconds instead of 4, so
// the board does not stall.
void UIController::showPlayerTurn(int playerIndex, std::function<void()> callback) {
  pg::GameObject* banner = playerIndex >= 0 && playerIndex < 4 ? playerTurns[static_cast<size_t>(playerIndex)].get()
                                                               : nullptr;
  wait(1, 3, std::move(callback), banner);
}

void UIController::minigameUI(std::function<void()> callback) { wait(1, 3, std::move(callback), minigamePopup.get()); }

void UIController::showReward(int kind, std::function<void()> callback) {
  pg::GameObject* panel = nullptr;
  switch (kind) {
    case 1:
      // The counts are refreshed first, so the new total stands on the seats before the panel
      // appears 1.5 seconds later.
      updateKeyCounts();
      panel = keyEarn.get();
      break;
    case 2: panel = trophyEarn.get(); break;
    case 3: panel = rerollEarn.get(); break;
    case 4: panel = deathPanel.get(); break;
    default:
      // Nothing to show, but the board still waits on the call back.
      pg::logLine("UIController: no reward panel of kind ", kind, "; going on");
      wait(0, 2, std::move(callback), nullptr);
      return;
  }
  wait(1.5f, 2, std::move(callback), panel);
}

// No key count is tested here; the caller decides. needMoreKeys comes up without delay and the
// callback follows 2 seconds later.
void UIController::sufficientKey(std::function<void()> callback) { wait(0, 2, std::move(callback), needMoreKeys.get()); }

// Has no timer and no callback: the winner's panel stays on until something else turns it off.
void UIController::showWinner(int playerIndex) {
  if (playerIndex >= 0 && playerIndex < 4) setActive(playerWins[static_cast<size_t>(playerIndex)], true);
}

void UIController::updateMove(int playerIndex, int moveCount) {
  if (playerIndex < 0 || playerIndex >= 4) return;
  const auto i = static_cast<size_t>(playerIndex);
  // Only the move count is passed in; keys and trophies are read afresh from AdventureGameData, so
  // this call brings those two labels up to date as well.
  setLabel(playerMoves[i], std::to_string(moveCount));
  setLabel(playerKeys[i], std::to_string(stateValue(AdventureGameData::playerKeys, playerIndex)));
  setLabel(playerTrophies[i], std::to_string(stateValue(AdventureGameData::playerTropies, playerIndex)));
}

void UIController::updateKeyCounts() {
  const auto& k = AdventureGameData::playerKeys;
  for (size_t i = 0; i < k.size() && i < playerKeys.size(); ++i) setLabel(playerKeys[i], std::to_string(k[i]));
}

UIController::Labels* UIController::nameTexts(int playerIndex) {
  switch (playerIndex) {
    case 0: return &player1NameTexts;
    case 1: return &player2NameTexts;
    case 2: return &player3NameTexts;
    case 3: return &player4NameTexts;
    default: return nullptr;
  }
}

void UIController::setPlayerName(int playerIndex, const std::string& name) {
  if (auto* list = nameTexts(playerIndex))
    for (auto& l : *list) setLabel(l, name);
}

std::string UIController::RankIntToString(int rank) {
  switch (rank) {
    case 0: return "1st";
    case 1: return "2nd";
    case 2: return "3rd";
    default: return "4th";
  }
}

void UIController::showResults(std::function<void()> callback, const std::vector<int>& order,
                               const std::vector<int>& awards) {
  for (int i = 0; i < AdventureGameData::playerCount && i < 4; ++i) {
    const auto row = static_cast<size_t>(i);
    setActive(playerResults[row], true);
    setLabel(keys[row], std::to_string(stateValue(awards, i)));
    // Each row is a seat's: it shows where that seat finished.
    int place = 3;
    // order lists the seats from first to last place, so the position of i is its place. With
    // order 2, 0, 1, 3 seat 0 is found at position 1 and shows 2nd, while seat 2 shows 1st. A seat
    // missing from order keeps 3 and shows 4th.
    for (size_t k = 0; k < order.size(); ++k)
      if (order[k] == i) place = static_cast<int>(k);
    setLabel(resultTexts[row], RankIntToString(place));
  }
  setActive(resultUI, true);
  wait(0, 4, std::move(callback), resultUI.get());
}

void UIController::initialize(int playerCount, const std::array<pg::Color, 4>& colors) {
  const std::array<std::vector<pg::Ref<pg::Widget>>*, 4> backgrounds{&player1Backgrounds, &player2Backgrounds,
                                                                     &player3Backgrounds, &player4Backgrounds};
  for (int k = 1; k <= 4; ++k) {
    const std::string seatPanel = "Player " + std::to_string(k) + " UI";
    for (auto& ref : *backgrounds[static_cast<size_t>(k - 1)]) {
      pg::Widget* image = ref.get();
      if (!image) continue;
      // The whole colour is copied and its alpha replaced below, so the alpha given in colors has
      // no effect.
      image->color = colors[static_cast<size_t>(k - 1)];
      const pg::Transform& t = image->transform();
      // An image under none of the named parents stays opaque. The tests are not exclusive and a
      // later match overrides an earlier one: with Player 1 UI as parent and Winners as
      // grandparent the result is 220/255, about 0.86, not 160/255.
      float alpha = 1;
      if (parentNamed(t, 1, seatPanel)) alpha = 160.0f / 255.0f;
      if (parentNamed(t, 2, "PlayerTurns")) alpha = 160.0f / 255.0f;
      if (parentNamed(t, 2, "Winners")) alpha = 220.0f / 255.0f;
      if (parentNamed(t, 2, "EndResults")) alpha = 180.0f / 255.0f;
      image->color.a = alpha;
    }
  }
  for (int j = 0; j < 4; ++j) {
    const auto i = static_cast<size_t>(j);
    const bool on = j < playerCount;
    setActive(playerUIs[i], on);
    setActive(playerResults[i], on);
    if (!on) continue;
    setLabel(playerTrophies[i], std::to_string(stateValue(AdventureGameData::playerTropies, j)));
    setLabel(playerKeys[i], std::to_string(stateValue(AdventureGameData::playerKeys, j)));
  }
  auto& p = prefs();
  setPlayerName(0, p.getString("localUsername_Player1"));
  // Seats count from 1 here and bots start at seat 2, so seat 3 reads localBotname_Player2 with
  // bots and localUsername_Player3 without; both go to index 2. The names are set for all four
  // seats, whatever playerCount is.
  for (int seat = 2; seat <= 4; ++seat)
    setPlayerName(seat - 1, p.getString(AdventureGameData::hasBots ? "localBotname_Player" + std::to_string(seat - 1)
                                                                   : "localUsername_Player" + std::to_string(seat)));
}

// Passes each listed reference through the map, so that a cloned screen can refer to its own
// objects rather than the source's. The lists are written out by hand: a reference field added to
// the class must be added here too, or the map never sees it.
void UIController::remapReferences(const pg::CloneMap& map) {
  for (auto* a : {&playerUIs, &playerResults, &playerTurns, &playerWins})
    for (auto& r : *a) map.remap(r);
  for (auto* a : {&playerTrophies, &playerKeys, &playerMoves, &resultTexts, &keys})
    for (auto& r : *a) map.remap(r);
  for (auto* v : {&player1Backgrounds, &player2Backgrounds, &player3Backgrounds, &player4Backgrounds})
    for (auto& r : *v) map.remap(r);
  for (auto* v : {&player1NameTexts, &player2NameTexts, &player3NameTexts, &player4NameTexts})
    for (auto& r : *v) map.remap(r);
  for (auto* r : {&resultUI, &darken, &startPanel, &minigamePopup, &trophyEarn, &keyEarn, &rerollEarn, &deathPanel,
                  &needMoreKeys})
    map.remap(*r);
  for (auto* v : {&startTexts, &TurnTexts, &KeyTexts, &WinnerTexts, &NotEnoughKeyTexts, &ThropyEarnedTexts,
                  &YouDiedTexts, &ReRollTexts, &MiniGameTexts})
    for (auto& r : *v) map.remap(r);
}

}  // namespace game
