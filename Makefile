# The project's commands: make run, make test, make sanitize, make bench, make fuzz, make monkey (README.md).
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
SANITIZE_BUILD ?= build-asan
FUZZ_SECONDS ?= 30
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# make monkey: the seeds, and for how long each runs (SECONDS, when given, instead of MINUTES).
SEEDS ?= 1
MINUTES ?= 1

export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE := 5G
export CCACHE_BASEDIR := $(CURDIR)
# Worktrees of one clone share cache entries: the build folder is not part of the key.
export CCACHE_NOHASHDIR := true

.PHONY: all deps configure build run test sanitize bench fuzz monkey clean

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

# The editor's monkey with other seeds or for longer: make monkey SEEDS="3 4" MINUTES=10; a failed seed of the tests
# is replayed with the command its failure prints (make monkey SEEDS=2 SECONDS=15).
monkey: build
	QT_QPA_PLATFORM=offscreen QB_MONKEY_SEEDS="$(SEEDS)" QB_MONKEY_SECONDS=$(if $(SECONDS),$(SECONDS),$$(($(MINUTES) * 60))) \
	  $(BUILD)/bin/test_editor --gtest_filter='Seeds/EditorMonkey.*'

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
