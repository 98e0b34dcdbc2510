# make run   - install what is missing, build and start the game
# make test  - install what is missing, build and run every test (under Xvfb without a display)
# make test-asan, make fuzz, make bench - the same under sanitizers, the fuzzer, the benchmarks
# make soak  - the real-window soak over eight seeds, with and without a window manager
# make windows, make test-windows, make bench-windows - the Windows zip and installer, their
#   tests under Wine, and their frame cost next to Linux's (see the README's Windows section)
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
CMAKE_FLAGS ?= $(if $(CI),-DORBALON_WERROR=ON,)
# GL needs a display: borrow a virtual one when there is none.
WITH_DISPLAY = $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24")

.PHONY: all deps build run test test-asan soak bench package fuzz fuzz-build fuzz-smoke format clean \
  windows test-windows bench-windows

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(if $(DISPLAY),,@echo "No display: set DISPLAY to play." && false)
	$(BUILD)/orbalon

test: build fuzz-smoke
	cd $(BUILD) && $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)

SOAK_EVENTS ?= 150000
soak: build
	bash scripts/soak.sh $(BUILD) $(SOAK_EVENTS)

package: build
	cd $(BUILD) && cpack

# Minimising and maximising need a window manager: without a display, openbox on a virtual one.
bench: build
	$(BUILD)/bench/pick_bench
	$(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24" scripts/with-window-manager.sh) \
	  $(BUILD)/bench/frame_bench

test-asan: deps
	bash scripts/test-asan.sh

FUZZER = build-fuzz/tests/settings/fuzz/settings_fuzz

fuzz-build: deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DORBALON_FUZZ=ON -DORBALON_TESTS=OFF \
	  -DORBALON_BENCH=OFF
	cmake --build build-fuzz --target settings_fuzz -j $(JOBS)
	mkdir -p build-fuzz/corpus build-fuzz/artifacts

# New inputs go to build-fuzz/corpus; the committed corpus is only read.
fuzz: fuzz-build
	$(FUZZER) -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	  -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus tests/settings/fuzz/corpus

# A short, fixed run on the committed corpus, part of make test.
fuzz-smoke: fuzz-build
	$(FUZZER) -runs=20000 -seed=1 -max_len=4096 -artifact_prefix=build-fuzz/artifacts/ \
	  build-fuzz/corpus tests/settings/fuzz/corpus

# The game for 64-bit Windows, cross-built with MinGW-w64 against Qt built from Debian's source
# (cached once per machine by scripts/build-cross-qt.sh): build-win/orbalon.exe.
windows:
	@bash scripts/install-deps.sh windows
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) --target icons -j $(JOBS)
	QT=$$(bash scripts/build-cross-qt.sh) && \
	  $$QT/bin/qt-cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DORBALON_TESTS=ON -DORBALON_BENCH=ON -DORBALON_ICON=$(abspath $(BUILD))/packaging/icons/orbalon.ico && \
	  cmake --build build-win -j $(JOBS)

WINE = $$(command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER = $$(command -v wineserver || echo /usr/lib/wine/wineserver)
WINE_PREFIX = $(abspath build-win/wineprefix)
# The Windows tests under wine64 on a virtual display with a window manager, in a Wine prefix
# of their own. The prefix is made once before the tests, which would otherwise race to make it.
test-windows: windows
	rm -rf $(WINE_PREFIX)
	export WINEPREFIX=$(WINE_PREFIX) WINEDEBUG=-all && $(WINE) wineboot --init && $(WINESERVER) -w
	cd build-win && WINEPREFIX=$(WINE_PREFIX) \
	  xvfb-run -a -s "-screen 0 1280x1024x24" $(abspath scripts/with-window-manager.sh) \
	  ctest --output-on-failure -j $(JOBS)

# The Windows build under Wine next to the Linux build: a tumbling candidate's frames and CPU.
bench-windows: windows
	QT=$$(bash scripts/build-cross-qt.sh --cached) && \
	  $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24" scripts/with-window-manager.sh) \
	  bench/windows_vs_linux.sh $(BUILD) build-win $$QT

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-fuzz build-asan build-win
