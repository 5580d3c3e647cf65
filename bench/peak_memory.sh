#!/usr/bin/env bash
# Peak memory (maximum resident set size) of the game played from the home screen into a computer
# match and left running there: in a real window on a virtual X display, and headless.
# Usage: bench/peak_memory.sh [build dir, default build/dev] [--window-only | --headless-only]
# The window run draws with SDL's software renderer (SDL_RENDER_DRIVER=software) and needs xvfb-run
# and xdotool (skipped with a note without them); both runs need GNU time. MATCH_SECONDS (default 20)
# is how long the match runs. With SHOTS_DIR set, the window run also saves pictures of the home
# screen and of the match (ImageMagick's import) there.
set -uo pipefail
cd "$(dirname "$0")/.."

peak_of() {  # <time -v output file>: the peak in MiB
  awk -F: '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$1"
}

headless() {
  cat >"$work/match.txt" <<SCRIPT
until scene 1 within 10
until shown UIHomeView within 5
wait 0.5
tap UIHomeView/Computer_Classic
wait 1
tapif UITutorialView/CloseBtn
wait 1
until shown UIModeSelectView within 5
tap UIModeSelectView/PlayBtn
until shown UIGameView within 5
wait $match_seconds
screenshot match.png
SCRIPT
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$work/headless.time" \
    "$game" --headless --data-dir "$work/headless" --screenshot-dir "$work" \
    --script "$work/match.txt" >"$work/headless.log" 2>&1 ||
    { echo "headless run failed:"; tail -n 20 "$work/headless.log"; return 1; }
  echo "headless, into a match: peak RSS $(peak_of "$work/headless.time") MiB"
}

# Runs inside the virtual display: clicks through to the match. The home screen's button is where
# the game says; the setup panel's play button is clicked where it rests once its opening animation
# is over (the game reports a node's position on its first frame, mid-animation). A seeded
# preference skips the first-time rules page.
window_session() {
  local log=$work/window.log
  mkdir -p "$work/window"
  echo '{"fristOpenSelectUI_True": 1}' >"$work/window/Preferences.json"
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=${RENDER_DRIVER-software} \
    /usr/bin/time -v -o "$work/window.time" "$game" --data-dir "$work/window" \
    --locate UIHomeView/AdaptationPanel/Computer_Classic >"$log" 2>&1 &
  local pid=$!
  local window=
  click() {  # <x> <y>: a click at that window position
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
  }
  shown() {  # <screen> <seconds>: waits for the screen to show
    local deadline=$((SECONDS + $2))
    until grep -qr -- "$1  OnShow" "$log" "$work/window/Log" 2>/dev/null; do
      kill -0 "$pid" 2>/dev/null || { echo "the game ended before $1 showed"; return 1; }
      ((SECONDS < deadline)) || { echo "$1 did not show within $2 s"; return 1; }
      sleep 0.2
    done
  }
  shot() {  # <name>: a picture of the window, with SHOTS_DIR set
    [[ -n ${SHOTS_DIR:-} ]] && command -v import >/dev/null 2>&1 && import -window "$window" "$SHOTS_DIR/$1.png"
    return 0
  }
  into_match() {
    local line x y w h
    shown UIHomeView 120 || return 1
    until line=$(grep -m1 "^locate " "$log"); do sleep 0.2; done
    read -r _ _ x y <<<"$line"
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quadrace$' | head -n 1)
    [[ -n $window ]] || { echo "no game window"; return 1; }
    sleep 1
    shot window_home
    click "$x" "$y"
    shown UIModeSelectView 10 || return 1
    sleep 1.5
    read -r w h < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/ {w=$2} /^HEIGHT/ {h=$2} END {print w, h}')
    click $((w / 2)) $((h * 747 / 1000))
    shown UIGameView 10
  }
  local ok=0
  into_match || ok=1
  ((ok == 0)) && sleep "$match_seconds" && shot window_match
  # Asks the game itself (the time wrapper's child) to quit, as a window manager would.
  local child
  child=$(pgrep -P "$pid")
  [[ -n $child ]] && kill -TERM "$child" 2>/dev/null
  wait "$pid"
  if ((ok != 0)); then tail -n 20 "$log"; return 1; fi
  echo "window, software renderer, into a match: peak RSS $(peak_of "$work/window.time") MiB"
}

window() {
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "window run skipped: $tool is not installed"; return 0; }
  done
  xvfb-run -a -s "-screen 0 720x1280x24" bash "$0" --in-display "$work" "$game" "$match_seconds"
}

if [[ ${1:-} == --in-display ]]; then
  work=$2 game=$3 match_seconds=$4
  window_session
  exit
fi

build=build/dev
only=
for arg in "$@"; do
  case $arg in
    --window-only | --headless-only) only=$arg ;;
    *) build=$arg ;;
  esac
done
game=$build/app/quadrace
match_seconds=${MATCH_SECONDS:-20}
[[ -x $game ]] || { echo "no game at $game (build the dev preset first)"; exit 1; }
[[ -x /usr/bin/time ]] || { echo "GNU time (/usr/bin/time) is needed"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/quadrace-peak.XXXXXX")
[[ -n ${KEEP_WORK:-} ]] && echo "work folder: $work" || trap 'rm -rf "$work"' EXIT
status=0
[[ $only == --headless-only ]] || window || status=1
[[ $only == --window-only ]] || headless || status=1
exit $status
