# Front door: make run, make run-sarvo, make test, make bench, make screenshots, make fuzz,
# make package.
PRESET ?= dev
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run run-sarvo test bench screenshots fuzz package clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./$(BUILD)/ortix/app/ortix

run-sarvo: build
	./$(BUILD)/sarvo/sarvo

# The whole suite, then the core suite again under a locale that writes decimal commas.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(BUILD) && LC_ALL=it_IT.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -L core

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_counters_tabular=true || exit 1; done

# Every fuzz target of the cores for FUZZ_SECONDS each (clang, address and undefined sanitizers).
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@./scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

# The Debian package, from the release build: build/release/ortix-sarvo_<version>-1_<arch>.deb,
# then its fields, dependencies and files checked.
package: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@rm -f build/release/ortix-sarvo_*.deb
	cd build/release && cpack -G DEB
	./scripts/check-package build/release/ortix-sarvo_*.deb

screenshots: build
	QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$(CURDIR)/$(BUILD)/screenshots-config ./$(BUILD)/tools/screenshots/screenshots docs/screenshots

clean:
	rm -rf build
