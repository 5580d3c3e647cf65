#!/usr/bin/env bash
# Kill soak: starts the game headless on one data folder again and again, playing whole matches
# (quadrace-sim --game), and kills it with SIGKILL at a random moment of each start. After each kill
# the record on disk must still load, and it must hold every match whose end that start announced:
# the worst loss, in matches, must be 0 (at most the match in progress is lost). Finally the game
# itself starts on the folder and must reach its home screen and quit cleanly.
#
#   scripts/kill_soak.sh [starts]      (default 200; run from the repository root after a dev build)
#
# KILL_MIN_MS / KILL_MAX_MS bound the random moment of the kill (default 50 and 2500 ms after start);
# BUILD_DIR names the build (default build/dev); SOAK_DIR keeps the data folder there.
set -euo pipefail

starts=${1:-200}
build=${BUILD_DIR:-build/dev}
min_ms=${KILL_MIN_MS:-50}
max_ms=${KILL_MAX_MS:-2500}
sim="$build/app/quadrace-sim"
game="$build/app/quadrace"
record="$build/app/quadrace-record"
for tool in "$sim" "$game" "$record"; do
    [[ -x "$tool" ]] || { echo "kill_soak: $tool is missing; build the dev preset first" >&2; exit 2; }
done

work=${SOAK_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/quadrace-kill-soak.XXXXXX")}
data="$work/data"
mkdir -p "$data"
[[ -n ${SOAK_DIR:-} ]] || trap 'rm -rf "$work"' EXIT

# The record's figures as "games coins", or "0 0" when there is none yet; fails on a damaged save.
figures() {
    local line
    if ! line=$("$record" --data-dir "$data"); then
        [[ $line == missing ]] && { echo "0 0"; return 0; }
        return 1
    fi
    [[ $line == missing ]] && { echo "0 0"; return 0; }
    local games=${line#*GameCount=}; games=${games%% *}
    local coins=${line#*Coin=}; coins=${coins%% *}
    echo "$games $coins"
}

worst=0          # matches announced but not in the record, worst start
announced_all=0  # matches whose end a start announced
beyond_all=0     # matches in the record that the killed start had not announced yet
coin_drops=0     # starts after which the coins on disk went down
mid_write=0      # kills that left a temporary file behind (the kill landed inside a save)
matches_all=0
for ((i = 1; i <= starts; i++)); do
    read -r games_before coins_before < <(figures) || { echo "kill_soak: start $i: the save does not load" >&2; exit 1; }
    out="$work/start.txt"
    stdbuf -oL "$sim" --game --matches 1000000 --mode Computer_Rush --players 2 --seed "$i" \
        --data-dir "$data" >"$out" 2>/dev/null &
    pid=$!
    delay=$((min_ms + RANDOM % (max_ms - min_ms + 1)))
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    announced=$(grep -cE '^[0-9]+ +(won|lost|timeout) ' "$out" || true)
    if compgen -G "$data/Saving/*.tmp" >/dev/null || compgen -G "$data/*.tmp" >/dev/null; then
        mid_write=$((mid_write + 1))
    fi
    if ! read -r games_after coins_after < <(figures); then
        echo "kill_soak: after start $i (killed at ${delay} ms) the save does not load" >&2
        exit 1
    fi
    loss=$((games_before + announced - games_after))
    ((loss > worst)) && worst=$loss
    ((loss < 0)) && beyond_all=$((beyond_all - loss))
    ((coins_after < coins_before)) && coin_drops=$((coin_drops + 1))
    announced_all=$((announced_all + announced))
    matches_all=$games_after
done

# The restart: the game itself boots on the folder, plays its first frames and quits.
if ! "$game" --headless --frames 600 --data-dir "$data" >"$work/restart.txt" 2>&1; then
    echo "kill_soak: the game did not start again on the soaked folder:" >&2
    cat "$work/restart.txt" >&2
    exit 1
fi
read -r games_final _ < <(figures)
aside=$(find "$data" -name '*.unreadable-*' -o -name '*.damaged*' | wc -l)

echo "kill soak: $starts starts killed at random moments (${min_ms}-${max_ms} ms)"
echo "  matches announced before the kills: $announced_all; in the record at the end: $games_final"
echo "  matches kept that their start had not yet announced: $beyond_all"
echo "  kills inside a save (a temporary file left behind): $mid_write"
echo "  saves moved aside as damaged: $aside; starts after which coins went down: $coin_drops"
echo "  worst loss: $worst matches (must be 0: at most the match in progress)"
[[ $worst -eq 0 && $aside -eq 0 && $coin_drops -eq 0 && $games_final -eq $matches_all ]]
