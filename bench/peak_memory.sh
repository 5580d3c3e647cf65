#!/usr/bin/env bash
# Peak memory (maximum resident set size) of the game played from the home screen into a computer
# match and left running there: in a real window on a virtual X display, and headless.
# Usage: bench/peak_memory.sh [build dir, default build/dev] [--window-only | --headless-only]
# The window runs once with the game's own choice of renderer and once with SDL's software renderer
# (SDL_RENDER_DRIVER=software), each labelled with the renderer the game reports; with RENDER_DRIVER
# set, once with that driver only. They need xvfb-run and xdotool (skipped with a note without them);
# all runs need GNU time. MATCH_SECONDS (default 20)
# is how long the match runs. With SHOTS_DIR set, the window run also saves pictures of the home
# screen and of the match (ImageMagick's import) there.
set -uo pipefail
cd "$(dirname "$0")/.."

source bench/window_session.sh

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

# Runs inside the virtual display: clicks through to the match and stays there. <driver> is the
# SDL_RENDER_DRIVER to ask for, empty for the game's own choice.
window_session() {  # <name> <driver>
  data=$work/$1
  log=$work/$1.log
  session_data "$data"
  local how="the default renderer choice"
  if [[ -n $2 ]]; then
    export SDL_RENDER_DRIVER=$2
    how="SDL_RENDER_DRIVER=$2"
  else
    unset SDL_RENDER_DRIVER
  fi
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$work/$1.time" "$game" --data-dir "$data" \
    --frame-stats --locate UIHomeView/AdaptationPanel/Computer_Classic >"$log" 2>&1 &
  pid=$!
  local ok=0
  into_match || ok=1
  ((ok == 0)) && sleep "$match_seconds" && shot "$1_match"
  quit_game
  if ((ok != 0)); then tail -n 20 "$log"; return 1; fi
  echo "window, $(renderer_of) renderer ($how), into a match: peak RSS $(peak_of "$work/$1.time") MiB"
}

home_idle() { :; }

window() {
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "window run skipped: $tool is not installed"; return 0; }
  done
  xvfb-run -a -s "-screen 0 720x1280x24" bash "$0" --in-display "$work" "$game" "$match_seconds"
}

if [[ ${1:-} == --in-display ]]; then
  work=$2 game=$3 match_seconds=$4
  status=0
  window_session window_default "${RENDER_DRIVER-}" || status=1
  [[ -z ${RENDER_DRIVER-} ]] && { window_session window_software software || status=1; }
  exit $status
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
