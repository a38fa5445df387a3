/*
 * Reads timed actions from two notations, command-line options and script lines, and turns both
 * into ScriptAction values. Each notation has its own splitting code, but both end in makeTap,
 * makeKey and makeStick, so names, ranges and spans obey the same rules either way. Failures
 * travel up as an empty result or false with the reason in a string. checkActions is a separate
 * last pass, because it needs the run length and the developer-key switch.
 */
#include "app/Script.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "match/Seat.h"
#include "platform/window/SeatControls.h"

namespace game {

namespace {

using Verb = ScriptAction::Verb;

// Compares without regard to case, so "blue" matches "Blue". The sizes are compared first to keep
// b[i] in range, and the cast is needed because tolower is undefined for negative char values.
bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Writes out only on success. what is the action as the person wrote it and opens the message.
bool time(const std::string& text, const std::string& what, double& out, std::string& error) {
  auto s = parseSeconds(text);
  if (!s) {
    error = what + ": '" + text + "' is not a time in seconds (a finite number, not negative)";
    return false;
  }
  out = *s;
  return true;
}

// "S" or "S-E"; a minus inside an exponent ("1e-3") is part of the number.
bool timeSpan(const std::string& text, const std::string& what, double& at, std::optional<double>& until,
              std::string& error) {
  // The search starts at 1, so a leading minus stays with the number and "-1" is refused as
  // negative. "2-3.5" splits into 2 and 3.5; in "1e-3-2" the minus after 'e' is passed over,
  // giving 0.001 and 2. Without a dash, substr(0, npos) is the whole text. "2-" fails on its empty
  // end.
  size_t dash = std::string::npos;
  for (size_t i = 1; i < text.size(); ++i)
    if (text[i] == '-' && text[i - 1] != 'e' && text[i - 1] != 'E') {
      dash = i;
      break;
    }
  if (!time(text.substr(0, dash), what, at, error)) return false;
  if (dash == std::string::npos) return true;
  double e = 0;
  if (!time(text.substr(dash + 1), what, e, error)) return false;
  until = e;
  return true;
}

// Only an empty name is refused; whether such an object exists is not tested here.
std::optional<ScriptAction> makeTap(const std::string& name, double at, std::string text, std::string& error) {
  if (name.empty()) {
    error = text + ": no object named";
    return std::nullopt;
  }
  ScriptAction a;
  a.verb = Verb::Tap;
  a.target = name;
  a.at = at;
  a.text = std::move(text);
  return a;
}

// A release at the same second as the press is allowed, and so is no release at all. Whether the
// key may be used without developer keys is left to checkActions.
std::optional<ScriptAction> makeKey(const std::string& name, double at, std::optional<double> until, std::string text,
                                    std::string& error) {
  auto key = pg::keyFromName(name);
  if (!key || *key == pg::Key::None) {
    error = text + ": unknown key '" + name + "'";
    return std::nullopt;
  }
  if (until && *until < at) {
    error = text + ": the key is released before it is pressed";
    return std::nullopt;
  }
  ScriptAction a;
  a.verb = Verb::Key;
  a.target = name;
  a.key = *key;
  a.at = at;
  a.until = until;
  a.text = std::move(text);
  return a;
}

std::optional<ScriptAction> makeStick(const std::string& seatName, const std::string& x, const std::string& y,
                                      double at, std::optional<double> until, std::string text, std::string& error) {
  const Seat* seat = nullptr;
  // The seat may be given by name in any case or by its number. The pointer is used after the
  // loop, so seats() must hand out storage that outlasts it.
  for (const Seat& s : seats())
    if (sameLetters(seatName, s.name) || seatName == std::to_string(s.index)) seat = &s;
  if (!seat) {
    error = text + ": no seat '" + seatName + "' (Blue, Red, Green, Yellow or 1-4)";
    return std::nullopt;
  }
  // Each axis is tested alone, ends included, so 1,1 is accepted. The lambda reads text, so it has
  // to run before text is moved into the action.
  auto component = [&](const std::string& v, float& out) {
    auto n = parseNumber(v);
    if (!n || *n < -1 || *n > 1) {
      error = text + ": '" + v + "' is not a stick value from -1 to 1";
      return false;
    }
    out = static_cast<float>(*n);
    return true;
  };
  pg::Vec2 v;
  if (!component(x, v.x) || !component(y, v.y)) return std::nullopt;
  // Stricter than for a key: the end is required and must be later than the start, so "2-2" fails.
  if (!until || *until <= at) {
    error = text + ": a stick is held from a start to a later end (S-E)";
    return std::nullopt;
  }
  ScriptAction a;
  a.verb = Verb::Stick;
  // The name comes from the seat table, so "1" and "blue" end up with the same target; text keeps
  // what was typed.
  a.target = std::string(seat->name);
  a.seat = seat->index;
  a.stick = v;
  a.at = at;
  a.until = until;
  a.text = std::move(text);
  return a;
}

struct OptionParts {
  std::string text;  // the option as written
  std::string head;  // before the time
  double at = 0;
  std::optional<double> until;
};

// "HEAD@S", or "HEAD@S-E" where a span is allowed; the last '@', so a name may hold one.
std::optional<OptionParts> splitOption(const std::string& option, const std::string& value, bool span,
                                       std::string& error) {
  OptionParts parts;
  parts.text = option + " " + value;
  size_t at = value.rfind('@');
  if (at == std::string::npos) {
    error = parts.text + ": no time (NAME@SECONDS)";
    return std::nullopt;
  }
  parts.head = value.substr(0, at);
  const std::string when = value.substr(at + 1);
  // Where no span is allowed the whole tail must be one number, so a tap at "1-2" fails as a bad
  // time.
  bool ok = span ? timeSpan(when, parts.text, parts.at, parts.until, error) : time(when, parts.text, parts.at, error);
  if (!ok) return std::nullopt;
  return parts;
}

}  // namespace

std::optional<ScriptAction> parseTapOption(const std::string& value, std::string& error) {
  auto p = splitOption("--tap", value, false, error);
  return p ? makeTap(p->head, p->at, p->text, error) : std::nullopt;
}

std::optional<ScriptAction> parseKeyOption(const std::string& value, std::string& error) {
  auto p = splitOption("--key", value, true, error);
  return p ? makeKey(p->head, p->at, p->until, p->text, error) : std::nullopt;
}

std::optional<ScriptAction> parseStickOption(const std::string& value, std::string& error) {
  auto p = splitOption("--stick", value, true, error);
  if (!p) return std::nullopt;
  const std::string& head = p->head;
  const std::string& text = p->text;
  size_t colon = head.find(':');
  // Looking for the comma from the colon on keeps the length comma - colon - 1 from wrapping below
  // zero. "1:0.5,-1@2-4" gives seat 1, x 0.5, y -1, from 2 to 4. A second comma falls into y and
  // fails there as a bad number.
  size_t comma = head.find(',', colon == std::string::npos ? 0 : colon);
  if (colon == std::string::npos || comma == std::string::npos) {
    error = text + ": expected SEAT:X,Y@START-END";
    return std::nullopt;
  }
  return makeStick(head.substr(0, colon), head.substr(colon + 1, comma - colon - 1), head.substr(comma + 1), p->at,
                   p->until, text, error);
}

// Actions gather in a local list and join out only after the last line has passed, so a bad line
// leaves out as it was.
bool parseScript(const std::string& text, const std::string& source, std::vector<ScriptAction>& out,
                 std::string& error) {
  struct Form {
    const char* verb;
    const char* usage;
    size_t timeWord;  // where "at" stands
    bool span;        // "to E" allowed
  };
  static constexpr Form kForms[] = {
      {"tap", "tap NAME at S", 2, false},
      {"key", "key KEY at S [to E]", 2, true},
      {"stick", "stick SEAT X,Y at S to E", 3, true},
  };
  std::vector<ScriptAction> actions;
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are counted too, so the number in an error matches the line in an
  // editor.
  for (int number = 1; std::getline(lines, line); ++number) {
    // A '#' anywhere starts a comment, and words split at blanks, so a script cannot name an
    // object containing either; --tap can.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    // Reported as written, without the comment or extra spacing.
    std::string written;
    for (auto& word : w) written += (written.empty() ? "" : " ") + word;

    std::string why;
    std::optional<ScriptAction> a;
    const Form* form = nullptr;
    for (const Form& f : kForms)
      if (w[0] == f.verb) form = &f;
    double at = 0;
    std::optional<double> until;
    if (!form) {
      why = "unknown action '" + w[0] + "' (tap, key, stick)";
    } else {
      // The word count is tested before any word is read by index, which keeps short lines in
      // bounds. "stick Red 0,1 at 2 to 5" has 7 words: i is 3, w[3] is "at" and w[5] is "to". A
      // stick line without "to" counts as plain here and is refused later by makeStick, since it
      // has no end.
      const size_t i = form->timeWord;
      const bool plain = w.size() == i + 2 && w[i] == "at";
      const bool spanned = form->span && w.size() == i + 4 && w[i] == "at" && w[i + 2] == "to";
      double e = 0;
      if (!plain && !spanned) {
        why = std::string("expected '") + form->usage + "'";
      } else if (time(w[i + 1], written, at, why) && (!spanned || time(w[i + 3], written, e, why))) {
        if (spanned) until = e;
        if (w[0] == "tap") a = makeTap(w[1], at, written, why);
        if (w[0] == "key") a = makeKey(w[1], at, until, written, why);
        if (w[0] == "stick") {
          size_t comma = w[2].find(',');
          if (comma == std::string::npos)
            why = std::string("expected '") + form->usage + "'";
          else
            a = makeStick(w[1], w[2].substr(0, comma), w[2].substr(comma + 1), at, until, written, why);
        }
      }
    }
    // Each failure above leaves a empty and its reason in why, so this one exit reports them all,
    // in the form "FILE:3: reason".
    if (!a) {
      error = source + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    actions.push_back(std::move(*a));
  }
  out.insert(out.end(), actions.begin(), actions.end());
  return true;
}

// A missing file passes the first check and is reported when the open fails. An empty file is
// valid and adds no actions.
bool readScriptFile(const std::string& path, std::vector<ScriptAction>& out, std::string& error) {
  if (!checkReadableFile("--script", path, error)) return false;
  std::ifstream in(path);
  if (!in) {
    error = "--script: cannot read '" + path + "'";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseScript(text.str(), path, out, error);
}

// An action must start before the end of the run, but a release exactly at the end is allowed:
// with 10 seconds, "9-10" passes and a start at 10 does not.
bool checkActions(const std::vector<ScriptAction>& actions, bool devKeys, double runSeconds, std::string& error) {
  for (const ScriptAction& a : actions) {
    if (a.verb == Verb::Key && !devKeys) {
      // Without developer keys, Back and the keys of every seat are accepted, however many players
      // take part.
      bool seatKey = a.key == pg::Key::Back;
      for (const Seat& seat : seats()) {
        const pg::SeatKeys& k = seat.keys;
        for (pg::Key key : {k.up, k.left, k.down, k.right, k.button, k.buttonAlt}) seatKey = seatKey || key == a.key;
      }
      if (!seatKey) {
        error = a.text + ": '" + a.target +
                "' is neither a seat key nor the back key (developer keys need --dev-keys)";
        return false;
      }
    }
    // The run stops at the end; an action there or later would silently never happen.
    if (a.at >= runSeconds || (a.until && *a.until > runSeconds)) {
      error = a.text + ": after the end of the run (--seconds " + formatSeconds(runSeconds) + ")";
      return false;
    }
  }
  return true;
}

}  // namespace game
