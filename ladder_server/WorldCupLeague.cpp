/*
 * Answers the league's export queries and score reports from a calculated fixture list and two
 * in-memory maps. Fixtures are never stored: partner derives them from the team's table index and
 * the UTC day number. A match begins with start_match, which hands out a session id, and report
 * then uses that id up and adds the points. The stamp report leaves in the session also tells
 * now_playing that the team is done for today.
 */
#include "ladder_server/WorldCupLeague.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <vector>

#include "ladder_server/LadderServer.h"
#include "online/LadderReply.h"

namespace game {

namespace {

struct Country {
  const char* name;
  const char* code;
};
// The order matters: a team's index decides its fixtures, and equal points are listed in this
// order. A row too few would still compile but leave a null code, which indexOf cannot compare.
constexpr std::array<Country, WorldCupLeague::kTeams> kCountries{{
    {"Argentina", "ARG"},   {"Australia", "AUS"},   {"Austria", "AUT"},     {"Belgium", "BEL"},
    {"Brazil", "BRA"},      {"Cameroon", "CMR"},    {"Canada", "CAN"},      {"Chile", "CHI"},
    {"China", "CHN"},       {"Colombia", "COL"},    {"Costa Rica", "CRC"},  {"Croatia", "CRO"},
    {"Czechia", "CZE"},     {"Denmark", "DEN"},     {"Ecuador", "ECU"},     {"Egypt", "EGY"},
    {"England", "ENG"},     {"Finland", "FIN"},     {"France", "FRA"},      {"Germany", "GER"},
    {"Ghana", "GHA"},       {"Greece", "GRE"},      {"Hungary", "HUN"},     {"Iceland", "ISL"},
    {"Iran", "IRI"},        {"Ireland", "IRL"},     {"Italy", "ITA"},       {"Japan", "JPN"},
    {"Korea", "KOR"},       {"Mexico", "MEX"},      {"Morocco", "MAR"},     {"Netherlands", "NED"},
    {"Nigeria", "NGR"},     {"Norway", "NOR"},      {"Paraguay", "PAR"},    {"Peru", "PER"},
    {"Poland", "POL"},      {"Portugal", "POR"},    {"Romania", "ROU"},     {"Russia", "RUS"},
    {"Saudi Arabia", "KSA"}, {"Scotland", "SCO"},   {"Senegal", "SEN"},     {"Serbia", "SRB"},
    {"Spain", "ESP"},       {"Sweden", "SWE"},      {"Turkey", "TUR"},      {"Uruguay", "URU"},
}};
constexpr const char* kMatchTime = "20:00";
constexpr int kRounds = WorldCupLeague::kTeams - 1;

int indexOf(const std::string& code) {
  for (int i = 0; i < WorldCupLeague::kTeams; ++i)
    if (code == kCountries[i].code) return i;
  return -1;
}

// Round-robin by the circle method: every team meets every other once in 47 days.
int partner(int team, int64_t day) {
  const int round = static_cast<int>(day % kRounds);
  const int last = WorldCupLeague::kTeams - 1;
  if (team == last) return static_cast<int>((round * 24) % kRounds);  // 24 halves modulo 47
  // The remainder of a negative number is negative in C++, so kRounds is added before the second
  // modulo.
  const int other = ((round - team) % kRounds + kRounds) % kRounds;
  return other == team ? last : other;
}

std::string dateOf(int64_t day) {
  std::time_t t = static_cast<std::time_t>(day * 86400);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

LadderAnswer answer(pg::Json body) { return {200, std::move(body)}; }

}  // namespace

// Whole UTC days since 1970, so fixtures and the played mark change over at midnight UTC, matching
// dateOf.
int64_t WorldCupLeague::today() const { return clock_() / 86400; }

std::string WorldCupLeague::opponent(const std::string& team, int days) const {
  const int i = indexOf(team);
  return i < 0 ? std::string() : kCountries[partner(i, today() + days)].code;
}

std::optional<LadderAnswer> WorldCupLeague::handle(std::string_view target) {
  const std::string_view exportPath = "/worldcup/export.php?";
  const std::string_view myMatches = "/export.php?my_matches&team=";
  if (target.starts_with(myMatches)) {
    const std::string team(target.substr(myMatches.size()));
    if (indexOf(team) < 0) return answer(pg::Json::array());
    pg::Json rows = pg::Json::array();
    // Today's match comes first; each row holds the opponent, the team and the kick-off as
    // "YYYY-MM-DD 20:00".
    for (int d = 0; d < kFixtureDays; ++d)
      rows.push_back({opponent(team, d), team, dateOf(today() + d) + " " + kMatchTime});
    return answer(rows);
  }
  // No value means the target is not the league's; an unknown query under the league's own path is
  // still answered, with "unknown request".
  if (!target.starts_with(exportPath)) return std::nullopt;
  const std::string_view query = target.substr(exportPath.size());
  if (query == "countries") {
    pg::Json rows = pg::Json::array();
    for (auto& c : kCountries) rows.push_back({c.name, c.code});
    return answer(rows);
  }
  if (query == "league") {
    std::vector<int> order(kTeams);
    for (int i = 0; i < kTeams; ++i) order[i] = i;
    // Being stable, the sort keeps teams with equal points in table order. Looking up a team
    // without points inserts it at 0, which std::map allows without moving its other entries.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return points_[kCountries[a].code] > points_[kCountries[b].code]; });
    pg::Json rows = pg::Json::array();
    for (int i : order) rows.push_back({kCountries[i].code, std::to_string(points_[kCountries[i].code])});
    return answer(rows);
  }
  if (query == "start_match") {
    const std::string id = std::to_string(nextSession_++);
    // An empty value marks a session that is open but not yet reported; the team becomes known
    // only in report.
    sessions_[id] = {};
    return answer(pg::Json::array({id}));
  }
  const std::string_view nowPlaying = "now_playing&team=";
  if (query.starts_with(nowPlaying)) {
    const std::string team(query.substr(nowPlaying.size()));
    if (indexOf(team) < 0) return answer(pg::Json::array());
    // A team that reported today's score plays next tomorrow.
    bool played = false;
    // The stamp carries the day number, as in "BRA@20000", so yesterday's reports no longer match.
    for (auto& [id, reported] : sessions_) played = played || reported == team + "@" + std::to_string(today());
    const int days = played ? 1 : 0;
    // The last element is the number of days until the match, 0 or 1.
    return answer(pg::Json::array({opponent(team, days), team, dateOf(today() + days) + " " + kMatchTime, days}));
  }
  return answer(pg::Json::array({"unknown request"}));
}

LadderAnswer WorldCupLeague::report(std::string_view target, const std::string& team, const std::string& score,
                                    const std::string& sessionId) {
  if (target != "/worldcup/import.php?send_score") return {404, pg::Json::array({"unknown request"})};
  auto session = sessions_.find(sessionId);
  // A session takes one score: once stamped it is refused. Refusals go out with status 200, and
  // only a wrong target gets 404.
  if (indexOf(team) < 0 || session == sessions_.end() || !session->second.empty())
    return answer(pg::Json::array({"refused: team or session"}));
  // The computer's goals stand before the first dash: "1-3" is a win for the team and "2-2" a
  // draw. A refused score leaves the session open, so the same id can be reported again.
  const auto dash = score.find('-');
  int cpu = 0, yours = 0;
  if (dash == std::string::npos || !parseDecimal(score.substr(0, dash), cpu) ||
      !parseDecimal(score.substr(dash + 1), yours) || cpu < 0 || yours < 0)
    return answer(pg::Json::array({"refused: score"}));
  session->second = team + "@" + std::to_string(today());
  // Three points for a win, one for a draw; only the reporting team's total changes.
  points_[team] += yours > cpu ? 3 : yours == cpu ? 1 : 0;
  return answer(pg::Json::array({"score saved"}));
}

}  // namespace game
