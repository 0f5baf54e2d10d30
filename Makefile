# Thin wrapper: `make run` and `make test` do the whole set-up on a fresh machine.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 3

PREFIX ?= /usr/local

.PHONY: run test deps build build-asan build-program install uninstall test-normal test-asan test-fuzz bench bench-check data data-check fuzz format clean

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTIDEWATCH_SANITIZE=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Only the program and its working copy of the data, not the tests and benchmarks.
build-program: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target tidewatch

run: build-program
	./$(BUILD)/tidewatch

# The program (stripped) in $(PREFIX)/bin, its modules in $(PREFIX)/lib/tidewatch, the bundled data
# in $(PREFIX)/share/tidewatch, the manual page and the bash completion (DESTDIR for staging).
install: build-program
	cmake --build $(BUILD) -j $(JOBS) --target tidewatch_manual
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# What install put: the program, its modules, the data, the manual page and the completion.
uninstall:
	rm -f "$(DESTDIR)$(PREFIX)/bin/tidewatch" "$(DESTDIR)$(PREFIX)/share/man/man1/tidewatch.1" \
	      "$(DESTDIR)$(PREFIX)/share/bash-completion/completions/tidewatch"
	rm -rf "$(DESTDIR)$(PREFIX)/lib/tidewatch" "$(DESTDIR)$(PREFIX)/share/tidewatch"

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# A few seconds per fuzz target on its seed corpus, so that regressions show in CI.
test-fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS) FUZZ_KEEP=0 bash scripts/fuzz

test: test-normal test-asan test-fuzz

# The long fuzz run: FUZZ_SECONDS per target (a minute by default).
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz

# neaps for the comparison, where Node.js is installed; its benchmark is skipped elsewhere.
bench/neaps/node_modules: bench/neaps/package-lock.json
	@if command -v npm >/dev/null; then cd bench/neaps && npm ci --no-audit --no-fund; fi

# Then the server under load (wrk and ab on loopback), beside a process started per answer.
bench: build bench/neaps/node_modules
	./$(BUILD)/tidewatch_bench
	bash bench/serve-load $(BUILD)

# Every subregion with threads and without, on every path of the sum, byte for byte.
bench-check: build
	bash scripts/bench-check $(BUILD)

data:
	$(MAKE) -C tools/data-import data

data-check: build
	$(MAKE) -C tools/data-import check TIDEWATCH=$(abspath $(BUILD))/tidewatch

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
