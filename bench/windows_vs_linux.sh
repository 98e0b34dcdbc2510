#!/usr/bin/env bash
# What a tumbling candidate costs, the Windows build under Wine next to the Linux build, in one
# run on one display: each build draws it unthrottled for 10 s, twice, in turns. Per second and
# per frame: the game's process, Wine's server (Windows only) and the X server, counted from
# /proc. Run on a display with a window manager:
#   bench/windows_vs_linux.sh <linux build folder> <windows build folder> <cross Qt folder>
set -euo pipefail
linux_bench="$1/bench/candidate_rate"
windows_bench="$2/bench/candidate_rate.exe"
qt="$3"
here="$(cd "$(dirname "$0")/.." && pwd)"

ticks() { [ -n "${1:-}" ] && awk '{ print $14 + $15 }' "/proc/$1/stat" || echo 0; }
hz="$(getconf CLK_TCK)"
xserver="$(pgrep -f "^(Xvfb|Xorg|X) ${DISPLAY}( |$)" | head -n1 || true)"

# measure <name> <command...>: one 10 s span of the command's frames.
measure() {
  local name="$1"
  shift
  exec 3< <("$@" 10 2>/dev/null)
  local line frames seconds pid wineserver
  # A Windows program ends its lines with CR LF.
  while read -r line <&3 && [ "${line%$'\r'}" != measuring ]; do :; done
  # The program itself, whatever started it.
  pid="$(pgrep -n -f candidate_rate)"
  wineserver=""
  [ "$name" = Windows ] && wineserver="$(pgrep -n wineserver || true)"
  local game0 x0 ws0
  game0="$(ticks "$pid")" x0="$(ticks "$xserver")" ws0="$(ticks "$wineserver")"
  read -r _ frames _ seconds <&3
  seconds="${seconds%$'\r'}"
  local game1 x1 ws1
  game1="$(ticks "$pid")" x1="$(ticks "$xserver")" ws1="$(ticks "$wineserver")"
  exec 3<&-
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
  awk -v n="$name" -v f="$frames" -v s="$seconds" -v hz="$hz" \
    -v g=$((game1 - game0)) -v x=$((x1 - x0)) -v w=$((ws1 - ws0)) 'BEGIN {
      total = (g + x + w) / hz
      printf "%-8s %7.0f frames/s   CPU %%/s: game %4.0f  wineserver %3.0f  X %3.0f   ms/frame %.2f\n",
        n, f / s, 100 * g / hz / s, 100 * w / hz / s, 100 * x / hz / s, 1000 * total / f
    }'
}

for round in 1 2; do
  measure Linux "$linux_bench"
  measure Windows "$here/scripts/wine-run.sh" "$qt" "$windows_bench"
done
