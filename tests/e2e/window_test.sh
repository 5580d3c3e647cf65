#!/usr/bin/env bash
# The game in a real window on a virtual X display: it starts, a mouse click on the home screen's
# settings button opens the settings, and a screenshot of the display shows it; Escape then closes
# the settings and asks whether to quit.
# Usage: window_test.sh <quadrace binary> <work folder>. Exits 77 (skipped) without Xvfb or xdotool.
set -uo pipefail

game=$1
work=$2
in_display=${3:-}

session() {
  local log=$work/game.log
  # A real X window, whatever driver the test runner chose for the other tests.
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" \
    --locate UIHomeView/AdaptationPanel/SettingBtn >"$log" 2>&1 &
  local pid=$!

  wait_for() {  # <pattern> <seconds>: in the game's output or, when its console is quiet, its log files
    local deadline=$((SECONDS + $2))
    until grep -qr -- "$1" "$log" "$work/data/Log" 2>/dev/null; do
      if ! kill -0 "$pid" 2>/dev/null; then echo "the game ended before \"$1\""; return 1; fi
      if ((SECONDS >= deadline)); then echo "no \"$1\" within $2 s"; return 1; fi
      sleep 0.2
    done
  }
  finish() {  # <status so far>: asks the game to quit as a window manager would, then reports
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
    local game_status=$?
    echo "--- game log (last lines)"; tail -n 15 "$log"
    if ((game_status != 0)); then echo "the game exited with status $game_status"; return 1; fi
    return "$1"
  }

  wait_for "^locate " 120 || finish 1 || return 1
  read -r _ _ x y < <(grep -m1 "^locate " "$log")
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quadrace$' | head -n 1)
  [[ -n $window ]] || { echo "no game window"; finish 1; return 1; }
  echo "clicking the settings button at $x,$y of window $window"
  xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  wait_for "UISettingView  OnShow" 60 || finish 1 || return 1
  sleep 0.5
  import -window root "$work/window.png" || { echo "no screenshot"; finish 1; return 1; }
  echo "screenshot: $work/window.png"
  # Escape is the back key: it closes the pop-up in front, and on the home screen asks to quit.
  xdotool key --window "$window" Escape
  wait_for "UISettingView  OnExited" 30 || finish 1 || return 1
  sleep 0.5
  xdotool key --window "$window" Escape
  wait_for "UIQuitGameView  OnShow" 30 || finish 1 || return 1
  finish 0
}
if [[ $in_display == --in-display ]]; then
  session
  exit
fi
for tool in xvfb-run xdotool import; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "window test skipped: $tool is not installed"
    exit 77
  fi
done
rm -rf "$work"
mkdir -p "$work"
xvfb-run -a -s "-screen 0 720x1280x24" bash "$0" "$game" "$work" --in-display
