/*
 * Two constant tables hold one row of texts per language, and one lookup template serves both
 * because each row type has a language field. The lookup goes by the language's name and falls
 * back to the English row, so a caller gets a usable row for any input. All texts are views of
 * string literals, which last as long as the program; callers copy them into std::string to join
 * or display them.
 */
#pragma once
// The reward windows' texts in the twelve languages. The scene's own texts
// are the English ones, and any other language keeps them: the countdown and
// reward lines then follow the English patterns.
#include <string_view>

namespace game::reward_texts {

// Rows are filled by position and all fields have the same type, so two texts in the wrong order
// still compile. The amount goes between prefix and suffix, which bring their own spaces: "YOU GOT
// ", 50 and " COINS!" give "YOU GOT 50 COINS!". The comeBack text carries the placeholder {0},
// which must survive any edit.
struct DailyTexts {
  std::string_view language, title, claim, congrats, close, canClaim, comeBack, prefix, suffix;
};

// Row order doesn't affect a match, but the language names must be spelled exactly as the caller
// passes them.
inline constexpr DailyTexts kDaily[] = {
    {"Dutch", "DAGELIJKSE BELONINGEN", "BEWEREN", "GEFELICITEERD", "DICHTBIJ", "U KUNT UW BELONING CLAIMEN!",
     "Kom terug {0} VOOR UW VOLGENDE BELONING!", "JIJ HEBT ", " COINS!"},
    {"German", "TÄGLICHE BELOHNUNGEN", "ANSPRUCH", "HERZLICHE GLÜCKWÜNSCHE", "SCHLIESSEN",
     "SIE KÖNNEN IHRE BELOHNUNG ANFORDERN!", "KOMM ZURÜCK IN {0} FÜR IHRE NÄCHSTE BELOHNUNG!", "DU HAST ",
     " MÜNZEN!"},
    {"Turkish", "GUNLUK ODULLER", "ODULU AL", "TEBRIKLER", "KAPAT", "HEDIYE ODULUNU SIMDI ALABILIRSIN!",
     "SIRADAKI ODULUN ICIN {0} SURE SONRA GERI GEL", "KAZANDIN ", " ALTIN!"},
    {"French", "RÉCOMPENSES QUOTIDIENNES", "PRÉTENDRE", "TOUTES NOS FÉLICITATIONS", "PROCHE",
     "VOUS POUVEZ RÉCLAMER VOTRE RÉCOMPENSE!", "REVENEZ DANS {0} POUR VOTRE PROCHAINE RÉCOMPENSE!", "VOUS AVEZ ",
     " PIÈCES DE MONNAIE!"},
    {"English", "DAILY REWARDS", "CLAIM", "CONGRATULATIONS", "CLOSE", "YOU CAN CLAIM YOUR REWARD!",
     "COME BACK IN {0} FOR YOUR NEXT REWARD!", "YOU GOT ", " COINS!"},
    {"Spanish", "RECOMPENSAS DIARIAS", "RECLAMACIÓN", "FELICIDADES", "CERCA", "¡PUEDES RECLAMAR TU PREMIO!",
     "Vuelve a entrar {0} ¡PARA TU PRÓXIMA RECOMPENSA!", "TU TIENES ", " MONEDAS!"},
    {"Portuguese", "RECOMPENSAS DIÁRIAS", "AFIRMAÇÃO", "PARABÉNS", "FECHAR", "VOCÊ PODE RECLAMAR SUA RECOMPENSA!",
     "VOLTE EM {0} PARA SUA PRÓXIMA RECOMPENSA!", "VOCÊ TEM ", " MOEDAS!"},
    {"Russian", "Ежедневные награды", "ЗАПРОС", "ПОЗДРАВЛЯЕМ", "БЛИЗКО", "ВЫ МОЖЕТЕ ПОЛУЧИТЬ ВАШУ НАГРАДУ!",
     "ВЕРНУТЬСЯ В {0} ЗА СЛЕДУЮЩУЮ НАГРАДУ!", "ТЫ ПОЛУЧИЛ ", " МОНЕТЫ!"},
    {"Italian", "PREMI GIORNALIERI", "RICHIESTA", "CONGRATULAZIONI", "CHIUDERE", "PUOI RICHIEDERE IL TUO PREMIO!",
     "TORNA IN {0} PER IL TUO PROSSIMO PREMIO!", "TU HAI ", " MONETE!"},
    {"Chinese", "每日奖励", "要求", "恭喜", "关", "報酬を請求できます！", "回来吧 {0} 为您的下一个奖励！", "你得到了 ",
     " 硬币!"},
    {"Korean", "매일 보상", "청구", "축하합니다", "닫기", "보상을 청구 할 수 있습니다!", "돌아온다 {0} 다음 보상을 위해!",
     "맞아요 ", " 동전!"},
    {"Arabic", "المكافآت اليومية", "يطالب", "تهانينا", "أغلق", "يمكنك المطالبة مكافأة الخاص بك!",
     "تأتي مرة أخرى في {0} لمكافأتك القادمة!", "أنت حصلت ", " عملات معدنية!"},
};

// The ready text replaces the countdown once a claim is possible; watchVideo labels the video
// offer on the reward panel.
struct TimedTexts {
  std::string_view language, ready, watchVideo;
};

// A claim looks up this table and kDaily with the same language, so a language added to only one
// of them would mix its texts with English.
inline constexpr TimedTexts kTimed[] = {
    {"Dutch", "BELONING KLAAR!", "BEKIJK VIDEO"},
    {"German", "BELOHNUNG BEREIT!", "SCHAU VIDEO"},
    {"Turkish", "ODUL HAZIR!", "VIDEO IZLE"},
    {"French", "RÉCOMPENSE PRÊT!", "REGARDER LA VIDÉO"},
    {"English", "REWARD READY!", "WATCH VIDEO"},
    {"Spanish", "¡PREMIO LISTO!", "VER VIDEO"},
    {"Portuguese", "RECOMPENSA PRONTA!", "ASSISTA VÍDEO"},
    {"Russian", "НАГРАДА ГОТОВА!", "СМОТРЕТЬ ВИДЕО"},
    {"Italian", "PREMI PRONTI!", "GUARDA UN VIDEO"},
    {"Chinese", "奖励准备好了！", "看视频"},
    {"Korean", "보상 준비!", "비디오를보다"},
    {"Arabic", "المكافأة على استعداد!", "شاهد الفيديو"},
};

// Taking the array by reference lets the compiler deduce N, and the returned row is the table's
// own, not a copy.
template <class Row, size_t N>
const Row& forLanguage(const Row (&rows)[N], std::string_view language) {
  // The comparison is exact: "german" matches no row here and ends up with the English one.
  for (const Row& r : rows)
    if (r.language == language) return r;
  for (const Row& r : rows)
    if (r.language == "English") return r;
  // Reached only for a table without an English row; an array has at least one element, so the
  // first row exists.
  return rows[0];
}

}  // namespace game::reward_texts
