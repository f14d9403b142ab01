#!/usr/bin/env bash
# The rendered ride against the ride before the world came in: the game of commit BASELINE
# (no biomes, decoration, far layers or visible weather) and today's game, each in a 1280x720
# window under one Xvfb, frame rate uncapped, the same seed, run alternately so both see the
# same machine. Prints each run, then the medians and today's share of the old frame rate in
# calm and in full weather.
#
# usage: rendered_ride_side_by_side.sh REPOSITORY_ROOT NEW_GAME_BINARY
# MOODSLOPE_BENCH_CPUS   cores for Xvfb and the games, e.g. "13,14" (default: not pinned);
#                        the software rasteriser's threads follow the pin
# MOODSLOPE_BENCH_ROUNDS rounds of (old, new calm, new full weather) (default 3)
# MOODSLOPE_BENCH_SECONDS seconds of each run (default 33: the splash, the start, 30 s of ride)
set -euo pipefail
ROOT="$1"
NEW_GAME="$2"
BASELINE=080e0e4
ROUNDS="${MOODSLOPE_BENCH_ROUNDS:-3}"
SECONDS_PER_RUN="${MOODSLOPE_BENCH_SECONDS:-33}"
# What both games run before the ride proper: the splash and the scene change. Its frames and
# seconds are measured once per game and taken off every run, so the figure is the ride's.
PREFIX_SECONDS=3
SEED=7
OLD_TREE="$ROOT/build/baseline-$BASELINE"
OLD_GAME="$OLD_TREE/build/default/bin/moodslope"
JOBS="${MOODSLOPE_JOBS:-4}"

log() { printf '[side-by-side] %s\n' "$*" >&2; }

# The old game: a worktree of the commit under build/, built once with the same toolchain
# and the shared ccache, and reused from then on.
build_old_game() {
    if [ ! -d "$OLD_TREE" ]; then
        log "checking out $BASELINE into ${OLD_TREE#"$ROOT"/}"
        git -C "$ROOT" worktree add --detach "$OLD_TREE" "$BASELINE" >/dev/null
    fi
    if [ ! -x "$OLD_GAME" ]; then
        log "building the game of $BASELINE (once; ccache makes it short when the commit was built before)"
        (
            cd "$OLD_TREE"
            export CCACHE_BASEDIR="$OLD_TREE" CCACHE_NOHASHDIR=1
            [ -f build/default/build.ninja ] ||
                cmake --preset default -DMOODSLOPE_BUILD_TESTS=OFF -DMOODSLOPE_BUILD_BENCH=OFF >/dev/null
            cmake --build build/default -j "$JOBS" --target moodslope
        ) >"$ROOT/build/baseline-$BASELINE.log" 2>&1 || {
            tail -20 "$ROOT/build/baseline-$BASELINE.log" >&2
            log "the old game did not build (build/baseline-$BASELINE.log)"
            return 1
        }
    fi
}

pinned() {
    if [ -n "${MOODSLOPE_BENCH_CPUS:-}" ]; then taskset -c "$MOODSLOPE_BENCH_CPUS" "$@"; else "$@"; fi
}

SCRATCH="$(mktemp -d)"
XVFB_PID=""
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

start_xvfb() {
    local number_file="$SCRATCH/display" tries=0
    # Started straight from here (taskset runs it in its own place) so that $! is the server's
    # own process, which the exit trap ends.
    if [ -n "${MOODSLOPE_BENCH_CPUS:-}" ]; then
        taskset -c "$MOODSLOPE_BENCH_CPUS" Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp \
            3>"$number_file" >/dev/null 2>&1 &
    else
        Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    fi
    XVFB_PID=$!
    while [ ! -s "$number_file" ] && [ "$tries" -lt 100 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    [ -s "$number_file" ] || { log "Xvfb did not start"; return 1; }
    export DISPLAY=":$(tr -dc '0-9' <"$number_file")"
}

# run NAME BINARY SECONDS [game args...]: one run in fresh stored settings; prints
# "frames wallSeconds" from its stats.
run() {
    local name="$1" game="$2" seconds="$3"
    shift 3
    local dir="$SCRATCH/$name"
    rm -rf "$dir"
    mkdir -p "$dir"
    # The old game's highest stored rate turns its vertical sync off and leaves its pacer
    # nothing to wait for at these frame rates; today's game stores -1, uncapped.
    if [ "$game" = "$OLD_GAME" ]; then echo '{"framerate": 1000}' >"$dir/settings.json"
    else echo '{"framerate": -1}' >"$dir/settings.json"; fi
    pinned "$game" --settings "$dir/settings.json" --autoplay --seconds "$seconds" --seed "$SEED" \
        --stats-json "$dir/stats.json" "$@" >"$dir/log.txt" 2>&1 || {
        tail -5 "$dir/log.txt" >&2
        log "$name failed"
        return 1
    }
    python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); print(s["frames"], s["wallSeconds"])' \
        "$dir/stats.json"
}

build_old_game
[ -x "$NEW_GAME" ] || { log "no game at $NEW_GAME"; exit 1; }
start_xvfb

read -r old_prefix_frames old_prefix_wall < <(run old-prefix "$OLD_GAME" "$PREFIX_SECONDS")
read -r new_prefix_frames new_prefix_wall < <(run new-prefix "$NEW_GAME" "$PREFIX_SECONDS" --weather 0)
[ -n "${old_prefix_wall:-}" ] && [ -n "${new_prefix_wall:-}" ] || exit 1

OLD=() CALM=() FULL=()
ride_fps() {  # frames wall prefixFrames prefixWall
    python3 -c 'import sys; f,w,pf,pw=map(float,sys.argv[1:]); print(f"{(f-pf)/(w-pw):.1f}")' "$@"
}
for round in $(seq 1 "$ROUNDS"); do
    read -r f w < <(run "old-$round" "$OLD_GAME" "$SECONDS_PER_RUN") && [ -n "${w:-}" ] || exit 1
    OLD+=("$(ride_fps "$f" "$w" "$old_prefix_frames" "$old_prefix_wall")")
    read -r f w < <(run "calm-$round" "$NEW_GAME" "$SECONDS_PER_RUN" --weather 0) && [ -n "${w:-}" ] || exit 1
    CALM+=("$(ride_fps "$f" "$w" "$new_prefix_frames" "$new_prefix_wall")")
    read -r f w < <(run "full-$round" "$NEW_GAME" "$SECONDS_PER_RUN" --weather 1) && [ -n "${w:-}" ] || exit 1
    FULL+=("$(ride_fps "$f" "$w" "$new_prefix_frames" "$new_prefix_wall")")
    log "round $round: $BASELINE ${OLD[-1]} fps, today calm ${CALM[-1]} fps, full weather ${FULL[-1]} fps"
done

python3 - "$BASELINE" "${OLD[*]}" "${CALM[*]}" "${FULL[*]}" "$(cut -d' ' -f1-3 /proc/loadavg)" <<'PY'
import statistics, sys
baseline, old, calm, full, load = sys.argv[1:]
old, calm, full = ([float(x) for x in v.split()] for v in (old, calm, full))
mo, mc, mf = (statistics.median(v) for v in (old, calm, full))
print(f"rendered ride, 1280x720 under Xvfb, uncapped, {len(old)} rounds, load {load}")
print(f"  {baseline} (the ride before the world)  median {mo:6.1f} fps  runs {old}")
print(f"  today, calm weather           median {mc:6.1f} fps  runs {calm}")
print(f"  today, full weather           median {mf:6.1f} fps  runs {full}")
print(f"  calm / {baseline}: {mc / mo:.1%}   full weather / {baseline}: {mf / mo:.1%}   (goal: calm at least 90%)")
PY
