#!/usr/bin/env bash
# Starts the program on a private Xvfb with openbox and trayer, measures the
# time from start to the tray icon, then its CPU time and resident memory over
# an idle minute (from /proc). Usage: bench/app/measure-idle.sh [build dir] [seconds]
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
program="$build/ostrel"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec 3> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/displayfd" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/displayfd")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 1.5

embedded() { xwininfo -root -tree 2>/dev/null | grep -A4 '"panel": ("panel" "trayer")' | grep -q '"ostrel"'; }

start=$(date +%s%N)
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb "$program" >"$work/log" 2>&1 &
pid=$!
pids+=($pid)
for _ in $(seq 2000); do embedded && break; sleep 0.005; done
end=$(date +%s%N)
embedded || { echo "the tray icon did not appear" >&2; exit 1; }
echo "start to tray icon: $(( (end - start) / 1000000 )) ms"

sleep 2
# CPU time of all the program's threads in nanoseconds (scheduler statistics).
cpu() { cat /proc/$pid/task/*/schedstat | awk '{ sum += $1 } END { print sum }'; }
t0=$(cpu); s0=$(date +%s%N)
sleep "$seconds"
t1=$(cpu); s1=$(date +%s%N)
awk -v cpu=$((t1 - t0)) -v ns=$((s1 - s0)) \
  'BEGIN { printf "idle CPU over %.0f s: %.4f %% of one core (%.1f ms)\n", ns / 1e9, 100 * cpu / ns, cpu / 1e6 }'
grep -E "VmHWM|VmRSS" "/proc/$pid/status" | sed 's/^/memory: /'
