# Thin wrapper around the CMake presets. `make play` and `make test` do all the set-up.
ARGS ?=
# `make install PREFIX=$HOME/.local` installs for one user; the default prefix is /usr/local.
PREFIX ?=

.PHONY: deps play release test dev asan test-asan fuzz bench format clean install package web serve-web test-web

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

# The sanitizer build takes the release build's assets (made once, by optimised tools).
asan: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target playmap_assets
	@cmake --preset asan -DPLAYMAP_ASSETS_PREBUILT=ON >/dev/null
	@cmake --build --preset asan

test-asan: asan
	ctest --preset asan

# The libFuzzer targets (clang 14, ASan and UBSan), each run FUZZ_SECONDS from its kept corpus.
FUZZ_SECONDS ?= 30
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)

bench: release
	@for b in build/bin/bench_*; do $$b; done

# The web build: the desktop build makes the assets, em++ the program, a script lays out build/web.
# Debian's emscripten needs NODE_PATH for its JavaScript optimizer's acorn module.
WEB_ENV = NODE_PATH=/usr/share/nodejs
WEB_PORT ?= 8080

web: deps
	@bash scripts/install-deps.sh web
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target playmap_assets vorbis_pack
	@$(WEB_ENV) emcmake cmake --preset web >/dev/null
	@$(WEB_ENV) cmake --build --preset web
	@python3 scripts/web_package.py . build/assets build/web build/bin

serve-web: web
	@echo "Playmap on http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops)"
	@python3 -m http.server --bind 127.0.0.1 --directory build/web $(WEB_PORT)

test-web: web
	python3 tests/web/web_test.py build/web build/web-test
	python3 tests/web/firefox_test.py build/web build/web-test

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
