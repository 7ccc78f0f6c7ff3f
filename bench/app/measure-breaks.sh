#!/usr/bin/env bash
# Resident memory over a day of breaks, compressed: the program on a private
# Xvfb with openbox and trayer, with a 5 s work interval and a 6 s break (a
# stretch, a tip, the plain break), runs through many work/break cycles driven
# by xdotool input. Reports the resident memory after the 1st, 5th, 10th, ...
# break, the growth from the 5th to the last, and the peak.
#
# Usage: bench/app/measure-breaks.sh [-n breaks] [program ...]
#   -n  number of work/break cycles (default 50; about 15 s each)
#   program  ostrel executables (default build/ostrel); several run side by
#            side, each on its own display.
set -euo pipefail
source "$(dirname "$0")/desktop.sh"

breaks=50
while getopts "n:h" option; do
  case $option in
    n) breaks=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
take_programs "$@"

# Ticks of a quarter second: work 20 (5 s), two idle seconds start the break,
# a break of 24 with a 12-tick stretch and an 8-tick tip; no warnings.
short_intervals="	<key>bigSurCompatibilityMode</key>
	<false/>
	<key>persistentSettings</key>
	<dict>
		<key>WorkingState</key>
		<dict>
			<key>intervalBetweenBreaks</key><integer>20</integer>
			<key>initialIntervalBetweenBreaks</key><integer>20</integer>
			<key>idleTimeBeforeBreak</key><integer>4</integer>
			<key>showWarning5MinutesBeforeBreak</key><false/>
			<key>showWarning3MinutesBeforeBreak</key><false/>
			<key>showWarning1MinuteBeforeBreak</key><false/>
		</dict>
		<key>BreakState</key>
		<dict>
			<key>breakDuration</key><integer>24</integer>
			<key>initialBreakDuration</key><integer>24</integer>
			<key>currentBreakDuration</key><integer>24</integer>
			<key>numberOfStretches</key><integer>1</integer>
			<key>ticksPerStretch</key><integer>12</integer>
			<key>numberOfTips</key><integer>1</integer>
			<key>ticksPerTip</key><integer>8</integer>
		</dict>
	</dict>
"

wait_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 5))); do "$@" && return 0; sleep 0.2; done
  return 1
}
covered() { shows_window "$1" 1280x800; }
uncovered() { ! shows_window "$1" 1280x800; }

# One program through the cycles; writes "break rss peak" lines to $2.
cycles() {
  local display=$1 results=$2 pid=$3 step=0
  for cycle in $(seq "$breaks"); do
    # Seven seconds of light work fill the work interval; then the user stops.
    for _ in $(seq 14); do nudge "$display" $((step++)); sleep 0.5; done
    wait_for 20 covered "$display" || { echo "break $cycle did not start" >&2; return 1; }
    wait_for 40 uncovered "$display" || { echo "break $cycle did not end" >&2; return 1; }
    sleep 1
    echo "$cycle $(memory_mb "$pid")" >>"$results"
  done
}

drivers=()
count=${#programs[@]}
for i in $(seq 0 $((count - 1))); do
  dir="$work/$i"
  mkdir -p "$dir"
  start_desktop "$dir"
  sleep 1.5
  write_settings "$dir/config/ostrel/defaults.plist" "$short_intervals"
  start_program "${programs[$i]}" "$dir"
  [ -n "$startup_ms" ] || { echo "${programs[$i]}: the tray icon did not appear" >&2; exit 1; }
  echo "[$((i + 1))] ${programs[$i]}: start to tray icon $startup_ms ms, then $breaks breaks"
  cycles "$display" "$work/results.$i" "$pid" &
  drivers+=($!)
done
failed=0
for driver in "${drivers[@]}"; do wait "$driver" || failed=1; done

for i in $(seq 0 $((count - 1))); do
  results="$work/results.$i"
  [ -s "$results" ] || continue
  awk -v name="[$((i + 1))] ${programs[$i]}" -v last="$breaks" '
    { rss[$1] = $2; if ($3 > peak) peak = $3; n = $1 }
    END {
      line = name ": resident MB after break"
      for (b = 1; b <= n; b++) if (b == 1 || b % 5 == 0 || b == n) line = line sprintf(" %d: %.1f", b, rss[b])
      print line
      if (n >= 5) printf "%s: growth from the 5th to the %dth break %+.1f MB, peak %.1f MB\n", name, n, rss[n] - rss[5], peak
    }' "$results"
done
exit $failed
