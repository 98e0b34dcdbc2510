#!/usr/bin/env bash
# Runs a command under openbox on the current display, as on a desktop with a window manager
# that frames and places the windows; the window manager ends with the command.
set -u
openbox --sm-disable --config-file /dev/null >/dev/null 2>&1 &
wm=$!
# The window manager is ready once it names itself on the root window; a loaded machine can
# take seconds.
ready=false
for _ in $(seq 600); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    ready=true
    break
  fi
  sleep 0.05
done
if [ "$ready" != true ]; then
  echo "openbox did not start within 30 s" >&2
  kill "$wm" 2>/dev/null
  exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
