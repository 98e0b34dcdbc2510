#!/usr/bin/env bash
# Runs a command under openbox on the current display, as on a desktop with a window manager
# that frames and places the windows; the window manager ends with the command.
set -u
openbox --sm-disable --config-file /dev/null >/dev/null 2>&1 &
wm=$!
# The window manager is ready once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
