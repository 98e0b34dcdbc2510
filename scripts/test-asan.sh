#!/usr/bin/env bash
# Builds everything with AddressSanitizer, LeakSanitizer and UBSan into build-asan and runs
# the whole test suite in it, under Xvfb when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
cmake -S . -B "$build" -DORBALON_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
gcc -shared -fPIC -o "$build/keep_libraries_loaded.so" tests/sanitize/keep_libraries_loaded.c

export LD_PRELOAD="$PWD/$build/keep_libraries_loaded.so"
# The preload comes before the sanitizer's runtime in the library list, on purpose.
export ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
if [ -n "${DISPLAY:-}" ]; then
  ctest --output-on-failure -j "$(nproc)"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
fi
