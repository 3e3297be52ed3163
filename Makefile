# The front door: `make run`, `make test`, `make bench`, `make content`, `make fuzz`.
# SAN=address (AddressSanitizer + UBSan) or SAN=thread (ThreadSanitizer) selects a sanitizer build.
SAN ?=
BUILD_DIR := build/$(if $(SAN),$(SAN),release)
# Jobs by the processors this machine really grants (taskset, the control group's CPU quota) and
# its available memory: a container that shows more processors than its quota would otherwise run
# far more compilers and test programs than it has time for.
JOBS ?= $(shell ./scripts/cpu-count.sh --jobs)
# Test programs at a time: the real-window tests mostly wait for the window to settle, so a small
# machine runs more of them than it has processors (cpu-count.sh --test-jobs); JOBS=n sets both.
TEST_JOBS ?= $(if $(filter command line,$(origin JOBS)),$(JOBS),$(shell ./scripts/cpu-count.sh --test-jobs))
# Every tree keeps line tables only (-g1): reports, backtraces and profiles still name every frame
# by file and line, while full debug information makes a tree gigabytes and its links slow.
# Sanitizer trees are built at -O1: whole-world digests every tick make -O0 test runs several
# times slower.
CMAKE_FLAGS := -G Ninja -DVT_SANITIZER=$(SAN) $(if $(SAN),-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" -DVT_BUILD_BENCHMARKS=OFF,-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
# BENCHMARKS=OFF leaves the benchmarks out of a new release tree (`make test` runs none of them; they
# are a tenth of the tree's build).
CMAKE_FLAGS += $(if $(filter OFF,$(BENCHMARKS)),-DVT_BUILD_BENCHMARKS=OFF)

.PHONY: deps build run test bench content fuzz clean

deps:
	@./scripts/install-deps.sh

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd content && ../$(BUILD_DIR)/vantrell -window

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(TEST_JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

# Regenerates content/ with the tools (the same bytes on every run).
content: build
	@for t in $(BUILD_DIR)/tools/make_*; do echo "== $$t"; $$t content || exit 1; done

# The fuzz targets (tests/fuzz/) built with clang, libFuzzer, AddressSanitizer and UBSan in their
# own folder, each run for FUZZ_SECONDS (default 60) from its seeds.
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DVT_SANITIZER=fuzzer \
	  -DVT_BUILD_FUZZERS=ON -DVT_BUILD_TESTS=OFF -DVT_BUILD_TOOLS=OFF -DVT_BUILD_BENCHMARKS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./scripts/run-fuzzers.sh $(FUZZ_DIR)

clean:
	rm -rf build
