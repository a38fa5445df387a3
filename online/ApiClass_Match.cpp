// The ladder match's requests: the rooms' online counts, the opponent list
// with the room's fee, the start of the match and its result.
#include <array>

#include "classic_soccer/MainScript.h"
#include "classic_soccer/effectController.h"
#include "online/ApiClass_.h"
#include "online/LadderEnvelope.h"
#include "online/LadderReply.h"
#include "online/LadderToken.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"

namespace game {

namespace {

// Takes a ladder match from the room's door to its reported result. enterRoom checks the gold and
// asks for opponents; getOpponentUsers draws one, charges the fee and requests the start;
// startGameApi then either begins the reveal or has startRefused give the fee back.
// endGameFunction reports the score at the end, and a successful answer stops the network watch.
// The steps share feeTaken_, the fee that can still be refunded, and selectedOpponentHomeArrayId,
// the drawn index into the three opponent lists. Both must be set before the start is requested.
struct Room {
  // Only compared in enterRoom. A player with 320 gold is turned away from room 2 although its fee
  // is 300.
  int goldToEnter;
  // Deducted in getOpponentUsers, once an opponent is certain, and not when the room is chosen.
  int fee;
};
// Room 2 asks for more gold than it charges.
constexpr std::array<Room, 3> kRooms{{{100, 100}, {350, 300}, {1000, 1000}}};
constexpr int kManyOnline = 21;  // from this count on, the reveal shows 20 to 24 candidates
constexpr const char* kScoreLimit = "200";

}  // namespace

// Returns a reference, so the same call reads and stores a count. Any number other than 1 or 2
// lands on the third room, so callers must check the range themselves.
int& ApiClass_::roomCount(int room) {
  return room == 1 ? ONLINECOUNT_1int : room == 2 ? ONLINECOUNT_2int : ONLINECOUNT_3int;
}

std::string ApiClass_::drawnOpponentId() const {
  // A negative index becomes a huge value in this cast and fails the size check below. The empty
  // string it then returns is what callers take as no opponent.
  const auto at = static_cast<size_t>(selectedOpponentHomeArrayId);
  return at < opponentId.size() && selectedOpponentHomeArrayId < oppCount ? opponentId[at] : std::string();
}

// The gold panels belong to the classic menu's own work; until they exist the
// flow says which one it would have opened.

void ApiClass_::getHourlyOnlineCount() {
  // One request goes out per room, and the room number at the end of the handler's name leads each
  // reply back to its room.
  const std::string phone = prefs().getString("phone_id");
  for (int room = 1; room <= 3; ++room)
    sendLadder("getOnlineCount", {{"room_id", std::to_string(room)}, {"phone_id", phone}},
               "getHourlyOnlineCountNum_" + std::to_string(room));
}

pg::Routine ApiClass_::onlineCountReply(pg::Json reply, int room) {
  LadderReply r(reply, "getHourlyOnlineCountNum_" + std::to_string(room));
  if (!r.succeeded()) {
    pg::logLine("Room Online Root sayıları gelirken olustu. Error = ", pg::jsonText(reply, "code").value_or(""));
    co_return;
  }
  const int count = r.decimal("online_count");
  // An unreadable or negative count leaves the previous number and label in place.
  if (!r.ok() || count < 0) co_return;
  // getOpponentUsers later uses this number to decide how many candidates to show, so it is more
  // than a label.
  roomCount(room) = count;
  setText(room == 1 ? ONLINECOUNT_1.get() : room == 2 ? ONLINECOUNT_2.get() : ONLINECOUNT_3.get(),
          std::to_string(count) + " Online");
}

void ApiClass_::enterRoom(int room) {
  auto* main = mainScript();
  auto& p = prefs();
  // The room must be 1 to 3, since it indexes kRooms below. The flag is true while entering is
  // allowed; it turns false once a request is out, so further presses do nothing until roomsAgain
  // sets it back.
  if (!main || !netVerified() || !main->mpRoomEnterSpamFlag || p.getInt("isMultiplayer_") != 0) return;
  pg::logLine("mp room 1");
  if (p.getInt("currentGold_") < kRooms[room - 1].goldToEnter) {
    main->insuffGoldOpen();
    return;
  }
  // Stored before the send because getOpponentUsers gets only the reply and has to look up here
  // which room was meant.
  p.setString("lastJoinedRoomId", std::to_string(room));
  if (sendLadder("getUsers2", {{"user_id", p.getString("myUserID")}, {"score_limit", kScoreLimit}},
                 "getOpponentUsers") == 0)
    return;
  // Cleared only when the request really went out. After a failed send it stays true and the
  // player can press again.
  main->mpRoomEnterSpamFlag = false;
}

pg::Routine ApiClass_::getOpponentUsers(pg::Json reply) {
  pg::logLine("mac baslatilmaya calısılıyor");
  LadderReply r(reply, "getOpponentUsers");
  if (!r.succeeded()) {
    pg::logLine("rakip oyuncu datalari gelirken sorun oldu");
    roomsAgain();
    co_return;
  }
  const pg::Json& users = r.array("users");
  if (!r.ok()) {
    roomsAgain();
    co_return;
  }
  pg::logLine("rakip oyuncu datalari geldi. Count = ", users.size());
  // Only entries whose id the ladder could have handed out: an id goes into
  // the start and result addresses.
  std::vector<std::array<std::string, 3>> usable;
  for (const auto& u : users) {
    // An entry holds id, name and score in this order. Shorter ones are skipped without spoiling
    // the rest of the list.
    if (!u.is_array() || u.size() < 3) continue;
    std::array<std::string, 3> row;
    // Whole numbers are accepted as well and turned into text, so 42 and "42" give the same id. A
    // field of another type drops the entry.
    bool ok = true;
    for (size_t k = 0; k < 3; ++k) {
      if (u[k].is_string())
        row[k] = u[k].get<std::string>();
      else if (u[k].is_number_integer())
        row[k] = std::to_string(u[k].get<int64_t>());
      else
        ok = false;
    }
    // The player's own id is left out too, so nobody is drawn against themselves.
    if (ok && isLadderUserId(row[0]) && row[0] != prefs().getString("myUserID")) usable.push_back(std::move(row));
  }
  auto& p = prefs();
  // Starts outside 1 to 3, and the range check must come before roomCount and kRooms are used with
  // it.
  int room = 0;
  parseDecimal(p.getString("lastJoinedRoomId"), room);
  if (room < 1 || room > 3) {
    pg::logLine("online: no room entered; the opponent list is ignored");
    roomsAgain();
    co_return;
  }
  int count = roomCount(room);
  // A busy room gets a random number of candidates, then the list's length limits it: 22 drawn
  // with 15 usable entries gives 15. A room with 5 online and 9 usable entries shows 5.
  if (count >= kManyOnline) count = random().range(20, 25);
  count = std::min<int>(count, static_cast<int>(usable.size()));
  auto* main = mainScript();
  // The last point at which the match can be dropped without a refund, since gold and preferences
  // are still unchanged.
  if (count <= 0 || !netVerified() || !main) {
    pg::logLine(count <= 0 ? "online: no opponent to play in this room; nothing charged"
                           : "online: the connection is not verified; nothing charged");
    if (main) main->serverErrorOccurredFirstIn();
    roomsAgain();
    co_return;
  }
  oppCount = count;
  // The three lists run in parallel: one index means the same opponent in each, and the uniform
  // lists are read with it too.
  opponentId.assign(static_cast<size_t>(count), {});
  opponentName.assign(static_cast<size_t>(count), {});
  opponentScores.assign(static_cast<size_t>(count), {});
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    opponentId[i] = usable[i][0];
    opponentName[i] = usable[i][1];
    opponentScores[i] = usable[i][2];
  }
  // The upper bound is exclusive, so the index fits the lists. The opponent is settled here; the
  // later reveal only displays the choice.
  selectedOpponentHomeArrayId = random().range(0, count);
  matchAccepted_ = false;
  p.setInt("WhichOppFound_", count);
  // Remembered apart from the gold so that startRefused gives back exactly this amount. In room 2
  // a player with 360 gold pays 300 and keeps 60.
  feeTaken_ = kRooms[room - 1].fee;
  startCoroutine(multiMatchStarting(count));
  if (auto* effects = scene().findComponent<effectController>()) effects->coin_spending();
  main->openRoomsButtonOutMulti();
  main->openStartMatchButtonIn();
  p.setInt("currentGold_", p.getInt("currentGold_") - feeTaken_);
  main->updateGoldLabels();
  p.setInt("isMultiplayer_", 1);
  p.setInt("whichMultiplayer", 1);
  // 0 puts the player on the red side and 1 on the blue. It has to be drawn before beginSearch,
  // which picks the panel half and background by it.
  p.setInt("currentSide", random().range(0, 2));
  beginSearch();
}

pg::Routine ApiClass_::multiMatchStarting(int) {
  auto& p = prefs();
  const std::string other = drawnOpponentId();
  if (other.empty()) co_return;
  // The token stays out of the log.
  pg::logLine("startGame user_id=", p.getString("myUserID"), " other_user=", other, " phone_id=",
              p.getString("phone_id"));
  if (sendLadder("startGame", {{"user_id", p.getString("myUserID")}, {"other_user", other},
                               {"phone_id", p.getString("phone_id")}},
                 "startGameApi") == 0)
    startRefused("the start could not be sent");
}

pg::Routine ApiClass_::startGameApi(pg::Json reply) {
  LadderReply r(reply, "startGameApi");
  if (!r.succeeded()) {
    pg::logLine("oyun baslarken sorun olustu + Error = ", pg::jsonText(reply, "code").value_or(""));
    startRefused("the ladder refused the start");
    co_return;
  }
  pg::logLine("Oyun baslatilmak için hazır. Rakip random şekilde seçilmeye çalışılıyor.");
  matchAccepted_ = true;
  startCoroutine(revealOpponent());
}

// A match that cannot start costs nothing and leaves the player at the rooms.
void ApiClass_::startRefused(const char* why) {
  // Refunds only while a match is on and its fee is outstanding. Since the fee is zeroed below, a
  // second call returns here and pays nothing.
  if (prefs().getInt("isMultiplayer_") != 1 || feeTaken_ == 0) return;
  pg::logLine("online: ", why, "; the fee of ", feeTaken_, " gold is refunded");
  auto& p = prefs();
  p.setInt("currentGold_", p.getInt("currentGold_") + feeTaken_);
  feeTaken_ = 0;
  p.setInt("isMultiplayer_", 0);
  // The search text restarts itself by name, so it has to be stopped by name or it would go on
  // writing to the labels.
  stopCoroutine("searchingPlayerText");
  for (auto& d : dummiesForMP)
    if (d) d->setActive(false);
  if (auto* main = mainScript()) {
    main->updateGoldLabels();
    main->openStartMatchButtonOut();
  }
  roomsAgain();
}

void ApiClass_::roomsAgain() {
  auto* main = mainScript();
  if (!main) return;
  // Without this enterRoom would go on returning at its first check after a failed attempt.
  main->mpRoomEnterSpamFlag = true;
  if (!main->joinRoomFlag) main->openRoomsButtonIn();
}

// A true isnormal reports that the player left, as netProblemBackButton does; false reports the
// score that was played.
void ApiClass_::endGameFunction(bool isnormal) {
  auto& p = prefs();
  auto* main = mainScript();
  const std::string other = drawnOpponentId();
  const int side = p.getInt("currentSide");
  if (!main || other.empty() || (side != 0 && side != 1)) {
    pg::logLine("online: no match to report");
    return;
  }
  // Own points come first, in the same order as the ids below. A blue player at red 7, blue 9
  // sends "9,7" with their own id in front.
  const int own = side == 0 ? main->redTeamScore : main->blueTeamScore;
  const int theirs = side == 0 ? main->blueTeamScore : main->redTeamScore;
  // Quitting counts as a 0 to 5 loss.
  const std::string baskets = isnormal ? "0,5" : std::to_string(own) + "," + std::to_string(theirs);
  const std::string ids = p.getString("myUserID") + "," + other;
  if (isnormal) pg::logLine("gameData user_ids=", ids, " baskets=", baskets, " phone_id=", p.getString("phone_id"));
  // Once the result is reported the fee is spent, and a late startRefused can no longer pay it
  // back.
  feeTaken_ = 0;
  sendLadder("gameData", {{"user_ids", ids, true}, {"baskets", baskets, true}, {"phone_id", p.getString("phone_id")}},
             "endGameApi");
}

pg::Routine ApiClass_::endGameApi(pg::Json reply) {
  LadderReply r(reply, "endGameApi");
  if (r.succeeded()) {
    pg::logLine("oyun basarili sekilde bitti");
    // The watch is stopped only when the ladder has accepted the result.
    stopnetworkControl();
  } else
    pg::logLine("oyun biterken sorun olustu. Error = ", pg::jsonText(reply, "code").value_or(""));
  co_return;
}

}  // namespace game
