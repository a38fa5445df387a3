#pragma once
// The local country league the world-cup panel talks to: 48 national teams,
// one match a day each against the next team in a rotating order, points
// from the scores reported. Kept in memory: a restart starts a fresh league.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/Json.h"

namespace game {

struct LadderAnswer;

class WorldCupLeague {
 public:
  using Clock = std::function<int64_t()>;  // unix seconds
  explicit WorldCupLeague(Clock clock) : clock_(std::move(clock)) {}

  static constexpr int kTeams = 48;
  static constexpr int kFixtureDays = 7;

  // Answers "/worldcup/export.php?..." and "/export.php?my_matches&team=..."; nothing for other targets.
  std::optional<LadderAnswer> handle(std::string_view target);
  // The score report form ("import.php?send_score"): team, "cpu-yours", session id.
  LadderAnswer report(std::string_view target, const std::string& team, const std::string& score,
                      const std::string& sessionId);

  // The team's opponent `days` after today; empty for a code not in the league.
  std::string opponent(const std::string& team, int days) const;

 private:
  int64_t today() const;
  std::map<std::string, int> points_;  // by team code
  std::map<std::string, std::string> sessions_;  // session id to the team that started it
  int64_t nextSession_ = 1;
  Clock clock_;
};

}  // namespace game
