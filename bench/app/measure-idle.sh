#!/usr/bin/env bash
# What the program costs while it sits at the desk: start to tray icon, CPU
# time, wake-ups a second and resident memory, each program on a private Xvfb
# with openbox and trayer.
#
# Usage: bench/app/measure-idle.sh [-s seconds] [-w windows] [-i input] [-c cases] [program ...]
#   -s  length of one measuring window in seconds (default 30)
#   -w  number of windows (default 5); the median of the windows is reported
#   -i  light input: a small pointer move every this many seconds, 0 for none
#       (default 2)
#   -c  comma-separated cases (default settled):
#         settled       a user past the first launch, nothing on screen
#         first-launch  no settings yet: the setup assistant opens and waits
#         preferences   a settled user with the preferences window open
#         message       a settled user with a micro-break message held on
#                       screen (it stays 90 s, so keep windows x seconds
#                       below 85)
#   program  ostrel executables (default build/ostrel). Every program runs
#            every case at the same time, so an old and a new build compare
#            side by side under the same load of the machine.
#            build/bench/app/floor/ostrel is the floor beneath them: Qt's event
#            loop with a tray icon and a timer four times a second, nothing else.
#
# CPU time comes from `perf stat -e task-clock` (every thread, nanoseconds;
# Debian's linux-perf package, and kernel.perf_event_paranoid at 2 or below).
# Without perf it comes from /proc/<pid>/task/*/schedstat, also nanoseconds.
# Wake-ups are the voluntary context switches of all threads: each one is a
# sleep that ends in a wake-up. Preemptions (involuntary switches) are shown
# beside them; they measure the load of the machine, not the program.
# On a shared machine one window varies by a fifth or more; read the medians.
set -euo pipefail
source "$(dirname "$0")/desktop.sh"

seconds=30
windows=5
input=2
cases=settled
while getopts "s:w:i:c:h" option; do
  case $option in
    s) seconds=$OPTARG ;;
    w) windows=$OPTARG ;;
    i) input=$OPTARG ;;
    c) cases=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
take_programs "$@"
IFS=, read -r -a caseList <<<"$cases"
for case in "${caseList[@]}"; do
  case $case in settled | first-launch | preferences | message) ;;
    *) echo "unknown case: $case" >&2; exit 2 ;;
  esac
done

use_perf=0
if command -v perf >/dev/null &&
  perf stat -x, -e task-clock -p $$ -- sleep 0.05 2>&1 | grep -q task-clock; then
  use_perf=1
fi

# Brings the instance's case on screen once the tray icon is there.
prepare_case() {
  local display=$1 case=$2
  case $case in
    preferences)
      # The Dock window's application menu, then its "Preferences…" item.
      local dock
      dock=$(DISPLAY=$display xdotool search --onlyvisible --name '^Ostrel 5$' 2>/dev/null | head -1)
      [ -n "$dock" ] || { echo "no Dock window to open the preferences from" >&2; return 1; }
      DISPLAY=$display xdotool windowactivate --sync "$dock" 2>/dev/null || true
      DISPLAY=$display xdotool mousemove --window "$dock" 20 10 click 1
      sleep 0.5
      DISPLAY=$display xdotool key Down Down Return
      for _ in $(seq 50); do [ "$(visible_windows "$display")" -ge 2 ] && break; sleep 0.1; done
      [ "$(visible_windows "$display")" -ge 2 ] || { echo "the preferences window did not open" >&2; return 1; }
      ;;
    message)
      # Continuous input fills the low activity maximum: the danger zone
      # brings the micro-break message, held until 5 s without input.
      for step in $(seq 60); do nudge "$display" "$step"; sleep 0.1; done
      for _ in $(seq 50); do shows_titled_window "$display" Message && break; sleep 0.1; done
      shows_titled_window "$display" Message || { echo "the micro-break message did not appear" >&2; return 1; }
      ;;
  esac
}

# Per thread: id, CPU nanoseconds, voluntary and involuntary context switches.
# A thread may end while it is read; it is left out.
thread_counts() {
  local task
  for task in /proc/"$1"/task/*; do
    { read -r ns _ <"$task/schedstat"; } 2>/dev/null || continue
    awk -v tid="${task##*/}" -v ns="$ns" '/^voluntary_ctxt_switches/ { v = $2 }
      /^nonvoluntary_ctxt_switches/ { n = $2 } END { print tid, ns, v + 0, n + 0 }' "$task/status" 2>/dev/null ||
      true # the thread ended meanwhile
  done
}

# What the threads did between two thread_counts snapshots: "cpu_ns
# voluntary involuntary". A thread that started meanwhile counts whole; one
# that ended meanwhile took its counts with it.
counts_between() {
  awk 'NR == FNR { ns[$1] = $2; v[$1] = $3; n[$1] = $4; next }
    { dns += $2 - ns[$1]; dv += $3 - v[$1]; dn += $4 - n[$1] }
    END { printf "%.0f %d %d\n", dns, dv, dn }' "$1" "$2"
}

names=()
pids=()
displays=()
index=0
for case in "${caseList[@]}"; do
  for program in "${programs[@]}"; do
    index=$((index + 1))
    dir="$work/$index"
    mkdir -p "$dir"
    start_desktop "$dir"
    sleep 1.5
    case $case in
      first-launch) ;;
      message)
        write_settings "$dir/config/ostrel/defaults.plist" "	<key>persistentSettings</key>
	<dict>
		<key>WorkingState</key>
		<dict>
			<key>maxActivityLevel</key>
			<integer>8</integer>
			<key>microBreakMode</key>
			<integer>3</integer>
		</dict>
	</dict>
" ;;
      *) write_settings "$dir/config/ostrel/defaults.plist" "" ;;
    esac
    start_program "$program" "$dir"
    [ -n "$startup_ms" ] || { echo "[$index] the tray icon did not appear" >&2; exit 1; }
    sleep 1
    prepare_case "$display" "$case" || exit 1
    name="[$index] $program, $case"
    echo "$name: start to tray icon $startup_ms ms"
    names+=("$name")
    pids+=("$pid")
    displays+=("$display")
  done
done

if [ "$input" != 0 ]; then
  for display in "${displays[@]}"; do
    (step=0; while :; do nudge "$display" $((step++)); sleep "$input"; done) &
    helpers+=($!)
  done
fi
sleep 3

source=$([ $use_perf = 1 ] && echo "perf task-clock" || echo "/proc schedstat")
echo "CPU time from $source; $windows windows of $seconds s; input every $input s"
count=${#pids[@]}
for window in $(seq "$windows"); do
  perfs=()
  for i in $(seq 0 $((count - 1))); do
    pid=${pids[$i]}
    thread_counts "$pid" >"$work/threads0.$i"
    date +%s%N >"$work/start.$i"
    if [ $use_perf = 1 ]; then
      perf stat -x, -e task-clock -p "$pid" -o "$work/perf.$i" -- sleep "$seconds" >/dev/null 2>&1 &
      perfs+=($!)
    fi
  done
  if [ $use_perf = 1 ]; then wait "${perfs[@]}"; else sleep "$seconds"; fi
  line="window $window:"
  for i in $(seq 0 $((count - 1))); do
    pid=${pids[$i]}
    read -r s0 <"$work/start.$i"
    thread_counts "$pid" >"$work/threads1.$i"
    s1=$(date +%s%N)
    read -r threads_ns voluntary involuntary <<<"$(counts_between "$work/threads0.$i" "$work/threads1.$i")"
    if [ $use_perf = 1 ]; then
      cpu=$(awk -F, '$3 ~ /^task-clock/ { printf "%.0f", $1 * 1e6 }' "$work/perf.$i")
      span=$(awk -v s="$seconds" 'BEGIN { printf "%.0f", s * 1e9 }')
    else
      cpu=$threads_ns
      span=$((s1 - s0))
    fi
    awk -v cpu="$cpu" -v ns="$span" -v v="$voluntary" -v n="$involuntary" -v ns2=$((s1 - s0)) 'BEGIN {
      printf "%.4f %.2f %.2f\n", 100 * cpu / ns, v * 1e9 / ns2, n * 1e9 / ns2 }' >>"$work/results.$i"
    read -r percent wakeups preempted < <(tail -1 "$work/results.$i")
    line+=" [$((i + 1))] $percent % $wakeups/s"
  done
  echo "$line"
done

median() {
  sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m }'
}
echo "medians over $windows windows:"
for i in $(seq 0 $((count - 1))); do
  pid=${pids[$i]}
  percent=$(awk '{ print $1 }' "$work/results.$i" | median)
  wakeups=$(awk '{ print $2 }' "$work/results.$i" | median)
  preempted=$(awk '{ print $3 }' "$work/results.$i" | median)
  read -r rss peak <<<"$(memory_mb "$pid")"
  memory="peak RSS $peak MB, RSS $rss MB"
  printf '%s: %.4f %% of one core, %.2f wake-ups/s (%.2f preempted/s), %s\n' \
    "${names[$i]}" "$percent" "$wakeups" "$preempted" "$memory"
done
