# Front door: `make test` builds both trees and runs every test; `make run`
# builds and starts the program under Wine. Everything needed is installed
# by `make deps` (Debian packages), so a bare checkout is enough.
MAKEFLAGS += --no-print-directory
BUILD ?= build
JOBS ?= $(shell nproc)
export BUILD

HOST_DIR := $(BUILD)/host
WIN_DIR := $(BUILD)/win
WIN64_DIR := $(BUILD)/win64

.PHONY: all deps host win win64 test run package bench fuzz clean format

all: host win win64

deps:
	@bash tools/deps.sh

host: deps
	@cmake -S . -B $(HOST_DIR) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(HOST_DIR) -j $(JOBS)

win: deps
	@cmake -S . -B $(WIN_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WIN_DIR) -j $(JOBS)

# The same sources for 64-bit Windows: CPUs 32 to 63 and 64-bit processes'
# modules, which a 32-bit process cannot reach.
win64: deps
	@cmake -S . -B $(WIN64_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WIN64_DIR) -j $(JOBS)

test: host win win64
	@bash tools/run-tests.sh

run: win
	@bash tools/run.sh

# What a user downloads: $(BUILD)/Morvane.zip (32-bit) and
# $(BUILD)/Morvane-x64.zip, each with Morvane2.exe, Morvane_Jr.exe and
# Help.htm.
package: win win64
	@bash tools/package.sh

# Benchmarks: the host's (an optimised build without sanitizers), then the
# programs' goals under Wine beside their references (bench/goals.sh, about
# 10 minutes; BENCH_QUICK=1 for its short form). The other bench/*.sh
# scripts measure one thing each and run on their own.
bench: deps win
	@cmake -S . -B $(BUILD)/bench -DCMAKE_BUILD_TYPE=Release -DMORV_SANITIZE=OFF >/dev/null
	@cmake --build $(BUILD)/bench -j $(JOBS)
	@if [ -x $(BUILD)/bench/bench/morv_bench ]; then $(BUILD)/bench/bench/morv_bench; \
	  else echo "bench: no benchmarks yet"; fi
	@bash bench/goals.sh $(if $(BENCH_QUICK),--quick)

# Fuzzers: clang + libFuzzer, each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 30
fuzz: deps
	@cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORV_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS)
	@bash tools/run-fuzz.sh $(BUILD)/fuzz/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
