#pragma once
// The country world cup on the classic menu: pick a country, join its league,
// see today's match, the fixture and the table. Talks to the league service
// under the "worldCupRoot" setting with plain requests (no ladder token).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/web/Json.h"

namespace pg {
class GameObject;
class HttpRequest;
}  // namespace pg

namespace game {

class globalWorldCup : public pg::Behaviour {
 public:
  PG_COMPONENT(globalWorldCup)
  const pg::RoutineTable* routineTable() const override;

  bool refreshClick = true;
  pg::Ref<pg::GameObject> joinToCupButton, leaveToCupButton, refreshButton;
  pg::Ref<pg::GameObject> top10List, yourStatusBar, countryStatsBar;
  pg::Ref<pg::GameObject> worldCupMainPanel, chooseCountryPanel, yourCountryButton, currentMatchMenuWidget;
  pg::Ref<pg::GameObject> currentCountryFlag, opponentCountryFlag, currentCountryName, opponentCountryName;
  pg::Ref<pg::GameObject> currentMatchTimeonMenu, menuEndessToggleButton, featuresWidget, fullFixtureWidget;
  std::vector<pg::Ref<pg::GameObject>> countryButtons1, countryButtons2, countryButtons3, countryButtons4,
      countryButtons5, countryButtons6;
  std::vector<std::string> countries, countriesIOC, scoreBoardCountryNames, scoreBoardCountryScores;
  std::vector<std::string> todayFixtureMyTeam, todayFixtureMyOpponents, todayFixtureMyMatchTimes, currentMatchInfo;

  void start() override;

  void openWorldCupPanel();
  void closeWorldCupPanel();
  void chooseCountryPanelOpen();
  void chooseCountryPanelClose();
  void chooseCountry(std::string code);
  void joinToCup();
  void leaveToCup();
  void refreshAllLists();
  void joinLeague(std::string code);
  void getAllData();
  void sendScore(int cpuScore, int yourScore);
  std::string getOpponentTeam() const { return infoAt(0); }
  std::string getCurrentTeam() const { return infoAt(1); }
  std::string getCurrentMatchTime() const { return infoAt(2); }

  pg::Routine getAllCountries();
  pg::Routine getScoreBoard();
  pg::Routine getCurrentMatch();
  pg::Routine getMyTodayFixture();
  pg::Routine getSessionID();
  pg::Routine sendedScoreStatus(int cpuScore, int yourScore);
  pg::Routine widgetSwitcher();
  pg::Routine refreshFlagChanger();

  // The address of a league request, its values escaped; empty without a usable root.
  std::string leagueAddress(const char* query, bool withTeam, bool underBackend = false);

 private:
  std::string infoAt(size_t i) const { return i < currentMatchInfo.size() ? currentMatchInfo[i] : std::string(); }
  // One plain request, ended after 30 s; nothing without an address.
  std::shared_ptr<pg::HttpRequest> sendGet(const std::string& address);
  // The reply as a JSON array; false (logged) for a failure or anything else.
  static bool readArray(const pg::HttpRequest& request, pg::Json& out);
  void fade(const pg::Ref<pg::GameObject>& o, float alpha, float seconds);
  void usable(const pg::Ref<pg::GameObject>& o, bool on, float alpha);
  void setText(const pg::Ref<pg::GameObject>& o, const std::string& text);
  void setSprite(const pg::Ref<pg::GameObject>& o, const std::string& name);
  void endlessLocked(bool locked);
};

}  // namespace game
