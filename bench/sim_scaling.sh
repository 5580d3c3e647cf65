#!/usr/bin/env bash
# Throughput of the rules-only simulator on 1, 2, 4, 8 and every core, in interleaved rounds so that a
# machine that gets busier or quieter during the run weighs on every job count alike. Each run plays
# MATCHES_PER_JOB matches per job, so every run takes about as long. Prints the median throughput per
# job count and its share of N times the one-job median (the goal is at least 0.8 up to the cores).
#
#   bench/sim_scaling.sh [build dir]        (from the repository root; default build/dev)
#   ROUNDS=5 MATCHES_PER_JOB=20000 MODE=Computer_Classic PLAYERS=4 JOBS="1 2 4 8" OTHER_SIM=<binary>
#
# OTHER_SIM names a second simulator binary (another build) whose one-job throughput is measured in
# the same rounds, for a before/after comparison on one core.
set -euo pipefail
build="${1:-build/dev}"
sim="$build/app/quadrace-sim"
[ -x "$sim" ] || { echo "sim_scaling: no $sim (build the dev preset first)" >&2; exit 1; }
cores=$(nproc)
rounds="${ROUNDS:-5}"
per_job="${MATCHES_PER_JOB:-20000}"
mode="${MODE:-Computer_Classic}"
players="${PLAYERS:-4}"
jobs_list="${JOBS:-1 2 4 8 $cores}"
jobs_list=$(printf '%s\n' $jobs_list | awk '!seen[$0]++' | tr '\n' ' ')
other="${OTHER_SIM:-}"
results=$(mktemp)
trap 'rm -f "$results" "$results.out"' EXIT

# Prints the throughput and the matches per second of processor time (user and system): on a machine
# that other work keeps busy the first falls short of N x one job while the second shows whether the
# simulator itself loses anything to its threads.
throughput() {  # binary jobs matches [--jobs supported]
    local out cpu TIMEFORMAT='%U %S'
    local args=(--matches "$3" --mode "$mode" --players "$players" --seed 1)
    [ "$4" = yes ] && args+=(--jobs "$2")
    { cpu=$( { time "$1" "${args[@]}" >"$results.out"; } 2>&1 ); }
    out=$(cat "$results.out")
    printf '%s\n' "$out" | awk -v cpu="$cpu" -v m="$3" '/^throughput:/ { split(cpu, c, " "); print $2, m / (c[1] + c[2]) }'
}

echo "sim_scaling: $mode, $players players, $per_job matches per job, $rounds rounds, $cores cores"
for ((r = 1; r <= rounds; r++)); do
    # Each round starts at another job count, so no count always runs first or last.
    set -- $jobs_list
    n=$#
    for ((i = 0; i < n; i++)); do
        idx=$(((i + r - 1) % n + 1))
        j=${!idx}
        read -r tp cpu < <(throughput "$sim" "$j" $((per_job * j)) yes)
        echo "this $j $tp $cpu" >>"$results"
        printf 'round %d: %3d jobs %10.0f matches/s %10.0f per processor second\n' "$r" "$j" "$tp" "$cpu"
    done
    if [ -n "$other" ]; then
        read -r tp cpu < <(throughput "$other" 1 "$per_job" no)
        echo "other 1 $tp $cpu" >>"$results"
        printf 'round %d: other build, one job %10.0f matches/s\n' "$r" "$tp"
    fi
done

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
one=$(awk '$1 == "this" && $2 == 1 { print $3 }' "$results" | median)
echo
one_cpu=$(awk '$1 == "this" && $2 == 1 { print $4 }' "$results" | median)
echo "load average before the summary: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%6s %14s %10s %12s %16s %12s\n' jobs "median m/s" speed-up "vs N x one" "m/processor s" "vs one job"
for j in $jobs_list; do
    m=$(awk -v j="$j" '$1 == "this" && $2 == j { print $3 }' "$results" | median)
    c=$(awk -v j="$j" '$1 == "this" && $2 == j { print $4 }' "$results" | median)
    awk -v j="$j" -v m="$m" -v one="$one" -v c="$c" -v oc="$one_cpu" \
        'BEGIN { printf "%6d %14.0f %9.2fx %12.2f %16.0f %12.2f\n", j, m, m / one, m / (one * j), c, c / oc }'
done
if [ -n "$other" ]; then
    o=$(awk '$1 == "other" { print $3 }' "$results" | median)
    awk -v o="$o" -v one="$one" 'BEGIN { printf "one job: this build %.0f, other build %.0f matches/s (%.3fx)\n", one, o, one / o }'
fi
