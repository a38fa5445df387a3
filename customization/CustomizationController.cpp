/*
 * Keeps one seat's selections and the shared unlock lists as text in the preferences. init fills
 * in missing keys, then starts the categories, which read those keys back through getUnlockedList
 * and getSelectedItem. Later choices return through saveSelectData and saveUnlockData. Colours
 * take a path of their own, because a choice can change another seat's key and the screen has to
 * be told.
 */
#include "customization/CustomizationController.h"

#include <charconv>
#include <string_view>

#include "customization/CustomizationCategory.h"
#include "customization/CustomizationScreenController.h"
#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

// A whole decimal number and nothing else.
std::optional<int> parseId(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12" gives 12, while "12a", " 12", an empty text and a number too large for int give nothing.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

void CustomizationController::init() {
  auto* host = scene().find("Scene");
  _menuController = host ? host->getComponent<MenuController>() : nullptr;
  if (!_menuController) pg::logLine("CustomizationController: no MenuController on \"Scene\"");

  auto& p = prefs();
  // Defaults are written for all four seats, whichever seat this is, and only where a key is
  // missing, so earlier choices survive. This must come before the categories start, as they read
  // the keys at once.
  for (auto& ref : categoryList) {
    auto* category = ref.get();
    if (!category) continue;
    for (int seat = 1; seat <= 4; ++seat) {
      const std::string key = selectKey(seat, category->type);
      if (!p.hasKey(key)) p.setString(key, std::to_string(defaultSelection(seat, category->type)));
    }
  }
  for (const auto& kind : kCustomizationKinds)
    if (!p.hasKey(unlockKey(kind.type))) p.setString(unlockKey(kind.type), defaultUnlocks(kind.type));

  for (auto& ref : categoryList)
    if (auto* category = ref.get()) {
      category->_controller = this;
      category->initialize();
    }
}

std::vector<int> CustomizationController::getUnlockedList(customizationType type) const {
  const std::string text = prefs().getString(unlockKey(type));
  std::vector<int> ids;
  // An empty text means no ids; the loop would take it for one bad piece and log it.
  if (text.empty()) return ids;
  std::string_view rest = text;
  // "3,,7" is cut into "3", "" and "7": the result is 3 and 7, with one log line for the empty
  // piece.
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    // Skipping only the bad piece keeps every owned item open, so none is charged twice.
    if (auto id = parseId(piece))
      ids.push_back(*id);
    else
      pg::logLine("Input has an value that cannot be parsed to int. Check ID's");
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return ids;
}

void CustomizationController::saveUnlockData(customizationType type, const std::vector<int>& ids) {
  prefs().setString(unlockKey(type), formatSetter(ids));
}

std::string CustomizationController::formatSetter(const std::vector<int>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(ids[i]);
  }
  return text;
}

std::optional<int> CustomizationController::getSelectedItem(customizationType type) const {
  if (type == customizationType::color) return colorOfSeat(playerNo);
  return parseId(prefs().getString(selectKey(playerNo, type)));
}

int CustomizationController::colorOfSeat(int seat) const {
  return parseId(prefs().getString(selectKey(seat, customizationType::color)))
      .value_or(defaultSelection(seat, customizationType::color));
}

void CustomizationController::saveSelectData(int id, customizationType type) {
  auto& p = prefs();
  if (type != customizationType::color) {
    p.setString(selectKey(playerNo, type), std::to_string(id));
    return;
  }
  // No two seats keep one colour: a seat holding the chosen one takes this seat's old one.
  const int old = colorOfSeat(playerNo);
  for (int seat = 1; seat <= 4; ++seat)
    if (seat != playerNo && colorOfSeat(seat) == id) p.setString(selectKey(seat, type), std::to_string(old));
  p.setString(selectKey(playerNo, type), std::to_string(id));
  if (auto* screen = _mainController.get()) screen->swapColors(colorOfSeat(1), colorOfSeat(2), colorOfSeat(3), colorOfSeat(4));
}

}  // namespace game
