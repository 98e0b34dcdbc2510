#!/usr/bin/env bash
# Runs a command as a Wayland client of a compositor of its own: weston's headless backend with
# its GL renderer, in a runtime folder of its own. The compositor ends with the command.
set -u
runtime=$(mktemp -d "${TMPDIR:-/tmp}/orbalon-wayland.XXXXXX")
chmod 700 "$runtime"
socket=orbalon-wayland
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-gl --socket=$socket \
  --width=1280 --height=1024 --idle-time=0 >"$runtime/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 200); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
  echo "weston did not start:" >&2
  cat "$runtime/weston.log" >&2
  kill "$compositor" 2>/dev/null
  rm -rf "$runtime"
  exit 1
fi
# Without a seat, Qt's Wayland text input fails on the first key a line edit gets: type through
# the plain compose input instead.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$@"
status=$?
kill "$compositor" 2>/dev/null
wait "$compositor" 2>/dev/null
rm -rf "$runtime"
exit $status
