# Front door: `make test` builds both trees and runs every test; `make run`
# builds and starts the program under Wine. Everything needed is installed
# by `make deps` (Debian packages), so a bare checkout is enough.
BUILD ?= build
JOBS ?= $(shell nproc)
export BUILD

HOST_DIR := $(BUILD)/host
WIN_DIR := $(BUILD)/win

.PHONY: all deps host win test run package bench fuzz clean format

all: host win

deps:
	@bash tools/deps.sh

host: deps
	@cmake -S . -B $(HOST_DIR) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(HOST_DIR) -j $(JOBS)

win: deps
	@cmake -S . -B $(WIN_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WIN_DIR) -j $(JOBS)

test: host win
	@bash tools/run-tests.sh

run: win
	@bash tools/run.sh

clean:
	rm -rf $(BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
