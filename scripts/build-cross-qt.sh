#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qt6-base source, once per machine, into a
# cache outside the repository. The host tools (moc, rcc, uic) come from Debian's Qt of the same
# version. A run with the finished cache does nothing; an interrupted run goes on where it
# stopped. Prints the cache's install folder last. With --cached, only tells whether the cache
# is complete (status 0, and the folder) or not (status 1), and builds nothing.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
version=6.4.2
options=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_opengl_desktop=ON
  # Debian's source leaves out the tablet library (its licence), and the game needs no tablet.
  -DFEATURE_tabletevent=OFF
)
key="qt-${version}-mingw64-$(printf '%s\n' "${options[@]}" | sha256sum | cut -c1-12)"
cache="${ORBALON_CROSS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbalon-cross}/$key"
install="$cache/install"
say() { echo "build-cross-qt: $*" >&2; }

if [ -f "$install/.complete" ]; then
  echo "$install"
  exit 0
fi
[ "${1:-}" = --cached ] && exit 1

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
need=(g++-mingw-w64-x86-64-posix ninja-build dpkg-dev qt6-base-dev qt6-base-dev-tools)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The source comes from the same archive as the binary packages: a deb-src twin of each entry.
src_list=/etc/apt/sources.list.d/orbalon-deb-src.sources
if [ ! -f "$src_list" ]; then
  say "adding deb-src entries beside apt's deb entries"
  sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources |
    sed 's/^Types: deb$/Types: deb-src/' | $sudo tee "$src_list" >/dev/null
  $sudo apt-get update -qq
elif [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p "$cache/src"
if ! compgen -G "$cache/src/qt6-base-*/CMakeLists.txt" >/dev/null; then
  say "fetching Debian's qt6-base $version source"
  (cd "$cache/src" && apt-get source --download-only qt6-base >&2 &&
    dpkg-source -x qt6-base_"$version"*.dsc >&2)
fi
source_dir="$(find "$cache/src" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"

if [ ! -f "$cache/build/build.ninja" ]; then
  say "configuring"
  cmake -G Ninja -S "$source_dir" -B "$cache/build" \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${options[@]}" >"$cache/configure.log" 2>&1 ||
    { say "configure failed: $cache/configure.log"; exit 1; }
fi
say "building (about 1,200 steps; progress in $cache/build.log)"
start=$SECONDS
cmake --build "$cache/build" -j "${JOBS:-$(nproc)}" 2>&1 | tee "$cache/build.log" |
  awk '/^\[[0-9]+\/[0-9]+\]/ {
    split(substr($1, 2), step, "/")
    if (step[1] % 100 == 0) { print "build-cross-qt: step " step[1] " of " step[2] > "/dev/stderr" }
  }' ||
  { say "build failed: $cache/build.log"; tail -n 20 "$cache/build.log" >&2; exit 1; }
cmake --install "$cache/build" >"$cache/install.log" 2>&1
touch "$install/.complete"
say "done in $(( (SECONDS - start) / 60 )) min, $(du -sh "$install" | cut -f1) installed"
echo "$install"
