#!/usr/bin/env bash
# Starts orbalon.exe from the portable zip under wine64 as a player would: unpacked into a folder
# whose name is not ASCII, with nothing of the build on the DLL path. The New Game dialog must
# stand over the drawn cube, and Enter (OK) must write Orbalon.ini beside the exe with the
# players' four keys. Needs a display with a window manager: start_exe_win.sh <zip>.
set -euo pipefail
zip="$1"
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
unset WINEPATH QT_PLUGIN_PATH
export WINEDEBUG=-all

work="$(mktemp -d)"
folder="$work/Café 東京"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
game="$folder/$(basename "$zip" .zip)"
cd "$game"
"$wine" orbalon.exe &
started=$!
finish() {
  "$wine" taskkill /F /IM orbalon.exe >/dev/null 2>&1 || true
  wait "$started" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# A fresh Wine prefix takes its time.
window_named() {
  for _ in $(seq 1200); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)" && [ -n "$id" ] && {
      echo "$id"
      return 0
    }
    sleep 0.1
  done
  return 1
}
dialog="$(window_named "New Game")" || fail "no New Game dialog within 120 s"
main="$(window_named "Orbalon")" || fail "no main window"
sleep 1

# The lowest quarter of the main window is view, below the dialog: lit stones, not black.
eval "$(xdotool getwindowgeometry --shell "$main")"
lit="$(import -window root png:- |
  convert - -crop "${WIDTH}x$((HEIGHT / 4))+${X}+$((Y + HEIGHT * 3 / 4))" \
    -colorspace Gray -threshold 40% -format '%[fx:mean]' info:)"
echo "lit share of the view's lowest quarter: $lit"
awk -v lit="$lit" 'BEGIN { exit !(lit > 0.03) }' || fail "the cube is not drawn behind the dialog"

xdotool windowactivate --sync "$dialog"
xdotool key Return
for _ in $(seq 100); do
  [ -f Orbalon.ini ] && break
  sleep 0.1
done
[ -f Orbalon.ini ] || fail "OK wrote no Orbalon.ini beside the exe"
cat Orbalon.ini
keys="$(grep -cE '^(PLAYER1_NAME|PLAYER2_NAME|PLAYER1_COLOR|PLAYER2_COLOR)=' Orbalon.ini)"
[ "$keys" -eq 4 ] || fail "Orbalon.ini holds $keys of the four keys"
echo "orbalon.exe from the zip: dialog over the drawn cube, OK wrote the four keys"
