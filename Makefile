# A front door to CMake: `make play` and `make test` install what is missing, build, then play or test.
# PRESET picks a preset of CMakePresets.json (default, ci, sanitize).
PRESET ?= default

.PHONY: play test build deps format clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

play: build
	./$(if $(filter default,$(PRESET)),build,build-$(PRESET))/app/strikeline

test: build
	ctest --preset $(PRESET)

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build build-ci build-sanitize
