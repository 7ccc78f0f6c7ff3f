#!/usr/bin/env bash
# Starts the program on a private Xvfb with openbox and trayer, measures the
# time from start to the tray icon, then its CPU time, wake-ups and resident
# memory over idle windows (from /proc).
# Usage: bench/app/measure-idle.sh [build dir] [seconds per window] [windows]
# On a shared machine one window varies by a fifth or more with the load of the
# other processes; several windows and their median give a steadier figure.
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
windows=${3:-1}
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

# A user past the first launch: the settings file says so, so no setup
# assistant opens and the program sits at the desk as it does every day.
mkdir -p "$work/config/ostrel"
cat > "$work/config/ostrel/defaults.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>firstLaunch</key>
	<integer>1</integer>
</dict>
</plist>
PLIST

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
# Voluntary context switches: each is one sleep, so they count the wake-ups.
switches() { cat /proc/$pid/task/*/status | awk '/^voluntary_ctxt_switches/ { sum += $2 } END { print sum }'; }
results=()
for window in $(seq "$windows"); do
  t0=$(cpu); w0=$(switches); s0=$(date +%s%N)
  sleep "$seconds"
  t1=$(cpu); w1=$(switches); s1=$(date +%s%N)
  result=$(awk -v cpu=$((t1 - t0)) -v ns=$((s1 - s0)) -v w=$((w1 - w0)) 'BEGIN {
    printf "%.4f %.0f %.1f %.1f", 100 * cpu / ns, ns / 1e9, cpu / 1e6, w * 1e9 / ns }')
  read -r percent span milliseconds wakeups <<<"$result"
  echo "idle CPU over $span s: $percent % of one core ($milliseconds ms), $wakeups wake-ups a second"
  results+=("$percent")
done
if [ "$windows" -gt 1 ]; then
  printf '%s\n' "${results[@]}" | sort -g |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "median idle CPU over %d windows: %.4f %% of one core\n", NR, m }'
fi
grep -E "VmHWM|VmRSS" "/proc/$pid/status" | sed 's/^/memory: /'
