# Thin wrapper around the CMake presets. `make play` and `make test` do all the set-up.
ARGS ?=
# `make install PREFIX=$HOME/.local` installs for one user; the default prefix is /usr/local.
PREFIX ?=

.PHONY: deps play release test dev asan test-asan bench format clean install package

deps:
	@bash scripts/install-deps.sh

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

play: release
	./build/bin/playmap $(ARGS)

dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

test: release
	ctest --preset release

install: release
	cmake --install build/release $(if $(PREFIX),--prefix "$(PREFIX)")

package: release
	@cd build/release && cpack --config CPackConfig.cmake
	@ls -l build/package/*.deb

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

test-asan: asan
	ctest --preset asan

bench: release
	@for b in build/bin/bench_*; do $$b; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
