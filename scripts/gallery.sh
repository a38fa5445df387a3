#!/usr/bin/env bash
# Writes one screenshot of every scene and main menu panel into a folder, so
# anyone can see the game without playing it, plus a contact sheet of them all.
#   scripts/gallery.sh [OUT_DIR] [EXE]      (default: gallery, build/partygame)
# Runs the game in a 1280x720 window; without a display it starts a virtual
# one (Xvfb). Needs the packages xvfb and imagemagick (scripts/setup.sh).
# Each shot starts from fresh preferences of a player past the first-use panels.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-gallery}"
exe="$(readlink -f "${2:-$here/build/partygame}")"
[ -x "$exe" ] || { echo "gallery: no game at $exe (build it first)" >&2; exit 2; }
mkdir -p "$out"

xpid=""
cleanup() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "gallery: no display and no Xvfb (apt-get install xvfb)" >&2; exit 2; }
  disp=$((200 + RANDOM % 600))
  Xvfb ":$disp" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  export DISPLAY=":$disp"
  sleep 1.5
fi

# name | seconds before the shot | the game's options (scene, seats, taps at real seconds)
shots=(
  "menu-home|2|"
  "menu-settings|2.5|--tap settingsButton@1"
  "menu-battle-royale|4|--tap homeButton_BattleRoyale@1"
  "menu-one-person-games|3|--tap homeButton_1Player@1"
  "menu-multi-seat-games|3|--tap homeButton_234Players@1"
  "menu-seat-count|4|--tap homeButton_234Players@1 --tap 55@2.5"
  "menu-hats|4|--tap homeButton_1Player@1 --tap 1@2.5"
  "menu-items|3|--tap newCustomizationButton@1"
  "menu-cups|3|--tap cupsButton@1"
  "menu-party|3|--tap homeButton_Party@1"
  "menu-championship|4|--tap homeButton_234Players@1 --tap championShipUIButtonObj@2.5"
  "menu-tournament|4|--tap homeButton_234Players@1 --tap tournamentModeButton@2.5"
  "game-1-running|6|--scene _1Player_Map_1 --players 1"
  "game-1-paused|6|--scene _1Player_Map_1 --players 1 --tap pauseButton@4.5"
  "game-1-end|10|--scene _1Player_Map_1 --players 1 --dev-keys --key Z@4"
  "combat-end|10|--scene _234Players_Map_2_Combat --players 2 --dev-keys --key Z@4"
  "soccer|6|--scene _234Players_Map_1_Soccer --players 2"
  "combat|6|--scene _234Players_Map_2_Combat --players 2"
  "tanks|6|--scene _234Players_Map_3_Tanks --players 2"
  "chicken|6|--scene _234Players_Map_4_Chicken --players 2"
  "pushcars|6|--scene _234Players_Map_5_PushCars --players 2"
  "runaway|6|--scene _234Players_Map_6_RunAway --players 2"
  "racing|6|--scene _234Players_Map_7_Racing --players 2"
  "motocross|6|--scene _234Players_Map_8_MotoCross --players 2"
  "street|6|--scene _234Players_Map_9_Street --players 2"
  "knockout-map|6|--scene _234Players_Map_10_KnockOut --players 2"
  "steal|6|--scene _234Players_Map_11_Steal --players 2"
  "monster-trucks|6|--scene _234Players_Map_12_MonsterTrucks --players 2"
  "party-board|6|--scene _234Players_Map_99_Party --players 2"
  "sumo|6|--scene Sumo --players 2"
  "knockout|6|--scene KnockOut --players 2"
  "reflex|6|--scene Reflex --players 2"
  "restaurant|6|--scene Restaurant --players 2"
  "classic-soccer|4|--scene ClassicSoccer"
)

prefs_past_first_use='{"version": 1, "ints": {"inFirstLanguageSelected": 1}, "floats": {}, "strings": {}}'
failed=0
for row in "${shots[@]}"; do
  IFS='|' read -r name after args <<<"$row"
  work="$(mktemp -d)"
  printf '%s\n' "$prefs_past_first_use" >"$work/prefs.json"
  # shellcheck disable=SC2086  # the options are words
  if "$exe" --prefs "$work/prefs.json" --screenshot "$out/$name.png" --after "$after" $args >"$work/log.txt" 2>&1; then
    echo "gallery: $out/$name.png"
  else
    echo "gallery: $name failed:" >&2
    tail -n 3 "$work/log.txt" >&2
    failed=1
  fi
  rm -rf "$work"
done

if command -v montage >/dev/null; then
  montage "$out"/*.png -resize 426x240 -tile 4x -geometry +4+4 -title "partygame" "$out/sheet.jpg" 2>/dev/null &&
    echo "gallery: contact sheet $out/sheet.jpg"
fi
exit "$failed"
