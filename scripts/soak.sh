#!/usr/bin/env bash
# The long soak: the real-window soak test over several seeds, each on a virtual display of its
# own, without a window manager and under openbox, two at a time. One line per run.
# Usage: scripts/soak.sh BUILD-FOLDER [EVENTS]
set -uo pipefail
build=$1
events=${2:-150000}
here=$(cd "$(dirname "$0")" && pwd)
seeds=(1 987654321 2 3 20261215 99 424242 7777777)

run() {  # seed window-manager
  local seed=$1 wm=$2 out start status stage wrap=()
  [ "$wm" = openbox ] && wrap=("$here/with-window-manager.sh")
  # A folder of its own: the settings file beside the test is this run's alone.
  stage=$(mktemp -d)
  cp "$build/tests/app/soak_tests" "$stage/"
  start=$(date +%s)
  out=$(ORBALON_SOAK_SEED=$seed ORBALON_SOAK_EVENTS=$events xvfb-run -a \
    -s "-screen 0 1280x1024x24" "${wrap[@]}" "$stage/soak_tests" 2>&1)
  status=$?
  rm -rf "$stage"
  local line
  line=$(grep -E 'survived|Failure|after event|closed at' <<<"$out" | tr '\n' ' ')
  printf '%-8s seed %-10s %4ss  %s %s\n' "$wm" "$seed" "$(($(date +%s) - start))" \
    "$([ $status -eq 0 ] && echo ok || echo FAILED)" "$line"
  return $status
}
export -f run
export here build events

# xargs ends with 123 when any run failed.
printf '%s\n' "${seeds[@]}" | sed 's/$/ none/; p; s/ none$/ openbox/' |
  xargs -P "${SOAK_JOBS:-2}" -L 1 bash -c 'run "$0" "$1"' | tee "$build/soak.log"
exit "${PIPESTATUS[1]}"
