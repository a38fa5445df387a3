// The ladder's token, addresses and roots: the conventions client and server share.
#include <gtest/gtest.h>

#include <regex>

#include "online/ApiClass_.h"
#include "online/BackendRoot.h"
#include "online/LadderEnvelope.h"
#include "online/LadderToken.h"
#include "platform/core/Settings.h"

namespace {

// Each test calls the shared functions directly with literal inputs, so no server, scene or
// network takes part and a failure points at the function itself. The token and address checks pin
// exact strings, because a change on one side alone would leave client and server disagreeing.
// Addresses are tested both ways: ladderAddress builds one and readLadderTarget takes it apart
// again. The root checks also cover what applyOnlineDefaults derives from a root.
TEST(LadderToken, IsMd5OfTheIdentityAndItsReverseFromIndexSixteen) {
  EXPECT_EQ(game::ApiClass_::ComputeHash(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(game::ApiClass_::ComputeHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // "abc" reversed is "cba"; the window starts at index 16 of the joined digests.
  const std::string joined = game::ApiClass_::ComputeHash("abc") + game::ApiClass_::ComputeHash("cba");
  // Two digests of 32 characters make 64, so characters 16 to 47 are the second half of the first
  // digest followed by the first half of the second.
  EXPECT_EQ(game::ladderToken("abc"), joined.substr(16, 32));
  const std::regex hex32("[0-9a-f]{32}");
  // Both forms of identity give a token of the same shape: the phone id alone, and the user id
  // joined to it by an underscore.
  for (const char* id : {"123456", "4711_123456"}) EXPECT_TRUE(std::regex_match(game::ladderToken(id), hex32)) << id;
  EXPECT_NE(game::ladderToken("123456"), game::ladderToken("654321")) << "a palindrome-free pair differs";
}

TEST(LadderToken, IdsAreDigitsOnly) {
  struct Case {
    const char* text;
    bool phone, user, registered;
  } cases[] = {
      {"123456", true, true, false},      {"999999", false, true, false}, {"012345", false, true, false},
      {"12345", false, true, false},      {"12&x=1", false, false, false}, {"", false, false, false},
      {"4711_123456", false, false, true}, {"4711_12345", false, false, false}, {"47a1_123456", false, false, false},
  };
  // A phone id is narrower than six digits: 012345 and 999999 fail as phones yet pass as user ids.
  // A registered id needs both halves valid, so 4711_12345 fails on its short phone and
  // 47a1_123456 on its user part.
  for (const auto& c : cases) {
    EXPECT_EQ(game::isPhoneId(c.text), c.phone) << c.text;
    EXPECT_EQ(game::isLadderUserId(c.text), c.user) << c.text;
    EXPECT_EQ(game::isRegisteredId(c.text), c.registered) << c.text;
  }
}

TEST(LadderEnvelope, EscapesEveryValueKeepsListCommasAndPutsTheTokenLast) {
  const std::string a = game::ladderAddress("http://127.0.0.1:1/", "saveName", {{"username", "a&b=c #ü"}}, "t0k");
  EXPECT_EQ(a, "http://127.0.0.1:1/games/Brask_Yard_3Dx/import/saveName&username=a%26b%3Dc%20%23%C3%BC&hash=t0k");
  // The third field of a parameter keeps its commas as list separators, but everything else in the
  // value is still escaped: "4,12&x" becomes 4,12%26x.
  const std::string b = game::ladderAddress("https://x/", "gameData",
                                            {{"user_ids", "4,12&x", true}, {"baskets", "5,3", true}, {"phone_id", "1/2"}}, "h");
  EXPECT_EQ(b, "https://x/games/Brask_Yard_3Dx/import/gameData&user_ids=4,12%26x&baskets=5,3&phone_id=1%2F2&hash=h");

  auto t = game::readLadderTarget("/games/Brask_Yard_3Dx/import/saveName&username=a%26b%3Dc%20%23%C3%BC&hash=t0k");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->action, "saveName");
  ASSERT_EQ(t->params.size(), 2u);
  EXPECT_EQ(t->params[0], (std::pair<std::string, std::string>{"username", "a&b=c #ü"}));
  EXPECT_EQ(t->params[1].first, "hash");
  // In order: a question mark in the target, a path outside the ladder's, a parameter without an
  // equals sign, and a percent sign not followed by hex digits.
  for (const char* bad : {"/games/Brask_Yard_3Dx/import/getBoard?user_id=1", "/other/getBoard&a=1",
                          "/games/Brask_Yard_3Dx/import/getBoard&noequals", "/games/Brask_Yard_3Dx/import/x&a=%zz"})
    EXPECT_FALSE(game::readLadderTarget(bad)) << bad;
}

TEST(BackendRoot, HttpsOrPlainHttpToThisComputerOnly) {
  struct Case {
    const char* root;
    bool usable;
  } cases[] = {
      {"https://ladder.example/", true},  {"http://127.0.0.1:47110/", true}, {"http://localhost:8080/", true},
      {"http://[::1]:9/", true},          {"http://127.1.2.3/", true},        {"http://192.168.1.5:47110/", false},
      {"http://ladder.example/", false},  {"http://127.0.0.1.evil.example/", false},
      {"http://localhost.evil.example/", false}, {"ftp://127.0.0.1/", false},  {"https://x", false},
      {"", false},                         {"https://user@x/", false},         {"http://127.0.0.1/a?b/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(game::refuseRoot(c.root).empty(), c.usable) << c.root;

  pg::Settings s;
  game::applyOnlineDefaults(s);
  EXPECT_EQ(s.get("backendRoot"), "http://127.0.0.1:47110/");
  EXPECT_EQ(s.get("worldCupRoot"), "http://127.0.0.1:47110/worldcup/");
  EXPECT_EQ(s.get("network.checkUrl"), "http://127.0.0.1:47110/ping");
  pg::Settings elsewhere;
  elsewhere.set("backendRoot", "http://ladder.example/");
  game::applyOnlineDefaults(elsewhere);
  EXPECT_EQ(elsewhere.get("network.checkUrl"), "") << "a refused root is not even checked";
}

TEST(Nickname, NotEmptyNotTheHintAtMostSixteenUnits) {
  EXPECT_FALSE(game::acceptableNickname(""));
  EXPECT_FALSE(game::acceptableNickname("Enter a Nickname"));
  EXPECT_TRUE(game::acceptableNickname(std::string(16, 'a')));
  EXPECT_FALSE(game::acceptableNickname(std::string(17, 'a')));
  // These 32 bytes pass while the nine characters on the next line fail, so the limit counts
  // UTF-16 units, not bytes or characters.
  EXPECT_TRUE(game::acceptableNickname("üüüüüüüüüüüüüüüü")) << "sixteen characters of two bytes each";
  EXPECT_FALSE(game::acceptableNickname("😀😀😀😀😀😀😀😀a")) << "eight surrogate pairs and one more are seventeen units";
}

}  // namespace
