# The two commands of the README: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Warnings are errors in CI (which sets CI=true), or with WERROR=ON.
WERROR ?= $(if $(CI),ON,OFF)
CONFIG = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESELA_WERROR=$(WERROR)

.PHONY: all deps configure build run test lint sanitize fuzz bench release install deb clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CONFIG) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The editor alone: a first run does not wait for the tests and benchmarks.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tesela
	./$(BUILD)/tesela

# The sanitizer and fuzzer runs come first, so that the plain run's summary closes the output.
test: build lint sanitize
	@bash scripts/fuzz.sh check
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The house style (clang-format) and clang-tidy's checks, over the plain build's compile commands.
lint: configure
	@bash scripts/lint.sh $(BUILD)

# Every unit and widget test again, under AddressSanitizer and UndefinedBehaviorSanitizer
# (the runtime's settings are the tests' own: tests/support/SanitizerDefaults.cpp).
sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) $(CONFIG) -DTESELA_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^(e2e|desktop|command_line)'

# Fuzzes the picture loader and the palette readers for FUZZ_SECONDS (600) each, at
# once, and keeps new finds in tests/fuzz/corpus and tests/fuzz/palette-corpus.
fuzz: deps
	@bash scripts/fuzz.sh run $(FUZZ_SECONDS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tesela tesela_bench tesela_bare
	@bash bench/run.sh $(BUILD)

# What is installed and packaged: a release build of the editor and its
# desktop files only, in a folder of its own; installing builds nothing more.
release: deps
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTESELA_BENCH=OFF \
		-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS) --target tesela tesela_desktop_files

# Into $(PREFIX), stripped, under $(DESTDIR) when that is set (cmake --install reads it).
install: release
	cmake --install $(RELEASE_BUILD) --prefix $(PREFIX) --strip

# $(RELEASE_BUILD)/tesela_<version>_<arch>.deb
deb: release
	cd $(RELEASE_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) build-fuzz build-fuzz-replay
