# Shared by the whole-process measurements: a private desktop for the program
# (Xvfb, openbox, trayer), a settings file, and questions about its windows.
# Source it; started helper processes are collected in the array `helpers`.

helpers=()
work=$(mktemp -d)
cleanup() {
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${helpers[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Prints the comment at the head of the sourcing script (its usage) and stops.
usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
}

# The ostrel executables named on the command line, build/ostrel when none, in
# the array `programs`; stops when one is not there.
take_programs() {
  programs=("$@")
  [ ${#programs[@]} -gt 0 ] || programs=(build/ostrel)
  for program in "${programs[@]}"; do
    [ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
  done
}

# A private display with a window manager and a tray host, named in $display.
start_desktop() {
  local dir=$1
  exec 3>"$dir/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  helpers+=($!)
  exec 3>&-
  for _ in $(seq 200); do [ -s "$dir/displayfd" ] && break; sleep 0.05; done
  display=":$(head -1 "$dir/displayfd")"
  DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
  helpers+=($!)
  DISPLAY=$display trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  helpers+=($!)
}

# Starts the program on the display with its own settings folders and its
# own runtime folder, as a desktop session gives it (without one, libraries
# make theirs in the machine's temporary folder and leave them there); its
# process id in $pid and the milliseconds until its tray icon showed in
# $startup_ms (empty when it never showed).
start_program() {
  local program=$1 dir=$2 start end
  mkdir -p -m 700 "$dir/runtime"
  start=$(date +%s%N)
  DISPLAY=$display XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/runtime" \
    QT_QPA_PLATFORM=xcb \
    "$program" >"$dir/log" 2>&1 &
  pid=$!
  helpers+=($pid)
  startup_ms=
  for _ in $(seq 2000); do embedded "$display" && break; sleep 0.005; done
  end=$(date +%s%N)
  embedded "$display" && startup_ms=$(((end - start) / 1000000))
  return 0
}

embedded() {
  DISPLAY=$1 xwininfo -root -tree 2>/dev/null | grep -A4 '"panel": ("panel" "trayer")' | grep -q '"ostrel"'
}

# Whether a window of the program of the given size is on screen.
shows_window() {
  local display=$1 size=$2 id
  for id in $(DISPLAY=$display xdotool search --onlyvisible --classname '^ostrel$' 2>/dev/null); do
    DISPLAY=$display xwininfo -id "$id" 2>/dev/null |
      awk -v size="$size" '/Width:/ { w = $2 } /Height:/ { h = $2 } /Map State:/ { m = $3 }
        END { exit !(m == "IsViewable" && w "x" h == size) }' && return 0
  done
  return 1
}

# Whether a window with the given title is on screen (the display is the
# program's own).
shows_titled_window() {
  DISPLAY=$1 xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1
}

visible_windows() {
  DISPLAY=$1 xdotool search --onlyvisible --classname '^ostrel$' 2>/dev/null | wc -l
}

# A settings file of a user past the first launch, with more entries in plist
# form added to its top-level dictionary.
write_settings() {
  local file=$1 extra=$2
  mkdir -p "$(dirname "$file")"
  cat >"$file" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>firstLaunch</key>
	<integer>1</integer>
$extra</dict>
</plist>
PLIST
}

# A pointer move far from every window the program shows.
nudge() {
  local display=$1 step=$2
  DISPLAY=$display xdotool mousemove $((20 + step % 2 * 40)) 780 2>/dev/null || true
}

# Resident and peak resident memory of a process in MB: "rss peak".
memory_mb() {
  awk '/^VmRSS/ { r = $2 } /^VmHWM/ { h = $2 } END { printf "%.1f %.1f", r / 1024, h / 1024 }' "/proc/$1/status"
}
