/*
 * Sends ladder requests as routines that poll a transfer frame by frame, retry it and pass the
 * parsed reply to a member routine chosen by name. Connecting runs from startFake through
 * connectionReply and connectedLabelChanger to connectServerCheck, which branches to the login
 * screen or to nickname registration. An accepted registration stores the new identity and opens
 * the game a second time under it. Identity and token live in the preferences and are read when a
 * request is sent, so they must be stored before sendLadder is called. Label animations are
 * started and stopped by routine name.
 */
#include "online/ApiClass_.h"

#include <array>
#include <utility>

#include "classic_soccer/MainScript.h"
#include "online/BackendRoot.h"
#include "online/LadderEnvelope.h"
#include "online/LadderReply.h"
#include "online/LadderToken.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"
#include "platform/web/Http.h"
#include "platform/web/Md5.h"
#include "platform/web/Reachability.h"

namespace game {

namespace {

// The ladder's own clock for one try, in scaled seconds; the transfer's
// limit in real seconds only guards against a transfer that never ends.
constexpr float kTryLimitSeconds = 30;
constexpr double kTransferLimitSeconds = 300;
// Tries are numbered from 0, so a limit of 2 gives three tries: 0, 1 and 2.
constexpr int kLastTry = 2;

using ReplyHandler = pg::Routine (ApiClass_::*)(pg::Json);
// The handler is a pointer to a member routine, so startReplyHandler needs an instance to call it
// on.
struct ReplyEntry {
  const char* name;
  ReplyHandler handler;
};
// Every handler a reply can be sent to, by the name its sender chose.
constexpr std::array<ReplyEntry, 20> kReplyHandlers{{
    {"firstRegistrationForRegister", &ApiClass_::firstRegistrationForRegister},
    {"firstRegistrationForLogin", &ApiClass_::firstRegistrationForLogin},
    {"userNickNameRegistration", &ApiClass_::userNickNameRegistration},
    {"leaderBoard", &ApiClass_::leaderBoard},
    {"leaderBoard_2", &ApiClass_::leaderBoard_2},
    {"getMyInfo", &ApiClass_::getMyInfo},
    {"getMyInfo_2", &ApiClass_::getMyInfo_2},
    {"getSeasonInfo", &ApiClass_::getSeasonInfo},
    {"givePenaltyForLeavers", &ApiClass_::givePenaltyForLeavers},
    {"FullleaderBoard", &ApiClass_::FullleaderBoard},
    {"lead_2", &ApiClass_::lead_2},
    {"changeNickNameUser", &ApiClass_::changeNickNameUser},
    {"mailRegister", &ApiClass_::mailRegister},
    {"testdatapost", &ApiClass_::testdatapost},
    {"getHourlyOnlineCountNum_1", &ApiClass_::getHourlyOnlineCountNum_1},
    {"getHourlyOnlineCountNum_2", &ApiClass_::getHourlyOnlineCountNum_2},
    {"getHourlyOnlineCountNum_3", &ApiClass_::getHourlyOnlineCountNum_3},
    {"getOpponentUsers", &ApiClass_::getOpponentUsers},
    {"startGameApi", &ApiClass_::startGameApi},
    {"endGameApi", &ApiClass_::endGameApi},
}};

// The values index kFailureLines, so both must keep the same order and length.
enum class Failure { TimeOut, Error, Empty, NotJson };
struct FailureLines {
  const char* retry;
  const char* last;
};
// The first text is logged while another try follows, the second when the last try has failed.
constexpr FailureLines kFailureLines[] = {
    {"Timeout. - ", "Timeout 3 times - "},
    {"Yüklendi ama hata var  - ", "Yüklendi ama hata var 3 times - "},
    {"Sayfa yüklendi. Hata Yok ama Boş sayfa. - ", "Sayfa yüklendi. Hata Yok ama Boş sayfa. 3 times - "},
    {"JSON Bozuk - ", "Sayfa yüklendi. Hata Yok ama Boş sayfa. 3 times - "},
};

// Counts a request as in flight for as long as its try's routine lives.
struct InFlight {
  // Refers to the component's own counter, which must therefore outlive the routine holding this
  // guard.
  int& count;
  explicit InFlight(int& c) : count(c) { ++count; }
  // Runs however the routine's frame ends, by a return or by being destroyed while suspended, so
  // no exit path needs its own decrement.
  ~InFlight() { --count; }
  // A copy would decrement a second time without having incremented.
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
};

// Counts from UTF-8 lead bytes without decoding. A two-byte letter such as C3 A9 adds 1 for C3 and
// skips A9; a four-byte emoji starting with F0 adds 2.
int utf16Units(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    n += c >= 0xF0 ? 2 : 1;            // four-byte sequences are surrogate pairs
  }
  return n;
}

// Four frames of a label animation, each padded with blanks to one width.
pg::Routine cycleLabel(ApiClass_& self, pg::GameObject* label, std::array<const char*, 4> frames,
                       const char* restartName);

}  // namespace

// The length is measured in UTF-16 units, not bytes: eight four-byte emoji make 16 units and pass,
// nine make 18 and fail, although eight already take 32 bytes.
bool acceptableNickname(const std::string& nickname) {
  return !nickname.empty() && nickname != kNicknameHint && utf16Units(nickname) <= 16;
}

// Lists members that can be reached by name. Reply handlers are looked up in kReplyHandlers
// instead, because they take a parsed reply.
const pg::RoutineTable* ApiClass_::routineTable() const {
  using A = ApiClass_;
  // A function-local static is built once, on the first call, and shared by all instances; the
  // returned pointer stays valid afterwards.
  static const pg::RoutineTable table = [] {
    pg::RoutineTable t{
      pg::entry("startFake", &A::startFake),
      pg::entry("tryRegisterUsername", &A::tryRegisterUsername),
      pg::entry("regButtonEnabled", &A::regButtonEnabled),
      pg::entry("regButtonDisabled", &A::regButtonDisabled),
      pg::entry("panelDeaktif", &A::panelDeaktif),
      pg::entry("connectLabelChanger", &A::connectLabelChanger),
      pg::entry("connectedLabelChanger", &A::connectedLabelChanger),
      pg::entry("connectServerCheck", &A::connectServerCheck),
      pg::entry("loginScreenChange", &A::loginScreenChange),
      pg::entry("loginScreenChangeDone", &A::loginScreenChangeDone),
      pg::entry("checkingnum", &A::checkingnum),
      pg::entry("validUserNameTest", &A::validUserNameTest),
      pg::entry("spamFlagChange", &A::spamFlagChange),
      pg::entry("successRegisterEnd", &A::successRegisterEnd),
      pg::entry("autoOnline", &A::autoOnline),
      pg::entry("updateLastInfoStatus", &A::updateLastInfoStatus),
      pg::entry("LeaderBoardFullStart", &A::LeaderBoardFullStart),
      pg::entry("LeaderBoardFullStartNext", &A::LeaderBoardFullStartNext),
      pg::entry("LeaderBoardFullStartPrev", &A::LeaderBoardFullStartPrev),
      pg::entry("getHourlyOnlineCount", &A::getHourlyOnlineCount),
      pg::entry("mpRoom_1", &A::mpRoom_1),
      pg::entry("mpRoom_2", &A::mpRoom_2),
      pg::entry("mpRoom_3", &A::mpRoom_3),
      pg::entry("multiMatchStarting", &A::multiMatchStarting),
      pg::entry("endGameFunction", &A::endGameFunction),
    };
    // The match entries join before the table is returned, so callers never see it half filled.
    addMatchEntries(t);
    return t;
  }();
  return &table;
}

// --- life ----------------------------------------------------------------------------------------

void ApiClass_::awake() {
  // The client outlives scene loads; a reload of the scene brings a fresh one
  // with the new scene's screens, which takes over the older one's state so
  // that exactly one "Online Root" remains.
  for (auto* other : scene().findComponents<ApiClass_>(true))
    if (other != this && other->gameObject().surviveLoads) {
      // The state has to be copied before the older object is handed over for destruction.
      takeOverFrom(*other);
      scene().destroy(&other->gameObject());
    }
  // Marks this instance as the survivor, which is how the next scene's instance recognises it in
  // the loop above.
  gameObject().surviveLoads = true;
}

// Copies plain values only. References to screen objects stay as the new scene set them, and the
// registration flags, request numbers and in-flight count keep this instance's own values.
void ApiClass_::takeOverFrom(ApiClass_& older) {
  lastPage = older.lastPage;
  myCurrentlyRank = older.myCurrentlyRank;
  myCurrentlyScore = older.myCurrentlyScore;
  currentPage = older.currentPage;
  // A match set up or played survives the reload, so that its result can still be reported.
  oppCount = older.oppCount;
  opponentId = older.opponentId;
  opponentName = older.opponentName;
  opponentScores = older.opponentScores;
  selectedOpponentHomeArrayId = older.selectedOpponentHomeArrayId;
  ONLINECOUNT_1int = older.ONLINECOUNT_1int;
  ONLINECOUNT_2int = older.ONLINECOUNT_2int;
  ONLINECOUNT_3int = older.ONLINECOUNT_3int;
  // Carried along with the match, so the amount to refund is still known after a reload.
  feeTaken_ = older.feeTaken_;
  matchAccepted_ = older.matchAccepted_;
}

// The nickname is judged again each frame, so the green and red buttons follow the typing without
// a change event from the field.
void ApiClass_::update() {
  if (acceptableNickname(nicknameText()))
    regButtonEnabled();
  else
    regButtonDisabled();
  // Developer shortcut: the network-problem dialog, as a lost connection raises it.
  if (pg::Input::of(engine()).getDevKeyDown(pg::Key::K))
    startCoroutine("netProblemDetectedNumMine", time().timeScale());
}

// Looked up on each call instead of cached, so a scene change leaves no stale pointer. Callers
// must handle null, which means that the object or its component is absent.
MainScript* ApiClass_::mainScript() {
  auto* o = scene().find("MainObj");
  return o ? o->getComponent<MainScript>() : nullptr;
}

// Needs the exact text; an absent value or a check still pending counts as not verified.
bool ApiClass_::netVerified() { return prefs().getString("netStatus_") == "NetVerified"; }

// Reads the text on display, from the input field's label first and otherwise from a label on the
// same object. The hint can therefore come back as if it had been typed, which is why
// acceptableNickname rejects it.
std::string ApiClass_::nicknameText() {
  if (!nicknameField) return {};
  if (auto* field = nicknameField->getComponent<pg::InputField>())
    if (auto* label = field->label.get()) return label->text;
  if (auto* label = nicknameField->getComponent<pg::Label>()) return label->text;
  return {};
}

// A null object or one without a label is skipped, so callers can pass unset references and failed
// lookups directly.
void ApiClass_::setText(pg::GameObject* object, const std::string& text) {
  if (!object) return;
  if (auto* label = object->getComponent<pg::Label>()) label->text = text;
}

void ApiClass_::setTextOf(const char* name, const std::string& text) { setText(scene().findIncludingInactive(name), text); }

// The lookup includes inactive objects, so a panel that is currently switched off is still found.
void ApiClass_::fadeNamed(const char* name, float alpha, float seconds) {
  if (auto* o = scene().findIncludingInactive(name)) pg::AlphaTransition::begin(*o, seconds, alpha);
}

void ApiClass_::colourNamed(const char* name, pg::Color colour, float seconds) {
  if (auto* o = scene().findIncludingInactive(name)) pg::ColorTransition::begin(*o, seconds, colour);
}

std::string ApiClass_::ComputeHash(const std::string& text) { return pg::md5Hex(text); }

// --- the request core --------------------------------------------------------------------------

uint64_t ApiClass_::sendLadder(const std::string& action, const std::vector<LadderParam>& params,
                               const std::string& handler) {
  // An unusable address yields 0 and no handler will ever run, so callers that wait for a reply
  // must check the result. Real numbers start at 1 and cannot be mistaken for it.
  const std::string root = usableRoot(engine().settings(), "backendRoot");
  if (root.empty()) {
    pg::logLine("online: ", action, " not sent: no usable ladder address");
    return 0;
  }
  const uint64_t id = nextRequestId_++;
  // The token is read here and becomes part of the address. Retries reuse that address, so a token
  // stored later does not affect a request already sent.
  startCoroutine(getRequest(ladderAddress(root, action, params, prefs().getString("currentHash")), 0, false, handler,
                            0, id));
  return id;
}

// Performs one try and ends in one of two ways: the reply goes to its handler, or the failure is
// logged and either a new try or requestGaveUp follows. The strings are taken by value because the
// routine outlives the caller's arguments.
pg::Routine ApiClass_::getRequest(std::string address, float elapsed, bool timedOut, std::string handler,
                                  int tryNumber, uint64_t requestId) {
  InFlight counted(inFlight_);
  pg::HttpOptions options;
  options.timeoutSeconds = kTransferLimitSeconds;
  auto request = engine().service<pg::Http>().get(address, options);
  while (!request->done()) {
    // Scaled time: the clock stands still while the game is paused.
    if (elapsed > kTryLimitSeconds) {
      timedOut = true;
      break;
    }
    // Adds frame times until the limit is passed; at a steady 60 frames per second, 30 seconds
    // take about 1800 rounds.
    elapsed += time().deltaTime();
    co_await pg::nextFrame();
  }
  // Stands when the loop above was left by the time limit; otherwise one of the branches below
  // replaces it or the routine returns.
  Failure failure = Failure::TimeOut;
  if (!timedOut) {
    if (!request->ok()) {
      failure = Failure::Error;
    } else if (request->body.empty()) {
      failure = Failure::Empty;
    } else {
      pg::logLine("Sayfa yüklendi. - ", handler);
      if (auto json = pg::parseJson(request->body)) {
        // The parsed reply no longer needs the transfer, so it is released before the handler
        // starts.
        request.reset();
        // Set right before the handler starts. The next reply overwrites it, so a handler that
        // needs the number must read it before its first suspension.
        replyRequestId_ = requestId;
        startReplyHandler(handler, std::move(*json));
        co_await pg::endOfFrame();
        co_return;
      }
      failure = Failure::NotJson;
    }
  }
  const auto& lines = kFailureLines[static_cast<int>(failure)];
  // True for tries 0 and 1; try 2 logs its final line and gives up.
  const bool retry = tryNumber < kLastTry;
  if (retry && failure == Failure::Error)
    pg::logLine(lines.retry, handler, " = ", request->error);
  else
    pg::logLine(retry ? lines.retry : lines.last, handler);
  // After a timeout the transfer is still running and has to be ended before another try begins.
  // The log above comes first because it reads the request's error text.
  request->abort();
  request.reset();
  // The clock restarts at 0 but the request number is kept, so all tries count as one request to
  // code that compares numbers.
  if (retry) startCoroutine(getRequest(address, 0, false, handler, tryNumber + 1, requestId));
  if (failure == Failure::NotJson)
    if (auto* main = mainScript()) main->serverErrorOccurredFirstIn();
  if (!retry) requestGaveUp(handler);
  if (failure == Failure::NotJson) co_await pg::endOfFrame();
}

// Compares names one by one and moves the reply into the first match. An unknown name is logged
// and the reply dropped, so a handler must be entered in the table before sendLadder can use it.
bool ApiClass_::startReplyHandler(const std::string& handler, pg::Json reply) {
  for (const auto& e : kReplyHandlers)
    if (handler == e.name) {
      startCoroutine((this->*e.handler)(std::move(reply)));
      return true;
    }
  pg::logLine("online: no reply handler named '", handler, "'");
  return false;
}

// A request that failed every try: the screen waiting for it gives the
// player a way on instead of waiting for ever.
void ApiClass_::requestGaveUp(const std::string& handler) {
  // Leads to the same screens as a reply that refuses the request. Handlers not named here get no
  // screen of their own, since nothing in this function waits for them.
  if (handler == "firstRegistrationForRegister" || handler == "firstRegistrationForLogin") {
    connectionFailed();
  } else if (handler == "userNickNameRegistration") {
    registrationRefused();
  } else if (handler == "startGameApi") {
    startRefused("the ladder did not answer the start");
  }
}

// Shared by refused replies and exhausted requests. The label animation restarts itself, so it has
// to be stopped by name.
void ApiClass_::connectionFailed() {
  stopCoroutine("connectLabelChanger");
  if (ConnectingToserverPanel) fadeNamed("ConnectingToserver", 0, 0.3f);
  if (auto* main = mainScript()) {
    main->serverErrorOccurredFirstIn();
    // startFake took the escape key away while connecting; without this the player would stay
    // locked on the failed screen.
    main->escCanClickable = true;
  }
}

// --- connecting -------------------------------------------------------------------------------------

void ApiClass_::sendOpenGame(const std::string& identity, const std::string& handler) {
  // The identity travels as phone_id both before and after registration, although its form changes
  // once a user id exists.
  sendLadder("openGame", {{"phone_id", identity}}, handler);
}

// Checks for MainScript, the network and an address before touching the screen, then shows the
// connecting panel and sends openGame with the identity that fits this device's state.
void ApiClass_::startFake() {
  auto* main = mainScript();
  if (!main) {
    pg::logLine("online: no MainScript on \"MainObj\"; not connecting");
    return;
  }
  // A refused address is as good as no network: nothing is sent.
  if (!netVerified() || usableRoot(engine().settings(), "backendRoot").empty()) {
    main->firstconnectionErrorFirstIn();
    // So that a press after the ladder server has been started finds it.
    engine().service<pg::Reachability>().recheck();
    return;
  }
  // Held back until connectionFailed or loginScreenChangeDone gives it back.
  main->escCanClickable = false;
  if (OnlineRootPanel) OnlineRootPanel->setActive(true);
  if (ConnectingToserverPanel) ConnectingToserverPanel->setActive(true);
  fadeNamed("ConnectingToserver", 1, 0.1f);
  if (connectServerLabel) {
    // An earlier attempt may have left this label faded out and the connected label faded in, so
    // both are reset before the animation starts.
    if (auto* w = connectServerLabel->getComponent<pg::Widget>()) w->alpha = 1;
  }
  if (connecttedServerLabel) {
    if (auto* w = connecttedServerLabel->getComponent<pg::Widget>()) w->alpha = 0;
  }
  startCoroutine("connectLabelChanger");
  auto& p = prefs();
  // 0 means that this device has no identity yet; 1 means that one was stored by an earlier start.
  const int firstTimeOpen = p.getInt("firstTimeOpen");
  if (firstTimeOpen == 0) {
    doesRegisterRequired = true;
    // A six-digit number, stored because later connections and the registered identity are built
    // on it.
    const std::string phoneId = std::to_string(random().range(100000, 999999));
    p.setString("phone_id", phoneId);
    // Must precede sendOpenGame, since sendLadder reads the token from the preferences.
    p.setString("currentHash", ladderToken(phoneId));
    sendOpenGame(phoneId, "firstRegistrationForRegister");
    p.setInt("firstTimeOpen", 1);
  } else if (firstTimeOpen == 1) {
    doesRegisterRequired = false;
    // A registered device uses the combined identity, others the phone id. The stored token was
    // made for that same identity, so it is not computed again.
    const bool registered = p.getInt("alreadyRegisteredAsUser") == 1;
    sendOpenGame(p.getString(registered ? "myRUserID" : "phone_id"), "firstRegistrationForRegister");
  }
}

pg::Routine ApiClass_::firstRegistrationForRegister(pg::Json reply) { return connectionReply(std::move(reply), true); }
pg::Routine ApiClass_::firstRegistrationForLogin(pg::Json reply) { return connectionReply(std::move(reply), false); }

// Both openGame handlers end here. With animate set, the reply also drives the connecting screen;
// after a registration that screen is not in use, so the data is fetched without it.
pg::Routine ApiClass_::connectionReply(pg::Json reply, bool animate) {
  LadderReply r(reply, animate ? "firstRegistrationForRegister" : "firstRegistrationForLogin");
  if (r.succeeded()) {
    pg::logLine("Server oyun açma isteği onaylandi.");
    if (animate) startCoroutine("connectedLabelChanger");
    if (prefs().getInt("alreadyRegisteredAsUser") == 1) {
      // Board and player information are requested side by side, and their replies may arrive in
      // either order.
      sendLadder("getBoard", {{"user_id", prefs().getString("myUserID")}, {"page", "1"}}, "leaderBoard");
      sendLadder("getMyInfo", {{"user_id", prefs().getString("myUserID")}, {"phone_id", prefs().getString("phone_id")}},
                 "getMyInfo");
    } else {
      pg::logLine("Üyelik açılması gerekli.");
    }
  } else {
    pg::logLine("giris yaparken sorun oldu.");
    connectionFailed();
  }
  co_await pg::endOfFrame();
}

pg::Routine ApiClass_::connectLabelChanger() {
  return cycleLabel(*this, connectServerLabel.get(),
                    {"CONNECTING TO SERVER.  ", "CONNECTING TO SERVER.. ", "CONNECTING TO SERVER...",
                     "CONNECTING TO SERVER   "},
                    "connectLabelChanger");
}

// Starts when the connection is accepted. The first wait keeps the connecting text readable even
// if the reply came at once; the steps add up to 2.85 seconds before connectServerCheck starts.
pg::Routine ApiClass_::connectedLabelChanger() {
  co_await pg::wait(1.5f);
  stopCoroutine("connectLabelChanger");
  if (connectServerLabel) pg::AlphaTransition::begin(*connectServerLabel, 0.15f, 0);
  co_await pg::wait(0.1f);
  if (connecttedServerLabel) pg::AlphaTransition::begin(*connecttedServerLabel, 0.15f, 1);
  co_await pg::wait(1.2f);
  if (ConnectingToserverPanel) ConnectingToserverPanel->setActive(true);
  fadeNamed("ConnectingToserver", 0, 0.3f);
  co_await pg::wait(0.05f);
  startCoroutine("connectServerCheck");
}

pg::Routine ApiClass_::connectServerCheck() {
  co_await pg::wait(0.2f);
  auto* main = mainScript();
  // Both conditions are needed. A first start sets doesRegisterRequired; a later start without a
  // completed registration has it false but finds no myUserID, and so also gets the register
  // screen.
  if (!doesRegisterRequired && !prefs().getString("myUserID").empty()) {
    if (LoggingScreenPanel) LoggingScreenPanel->setActive(true);
    fadeNamed("LoggingScreen", 1, 0.15f);
    // The two run together: this one animates the text until loginScreenChangeDone stops it and
    // closes the screen.
    startCoroutine("loginScreenChange");
    startCoroutine("loginScreenChangeDone");
    co_return;
  }
  if (ConnectingToserverPanel) ConnectingToserverPanel->setActive(true);
  if (main) main->firstRegisterOpen();
  fadeNamed("RegisterScreen", 1, 0.3f);
  setText(validLabel.get(), "CHECKING.");
  colourNamed("statusregLabel_", pg::Color(1, 1, 1, 1), 0.1f);
  setTextOf("statusregLabel_", "PLease Enter a Username For Register.");
  if (nicknameField) {
    // The value is emptied first and the hint written after it. The hint is not an acceptable
    // nickname, so the OK button stays red until something is typed.
    if (auto* field = nicknameField->getComponent<pg::InputField>()) field->setValue("", false);
    if (auto* field = nicknameField->getComponent<pg::InputField>(); field && field->label)
      field->label->text = kNicknameHint;
  }
}

pg::Routine ApiClass_::loginScreenChange() {
  return cycleLabel(*this, scene().findIncludingInactive("ldslds"),
                    {"LOGGING IN.  ", "LOGGING IN.. ", "LOGGING IN...", "LOGGING IN   "}, "loginScreenChange");
}

// Paced by fixed waits of 3.2, 0.65 and 0.65 seconds, 4.5 in all. One round of the animation takes
// 2.6 seconds, so it is stopped early in its second round.
pg::Routine ApiClass_::loginScreenChangeDone() {
  co_await pg::wait(3.2f);
  // Stopped before the new text is set, or the next frame of the animation would overwrite it.
  stopCoroutine("loginScreenChange");
  setTextOf("ldslds", " SUCCEDD!   ");
  co_await pg::wait(0.65f);
  setTextOf("ldslds", " SUCCEDD!   ");
  co_await pg::wait(0.65f);
  if (LoggingScreenPanel) LoggingScreenPanel->setActive(true);
  fadeNamed("LoggingScreen", 0, 0.15f);
  pg::logLine("login done");
  // Asked again because the network state may have changed during the waits.
  if (netVerified())
    if (auto* main = mainScript()) {
      main->MuliplayerMenuIn();
      main->escCanClickable = true;
    }
}

// --- registration -----------------------------------------------------------------------------------

void ApiClass_::regButtonEnabled() {
  if (okButtonRed) okButtonRed->setActive(false);
  if (okButtonGreen) okButtonGreen->setActive(true);
}

void ApiClass_::regButtonDisabled() {
  if (okButtonGreen) okButtonGreen->setActive(false);
  if (okButtonRed) okButtonRed->setActive(true);
}

void ApiClass_::tryRegisterUsername() {
  // The two flags guard different things: spamFlag returns after 0.75 seconds by itself, while
  // permissionFlag stays cleared until registrationRefused allows a new attempt.
  if (!spamFlag || !permissionFlag) return;
  // Judged again here: a binding on the red button must not send an unchecked name.
  if (!acceptableNickname(nicknameText())) {
    pg::logLine("online: the nickname is not acceptable; nothing sent");
    return;
  }
  // Cleared before the routines start, so a second press in the meantime returns at the top.
  spamFlag = permissionFlag = false;
  startCoroutine("spamFlagChange");
  startCoroutine("validUserNameTest");
}

pg::Routine ApiClass_::spamFlagChange() {
  co_await pg::wait(0.75f);
  spamFlag = true;
}

pg::Routine ApiClass_::validUserNameTest() {
  if (validBar) pg::AlphaTransition::begin(*validBar, 0.15f, 1);
  // Stopping an earlier round first keeps two animations from writing the same label.
  stopCoroutine("checkingnum");
  startCoroutine("checkingnum");
  co_await pg::wait(random().range(2.0f, 5.0f));
  // Remembered at the moment of sending, because userNickNameRegistration stores this copy and not
  // what the field shows when the reply arrives.
  lastNickname_ = nicknameText();
  // With nothing sent, no reply would ever return permissionFlag, so the refusal is run directly.
  if (sendLadder("saveName", {{"username", lastNickname_}}, "userNickNameRegistration") == 0) registrationRefused();
  co_await pg::wait(0.15f);
  if (validBar) pg::AlphaTransition::begin(*validBar, 0.15f, 0);
}

pg::Routine ApiClass_::checkingnum() {
  return cycleLabel(*this, validLabel.get(), {"CHECKING.  ", "CHECKING.. ", "CHECKING...", "CHECKING   "},
                    "checkingnum");
}

// An accepted reply turns the device into a registered user: identity, nickname and token are
// stored and the game is opened again under the new identity. A refused one changes no preference.
pg::Routine ApiClass_::userNickNameRegistration(pg::Json reply) {
  LadderReply r(reply, "userNickNameRegistration");
  const bool accepted = r.succeeded();
  // Read before ok() is asked, so a reply that ok() turns down is refused before its id is stored.
  const std::string userId = accepted ? r.userId("user_id") : std::string();
  if (!accepted || !r.ok()) {
    registrationRefused();
    co_await pg::endOfFrame();
    co_return;
  }
  auto& p = prefs();
  if (auto* main = mainScript()) main->firstRegistertoMultiplayer = false;
  pg::logLine("kayit onaylandi ve id = ", userId);
  // User id 42 and phone id 123456 give "42_123456".
  const std::string registeredId = userId + "_" + p.getString("phone_id");
  p.setString("myUserID", userId);
  p.setString("myRUserID", registeredId);
  p.setString("myUserNickName", lastNickname_);
  startCoroutine("successRegisterEnd");
  setText(validLabel.get(), "SUCCEEDED!");
  // Must be set before the openGame reply arrives, since connectionReply checks it to decide
  // whether to request the board and player information.
  p.setInt("alreadyRegisteredAsUser", 1);
  setTextOf("statusregLabel_", "           Registration Succeeded!           ");
  colourNamed("statusregLabel_", pg::Color(0, 1, 0, 1), 0.1f);
  // The token belongs to an identity, so it is renewed for the combined one before the request
  // below reads it.
  p.setString("currentHash", ladderToken(registeredId));
  sendOpenGame(registeredId, "firstRegistrationForLogin");
  // The routine has not suspended since it wrote the success text, so the animation had no turn to
  // overwrite it.
  stopCoroutine("checkingnum");
  co_await pg::endOfFrame();
}

void ApiClass_::registrationRefused() {
  pg::logLine("kayıt olurken sorun oldu");
  setText(validLabel.get(), "ERROR");
  colourNamed("statusregLabel_", pg::Color(1, 0, 0, 1), 0.1f);
  setTextOf("statusregLabel_", "An error occurred. Please try again.");
  // Lets the player press OK again; every refusal path has to reach this line.
  permissionFlag = true;
}

// Leaves the success message visible for a second before the screen fades. The menu opens only if
// the network is still verified by then.
pg::Routine ApiClass_::successRegisterEnd() {
  co_await pg::wait(1.0f);
  if (RegisterScreenPanel) RegisterScreenPanel->setActive(true);
  fadeNamed("RegisterScreen", 0, 0.15f);
  if (netVerified())
    if (auto* main = mainScript()) main->MuliplayerMenuIn();
}

pg::Routine ApiClass_::panelDeaktif(pg::GameObject* panel) {
  // Held as a reference through the wait, because the panel may be destroyed in the meantime; the
  // test below then skips it.
  pg::Ref<pg::GameObject> target = panel;
  co_await pg::wait(0.3f);
  if (target) target->setActive(false);
}

// --- the unattended start -----------------------------------------------------------------------------

pg::Routine ApiClass_::autoOnline() {
  // The network check answers within a few seconds; it decides like a press would.
  const double until = time().realtimeSinceStartup() + 10;
  // Measured in real time, so a paused game cannot stretch the limit. When it runs out startFake
  // is called anyway and shows the connection error itself.
  while (time().realtimeSinceStartup() < until) {
    const std::string state = prefs().getString("netStatus_");
    // An empty or pending state means that the check has not decided yet.
    if (!state.empty() && state != "PendingVerification") break;
    co_await pg::nextFrame();
  }
  startFake();
  auto* main = mainScript();
  // Waits for whichever outcome comes first: the register screen, the online menu, a server error
  // or a connection error.
  while (main && !main->firstRegistertoMultiplayer && !main->multiplayerOpenFlag && !main->serverErrorOccurred &&
         !main->firstconnectionErrorOpenFlag)
    co_await pg::nextFrame();
  if (main && main->firstRegistertoMultiplayer) {
    const std::string nickname = engine().settings().get("online.nickname", "Player");
    if (nicknameField)
      if (auto* field = nicknameField->getComponent<pg::InputField>()) field->setValue(nickname);
    // Takes the same path as a press on OK, so an unacceptable configured name is logged and not
    // sent. The field must be filled first, since the name is read back from it.
    tryRegisterUsername();
  }
  startCoroutine(autoRoomMatch());
}

// Then a room-1 match from the online menu, as a person would tap through it.
pg::Routine ApiClass_::autoRoomMatch() {
  // One limit covers both waits below: if the menu takes 20 seconds to open, 10 remain for open
  // requests to finish.
  const double until = time().realtimeSinceStartup() + 30;
  auto* main = mainScript();
  // Looked up anew each frame, so the loop also ends if the object disappears while waiting.
  while ((main = mainScript()) && !main->multiplayerOpenFlag && time().realtimeSinceStartup() < until)
    co_await pg::nextFrame();
  if (!main || !main->multiplayerOpenFlag) {
    pg::logLine("online: the online menu did not open; no match played");
    co_return;
  }
  main->openRoomsButtonIn();
  while (inFlight_ > 0 && time().realtimeSinceStartup() < until) co_await pg::nextFrame();
  if (prefs().getInt("currentGold_") < 100) pg::logLine("online: room 1 needs 100 gold; no match played");
  mpRoom_1();
}

namespace {

// Plays one round of four frames at 0.65 seconds, 2.6 in all, then starts the named routine again
// instead of looping. The name must be the caller's own, so that stopCoroutine with that name ends
// the animation in whichever round it is.
pg::Routine cycleLabel(ApiClass_& self, pg::GameObject* label, std::array<const char*, 4> frames,
                       const char* restartName) {
  // The label may go away between frames; the text is then skipped while the timing continues.
  pg::Ref<pg::GameObject> target = label;
  for (const char* frame : frames) {
    if (target)
      if (auto* l = target->getComponent<pg::Label>()) l->text = frame;
    co_await pg::wait(0.65f);
  }
  self.startCoroutine(restartName);
}

}  // namespace

}  // namespace game
