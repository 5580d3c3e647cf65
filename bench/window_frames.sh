#!/usr/bin/env bash
# Frames and CPU of the game in a real window on a virtual X display: the home screen left idle,
# then a computer match played (the player's die clicked whenever it is ready, until the time is up
# or the match is over), with the default renderer choice unless RENDER_DRIVER names one. The game
# prints, each second, the frames it ran and showed and the CPU time of its main thread and of the
# whole process (--frame-stats); the figures are differences over the measured stretch.
# Usage: bench/window_frames.sh [build dir, default build/dev]
# WINDOW (default 1080x1920) is the window's size, IDLE_SECONDS (default 10) and MATCH_SECONDS
# (default 20) how long each stretch lasts. GAME_CPU and XVFB_CPU (core lists, as taskset takes them)
# pin the game and the X server with its helpers to their own cores, so that the game runs on one.
# Needs xvfb-run, xdotool and GNU time (and taskset for pinning).
set -uo pipefail
cd "$(dirname "$0")/.."
source bench/window_session.sh

stats_now() {  # the last frame-stats line: seconds, frames run, frames shown, main-thread and process CPU seconds
  grep "^frame-stats [0-9]" "$log" | tail -n 1 | cut -d' ' -f2-
}

# Prints the figures of the stretch between two frame-stats lines.
report() {  # <label> <first line> <last line>
  awk -v label="$1" -v a="$2" -v b="$3" 'BEGIN {
    split(a, p, " "); split(b, q, " ")
    dt = q[1] - p[1]; run = q[2] - p[2]; shown = q[3] - p[3]; cpu = q[4] - p[4]; all = q[5] - p[5]
    if (dt <= 0 || run <= 0) { print label ": no frames measured"; exit }
    printf "%s, %.0f s: %.1f frames shown/s, %.1f frames run/s, main thread %.2f ms CPU per frame run (%.1f %% of a core), whole process %.1f %% of a core\n",
      label, dt, shown / dt, run / dt, cpu * 1000 / run, cpu * 100 / dt, all * 100 / dt
    if (length(p) >= 13 && length(q) >= 13) {
      printf "  turns of the loop: %d up to 17.5 ms, %d up to 25 ms, %d up to 34 ms, %d longer\n",
        q[6] - p[6], q[7] - p[7], q[8] - p[8], q[9] - p[9]
      printf "  main-thread CPU of a frame: %d up to 8 ms, %d up to 12 ms, %d up to 16.7 ms, %d longer\n",
        q[10] - p[10], q[11] - p[11], q[12] - p[12], q[13] - p[13]
    }
  }'
}

# The seconds of the stretch in which the game had a new picture for every frame it ran (the loop
# never waited at its idle rate), and the frames it showed a second over those: where frames are
# to show, the rate the window keeps.
report_busy() {  # <first line> <last line>
  grep "^frame-stats [0-9]" "$log" | cut -d' ' -f2- | awk -v a="$1" -v b="$2" 'BEGIN {
    split(a, p, " "); split(b, q, " ")
  }
  $1 >= p[1] && $1 <= q[1] {
    if (seen && $3 - shown == $2 - run && $2 > run) { dt += $1 - t; busy += $3 - shown; n++ }
    seen = 1; t = $1; run = $2; shown = $3
  }
  END {
    if (n == 0) { print "  no second with a new picture for every frame"; exit }
    printf "  %d s with a new picture for every frame run: %.1f frames shown/s\n", n, busy / dt
  }'
}

home_idle() {
  sleep 3
  local first last
  first=$(stats_now)
  sleep "$idle_seconds"
  last=$(stats_now)
  report "home screen, idle" "$first" "$last"
}

window_session() {
  data=$work/window
  log=$work/window.log
  session_data "$data"
  local pin=()
  [[ -n ${GAME_CPU:-} ]] && pin=(taskset -c "$GAME_CPU")
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$work/window.time" \
    "${pin[@]}" "$game" --data-dir "$data" --window "$size" --frame-stats \
    --locate UIHomeView/AdaptationPanel/Computer_Classic \
    --locate UIGameView/AdaptationPanel/Panels/PlayerInfo0/Dice >"$log" 2>&1 &
  pid=$!
  local ok=0 first last x y end
  into_match || ok=1
  if ((ok == 0)); then
    read -r x y < <(located UIGameView/AdaptationPanel/Panels/PlayerInfo0/Dice)
    sleep 3
    first=$(stats_now)
    end=$((SECONDS + match_seconds))
    # Until the time is up or the match is over (the result screen is still, so it would not count).
    # A treasure box or the wheel that pops up waits for its button (both lie 420 canvas units below
    # the centre), so each is opened or spun once it has shown.
    local w h popups handled=0
    read -r w h < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/ {w=$2} /^HEIGHT/ {h=$2} END {print w, h}')
    while ((SECONDS < end)) && ! grep -qr -- "UIResultView  OnShow" "$log" "$data/Log" 2>/dev/null; do
      popups=$(cat "$log" "$data"/Log/* 2>/dev/null | grep -cE "(UIBoxView|UIWhellView)  OnShow")
      if ((popups > handled)); then
        sleep 1
        shot "window_popup_$popups"
        click $((w / 2)) $((h / 2 + 420 * w / 1080))
        handled=$popups
      else
        click "$x" "$y"
      fi
      sleep 0.7
    done
    last=$(stats_now)
    shot window_match
  fi
  quit_game
  if ((ok != 0)); then tail -n 20 "$log"; return 1; fi
  echo "renderer: $(renderer_of)"
  report "match, ${size} window" "$first" "$last"
  report_busy "$first" "$last"
  echo "peak RSS: $(peak_of "$work/window.time") MiB"
}

if [[ ${1:-} == --in-display ]]; then
  work=$2 game=$3 size=$4 idle_seconds=$5 match_seconds=$6
  [[ -n ${RENDER_DRIVER:-} ]] && export SDL_RENDER_DRIVER=$RENDER_DRIVER
  window_session
  exit
fi

build=${1:-build/dev}
game=$build/app/quadrace
size=${WINDOW:-1080x1920}
[[ -x $game ]] || { echo "no game at $game (build the dev preset first)"; exit 1; }
for tool in xvfb-run xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is needed"; exit 1; }
done
pin_display=()
if [[ -n ${GAME_CPU:-}${XVFB_CPU:-} ]]; then
  command -v taskset >/dev/null 2>&1 || { echo "taskset is needed to pin"; exit 1; }
  [[ -n ${XVFB_CPU:-} ]] && pin_display=(taskset -c "$XVFB_CPU")
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/quadrace-frames.XXXXXX")
[[ -n ${KEEP_WORK:-} ]] && echo "work folder: $work" || trap 'rm -rf "$work"' EXIT
${pin_display[@]} xvfb-run -a -s "-screen 0 ${size}x24" bash "$0" --in-display "$work" "$game" "$size" \
  "${IDLE_SECONDS:-10}" "${MATCH_SECONDS:-20}"
