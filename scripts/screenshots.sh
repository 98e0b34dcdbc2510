#!/usr/bin/env bash
# Renders the README's screenshots from the real program under Xvfb, played with real X input
# (xdotool) under a small window manager: the New Game dialog at start, a match with a glowing
# stone, the split view, a win and the Help window. Usage: scripts/screenshots.sh [out-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs}")
build=${BUILD:-build}
mkdir -p "$out"

need=()
for tool in Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils import:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool#*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# A folder of its own, so that the settings file of the shots is nobody else's.
stage=$(mktemp -d)
cp "$build/orbalon" "$stage/"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $xvfb 2>/dev/null; rm -rf "$stage"' EXIT
sleep 1

"$stage/orbalon" >/dev/null 2>&1 &
game=$!
window=$(xdotool search --sync --onlyvisible --name '^Orbalon$' | head -1)
sleep 1
# The client area's place on the screen; the window manager's frame stands around it.
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
left=$X top=$((Y + 41))

shot() {  # name: the main window with its frame and whatever stands over it
  sleep "${2:-0.5}"
  import -window root -crop "640x510+$((X - 6))+$((Y - 25))" +repage "$out/$1.png"
}
# The view pixel of the front face of stone (x, y) of the front layer, at the start camera.
# 2 × 50 mm focal length at 96 dpi is 378 px; the face is 10.75 away, stones 2.5 apart.
stone() { echo "$((left + 314 - ($1 * 2 - 5) * 4395 / 100)) $((top + 219 - ($2 * 2 - 5) * 4395 / 100))"; }
play() {
  read -r sx sy < <(stone "$1" "$2")
  xdotool mousemove "$((sx + 1))" "$sy" mousemove "$sx" "$sy" click 1
  sleep 0.2
}

shot start 1
xdotool type --delay 50 "Ann"
xdotool key Tab
xdotool type --delay 50 "Bob"
xdotool key Return
sleep 0.5
play 1 1; play 1 2; play 2 1; play 2 2
read -r hx hy < <(stone 3 1)
xdotool mousemove "$((hx + 1))" "$hy" mousemove "$hx" "$hy"
shot match 0.6
xdotool key space
shot split 1
xdotool key space
sleep 1
play 3 1; play 3 2; play 4 1
shot win 0.7
read -r bx by < <(echo "$((X + 520 + 48 + 24)) $((Y + 20))")
xdotool mousemove "$bx" "$by" click 1
shot help 0.7
xdotool key Escape
sleep 0.3

# No match is running after the win: closing ends the program at once, with status 0.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$game" 2>/dev/null; then
  kill "$game"
  echo "orbalon did not close" >&2
  exit 1
fi
status=0
wait "$game" || status=$?
echo "orbalon exited with status $status"
ls "$out"/*.png
