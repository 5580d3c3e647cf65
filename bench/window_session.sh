# Shared by the window benchmarks (sourced, not run): drives the game in a window on a virtual X
# display with xdotool, from the home screen into a computer match.
# Expects: $work (a work folder), $game (the game binary), $log (the game's output file), $pid (the
# game's process, possibly a wrapper whose child is the game).

# A fresh data folder whose seeded preference skips the first-time rules page.
session_data() {  # <folder>
  mkdir -p "$1"
  echo '{"fristOpenSelectUI_True": 1}' >"$1/Preferences.json"
}

click() {  # <x> <y>: a click at that window position
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}

shown() {  # <screen> <seconds>: waits for the screen to show
  local deadline=$((SECONDS + $2))
  until grep -qr -- "$1  OnShow" "$log" "$data/Log" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { echo "the game ended before $1 showed"; return 1; }
    ((SECONDS < deadline)) || { echo "$1 did not show within $2 s"; return 1; }
    sleep 0.2
  done
}

located() {  # <node path>: the window position the game reported for the node (--locate)
  local line
  until line=$(grep -m1 "^locate $1 " "$log"); do
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  read -r _ _ x y <<<"$line"
  echo "$x $y"
}

shot() {  # <name>: a picture of the window, with SHOTS_DIR set
  [[ -n ${SHOTS_DIR:-} ]] && command -v import >/dev/null 2>&1 && mkdir -p "$SHOTS_DIR" &&
    import -window "$window" "$SHOTS_DIR/$1.png"
  return 0
}

# Clicks from the home screen into a computer match. The home screen's button is where the game
# says (--locate UIHomeView/AdaptationPanel/Computer_Classic); the setup panel's play button is
# clicked where it rests once its opening animation is over (the game reports a node's position on
# its first frame, mid-animation).
into_match() {
  local x y w h
  shown UIHomeView 120 || return 1
  read -r x y < <(located UIHomeView/AdaptationPanel/Computer_Classic) || return 1
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quadrace$' | head -n 1)
  [[ -n $window ]] || { echo "no game window"; return 1; }
  sleep 1
  shot window_home
  home_idle
  click "$x" "$y"
  shown UIModeSelectView 10 || return 1
  sleep 1.5
  read -r w h < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/ {w=$2} /^HEIGHT/ {h=$2} END {print w, h}')
  click $((w / 2)) $((h * 747 / 1000))
  shown UIGameView 10
}

# Asks the game itself (the wrapper's child, or the process) to quit, as a window manager would.
quit_game() {
  local child
  child=$(pgrep -P "$pid")
  kill -TERM "${child:-$pid}" 2>/dev/null
  wait "$pid"
}

peak_of() {  # <time -v output file>: the peak in MiB
  awk -F: '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$1"
}

# The renderer the game said it draws with (--frame-stats).
renderer_of() {
  local r
  r=$(grep -m1 "^frame-stats renderer " "$log" | cut -d' ' -f3-)
  echo "${r:-not reported}"
}
