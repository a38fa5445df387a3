#pragma once
// Short texts of the match chosen in code from the system language. Any
// language outside the twelve gets the text's own default.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game::texts {

struct Translation {
  std::string_view language;
  std::string_view text;
};

inline constexpr std::array<Translation, 12> kDead{{
    {"Dutch", "DOOD!"},
    {"German", "TOT!"},
    {"Turkish", "ÖLDÜ!"},
    {"French", "MORT!"},
    {"English", "DEAD!"},
    {"Spanish", "Muerto!"},
    {"Portuguese", "MORTO!"},
    {"Russian", "МЕРТВЫЙ!"},
    {"Italian", "MORTO!"},
    {"Chinese", "死！"},
    {"Korean", "죽은!"},
    {"Arabic", "ميت!"},
}};

inline constexpr std::array<Translation, 12> kTimeUp{{
    {"Dutch", "DE TIJD IS OP!"},
    {"German", "ZEIT IST UM!"},
    {"Turkish", "SURE DOLDU!"},
    {"French", "LE TEMPS EST ÉCOULÉ!"},
    {"English", "TIME IS UP!"},
    {"Spanish", "¡EL TIEMPO HA TERMINADO!"},
    {"Portuguese", "O TEMPO ACABOU!"},
    {"Russian", "ВРЕМЯ ВЫШЛО!"},
    {"Italian", "IL TEMPO È SCADUTO!"},
    {"Chinese", "时间到了！"},
    {"Korean", "시간이 다되었다!"},
    {"Arabic", "انتهى الوقت!"},
}};

template <size_t N>
std::optional<std::string> lookup(const std::array<Translation, N>& table, std::string_view language) {
  for (const auto& t : table)
    if (t.language == language) return std::string(t.text);
  return std::nullopt;
}

// The fail label: "Dead" outside the twelve languages.
inline std::string dead(std::string_view language) { return lookup(kDead, language).value_or("Dead"); }
// The time-up label; none outside the twelve (the clock's own reading stays).
inline std::optional<std::string> timeUp(std::string_view language) { return lookup(kTimeUp, language); }

}  // namespace game::texts
