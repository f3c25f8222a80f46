# Lumivault: `make run` sets up, builds and starts the program; `make test` sets up, builds and runs every test.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 10
# make fuzz-long: every fuzzer this many minutes, so many at once, its corpus kept in that folder;
# one input may take FUZZ_TIMEOUT seconds (raise it when more fuzzers run than there are cores).
FUZZ_MINUTES ?= 20
FUZZ_AT_ONCE ?= 4
FUZZ_CORPUS ?= $(HOME)/.cache/lumivault-fuzz
FUZZ_TIMEOUT ?= 10
# Each stage notes its seconds in the file named by LUMIVAULT_STAGE_TIMES, when one is named.
STAGE = bash $(CURDIR)/tools/stage
# Under CI a warning in src, platform or outside stops the build.
WERROR ?= $(if $(filter true,$(CI)),ON,OFF)

.PHONY: deps configure program build run shape fuzz-targets test unit-tests desktop-tests asan fuzz fuzz-build fuzzers fuzz-long bench screenshots clean

deps:
	@$(STAGE) deps bash tools/install-deps

configure: deps
	@$(STAGE) configure cmake -S . -B $(BUILD) -G Ninja -DLUMIVAULT_WERROR=$(WERROR)

# Only the program and what it starts: a first `make run` compiles no test.
program: configure
	@$(STAGE) "build the program" cmake --build $(BUILD) -j $(JOBS) --target program

build: configure
	@$(STAGE) build cmake --build $(BUILD) -j $(JOBS)

run: program
	$(BUILD)/bin/lumivault

# Which file may include which header: the layers, the order of the src libraries, Exiv2 kept
# inside the metadata library (tools/check-shape); and no tracked file names a path above the
# repository's root, so a clone builds and tests alone (tools/check-paths).
shape: configure
	@$(STAGE) shape sh -c 'python3 tools/check-shape --order $(BUILD)/shape/src-order.txt && python3 tools/check-paths'

# Every reader of outside bytes in src, platform and outside has a fuzz program, or a line of
# tests/fuzz/readers-without-target.txt saying why not (tools/check-fuzz-targets, a second).
fuzz-targets:
	@$(STAGE) "fuzz targets" python3 tools/check-fuzz-targets

# The shape is checked first: it needs only the configuration and takes a second. A unit test
# that hangs is ended after five minutes; one that fails is run once more, as a desktop case is,
# so a case that lost a race to a loaded machine shows in the log without sinking the run, and
# one that fails twice fails the run.
test: shape fuzz-targets build
	@$(MAKE) --no-print-directory unit-tests
	@$(MAKE) --no-print-directory desktop-tests
	@$(MAKE) --no-print-directory fuzz

unit-tests:
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen $(STAGE) "unit tests" ctest --output-on-failure -j $(JOBS) --timeout 300 --repeat until-pass:2

desktop-tests:
	@$(STAGE) "desktop suite" bash tools/run-desktop-tests $(BUILD)

# The program and the desktop suite built with AddressSanitizer, and the suite run over them; not
# part of `make test`, whose time it would double. A fault's report lands in $(ASAN_BUILD)/asan.
asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DLUMIVAULT_ASAN=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target test_desktop
	@bash tools/run-asan-desktop-tests $(ASAN_BUILD)

fuzz: fuzz-build
	@$(MAKE) --no-print-directory fuzzers

fuzz-build: deps
	@$(STAGE) "fuzz configure" sh -c 'cmake -S . -B $(FUZZ_BUILD) -G Ninja -DLUMIVAULT_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUMIVAULT_WERROR=$(WERROR) >/dev/null'
	@$(STAGE) "fuzz build" cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

fuzzers:
	@$(STAGE) fuzzers bash tools/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Not run by CI, which keeps the short run above.
fuzz-long: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DLUMIVAULT_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@bash tools/run-fuzzers-long $(FUZZ_BUILD) $(FUZZ_MINUTES) $(FUZZ_AT_ONCE) $(FUZZ_CORPUS) $(FUZZ_TIMEOUT)

# The headless pictures are drawn on a screen the size of the desktop suite's, 1600x1000; the
# check after them fails the target when a window lies off that screen or a heading is cut.
screenshots: build
	@cmake --build $(BUILD) --target lumivault_screenshots
	QT_QPA_PLATFORM=offscreen:configfile=$(CURDIR)/tools/screenshots/screen.json $(BUILD)/bin/lumivault_screenshots $(BUILD)/screenshots
	@bash tools/desktop-screenshots $(BUILD) $(BUILD)/screenshots
	@echo "screenshots in $(BUILD)/screenshots"
	@bash tools/check-looks $(BUILD)/screenshots

bench: build
	@ls $(BUILD)/bin/bench_* 2>/dev/null || echo "no benchmarks built"

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD)
