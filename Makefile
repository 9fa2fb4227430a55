# A front door to CMake: `make play` and `make test` install what is missing, build, then play or test.
# PRESET picks a preset of CMakePresets.json (default, ci, sanitize).
PRESET ?= default
BUILD_DIR := $(if $(filter default,$(PRESET)),build,build-$(PRESET))

.PHONY: play test build package deps format clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

play: build
	./$(BUILD_DIR)/app/strikeline

test: build
	ctest --preset $(PRESET)

# The Debian package, left here: `sudo apt install ./strikeline_*.deb`.
package: build
	cmake --build --preset $(PRESET) --target package
	mv $(BUILD_DIR)/strikeline_*.deb .

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build build-ci build-sanitize
