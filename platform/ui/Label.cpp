/*
 * Turns the text of a Label or a TextMesh into coloured runs through one shared helper, and looks
 * up a Label's text by its localization key.
 */
#include "platform/ui/Label.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Localization.h"

namespace pg {

namespace {
std::vector<TextRun> runsOf(const std::string& text, bool markup, Color color) {
  if (!markup) {
    if (text.empty()) return {};
    return {TextRun{text, color}};
  }
  return parseMarkup(text, color).runs;
}
}  // namespace

std::vector<TextRun> Label::runs() const { return runsOf(text, markup, color); }

std::string Label::plainText() const { return markup ? stripMarkup(text) : text; }

void Label::localize() {
  if (localizationKey.empty() || !gameObject_) return;
  // A key missing from every table keeps the scene's text.
  text = engine().service<Localization>().get(localizationKey, text);
}

void Label::onEnable() {
  Widget::onEnable();
  // Runs at each enable, so text set by code is replaced the next time if a table has the key.
  localize();
}

std::vector<TextRun> TextMesh::runs() const { return runsOf(text, markup, color); }

std::string TextMesh::plainText() const { return markup ? stripMarkup(text) : text; }

}  // namespace pg
