/*
 * Runs the country cup's menu: choosing a team, joining and leaving, and showing the table and the
 * next match. Button handlers change the preferences and the widgets, while coroutines fetch lists
 * from the service and fill the member lists and labels when a reply arrives. Each request goes
 * through leagueAddress, which gives an empty address when the root is refused, and the coroutine
 * then ends without sending. The team code, the session id and the membership flag live in the
 * preferences, which the methods share, so they must be stored before a request that uses them is
 * built.
 */
#include "online/globalWorldCup.h"

#include "online/BackendRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Transition.h"
#include "platform/web/Http.h"

namespace game {

namespace {

// getAllCountries spreads the teams over six groups of eight buttons, and this limit keeps its
// group index at 5 or below. A larger value needs more groups there.
constexpr size_t kTeams = 48;
constexpr size_t kFixtureRows = 7;
constexpr size_t kTopRows = 10;
constexpr size_t kTableRows = 11;
// The service gives no time limit of its own; a request never answered ends here.
constexpr double kRequestSeconds = 30;

// A value read by position: a string's characters or a number's decimal text.
std::string textAt(const pg::Json& row, size_t i) {
  // A row that is no list, or is too short, gives empty text, so callers need not check the shape
  // of each row first.
  if (!row.is_array() || i >= row.size()) return {};
  const auto& v = row[i];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number()) return v.dump();
  return {};
}

}  // namespace

// Lists the methods that can be reached by name. "widgetSwitcher" and "refreshFlagChanger" are
// started that way below, so renaming either means changing its entry and the startCoroutine text
// together.
const pg::RoutineTable* globalWorldCup::routineTable() const {
  using A = globalWorldCup;
  static const pg::RoutineTable table{
      pg::entry("openWorldCupPanel", &A::openWorldCupPanel),
      pg::entry("closeWorldCupPanel", &A::closeWorldCupPanel),
      pg::entry("chooseCountryPanelOpen", &A::chooseCountryPanelOpen),
      pg::entry("chooseCountryPanelClose", &A::chooseCountryPanelClose),
      pg::entry("chooseCountry", &A::chooseCountry),
      pg::entry("joinToCup", &A::joinToCup),
      pg::entry("leaveToCup", &A::leaveToCup),
      pg::entry("refreshAllLists", &A::refreshAllLists),
      pg::entry("joinLeague", &A::joinLeague),
      pg::entry("getAllData", &A::getAllData),
      pg::entry("widgetSwitcher", &A::widgetSwitcher),
      pg::entry("refreshFlagChanger", &A::refreshFlagChanger),
  };
  return &table;
}

std::string globalWorldCup::leagueAddress(const char* query, bool withTeam, bool underBackend) {
  const std::string root = usableRoot(engine().settings(), underBackend ? "backendRoot" : "worldCupRoot");
  if (root.empty()) return {};
  std::string address = root + query;
  // Joined with '&' because the query passed in already holds the '?', as in
  // "export.php?now_playing&team=...". The team is the one stored at this moment.
  if (withTeam) address += "&team=" + pg::percentEncode(prefs().getString("currentCountryIOC"));
  return address;
}

void globalWorldCup::fade(const pg::Ref<pg::GameObject>& o, float alpha, float seconds) {
  // A widget that is not set is skipped, so a scene may leave some of them out.
  if (o) pg::AlphaTransition::begin(*o, seconds, alpha);
}

// Fades the object and switches its button together; callers use 0.2 for a button that is off and
// 1 for one that is on. An object without a Button is still faded.
void globalWorldCup::usable(const pg::Ref<pg::GameObject>& o, bool on, float alpha) {
  fade(o, alpha, 0.25f);
  if (o)
    if (auto* b = o->getComponent<pg::Button>()) b->interactable = on;
}

void globalWorldCup::setText(const pg::Ref<pg::GameObject>& o, const std::string& text) {
  if (o)
    if (auto* l = o->getComponent<pg::Label>()) l->text = text;
}

void globalWorldCup::setSprite(const pg::Ref<pg::GameObject>& o, const std::string& name) {
  if (o)
    if (auto* s = o->getComponent<pg::Sprite>()) s->spriteName = name;
}

// In the cup the menu plays no endless matches.
void globalWorldCup::endlessLocked(bool locked) {
  if (!menuEndessToggleButton) return;
  if (auto* toggle = menuEndessToggleButton->getComponent<pg::Toggle>()) {
    toggle->interactable = !locked;
    // Unlocking makes the switch usable again but does not turn endless mode back on.
    if (locked) toggle->setValue(false);
    return;
  }
  // A menu whose switch is a button that flips the stored setting: pressed once to switch it off.
  auto* button = menuEndessToggleButton->getComponent<pg::Button>();
  // The handlers flip the stored setting, so they are run only when it is on; running them when it
  // is off would switch endless mode on.
  if (!button) return;
  // Its handlers run even while the settings screen holding it is closed.
  if (locked && prefs().getInt("endlessToggleStatus") != 0)
    for (auto& handler : button->onClick)
      if (handler) handler();
  button->interactable = !locked;
}

// Brings the menu in line with the stored membership. The country list, the score board and the
// widget rotation are started for members and non-members alike; a member also gets the match data
// and has the endless mode and country choice locked.
void globalWorldCup::start() {
  startCoroutine(getAllCountries());
  startCoroutine(getScoreBoard());
  startCoroutine("widgetSwitcher");
  if (prefs().getInt("isInTheCup") == 1) {
    usable(joinToCupButton, false, 0.2f);
    fade(currentMatchMenuWidget, 1, 0.5f);
    getAllData();
    pg::logLine("welcome again bro");
    endlessLocked(true);
    usable(yourCountryButton, false, 0.2f);
  } else {
    usable(leaveToCupButton, false, 0.2f);
    usable(refreshButton, false, 0.2f);
    fade(currentMatchMenuWidget, 0, 0.25f);
    endlessLocked(false);
  }
}

void globalWorldCup::openWorldCupPanel() {
  fade(worldCupMainPanel, 1, 0.15f);
  // The flag is stored at the first opening, so the country panel comes up by itself only once,
  // even if it is closed without a choice.
  if (prefs().getInt("firstTimeChoose") == 0) {
    fade(chooseCountryPanel, 1, 0.2f);
    prefs().setInt("firstTimeChoose", 1);
  }
}
void globalWorldCup::closeWorldCupPanel() { fade(worldCupMainPanel, 0, 0.15f); }
void globalWorldCup::chooseCountryPanelOpen() { fade(chooseCountryPanel, 1, 0.2f); }
void globalWorldCup::chooseCountryPanelClose() { fade(chooseCountryPanel, 0, 0.2f); }

// Only stores the code and closes the panel. Nothing is fetched until joinToCup or joinLeague
// calls getAllData.
void globalWorldCup::chooseCountry(std::string code) {
  prefs().setString("currentCountryIOC", code);
  pg::logLine(code);
  fade(chooseCountryPanel, 0, 0.2f);
}

void globalWorldCup::joinToCup() {
  // A second press while already in the cup ends here and starts no further requests.
  if (prefs().getInt("isInTheCup") != 0) return;
  // The name is the one SkeletonQelExample stores; any other state, or none yet, refuses the join.
  if (prefs().getString("netStatus_") != "NetVerified") {
    pg::logLine("world cup: no verified connection; not joining");
    return;
  }
  pg::logLine("u r in bro");
  // Only starts the requests. The membership flag and the buttons below change at once and do not
  // depend on the replies.
  getAllData();
  prefs().setInt("isInTheCup", 1);
  usable(joinToCupButton, false, 0.2f);
  usable(leaveToCupButton, true, 1);
  usable(refreshButton, true, 1);
  usable(yourCountryButton, false, 0.2f);
  fade(currentMatchMenuWidget, 1, 0.5f);
  endlessLocked(true);
}

// Undoes the menu changes of joinToCup without any request to the service. The team code and
// session id stay in the preferences.
void globalWorldCup::leaveToCup() {
  prefs().setInt("isInTheCup", 0);
  setText(yourStatusBar, "Choose Your Team !");
  usable(leaveToCupButton, false, 0.2f);
  usable(joinToCupButton, true, 1);
  usable(yourCountryButton, true, 1);
  fade(currentMatchMenuWidget, 0, 0.25f);
  endlessLocked(false);
}

void globalWorldCup::refreshAllLists() {
  // refreshClick is false during the pause, so further calls are ignored until refreshFlagChanger
  // sets it again.
  if (!refreshClick) return;
  usable(refreshButton, false, 0.2f);
  startCoroutine("refreshFlagChanger");
  // The coroutine waits before it sets the flag to true, so clearing it after the start does not
  // undo its work.
  refreshClick = false;
}

pg::Routine globalWorldCup::refreshFlagChanger() {
  co_await pg::wait(10);
  usable(refreshButton, true, 1);
  refreshClick = true;
}

// Swaps the two widgets after a wait of 5 and swaps them back after another 5. It then starts a
// fresh run of itself by name and ends, so the rotation goes on without a loop. A second start
// elsewhere would run two rotations at once.
pg::Routine globalWorldCup::widgetSwitcher() {
  co_await pg::wait(5);
  fade(featuresWidget, 0, 0.3f);
  fade(fullFixtureWidget, 1, 0.3f);
  co_await pg::wait(5);
  fade(featuresWidget, 1, 0.3f);
  fade(fullFixtureWidget, 0, 0.3f);
  startCoroutine("widgetSwitcher");
}

void globalWorldCup::joinLeague(std::string code) {
  // Stored before the requests start, because getCurrentMatch and getMyTodayFixture put this code
  // into their addresses.
  prefs().setString("currentCountryIOC", code);
  getAllData();
}

// The four requests run side by side and their replies may come in any order, so none of the
// coroutines may rely on the result of another.
void globalWorldCup::getAllData() {
  startCoroutine(getSessionID());
  startCoroutine(getCurrentMatch());
  startCoroutine(getMyTodayFixture());
  startCoroutine(getScoreBoard());
}

// Returns null for an empty address; each caller must test for that before it waits on the request
// or reads it.
std::shared_ptr<pg::HttpRequest> globalWorldCup::sendGet(const std::string& address) {
  if (address.empty()) return nullptr;
  pg::HttpOptions options;
  options.timeoutSeconds = kRequestSeconds;
  return engine().service<pg::Http>().get(address, options);
}

// Accepts only a finished request whose body is a JSON array; an object, even a valid one, is
// refused. On failure out is left alone and the callers stop before clearing their lists, so the
// data of the last good reply stays.
bool globalWorldCup::readArray(const pg::HttpRequest& request, pg::Json& out) {
  if (!request.ok()) {
    pg::logLine("world cup: ", request.url(), " failed: ", request.error);
    return false;
  }
  auto json = pg::parseJson(request.body);
  if (!json || !json->is_array()) {
    pg::logLine("world cup: ", request.url(), " is not a list");
    return false;
  }
  out = std::move(*json);
  return true;
}

// Each row of the reply holds a country's name and then its code. The lists are filled first, then
// the buttons are labelled in the same order.
pg::Routine globalWorldCup::getAllCountries() {
  auto request = sendGet(leagueAddress("export.php?countries", false));
  if (!request) co_return;
  co_await pg::waitFor(request);
  pg::Json reply;
  if (!readArray(*request, reply)) co_return;
  countries.clear();
  countriesIOC.clear();
  for (size_t i = 0; i < reply.size() && i < kTeams; ++i) {
    countries.push_back(textAt(reply[i], 0));
    countriesIOC.push_back(textAt(reply[i], 1));
  }
  const std::vector<pg::Ref<pg::GameObject>>* rows[] = {&countryButtons1, &countryButtons2, &countryButtons3,
                                                        &countryButtons4, &countryButtons5, &countryButtons6};
  for (size_t k = 0; k < countriesIOC.size(); ++k) {
    // Team 13 goes to group 13 / 8 = 1, slot 13 % 8 = 5, which is the sixth button of
    // countryButtons2.
    const auto& row = *rows[k / 8];
    // A group may hold fewer than eight buttons or have unset slots; that team then has no button,
    // and the others keep their places.
    if (k % 8 >= row.size() || !row[k % 8]) continue;
    pg::GameObject& button = *row[k % 8];
    const std::string& code = countriesIOC[k];
    // The label shows the code, not the country's name. The same code picks the flag sprite and
    // becomes the object's name.
    if (auto* t = button.transform().find("CountryName"))
      if (auto* l = t->gameObject().getComponent<pg::Label>()) l->text = code;
    if (auto* t = button.transform().find("Sprite"))
      if (auto* s = t->gameObject().getComponent<pg::Sprite>()) s->spriteName = code;
    button.name = code;
  }
}

// Rows hold a name and a score and are shown in the order the service sends them; the rank is just
// the position plus one. Up to 48 rows are kept in the lists, but only the first 11 are shown.
pg::Routine globalWorldCup::getScoreBoard() {
  auto request = sendGet(leagueAddress("export.php?league", false));
  if (!request) co_return;
  co_await pg::waitFor(request);
  pg::Json reply;
  if (!readArray(*request, reply)) co_return;
  scoreBoardCountryNames.clear();
  scoreBoardCountryScores.clear();
  for (size_t i = 0; i < reply.size() && i < kTeams; ++i) {
    scoreBoardCountryNames.push_back(textAt(reply[i], 0));
    scoreBoardCountryScores.push_back(textAt(reply[i], 1));
  }
  std::string top, table, points;
  for (size_t i = 0; i < scoreBoardCountryNames.size() && i < kTableRows; ++i) {
    const std::string row = std::to_string(i + 1) + ". " + scoreBoardCountryNames[i];
    // The top list ends each row with a line break, while the table and points put breaks only
    // between rows. With 11 rows, the last one appears in the table alone.
    if (i < kTopRows) top += row + "\n";
    table += (i ? "\n" : "") + row;
    // Built in the same pass as the table, so line n of the points belongs to line n of the names.
    points += (i ? "\n" : "") + scoreBoardCountryScores[i];
  }
  setText(top10List, top);
  if (fullFixtureWidget) {
    if (auto* t = fullFixtureWidget->transform().find("Table")) setText(&t->gameObject(), table);
    if (auto* t = fullFixtureWidget->transform().find("Points")) setText(&t->gameObject(), points);
  }
}

// Stores the first item of the reply as the session id that sendedScoreStatus later sends along
// with a score. An empty or failed reply keeps the id already stored.
pg::Routine globalWorldCup::getSessionID() {
  auto request = sendGet(leagueAddress("export.php?start_match", false));
  if (!request) co_return;
  co_await pg::waitFor(request);
  pg::Json reply;
  if (!readArray(*request, reply) || reply.empty()) co_return;
  pg::logLine(textAt(reply, 0));
  prefs().setString("sessionID", textAt(reply, 0));
}

pg::Routine globalWorldCup::getCurrentMatch() {
  auto request = sendGet(leagueAddress("export.php?now_playing", true));
  if (!request) co_return;
  co_await pg::waitFor(request);
  pg::Json reply;
  // The size is tested before reply[3] is read. The flag must be a JSON integer, so a text "0" is
  // refused and the old match stays on screen.
  if (!readArray(*request, reply) || reply.size() < 4 || !reply[3].is_number_integer()) co_return;
  const int flag = reply[3].get<int>();
  if (flag != 0 && flag != 1) co_return;
  const std::string opponent = textAt(reply, 0), second = textAt(reply, 1), time = textAt(reply, 2);
  const std::string mine = prefs().getString("currentCountryIOC");
  // Flag 0 means a match today and 1 means the next one is on a later day, hence the stored
  // isTodayMatchAvailable is the reverse: flag 0 stores 1.
  if (flag == 0) {
    currentMatchInfo = {opponent, second, time};
    setText(yourStatusBar, mine + " Vs. " + opponent + "\n" + time);
  } else {
    currentMatchInfo = {"You're next match is tomorrow Vs. " + opponent, second,
                        "You have not more match today. Your next match is : " + time};
    setText(yourStatusBar, currentMatchInfo[0]);
  }
  prefs().setInt("isTodayMatchAvailable", flag == 0 ? 1 : 0);
  setText(currentCountryName, mine);
  setText(opponentCountryName, opponent);
  // Holds the bare time when there is a match today, and a whole sentence otherwise.
  setText(currentMatchTimeonMenu, currentMatchInfo[2]);
  setSprite(currentCountryFlag, mine);
  setSprite(opponentCountryFlag, opponent);
}

pg::Routine globalWorldCup::getMyTodayFixture() {
  // The last argument selects "backendRoot", so this request goes to the ladder's root and not to
  // "worldCupRoot" like the other league requests.
  auto request = sendGet(leagueAddress("export.php?my_matches", true, true));
  if (!request) co_return;
  co_await pg::waitFor(request);
  pg::Json reply;
  if (!readArray(*request, reply)) co_return;
  todayFixtureMyOpponents.clear();
  todayFixtureMyTeam.clear();
  todayFixtureMyMatchTimes.clear();
  // Keeps at most seven matches. Each row adds one text to all three lists, empty where an item is
  // missing, so one index means the same match in each.
  for (size_t i = 0; i < reply.size() && i < kFixtureRows; ++i) {
    todayFixtureMyOpponents.push_back(textAt(reply[i], 0));
    todayFixtureMyTeam.push_back(textAt(reply[i], 1));
    todayFixtureMyMatchTimes.push_back(textAt(reply[i], 2));
  }
}

// Returns without waiting for the service, and the caller gets no result.
void globalWorldCup::sendScore(int cpuScore, int yourScore) { startCoroutine(sendedScoreStatus(cpuScore, yourScore)); }

// Posts the result with the stored team and session id, both read when the form is built. The
// computer's goals come first: sendScore(2, 3) sends "2-3".
pg::Routine globalWorldCup::sendedScoreStatus(int cpuScore, int yourScore) {
  const std::string address = leagueAddress("import.php?send_score", false);
  if (address.empty()) co_return;
  pg::HttpOptions options;
  options.timeoutSeconds = kRequestSeconds;
  auto request = engine().service<pg::Http>().postForm(
      address,
      {{"team", prefs().getString("currentCountryIOC")},
       {"score", std::to_string(cpuScore) + "-" + std::to_string(yourScore)},
       {"sess_id", prefs().getString("sessionID")}},
      options);
  co_await pg::waitFor(request);
  // A failed request counts as no reply: nothing is logged here, and the score is neither kept nor
  // sent again.
  auto json = request->ok() ? pg::parseJson(request->body) : std::nullopt;
  if (json && json->is_array() && !json->empty()) pg::logLine(textAt(*json, 0));
}

}  // namespace game
