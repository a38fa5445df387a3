// The ladder summary, the small leader board and the full leader board's
// pages of the online client.
#include <algorithm>
#include <cmath>

#include "online/ApiClass_.h"
#include "online/LadderEnvelope.h"
#include "online/LadderReply.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"

namespace game {

namespace {

// Asks the ladder for the player's standing, the season and two leader boards, and draws the
// replies into labels. A send names the handler its reply goes to, and handlers continue the chain
// with further sends: for a marked leaver the path is getMyInfo, the penalty, then the _2
// handlers, which log less and ask for no second penalty. The replies leave lastPage and
// myCurrentlyRank behind, from which LeaderBoardFullStart picks its first page. The drawing
// handlers read and check all their fields before they touch a label, so a malformed reply leaves
// the screen as it was.
constexpr size_t kSmallBoardRows = 7;
constexpr size_t kFullBoardRows = 10;

// Does not escape its argument, so free text goes through shown first. Escaping the finished
// string instead would make these tags visible as text.
std::string gold(const std::string& value) { return "[ffcc00]" + value + "[-]"; }

// Text another player chose shows as typed, never as colour.
std::string shown(const std::string& remote) { return pg::escapeMarkup(remote); }

}  // namespace

void ApiClass_::updateLastInfoStatus() {
  auto& p = prefs();
  // Page 1 fills the small board, and its reply also carries the page count that limits paging in
  // the full board.
  sendLadder("getBoard", {{"user_id", p.getString("myUserID")}, {"page", "1"}}, "leaderBoard");
  sendLadder("getMyInfo", {{"user_id", p.getString("myUserID")}, {"phone_id", p.getString("phone_id")}}, "getMyInfo");
}

pg::Routine ApiClass_::leaderBoard(pg::Json reply) { return boardReply(std::move(reply), true); }
pg::Routine ApiClass_::leaderBoard_2(pg::Json reply) { return boardReply(std::move(reply), false); }

// Shared body of both small board handlers; logged changes only the log lines and the name given
// to LadderReply, not what is drawn.
pg::Routine ApiClass_::boardReply(pg::Json reply, bool logged) {
  LadderReply r(reply, logged ? "leaderBoard" : "leaderBoard_2");
  if (!r.succeeded()) {
    if (logged) pg::logLine("leaderboard gelirken fail oldu.");
    co_await pg::endOfFrame();
    co_return;
  }
  if (logged) pg::logLine("leaderboard geldi");
  const pg::Json& users = r.array("users");
  std::vector<std::pair<std::string, std::string>> rows;
  // Each row is read through its own LadderReply, so its errors do not show in r.ok() and are
  // gathered here. One bad row rejects the whole board.
  bool rowsOk = true;
  for (size_t i = 0; i < std::min(users.size(), kSmallBoardRows); ++i) {
    LadderReply row = r.entry(users[i], i);
    rows.emplace_back(row.text("username"), row.text("score"));
    rowsOk = row.ok() && rowsOk;
  }
  const int pages = r.decimal("page_count");
  if (r.ok() && rowsOk) {
    for (size_t i = 0; i < rows.size(); ++i) {
      // The two label columns are checked separately because nothing here guarantees that they
      // have the same length.
      if (i < nick_.size()) setText(nick_[i].get(), shown(rows[i].first));
      if (i < puan_.size()) setText(puan_[i].get(), shown(rows[i].second));
    }
    lastPage = pages;
  }
  co_await pg::endOfFrame();
}

pg::Routine ApiClass_::getMyInfo(pg::Json reply) { return myInfoReply(std::move(reply), true); }
pg::Routine ApiClass_::getMyInfo_2(pg::Json reply) { return myInfoReply(std::move(reply), false); }

// With full set this is the login path, which looks at user_status and may ask for a penalty.
// Without it the method only refreshes the figures after a penalty was given.
pg::Routine ApiClass_::myInfoReply(pg::Json reply, bool full) {
  LadderReply r(reply, full ? "getMyInfo" : "getMyInfo_2");
  if (!r.succeeded()) {
    co_await pg::endOfFrame();
    co_return;
  }
  if (full) pg::logLine("getMyInfo geldi");
  auto& p = prefs();
  // The refresh takes the status as 0 without reading it. If it read a status that was still 1, it
  // would send another penalty and the two handlers could keep calling each other.
  const int64_t userStatus = full ? r.integer("user_status") : 0;
  if (full && r.ok() && userStatus == 1) {
    pg::logLine("daha once macdan kacmis. -25 penalty");
    const std::vector<LadderParam> who{{"user_id", p.getString("myUserID")}, {"phone_id", p.getString("phone_id")}};
    // The figures are not drawn on this path, since status 1 leaves at the next check. They come
    // later, when givePenaltyForLeavers asks for getMyInfo_2 after a successful penalty.
    sendLadder("penalty", who, "givePenaltyForLeavers");
    sendLadder("getSeasonInfo", who, "getSeasonInfo");
  }
  if (userStatus != 0 || !r.ok()) {
    co_await pg::endOfFrame();
    co_return;
  }
  const std::string win = r.text("win"), loss = r.text("loss"), scoreText = r.text("score");
  // Score and rank are read twice: as text for the label and the stored preference, and as numbers
  // for the fields. One r.ok() check afterwards covers all these reads.
  const int score = r.decimal("score");
  const std::string positionText = r.text("position");
  const int position = r.decimal("position");
  if (!r.ok()) {
    co_await pg::endOfFrame();
    co_return;
  }
  if (full) pg::logLine("sorun yok. Success login");
  setText(myNick.get(), shown(p.getString("myUserNickName")));
  setText(myWinCount.get(), "WIN: " + gold(shown(win)));
  setText(myLossCount.get(), "LOSS: " + gold(shown(loss)));
  setText(myinfoPoint.get(), "POINT: " + gold(scoreText));
  // showOwnSide reads this preference when it fills the player's half of the search panel.
  p.setString("myCurrentMultiplayerScore", scoreText);
  myCurrentlyScore = score;
  setText(myinfoRanking.get(), "RANK: " + gold(positionText));
  // LeaderBoardFullStart turns this rank into the page it opens.
  myCurrentlyRank = position;
  // The refresh skips this request because the penalty path has already sent it together with the
  // penalty.
  if (full)
    sendLadder("getSeasonInfo", {{"user_id", p.getString("myUserID")}, {"phone_id", p.getString("phone_id")}},
               "getSeasonInfo");
  co_await pg::endOfFrame();
}

pg::Routine ApiClass_::getSeasonInfo(pg::Json reply) {
  LadderReply r(reply, "getSeasonInfo");
  if (r.succeeded()) {
    const std::string season = r.text("season");
    const int64_t daysLeft = r.integer("days_left");
    if (r.ok()) {
      setText(whichSeason.get(), "SEASON " + gold(shown(season)));
      // One is added to the ladder's figure, so a reply of 0 days left shows 1 and a reply of 6
      // shows 7.
      setText(howManyDaysLeft.get(), gold(std::to_string(daysLeft + 1)));
    }
  }
  co_await pg::endOfFrame();
}

// Runs on the penalty's reply. The refresh is sent only after success, because the score and the
// board can have changed then.
pg::Routine ApiClass_::givePenaltyForLeavers(pg::Json reply) {
  LadderReply r(reply, "givePenaltyForLeavers");
  if (!r.succeeded()) {
    pg::logLine("ceza verilirken sorun oluştu.");
    co_await pg::endOfFrame();
    co_return;
  }
  pg::logLine("ceza başarıyla verildi.");
  co_await pg::nextFrame();
  auto& p = prefs();
  sendLadder("getMyInfo", {{"user_id", p.getString("myUserID")}, {"phone_id", p.getString("phone_id")}},
             "getMyInfo_2");
  sendLadder("getBoard", {{"user_id", p.getString("myUserID")}, {"page", "1"}}, "leaderBoard_2");
}

// --- the full leader board ----------------------------------------------------------------------------

void ApiClass_::sendFullBoardPage(int page) {
  // Set at the send and not at the reply, so quick presses count on from the page last asked for:
  // from page 3 two presses on Next request 4 and then 5. FullleaderBoard also takes its page
  // label and ranks from it.
  currentPage = page;
  // Kept so that FullleaderBoard can tell the newest request's reply from those of earlier
  // presses.
  latestFullBoardRequest_ =
      sendLadder("getBoard", {{"user_id", prefs().getString("myUserID")}, {"page", std::to_string(page)}},
                 "FullleaderBoard");
}

void ApiClass_::LeaderBoardFullStart() {
  // The page holding the player's rank; page 1 before any rank is known, and
  // never past the last page the small board reported.
  int page = static_cast<int>(std::ceil(static_cast<float>(myCurrentlyRank) / 10.0f));
  // Ranks 1 to 10 give page 1 and rank 11 gives page 2. Rank 73 gives page 8, which becomes 5 if
  // the small board reported five pages. A lastPage of 0 means no known limit and is not applied,
  // and a rank of 0 gives page 0, which the max below lifts to 1.
  if (lastPage > 0) page = std::min(page, lastPage);
  sendFullBoardPage(std::max(page, 1));
}

void ApiClass_::LeaderBoardFullStartNext() {
  // While lastPage is still 0 this returns for any current page, so Next works only after a small
  // board reply has set the page count.
  if (currentPage >= lastPage) return;
  sendFullBoardPage(currentPage + 1);
}

void ApiClass_::LeaderBoardFullStartPrev() {
  if (currentPage <= 1) return;
  sendFullBoardPage(currentPage - 1);
}

pg::Routine ApiClass_::FullleaderBoard(pg::Json reply) {
  LadderReply r(reply, "FullleaderBoard");
  // Of quick presses only the latest page is drawn, whatever order the replies come in.
  if (replyRequestId_ != latestFullBoardRequest_) {
    pg::logLine("online: FullleaderBoard: the reply to an earlier page; not drawn");
    co_await pg::endOfFrame();
    co_return;
  }
  if (!r.succeeded()) {
    pg::logLine("fullboard gelirken fail oldu.");
    co_await pg::endOfFrame();
    co_return;
  }
  struct Row {
    std::string name, score, win, loss;
    bool me = false;
  };
  const pg::Json& users = r.array("users");
  std::vector<Row> rows;
  bool rowsOk = true;
  for (size_t i = 0; i < std::min(users.size(), kFullBoardRows); ++i) {
    LadderReply e = r.entry(users[i], i);
    Row row{e.text("username"), e.text("score"), e.text("win"), e.text("loss")};
    // Marks the player's own row, which is drawn in green below.
    row.me = e.integer("is_me") == 1;
    rowsOk = e.ok() && rowsOk;
    rows.push_back(std::move(row));
  }
  // Up to here nothing has been drawn, so the page shown before stays whole.
  if (!r.ok() || !rowsOk) {
    co_await pg::endOfFrame();
    co_return;
  }
  pg::logLine("Full Leaderboard geldi");
  setText(LPage.get(), "PAGE [FBC000FF]" + std::to_string(currentPage) + ".[-]");
  auto cell = [](const std::vector<pg::Ref<pg::GameObject>>& column, size_t i) -> pg::GameObject* {
    return i < column.size() ? column[i].get() : nullptr;
  };
  // Runs over all ten rows and not just those received. On a last page with 4 users, rows 5 to 10
  // are hidden and reset, so nothing from the previous page remains.
  for (size_t i = 0; i < kFullBoardRows; ++i) {
    const bool shownRow = i < rows.size();
    for (auto* column : {&Lobjs, &LNobjs, &LSobjs, &LWobjs, &LLobjs})
      if (auto* o = cell(*column, i)) o->setActive(shownRow);
    // Placeholder texts. Rows with data overwrite them further down; the hidden rows keep them.
    setText(cell(Lobjs, i), "[ff0000]" + std::to_string(i) + ".[-]");
    setText(cell(LNobjs, i), "Loading...");
    for (auto* column : {&LSobjs, &LWobjs, &LLobjs}) setText(cell(*column, i), "0");
    if (!shownRow) continue;
    const Row& row = rows[i];
    // Row 4, counted from zero, on page 3 gives (3 - 1) * 10 + 4 + 1 = 25. The 10 has to agree
    // with kFullBoardRows and with the divisor in LeaderBoardFullStart.
    const std::string rank = std::to_string((currentPage - 1) * 10 + static_cast<int>(i) + 1);
    const std::string colour = row.me ? "[00ff00]" : "[ffffff]";
    setText(cell(Lobjs, i), colour + rank + ".[-]");
    // The text is escaped before the green tags go around it, so only the tags added here act as
    // markup.
    auto value = [&](const std::string& v) { return row.me ? "[00ff00]" + shown(v) + "[-]" : shown(v); };
    setText(cell(LNobjs, i), value(row.name));
    setText(cell(LSobjs, i), value(row.score));
    setText(cell(LWobjs, i), value(row.win));
    setText(cell(LLobjs, i), value(row.loss));
  }
  co_await pg::endOfFrame();
}

// --- handlers no request of this game names ------------------------------------------------------------

pg::Routine ApiClass_::logOnlyReply(pg::Json reply, const char* ok, const char* failed, const char* extraMember) {
  // The success text also serves as the name handed to LadderReply. A null failed text makes a
  // failure silent, and a null extraMember logs the success text alone.
  LadderReply r(reply, ok);
  if (r.succeeded()) {
    if (extraMember)
      pg::logLine(ok, " ", pg::jsonText(reply, extraMember).value_or(""));
    else
      pg::logLine(ok);
  } else if (failed) {
    pg::logLine(failed);
  }
  co_await pg::endOfFrame();
}

pg::Routine ApiClass_::lead_2(pg::Json reply) { return logOnlyReply(std::move(reply), "gettime geldi", nullptr, "tarih"); }
pg::Routine ApiClass_::changeNickNameUser(pg::Json reply) {
  return logOnlyReply(std::move(reply), "username degistirilme onaylandi", "username degistirirken sorun oldu", nullptr);
}
pg::Routine ApiClass_::mailRegister(pg::Json reply) {
  return logOnlyReply(std::move(reply), "mail kaydi onaylandi", "mail kaydedilirken sorun oldu", nullptr);
}
pg::Routine ApiClass_::testdatapost(pg::Json reply) {
  return logOnlyReply(std::move(reply), "data yollandi", "data yollanirken fail", nullptr);
}

}  // namespace game
