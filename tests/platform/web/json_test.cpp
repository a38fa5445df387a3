/*
 * Checks three things: parsing JSON text, reading its members one at a time or into a plain
 * struct, and MD5 hashing against known digests. A parse or a member read that fails gives an
 * empty result, which the tests treat as false. The record tests go through recordOf, which ties
 * member names to addresses inside a Reply, and then read a text into it. Because a failed read
 * must leave the struct alone, Reply's starting values serve as the evidence that nothing was
 * written.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/web/Json.h"
#include "platform/web/Md5.h"

namespace {

TEST(WebJson, TextThatIsNotJsonFailsWithoutACrash) {
  // Never closed, so it is invalid however deep the parser goes. A parser that recursed once per
  // bracket without a limit could exhaust the call stack here instead of returning a failure.
  const std::string deep(200000, '[');
  for (const std::string& bad : {std::string(), std::string("{"), std::string("nul"), std::string("[1,2"),
                                 std::string(R"({"a":})"), std::string("{} {}"), std::string("<html></html>"),
                                 std::string("\xff\xfe{}"), std::string(R"({"a":"\u12"})"), deep}) {
    // The message is cut to 20 characters, otherwise a failure on the deep case would print 200000
    // brackets.
    EXPECT_FALSE(pg::parseJson(bad)) << bad.substr(0, 20);
  }
  auto ok = pg::parseJson(R"( {"status": 1, "users": [["4", "Ali", 120]]} )");
  ASSERT_TRUE(ok);
  EXPECT_EQ((*ok)["users"][0][1], "Ali");
}

TEST(WebJson, MembersReadAsIntegerOrText) {
  auto j = *pg::parseJson(R"({"status": 1, "big": 9007199254740993, "f": 1.5, "s": "12", "b": true,
                              "n": null, "neg": -3, "arr": [1]})");
  EXPECT_EQ(pg::jsonInt(j, "status"), 1);
  // This is 2^53 + 1, the first whole number a double cannot hold. A read that went through a
  // double would give 9007199254740992 and fail here.
  EXPECT_EQ(pg::jsonInt(j, "big"), 9007199254740993LL);
  EXPECT_EQ(pg::jsonInt(j, "neg"), -3);
  // An integer member is a JSON integer: not a float, not digits in a string.
  EXPECT_FALSE(pg::jsonInt(j, "f"));
  EXPECT_FALSE(pg::jsonInt(j, "s"));
  EXPECT_FALSE(pg::jsonInt(j, "b"));
  EXPECT_FALSE(pg::jsonInt(j, "missing"));
  // A text member: a string gives its characters, a number its decimal text.
  EXPECT_EQ(pg::jsonText(j, "s"), "12");
  EXPECT_EQ(pg::jsonText(j, "status"), "1");
  EXPECT_EQ(pg::jsonText(j, "neg"), "-3");
  EXPECT_EQ(pg::jsonText(j, "f"), "1.5");
  EXPECT_FALSE(pg::jsonText(j, "b"));
  EXPECT_FALSE(pg::jsonText(j, "n"));
  EXPECT_FALSE(pg::jsonText(j, "arr"));
  // Not an object at all.
  EXPECT_FALSE(pg::jsonInt(pg::Json::array({1}), "status"));
  EXPECT_FALSE(pg::jsonText(pg::Json("text"), "status"));
}

// The starting values differ from what the test texts supply, so a member that was skipped can be
// told from one that was written: status stays -1, ratio stays 0.5.
struct Reply {
  std::string datetime = "keep";
  std::string currentDateTime;
  int status = -1;
  double currentFileTime = 0;
  float ratio = 0.5f;
  bool live = false;
  std::vector<std::string> names;
};

// The record writes through these addresses when read runs, so the Reply has to outlive the
// record. The callers use the record as a temporary and look at the Reply afterwards.
pg::JsonRecord recordOf(Reply& r) {
  pg::JsonRecord rec;
  rec.field("datetime", &r.datetime)
      .field("currentDateTime", &r.currentDateTime)
      .field("status", &r.status)
      .field("currentFileTime", &r.currentFileTime)
      .field("ratio", &r.ratio)
      .field("live", &r.live)
      .field("names", &r.names);
  return rec;
}

TEST(WebJson, RecordFieldsAreFilledByNameAndMissingOnesKeepTheirDefaults) {
  Reply r;
  ASSERT_TRUE(recordOf(r).read(std::string_view(
      R"({"currentDateTime": "2026-12-25T10:20:30.123456+01:00", "status": 1, "currentFileTime": 1.5e17,
          "ratio": 2, "names": ["a", "b"], "unknown": {"x": 1}, "live": null})")));
  EXPECT_EQ(r.currentDateTime, "2026-12-25T10:20:30.123456+01:00");
  EXPECT_EQ(r.datetime, "keep");  // missing
  EXPECT_EQ(r.status, 1);
  EXPECT_DOUBLE_EQ(r.currentFileTime, 1.5e17);
  EXPECT_FLOAT_EQ(r.ratio, 2.0f);  // an integer fills a float field
  EXPECT_FALSE(r.live);            // null counts as missing
  EXPECT_EQ(r.names, (std::vector<std::string>{"a", "b"}));
}

TEST(WebJson, AWrongTypeFailsTheReadAndWritesNothing) {
  struct Case {
    const char* text;
    const char* member;
  };
  // Each text pairs one bad member with a good one, mostly with the good one first; the second row
  // turns this round. 4294967296 is 2^32, which would wrap to 0 in a 32-bit int, and 1e300 is far
  // above the largest float, about 3.4e38.
  const Case cases[] = {
      {R"({"currentDateTime": "x", "status": "1"})", "status"},
      {R"({"currentDateTime": 20261225, "status": 1})", "currentDateTime"},
      {R"({"currentDateTime": "x", "status": 1.5})", "status"},
      {R"({"currentDateTime": "x", "status": 4294967296})", "status"},  // beyond an int
      {R"({"currentDateTime": "x", "ratio": 1e300})", "ratio"},         // beyond a float
      {R"({"currentDateTime": "x", "live": 1})", "live"},
      {R"({"currentDateTime": "x", "names": ["a", 2]})", "names"},
      {R"({"currentDateTime": "x", "currentFileTime": "soon"})", "currentFileTime"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh Reply for each row, so a value written by one case cannot hide or fake a result in
    // the next.
    Reply r;
    pg::Log::Capture log;
    EXPECT_FALSE(recordOf(r).read(std::string_view(c.text)));
    EXPECT_TRUE(log.contains(c.member));
    EXPECT_EQ(r.currentDateTime, "");  // the good member before it was not written either
    EXPECT_EQ(r.status, -1);
  }
}

TEST(WebJson, ARecordNeedsAnObject) {
  Reply r;
  // The first four are valid JSON whose top value is not an object; the last fails earlier, in
  // parsing. One Reply is shared, so the check after the loop covers all five reads.
  for (const char* text : {"[]", "\"text\"", "12", "null", "not json"}) {
    EXPECT_FALSE(recordOf(r).read(std::string_view(text))) << text;
  }
  EXPECT_EQ(r.datetime, "keep");
}

TEST(WebMd5, MatchesThePublishedDigests) {
  EXPECT_EQ(pg::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  // This text and the next differ by one final full stop, yet the digests have nothing visibly in
  // common.
  EXPECT_EQ(pg::md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(pg::md5Hex("The quick brown fox jumps over the lazy dog."), "e4d909c290d0fb1ca068ffaddf22cbd0");
  EXPECT_EQ(pg::md5Hex("123456"), "e10adc3949ba59abbe56e057f20f883e");
  // Every byte counts, a zero byte included.
  EXPECT_NE(pg::md5Hex(std::string_view("a\0b", 3)), pg::md5Hex("a"));
}

}  // namespace
