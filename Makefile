# Entry points for people and CI. Every target installs what is missing first.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
CHECK_DIR := build/check
WINDOWS_DIR := build/win64
WINDOWS_RELEASE_DIR := build/release-win64

.PHONY: all deps build run demo check check-windows fuzz bench format clean

all: build

deps:
	@scripts/install-deps

# The Windows player's runtime is cross-built first (when the tool chain is there); the designer
# copies it into every menu as <name>.exe.
build: deps
	@runtime=$$(scripts/build-windows-runtime $(WINDOWS_RELEASE_DIR) Release $(JOBS)) && \
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLORAN_TESTS=OFF \
	  -DVELLORAN_WINDOWS_RUNTIME="$$runtime" >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

# The designer on a copy of the demo project, so that the tree stays clean.
run: build
	@rm -rf $(RELEASE_DIR)/demo && cp -r examples/demo $(RELEASE_DIR)/demo
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "The designer needs a display; without one try: xvfb-run make run"; exit 1; fi
	$(RELEASE_DIR)/velloran $(RELEASE_DIR)/demo

# The demo menu built into a player and started.
demo: build
	@rm -rf $(RELEASE_DIR)/demo-player && cp -r examples/demo $(RELEASE_DIR)/demo-player
	@$(RELEASE_DIR)/velloran build $(RELEASE_DIR)/demo-player
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "The player needs a display; without one try: xvfb-run make demo"; exit 1; fi
	$(RELEASE_DIR)/demo-player/demo

# The Debug runtime of check-windows's tree goes into the menus that the tests build.
check: deps
	@runtime=$$(scripts/build-windows-runtime $(WINDOWS_DIR) Debug $(JOBS)) && \
	cmake -S . -B $(CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLORAN_SANITIZE=ON -DVELLORAN_WERROR=ON \
	  -DVELLORAN_WINDOWS_RUNTIME="$$runtime" >/dev/null
	@cmake --build $(CHECK_DIR) -j $(JOBS)
	@cd $(CHECK_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory check-windows

# The core built for Windows with MinGW-w64 and its tests run under Wine (prefix in build/wine),
# against references that the Linux build writes where both must agree.
check-windows: deps
	@cmake -S . -B $(CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLORAN_SANITIZE=ON -DVELLORAN_WERROR=ON >/dev/null
	@cmake --build $(CHECK_DIR) -j $(JOBS) --target make_references
	@rm -rf $(WINDOWS_DIR)/references && $(CHECK_DIR)/tests/make_references $(WINDOWS_DIR)/references
	@cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Debug -DVELLORAN_WERROR=ON >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)
	@cd $(WINDOWS_DIR) && ctest --output-on-failure -j $(JOBS)
	@# the Windows player just built, run by the Linux tree's end-to-end check
	@cd $(CHECK_DIR) && ctest --output-on-failure -R Win32PlayerEndToEnd

# FUZZ_SECONDS sets each target's run time (default 60).
fuzz: deps
	@JOBS=$(JOBS) scripts/run-fuzzers

bench: deps
	@scripts/run-benchmarks

format:
	@find src tests -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
