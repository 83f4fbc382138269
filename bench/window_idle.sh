#!/usr/bin/env bash
# CPU time that `trevant --window` uses while it waits for a line at the title screen.
# The window blocks in SDL_WaitEvent, so the figure should be zero.
#
#   bench/window_idle.sh [BUILD_DIR] [SECONDS]     (defaults: build, 5)
#
# Runs on a private Xvfb server (package xvfb) with SDL's dummy audio driver; reads the
# process's utime + stime from /proc/PID/stat before and after the idle period.
set -euo pipefail
build="${1:-build}"
seconds="${2:-5}"
program="$build/trevant"
[[ -x "$program" ]] || { echo "no program at $program (build first)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
# Each step may fail (the program ended, killed by its signal) without skipping the next:
# an Xvfb left behind would hold the caller's output open.
stop() {
    [[ -n "$1" ]] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    stop "$app_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
display=":$(head -n1 "$work/display")"

# CPU ticks (user + system) of a process so far: fields 14 and 15 of /proc/PID/stat,
# counted after the command name, which may hold blanks.
cpu_ticks() {
    local stat
    stat="$(cat "/proc/$1/stat")"
    stat="${stat##*) }"
    awk '{ print $12 + $13 }' <<<"$stat"
}

DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" --window \
    </dev/null >/dev/null 2>"$work/stderr" &
app_pid=$!
sleep 1  # start-up and the first picture are not idle time
kill -0 "$app_pid" 2>/dev/null || { echo "trevant ended early:" >&2; cat "$work/stderr" >&2; exit 1; }

start_ticks="$(cpu_ticks "$app_pid")"
start_ns="$(date +%s%N)"
sleep "$seconds"
end_ticks="$(cpu_ticks "$app_pid")"
end_ns="$(date +%s%N)"
kill -0 "$app_pid" 2>/dev/null || { echo "trevant ended while idle" >&2; exit 1; }

hz="$(getconf CLK_TCK)"
ticks=$((end_ticks - start_ticks))
awk -v t="$ticks" -v hz="$hz" -v ns="$((end_ns - start_ns))" -v st="$start_ticks" 'BEGIN {
    wall = ns / 1e9
    printf "start-up CPU:   %.3f s\n", st / hz
    printf "idle wall time: %.2f s\n", wall
    printf "idle CPU:       %d ticks = %.3f s (%.2f %% of one core)\n", t, t / hz, 100 * t / hz / wall
}'
