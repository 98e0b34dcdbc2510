#!/usr/bin/env bash
# Runs a cross-built Windows program under wine64, with the cross Qt's and MinGW's DLLs found
# where they were built: wine-run.sh <qt-prefix> <program.exe> [args...]. The Wine prefix is
# WINEPREFIX, as the caller sets it.
set -euo pipefail
qt="$1"
shift
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
pthread="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
export WINEPATH="Z:$qt/bin;Z:$runtime;Z:$pthread"
export QT_PLUGIN_PATH="Z:$qt/plugins"
export WINEDEBUG="${WINEDEBUG:--all}"
exec "$wine" "$@"
