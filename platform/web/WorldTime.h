#pragma once
// The world-time service: its request, its reply and the date format it uses,
// "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz" (for example 2026-12-25T10:20:30.123456+01:00).
// Calendar arithmetic is plain proleptic Gregorian, no time-zone database.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/Http.h"
#include "platform/web/Json.h"

namespace pg {

class Settings;
class WallClock;

// A calendar date and time of day, without a zone.
struct CivilTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  // 0 Sunday ... 6 Saturday.
  int dayOfWeek() const;
  bool operator==(const CivilTime&) const = default;
};

// Days from 1970-01-01 to the date (negative before it).
int64_t daysFromCivil(int year, int month, int day);
int daysInMonth(int year, int month);
// The fields read as UTC, and back.
int64_t unixMillisFromCivil(const CivilTime& t);
CivilTime civilFromUnixMillis(int64_t unixMillis);
// The wall-clock reading of an instant at a UTC offset.
CivilTime toLocalTime(int64_t unixMillis, int offsetMinutes);
// The device's local time of an instant (the engine clock's offset).
CivilTime localTime(const WallClock& clock, int64_t unixMillis);

struct WorldTime {
  int64_t unixMillis = 0;  // the instant
  int microsecond = 0;     // within the second, as written (0-999999)
  int offsetMinutes = 0;   // the offset written in the text
};

// Exactly the format above: four-digit year, two-digit fields, six fraction
// digits, an offset "+hh:mm" or "-hh:mm"; anything else (another layout, a day
// that does not exist, trailing text) is empty.
std::optional<WorldTime> parseWorldTime(std::string_view text);

// The round-trip text of an instant at a UTC offset,
// "yyyy-MM-ddTHH:mm:ss.fffffffzzz" (2026-12-25T10:20:30.1230000+01:00).
std::string formatRoundTrip(int64_t unixMillis, int offsetMinutes);
// That layout back to the instant; "Z" stands for +00:00. Anything else is empty.
std::optional<int64_t> parseRoundTrip(std::string_view text);

// The time text of a reply object: "currentDateTime", or "datetime" when that is missing or empty.
std::optional<std::string> worldTimeText(const Json& reply);
// A whole reply body to an instant; empty, with a log line, when the body is not
// a JSON object, has neither member, or holds a date in another format.
std::optional<WorldTime> parseWorldTimeReply(std::string_view body);

// The service's address: the setting "worldTime.url", or else the setting
// "worldTime.root" followed by "api/timezone/EST"; empty when neither is set.
std::string worldTimeAddress(const Settings& settings);
// GET of that address expecting JSON.
std::shared_ptr<HttpRequest> requestWorldTime(Http& http, const Settings& settings, HttpOptions options = {});

}  // namespace pg
