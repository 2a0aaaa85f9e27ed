# The project's commands: make run, make test, make sanitize, make bench, make fuzz (README.md).
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
SANITIZE_BUILD ?= build-asan
FUZZ_SECONDS ?= 30
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE := 5G
export CCACHE_BASEDIR := $(CURDIR)
# Worktrees of one clone share cache entries: the build folder is not part of the key.
export CCACHE_NOHASHDIR := true

.PHONY: all deps configure build run test sanitize bench fuzz clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	$(MAKE) deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/quillbox $(ARGS)

test: build
	scripts/run-tests $(BUILD)

# The hand-over between two reader processes, built and run with AddressSanitizer and UBSan.
sanitize: deps
	scripts/run-sanitized $(SANITIZE_BUILD)

bench: build
	scripts/run-benchmarks $(BUILD)

fuzz: deps
	scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
