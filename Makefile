# A thin front door over the CMake workflow presets in CMakePresets.json:
# each target runs the workflow of every build it covers.
#   make            build every library and run the example on each
#   make test       configure, build and test every build
# The other targets are listed in README.md.

# The host build, plus a cross build for every other architecture.
NATIVE := $(patsubst armv%l,armhf,$(shell uname -m))
BUILDS := host $(filter-out $(NATIVE),aarch64 armhf riscv64 x86_64)

# make install BUILD=aarch64: set on the command line, never from the environment.
BUILD := host
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
BENCH_REPS ?= 9
DEPS := sh cmake/deps.sh
CROSS := $(if $(filter-out host,$(BUILDS)),cross)

export CMAKE_BUILD_PARALLEL_LEVEL ?= $(shell nproc)
export CTEST_PARALLEL_LEVEL ?= $(shell nproc)
# Packages carry the time of the last commit, not of the build.
export SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || echo 0)

MAKEFLAGS += --no-print-directory

.PHONY: all test clang sanitize memcheck fuzz bench bench-docs package reproducible install update-abi clean

all:
	@$(DEPS) build suite $(CROSS)
	@set -e; for b in $(BUILDS); do \
	    cmake --preset $$b >/dev/null && cmake --build --preset $$b && \
	    echo "== $$b: build/$$b/src/libtesk_utils.so" && cmake --build --preset $$b --target run_example | grep -v '^\['; \
	done

test:
	@$(DEPS) build suite test $(CROSS)
	@set -e; for b in $(BUILDS); do cmake --workflow --preset $$b; done

# The host suite built with clang.
clang:
	@$(DEPS) build suite test clang
	cmake --workflow --preset clang

# The host suite under ASan+UBSan, then under TSan; any report fails.
sanitize:
	@$(DEPS) build suite test sanitize
	cmake --workflow --preset asan
	cmake --workflow --preset tsan

# Every test program of the host build under valgrind's memcheck.
memcheck:
	@$(DEPS) build suite test memcheck
	cmake --workflow --preset memcheck

# libFuzzer for FUZZ_SECONDS; new inputs go to build/fuzz/corpus, the kept
# corpus in fuzz/corpus is only read.
fuzz:
	@$(DEPS) build fuzz
	cmake --workflow --preset fuzz
	mkdir -p build/fuzz/corpus
	build/fuzz/fuzz/log_fuzzer -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ \
	    build/fuzz/corpus fuzz/corpus

# Release benchmarks, BENCH_REPS repetitions: everything lands in build/bench.
bench:
	@$(DEPS) build bench
	cmake --workflow --preset bench
	build/bench/bench/log_bench --benchmark_repetitions=$(BENCH_REPS) \
	    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
	    --benchmark_out=build/bench/results.json --benchmark_out_format=json
	sh bench/icount.sh build/bench/bench/log_icount > build/bench/icount.txt
	python3 bench/report.py build/bench/results.json build/bench/icount.txt build/bench/plot.dat \
	    | tee build/bench/report.md

# Refreshes the figures in docs/ on purpose: a longer run, then the plot.
bench-docs:
	@$(DEPS) bench-docs
	$(MAKE) bench BENCH_REPS=15
	sh bench/plot.sh build/bench/plot.dat docs/benchmarks.png
	@echo "bench-docs: copy the tables of build/bench/report.md into docs/benchmarks.md and review"

# A Debian package of every build into build/packages, checked by lintian,
# then all of them installed side by side into a private dpkg root.
package:
	@$(DEPS) build suite package $(CROSS)
	@set -e; for b in $(BUILDS); do cmake --workflow --preset $$b-package; done
	rm -rf build/packages/_CPack_Packages build/packages/*.json
	@set -e; for deb in build/packages/*.deb; do echo "== lintian $$deb"; lintian --fail-on error,warning "$$deb"; done
	sh tests/coinstall.sh build/packages/*.deb

# Builds the libraries and packages of the last commit twice, in two clones
# under different conditions, and compares every byte (diffoscope on a difference).
reproducible:
	@$(DEPS) build package reproducible $(CROSS)
	sh cmake/reproducible.sh $(BUILDS)

# Installs what make built, without building: make install [BUILD=aarch64]
# [PREFIX=/usr/local] [DESTDIR=...]. As root into the live system it runs ldconfig.
install:
	@test -f build/$(BUILD)/CMakeCache.txt || { echo "install: build/$(BUILD) is not built; run make first"; exit 1; }
	DESTDIR="$(DESTDIR)" cmake --install build/$(BUILD) --prefix "$(PREFIX)"

# Rewrites the reviewed interface in abi/ from every build.
update-abi:
	@$(DEPS) build suite test $(CROSS)
	@set -e; for b in $(BUILDS); do \
	    cmake --preset $$b >/dev/null && cmake --build --preset $$b --target update-abi; \
	done
	@git --no-pager diff --stat -- abi/ || true

clean:
	rm -rf build
