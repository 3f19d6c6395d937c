# Thin entry points; CMake presets do the real work.
PRESET ?= release
BUILD_DIR := build/$(PRESET)

.PHONY: setup configure build play test bench contact-sheets clean

setup:
	@bash scripts/setup

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

play: build
	@$(BUILD_DIR)/tessarix $(ARGS)

test: build
	@ctest --preset $(PRESET)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

# One sheet per resource set, to review the look of every picture at once.
contact-sheets: build
	@mkdir -p $(BUILD_DIR)/contact-sheets
	@for set in 90 60 40; do \
	  $(BUILD_DIR)/tools/assetgen/assetgen --contact-sheet $(BUILD_DIR)/contact-sheets/set_$$set.png --set $$set || exit 1; \
	  echo "$(BUILD_DIR)/contact-sheets/set_$$set.png"; \
	done

clean:
	@rm -rf build
