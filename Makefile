# Thin entry points; CMake presets do the real work.
PRESET ?= release
BUILD_DIR := build/$(PRESET)

.PHONY: setup configure build play test bench clean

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

clean:
	@rm -rf build
