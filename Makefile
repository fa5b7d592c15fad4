# The two commands of the README: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CONFIG = -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test sanitize fuzz bench install deb clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CONFIG) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tesela

# The sanitizer and fuzzer runs come first, so that the plain run's summary closes the output.
test: build sanitize
	@bash scripts/fuzz.sh check
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every unit and widget test again, under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) $(CONFIG) -DTESELA_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^(e2e|desktop|command_line)'

# Fuzzes the picture loader for FUZZ_SECONDS (600) and keeps new finds in tests/fuzz/corpus.
fuzz: deps
	@bash scripts/fuzz.sh run $(FUZZ_SECONDS)

bench: build
	@bash bench/run.sh $(BUILD)

# Into $(PREFIX), under $(DESTDIR) when that is set (cmake --install reads it).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# $(BUILD)/tesela_<version>_<arch>.deb
deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz build-fuzz-replay
