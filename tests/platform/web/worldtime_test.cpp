/*
 * Checks the way from a time service's reply to a calendar date. The settings give an address,
 * Http fetches it, parseWorldTimeReply picks the date text out of the body, and parseWorldTime
 * turns that text into UTC milliseconds plus an offset. The civil time functions then split such
 * an instant into date and clock fields and join them again. Expected instants come from
 * libcMillis, so the code under test is not compared with itself.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/core/Engine.h"
#include "platform/web/WorldTime.h"
#include "tests/support/FakeWebBackend.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::FakeWebBackend;
using testing_support::stepUntilReal;
using testing_support::TestGame;

namespace {

// The C library's own UTC arithmetic, as an independent check.
int64_t libcMillis(int y, int mo, int d, int h, int mi, int s, int ms) {
  std::tm t{};
  // The C structure counts years from 1900 and months from 0, so December 2026 is stored as 126
  // and 11.
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  // timegm reads the fields as UTC, where mktime would apply the machine's own zone and make the
  // results depend on it. The cast comes before the multiplication so that the product is formed
  // in 64 bits.
  return static_cast<int64_t>(::timegm(&t)) * 1000 + ms;
}

TEST(WorldTime, ParsesTheServiceFormatIntoAnInstant) {
  auto w = pg::parseWorldTime("2026-12-25T10:20:30.123456+01:00");
  ASSERT_TRUE(w);
  // 10:20:30 at one hour east is 09:20:30 UTC. The instant keeps the first three fraction digits,
  // 123, while microsecond keeps all six.
  EXPECT_EQ(w->unixMillis, libcMillis(2026, 12, 25, 9, 20, 30, 123));
  EXPECT_EQ(w->microsecond, 123456);
  EXPECT_EQ(w->offsetMinutes, 60);

  auto west = pg::parseWorldTime("2026-01-01T00:30:00.999999-05:30");
  ASSERT_TRUE(west);
  // West of UTC the offset is added: 00:30 + 5:30 = 06:00. The fraction .999999 is cut to 999 and
  // not rounded up into the next second.
  EXPECT_EQ(west->unixMillis, libcMillis(2026, 1, 1, 6, 0, 0, 999));
  // The sign covers the minutes too: -(5 * 60 + 30) = -330, not -270.
  EXPECT_EQ(west->offsetMinutes, -330);

  auto leap = pg::parseWorldTime("2024-02-29T23:59:59.000000+00:00");
  ASSERT_TRUE(leap);
  EXPECT_EQ(leap->unixMillis, libcMillis(2024, 2, 29, 23, 59, 59, 0));
}

TEST(WorldTime, MalformedDatesAreFailures) {
  // The format has fixed widths and no optional parts. The rows without a note are mostly out of
  // range by one step: April 31, month 13 or 0, day 0, hour 24, minute 60. Second 60 is refused as
  // well, so a leap second does not parse.
  for (const char* bad : {
           "",
           "2026-12-25T10:20:30+01:00",           // no fraction
           "2026-12-25T10:20:30.123+01:00",       // three fraction digits
           "2026-12-25T10:20:30.1234567+01:00",   // seven
           "2026-12-25T10:20:30.123456",          // no offset
           "2026-12-25T10:20:30.123456Z",         // not the offset form
           "2026-12-25T10:20:30.123456+0100",     // offset without its colon
           "2026-12-25 10:20:30.123456+01:00",    // space for T
           "2026-12-25T10:20:30.123456+01:00 ",   // trailing text
           " 2026-12-25T10:20:30.123456+01:00",   // leading text
           "2026-02-29T10:20:30.123456+01:00",    // not a leap year
           "2026-04-31T10:20:30.123456+01:00",
           "2026-13-01T10:20:30.123456+01:00",
           "2026-00-10T10:20:30.123456+01:00",
           "2026-12-00T10:20:30.123456+01:00",
           "2026-12-25T24:00:00.000000+01:00",
           "2026-12-25T10:60:30.123456+01:00",
           "2026-12-25T10:20:60.123456+01:00",
           "2026-12-25T10:20:30.123456+15:00",
           "2026-12-25T10:20:30.123456+01:60",
           "0000-12-25T10:20:30.123456+01:00",
           "26-12-25T10:20:30.123456+01:00",
           "2026-1-25T10:20:30.123456+01:00",
           "2026-12-25T10:20:3a.123456+01:00",
           "12/25/2026 10:20:30",
       }) {
    EXPECT_FALSE(pg::parseWorldTime(bad)) << bad;
  }
}

TEST(WorldTime, CalendarArithmeticAgreesWithTheCLibrary) {
  // Month ends over five centuries, across the century leap rules.
  for (int year = 1896; year <= 2404; year += 4) {
    for (int month : {1, 2, 3, 12}) {
      // If this were too large, timegm would carry the date into the next month and the comparison
      // below would fail.
      int d = pg::daysInMonth(year, month);
      // Years before 1970 give negative values, where the split must round down and not toward
      // zero to keep the day and the 16 ms right.
      int64_t ms = libcMillis(year, month, d, 13, 14, 15, 16);
      pg::CivilTime t = pg::civilFromUnixMillis(ms);
      EXPECT_EQ(t, (pg::CivilTime{year, month, d, 13, 14, 15, 16})) << year << "-" << month;
      EXPECT_EQ(pg::unixMillisFromCivil(t), ms);
      // For negative values this division rounds toward zero and lands one second late, 13:14:16
      // instead of 13:14:15. The day is the same, so the weekday is still a fair comparison.
      std::time_t secs = static_cast<std::time_t>(ms / 1000);
      std::tm g{};
      ::gmtime_r(&secs, &g);
      EXPECT_EQ(t.dayOfWeek(), g.tm_wday);
    }
  }
  EXPECT_EQ(pg::daysInMonth(2000, 2), 29);
  EXPECT_EQ(pg::daysInMonth(1900, 2), 28);
  EXPECT_EQ(pg::daysInMonth(2100, 2), 28);
}

TEST(WorldTime, LocalTimeUsesTheEnginesOffset) {
  TestGame game(bareOptions());
  game.engine().wallClock().setLocalOffsetMinutes(180);
  auto w = pg::parseWorldTime("2026-12-31T23:20:30.123456+01:00");
  ASSERT_TRUE(w);
  // 22:20:30 UTC is 01:20:30 on the next day, the next year, three hours east.
  EXPECT_EQ(pg::localTime(game.engine().wallClock(), w->unixMillis), (pg::CivilTime{2027, 1, 1, 1, 20, 30, 123}));
  // Minus 600 minutes is ten hours west: 22:20:30 UTC becomes 12:20:30 on the same day.
  EXPECT_EQ(pg::toLocalTime(w->unixMillis, -600), (pg::CivilTime{2026, 12, 31, 12, 20, 30, 123}));
}

TEST(WorldTime, TheReplyGivesCurrentDateTimeOrElseDatetime) {
  struct Case {
    const char* body;
    bool ok;
    int hourUtc;
  };
  // The candidate texts have different hours, so hourUtc shows which member was used: 10:20 at
  // +01:00 gives 9, 11:20 gives 10. An empty, null or absent currentDateTime falls back to
  // datetime, but a number there fails the whole reply.
  const Case cases[] = {
      {R"({"currentDateTime": "2026-12-25T10:20:30.123456+01:00", "datetime": "2026-12-25T11:20:30.123456+01:00"})",
       true, 9},
      {R"({"datetime": "2026-12-25T11:20:30.123456+01:00"})", true, 10},
      {R"({"currentDateTime": "", "datetime": "2026-12-25T12:20:30.123456+01:00"})", true, 11},
      {R"({"currentDateTime": null, "datetime": "2026-12-25T12:20:30.123456+01:00"})", true, 11},
      {R"({"utcOffset": "+01:00"})", false, 0},
      {R"({"currentDateTime": "2026-12-25T10:20"})", false, 0},
      {R"({"currentDateTime": 1766654430})", false, 0},
      {R"(["2026-12-25T10:20:30.123456+01:00"])", false, 0},
      {"<html>rate limited</html>", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    auto w = pg::parseWorldTimeReply(c.body);
    // Stops this test on a mismatch, so the hour is compared only when both sides agree that there
    // is a time.
    ASSERT_EQ(w.has_value(), c.ok);
    if (w) {
      EXPECT_EQ(pg::civilFromUnixMillis(w->unixMillis).hour, c.hourUtc);
    }
  }
}

TEST(WorldTime, RequestGoesToTheAddressInTheSettings) {
  FakeWebBackend web;
  web.routeJson("/api/timezone/EST", {{"currentDateTime", "2026-12-25T10:20:30.123456+01:00"},
                                      {"dayOfTheWeek", "Friday"},
                                      {"currentFileTime", 134113284301234560.0}});
  TestGame game(bareOptions());
  auto& settings = game.engine().settings();
  EXPECT_EQ(pg::worldTimeAddress(settings), "");
  settings.set("worldTime.root", web.root());
  // The path is joined to the root without a slash of its own, so the root has to end in one.
  EXPECT_EQ(pg::worldTimeAddress(settings), web.root() + "api/timezone/EST");

  auto& http = game.engine().service<pg::Http>();
  auto r = pg::requestWorldTime(http, settings, pg::HttpOptions{.timeoutSeconds = 1.0});
  // The request finishes while the engine is stepped, so the test keeps running frames instead of
  // blocking on the reply.
  ASSERT_TRUE(stepUntilReal(game.engine(), [&] { return r->done(); }));
  ASSERT_TRUE(r->ok()) << r->error;
  auto w = pg::parseWorldTimeReply(r->body);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->unixMillis, libcMillis(2026, 12, 25, 9, 20, 30, 123));

  // A full address in its own setting wins over the root.
  settings.set("worldTime.url", web.url("/other"));
  EXPECT_EQ(pg::worldTimeAddress(settings), web.url("/other"));
}

}  // namespace
