#pragma once
// The game's clips by name, synthesised on first request. A name gets the
// recipe of the same name, else the recipe whose word it contains
// ("bigWinGoldSound" plays "win"), else a short blip derived from the name,
// so every name plays something and the same name always sounds the same.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace pg {

class AudioLibrary final : public EngineService {
 public:
  explicit AudioLibrary(Engine&) {}
  static AudioLibrary& of(Engine& e) { return e.service<AudioLibrary>(); }

  // Never null. The clip is named as asked.
  ClipPtr get(std::string_view name);
  // Adds or replaces a clip under its own name.
  void add(ClipPtr clip);
  bool cached(std::string_view name) const;
  // Makes the clips of these names now, so that a first play in the middle of
  // a game does not pay for the synthesis. Empty names are skipped.
  void warm(const std::vector<std::string>& names);

  // The recipe words, and which one a name gets ("" for the generated blip).
  static std::vector<std::string> recipeNames();
  static std::string recipeFor(std::string_view name);
  // The samples a name gets, without caching.
  static std::vector<float> synthesize(std::string_view name);

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, ClipPtr> clips_;
};

}  // namespace pg
