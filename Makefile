# The two commands of the README: `make run` and `make test`. Both do all set-up themselves.
PRESET ?= dev
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
# The tests whose code runs on more than one thread: the ad network and the main-thread queue, the
# raster workers (alone and in a start), the sound conversions.
TSAN_TESTS := AdThreads|AdsThreads|RasterWorkers|StartHandOverTest|SdlAudioTest

# Where `make install` puts the game (the release build).
PREFIX ?= /usr/local

.PHONY: run test build deps configure bench asan tsan install package fuzz clean web test-web

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: run 'xvfb-run -a make run', or '$(BUILD)/pasture --headless --seconds 60'."; exit 2; fi
	@$(BUILD)/pasture $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@build/release/bench/pasture_bench

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

tsan:
	@$(MAKE) --no-print-directory build PRESET=tsan
	@cd build/tsan && ctest --output-on-failure -R "$(TSAN_TESTS)"

install:
	@$(MAKE) --no-print-directory build PRESET=release
	@cmake --install build/release --prefix "$(PREFIX)"

# A Debian package of the release build (build/release/pasture_<version>_<arch>.deb).
package:
	@$(MAKE) --no-print-directory build PRESET=release
	@cd build/release && cpack -G DEB

# Each libFuzzer program for FUZZ_SECONDS (clang); `make test` replays the kept inputs instead.
FUZZ_SECONDS ?= 60
fuzz:
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang (apt-get install clang)"; exit 2; }
	@$(MAKE) --no-print-directory build PRESET=fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

clean:
	rm -rf build

# The browser build: libraries from Debian's sources built once into a cache folder (see
# scripts/web/build-deps.sh), then the game with Debian's Emscripten into build/web/page/.
WEB_BUILD := build/web

# A build configured against other libraries (an older recipe) starts afresh: CMake keeps their paths.
web:
	@prefix="$$(JOBS=$(JOBS) bash scripts/web/build-deps.sh)" && \
	  if [ "$$(cat $(WEB_BUILD)/.libraries 2>/dev/null)" != "$$prefix" ]; then rm -rf $(WEB_BUILD); fi && \
	  mkdir -p $(WEB_BUILD) && echo "$$prefix" > $(WEB_BUILD)/.libraries && \
	  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DPASTURE_WEB_PREFIX="$$prefix" >/dev/null && \
	  NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The page is in $(WEB_BUILD)/page/ (index.html); serve that folder with any static file server."

# The page in Debian's Chromium, driven by playwright-core (installed from web/test's lockfile).
test-web: web
	@cd web/test && npm ci --no-audit --no-fund --loglevel=error
	@cd web/test && PASTURE_WEB_DIR="$(CURDIR)/$(WEB_BUILD)/page" npm test --silent
