# Thin entry points; CMake presets do the real work.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
PREFIX ?= $(HOME)/.local

# Set up, build, play, test
.PHONY: setup configure build play tour test cross-check
# The browser build
.PHONY: web serve-web
# Tools
.PHONY: balance contact-sheets format format-check
# Benchmarks, fuzzing, soak
.PHONY: bench fuzz soak
# Install, clean
.PHONY: install uninstall clean

# --- set up, build, play, test --------------------------------------------------------------------

# The Debian packages the build, the game and the tests need, installed when missing.
setup:
	@bash scripts/setup

# The build tree build/$(PRESET) (PRESET=release, debug, asan).
configure: setup
	@cmake --preset $(PRESET) >/dev/null

# The game, its assets, the tests and the benchmarks.
build: configure
	@cmake --build --preset $(PRESET)

# A window at the splash screen; with no display to open one on, the headless tour instead.
play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD_DIR)/tessarix $(ARGS); \
	else \
	  echo "No display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset): touring every screen headless instead."; \
	  bash scripts/tour $(BUILD_DIR); \
	fi

# Every screen played through headless, one screenshot each, into build/<preset>/tour/.
tour: build
	@bash scripts/tour $(BUILD_DIR)

# Every test (ctest), headless. The browser tests run when emscripten and Chromium could be
# installed, and say they are skipped otherwise; the browser build is made fresh for them. Then
# the model built for arm64 and armv7 and run under qemu-user, to the same hashes as x86-64.
test: build
	@bash scripts/setup --web-if-possible
	@if command -v emcc >/dev/null; then bash scripts/build-web; fi
	@ctest --preset $(PRESET)
	@bash scripts/cross-check

# The model for x86-64, arm64 and armv7 (the ARM ones under qemu-user): its tests and hashes,
# one line per processor; fails when any differs.
cross-check: setup
	@bash scripts/cross-check

# --- the browser build ----------------------------------------------------------------------------

# The browser build (emscripten) in build/web/.
web:
	@bash scripts/setup --web
	@bash scripts/build-web

# The browser build served on BIND:PORT, its address printed (BIND=0.0.0.0 for a phone on the
# same network).
BIND ?= 127.0.0.1
PORT ?= 8080
serve-web: web
	@python3 scripts/serve-web --bind $(BIND) --port $(PORT) build/web

# --- tools ----------------------------------------------------------------------------------------

# Every level in every mode played RUNS times by the autoplayer; tables and a chart in
# $(BUILD_DIR)/balance/.
RUNS ?= 5
balance: build
	@$(BUILD_DIR)/tools/balance/balance --out $(BUILD_DIR)/balance --runs $(RUNS)

# One sheet per resource set, to review the look of every picture at once.
contact-sheets: build
	@mkdir -p $(BUILD_DIR)/contact-sheets
	@for set in 90 60 40; do \
	  $(BUILD_DIR)/tools/assetgen/assetgen --contact-sheet $(BUILD_DIR)/contact-sheets/set_$$set.png --set $$set || exit 1; \
	  echo "$(BUILD_DIR)/contact-sheets/set_$$set.png"; \
	done

# Every C and C++ source rewritten in the code's style (scripts/format, .clang-format).
format: setup
	@bash scripts/format

# Changes nothing; fails naming each source that is not in the code's style.
format-check: setup
	@bash scripts/format --check

# --- benchmarks, fuzzing, soak --------------------------------------------------------------------

# Every benchmark, the browser page's numbers where emscripten is installed, then one table of
# what the budgets speak of (from the JSON results, a whole session's peak memory, and the window
# in Xvfb playing, idling on a menu and in the background).
bench: build
	@mkdir -p $(BUILD_DIR)/bench/results
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; \
	  $$b --benchmark_out=$(BUILD_DIR)/bench/results/$$(basename $$b).json --benchmark_out_format=json || exit 1; \
	done
	@rm -f $(BUILD_DIR)/bench/results/web_page.json
	@if command -v emcc >/dev/null && bash scripts/build-web >/dev/null; then \
	  python3 bench/web/web_bench.py build/web $(BUILD_DIR)/bench/results/web_page.json; fi
	@$(BUILD_DIR)/bench/benchtable $(BUILD_DIR)/bench/results

# Every libFuzzer harness (fuzz/) for FUZZ_SECONDS each, in its own clang build (build/fuzz).
FUZZ_SECONDS ?= 60
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@bash scripts/fuzz build/fuzz $(FUZZ_SECONDS)

# Under ASan and UBSan: 10^6 random events over four seeded players at once, every frame checked,
# then 1000 kills of a saving process (scripts/soak; logs and replays in build/asan/soak/).
soak:
	@$(MAKE) --no-print-directory build PRESET=asan
	@bash scripts/soak build/asan 1000000 4 1000

# --- install, clean -------------------------------------------------------------------------------

# The game, its assets, a desktop entry and an icon under PREFIX (~/.local; PREFIX=DIR elsewhere).
install: build
	@bash scripts/install $(BUILD_DIR) $(PREFIX)

# Removes exactly what install put under PREFIX; saved games stay.
uninstall:
	@bash scripts/uninstall $(PREFIX)

# Every build tree.
clean:
	@rm -rf build
