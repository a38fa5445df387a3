/*
 * Converts between calendar fields, Unix milliseconds and two text forms of a date, and requests
 * such a date from a web address. daysFromCivil and civilFromUnixMillis do opposite calendar sums,
 * which the parsers and formatRoundTrip build on. For a reply, parseWorldTimeReply takes the body
 * through worldTimeText to parseWorldTime, and a step that fails ends in an empty result. Instants
 * are in UTC; an offset is added to show a local time and subtracted when text is read.
 */
#include "platform/web/WorldTime.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace pg {

namespace {

constexpr int64_t kMillisPerDay = 86'400'000;

// Rounds down where / rounds toward zero, for a positive b: -1 ms gives day -1, not day 0, so the
// time left within the day is 86399999 and not negative.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Reads exactly n decimal digits.
bool digits(std::string_view s, size_t& pos, int n, int& out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (int i = 0; i < n; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  pos += n;
  out = v;
  return true;
}

bool literal(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

int CivilTime::dayOfWeek() const {
  int64_t d = daysFromCivil(year, month, day);
  // d % 7 is -6 to 6, and adding 11 makes it positive. Day 0 gives 11 % 7 = 4, so Sunday is 0.
  return static_cast<int>(((d % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

int64_t daysFromCivil(int year, int month, int day) {
  // Counts from 0000-03-01 so that the leap day falls at the end of a year.
  int64_t y = static_cast<int64_t>(year) - (month <= 2);
  int64_t era = floorDiv(y, 400);
  int64_t yoe = y - era * 400;
  // Days before the month, with March as month 0: April gives (153 * 1 + 2) / 5 = 31. January and
  // February become months 10 and 11.
  int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the days in 400 years and 719468 the days from 0000-03-01 to 1970-01-01. For that
  // last date era is 4 and doe 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

int64_t unixMillisFromCivil(const CivilTime& t) {
  return daysFromCivil(t.year, t.month, t.day) * kMillisPerDay +
         ((int64_t(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

CivilTime civilFromUnixMillis(int64_t unixMillis) {
  int64_t days = floorDiv(unixMillis, kMillisPerDay);
  int64_t ms = unixMillis - days * kMillisPerDay;
  int64_t z = days + 719468;
  int64_t era = floorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  // The terms take out leap days before dividing by 365. Day 1460, the leap day closing the fourth
  // year, gives 1459 / 365 = 3; without them it would count as year 4.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  CivilTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted with the year before, so they get one back.
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(ms / 3'600'000);
  t.minute = static_cast<int>(ms / 60'000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

CivilTime toLocalTime(int64_t unixMillis, int offsetMinutes) {
  return civilFromUnixMillis(unixMillis + int64_t(offsetMinutes) * 60'000);
}

CivilTime localTime(const WallClock& clock, int64_t unixMillis) {
  return toLocalTime(unixMillis, clock.localOffsetMinutes());
}

std::optional<WorldTime> parseWorldTime(std::string_view s) {
  size_t p = 0;
  CivilTime t;
  int micro = 0, offH = 0, offM = 0;
  if (!digits(s, p, 4, t.year) || !literal(s, p, '-') || !digits(s, p, 2, t.month) || !literal(s, p, '-') ||
      !digits(s, p, 2, t.day) || !literal(s, p, 'T') || !digits(s, p, 2, t.hour) || !literal(s, p, ':') ||
      !digits(s, p, 2, t.minute) || !literal(s, p, ':') || !digits(s, p, 2, t.second) || !literal(s, p, '.') ||
      !digits(s, p, 6, micro))
    return std::nullopt;
  if (p >= s.size() || (s[p] != '+' && s[p] != '-')) return std::nullopt;
  int sign = s[p] == '-' ? -1 : 1;
  ++p;
  if (!digits(s, p, 2, offH) || !literal(s, p, ':') || !digits(s, p, 2, offM) || p != s.size()) return std::nullopt;
  // Day 30 of February and second 60 are refused. Offsets end at 14:00 exactly.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59 || offH > 14 || offM > 59 || (offH == 14 && offM > 0))
    return std::nullopt;
  // Both precisions are kept: .123456 gives millisecond 123 here and microsecond 123456 below.
  t.millisecond = micro / 1000;
  WorldTime w;
  // The sign covers hours and minutes: -05:30 becomes -330.
  w.offsetMinutes = sign * (offH * 60 + offM);
  w.microsecond = micro;
  // The text is the wall clock at its offset; the instant is that minus the offset.
  w.unixMillis = unixMillisFromCivil(t) - int64_t(w.offsetMinutes) * 60'000;
  return w;
}

std::string formatRoundTrip(int64_t unixMillis, int offsetMinutes) {
  const CivilTime t = toLocalTime(unixMillis, offsetMinutes);
  // The sign is printed apart, so -330 gives -05:30; a negative remainder would put a second minus
  // sign in the text.
  const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second, t.millisecond * 10000, offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
  return buf;
}

std::optional<int64_t> parseRoundTrip(std::string_view s) {
  size_t p = 0;
  CivilTime t;
  int ticks = 0, offH = 0, offM = 0, sign = 1;
  if (!digits(s, p, 4, t.year) || !literal(s, p, '-') || !digits(s, p, 2, t.month) || !literal(s, p, '-') ||
      !digits(s, p, 2, t.day) || !literal(s, p, 'T') || !digits(s, p, 2, t.hour) || !literal(s, p, ':') ||
      !digits(s, p, 2, t.minute) || !literal(s, p, ':') || !digits(s, p, 2, t.second) || !literal(s, p, '.') ||
      !digits(s, p, 7, ticks))
    return std::nullopt;
  if (p < s.size() && s[p] == 'Z') {
    // Z leaves offH and offM at 0, so the instant is the text's own time.
    ++p;
  } else {
    if (p >= s.size() || (s[p] != '+' && s[p] != '-')) return std::nullopt;
    sign = s[p] == '-' ? -1 : 1;
    ++p;
    if (!digits(s, p, 2, offH) || !literal(s, p, ':') || !digits(s, p, 2, offM)) return std::nullopt;
  }
  if (p != s.size() || t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > daysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 || offH > 14 ||
      offM > 59 || (offH == 14 && offM > 0))
    return std::nullopt;
  // Digits past the millisecond are dropped: 1234567 gives 123.
  t.millisecond = ticks / 10000;
  return unixMillisFromCivil(t) - int64_t(sign * (offH * 60 + offM)) * 60'000;
}

std::optional<std::string> worldTimeText(const Json& reply) {
  std::string current, datetime;
  JsonRecord rec;
  rec.field("currentDateTime", &current).field("datetime", &datetime);
  // A wrong type in either member fails the read, even when the other holds a usable date.
  if (!rec.read(reply)) return std::nullopt;
  if (!current.empty()) return current;
  if (!datetime.empty()) return datetime;
  return std::nullopt;
}

std::optional<WorldTime> parseWorldTimeReply(std::string_view body) {
  auto j = parseJson(body);
  if (!j || !j->is_object()) {
    logLine("world time: the reply is not a JSON object");
    return std::nullopt;
  }
  auto text = worldTimeText(*j);
  if (!text) {
    logLine("world time: the reply has no date");
    return std::nullopt;
  }
  auto w = parseWorldTime(*text);
  if (!w) logLine("world time: the date '", text->substr(0, 64), "' is not in the expected format");
  return w;
}

std::string worldTimeAddress(const Settings& settings) {
  std::string url = settings.get("worldTime.url");
  if (!url.empty()) return url;
  std::string root = settings.get("worldTime.root");
  if (root.empty()) return {};
  // The root is joined without a separator, so it must end in its own slash.
  return root + "api/timezone/EST";
}

std::shared_ptr<HttpRequest> requestWorldTime(Http& http, const Settings& settings, HttpOptions options) {
  std::string url = worldTimeAddress(settings);
  // An empty address is logged, yet the request is still made, so the caller gets its result from
  // getJson in either case.
  if (url.empty()) logLine("world time: no address under the settings 'worldTime.url' or 'worldTime.root'");
  return http.getJson(std::move(url), options);
}

}  // namespace pg
