#pragma once
// A scripted person for headless runs: taps on objects by name, key presses
// and on-screen stick pushes, each at a time counted from the start of the
// run. Written on the command line (--tap NAME@S, --key KEY@S[-E],
// --stick SEAT:X,Y@S-E) or in a script file, one action a line:
//   tap NAME at S
//   key KEY at S [to E]
//   stick SEAT X,Y at S to E
//   # a comment
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace game {

struct ScriptAction {
  enum class Verb { Tap, Key, Stick };
  Verb verb = Verb::Tap;
  std::string target;  // the object, key or seat as written
  pg::Key key = pg::Key::None;
  int seat = 0;         // 1-4
  pg::Vec2 stick{0, 0};  // in stick radii, x right, y up
  double at = 0;
  std::optional<double> until;  // a key's release, a stick's let-go
  std::string text;             // as written, for the report
};

// Each returns nothing and sets error (naming what was wrong) for a bad action.
std::optional<ScriptAction> parseTapOption(const std::string& value, std::string& error);
std::optional<ScriptAction> parseKeyOption(const std::string& value, std::string& error);
std::optional<ScriptAction> parseStickOption(const std::string& value, std::string& error);
// The whole file or nothing: a bad line is an error with its line number.
bool readScriptFile(const std::string& path, std::vector<ScriptAction>& out, std::string& error);
bool parseScript(const std::string& text, const std::string& source, std::vector<ScriptAction>& out,
                 std::string& error);

// Checks what depends on the other options: developer keys only with
// devKeys, nothing at or after the end of the run.
bool checkActions(const std::vector<ScriptAction>& actions, bool devKeys, double runSeconds, std::string& error);

}  // namespace game
