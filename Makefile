# Front door over the CMake presets: `make` builds and runs the example,
# `make test` runs the whole suite on every build.

JOBS ?= $(shell nproc)
# On an AArch64 machine the host build is the native one.
ifeq ($(shell uname -m),aarch64)
PRESETS := host
else
PRESETS := host aarch64
endif
QEMU := qemu-aarch64 -L /usr/aarch64-linux-gnu

FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
ARCH ?= host
VALGRIND := valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect

BENCH_REPS ?= 9

.PHONY: all deps build test run sanitize fuzz memcheck bench install package clean

all: run

deps:
	scripts/install-deps

build: deps
	@set -e; for p in $(PRESETS); do \
	    cmake --preset $$p >/dev/null; \
	    cmake --build --preset $$p -j $(JOBS); \
	done

run: build
	@for p in $(PRESETS); do \
	    echo "== $$p: build/$$p/libtesk_utils.so"; \
	    if [ $$p = aarch64 ]; then $(QEMU) build/$$p/examples/log_demo; else build/$$p/examples/log_demo; fi || exit 1; \
	done

test: build
	@set -e; for p in $(PRESETS); do \
	    echo "== $$p"; \
	    ctest --preset $$p -j $(JOBS); \
	done

# The host suite under ASan+UBSan, then under TSan; any report fails.
sanitize: deps
	@set -e; for p in asan tsan; do \
	    echo "== $$p"; \
	    cmake --preset $$p >/dev/null; \
	    cmake --build --preset $$p -j $(JOBS); \
	    ctest --preset $$p -j $(JOBS); \
	done

# libFuzzer for FUZZ_SECONDS; new inputs go to build/fuzz/corpus, the
# kept corpus in fuzz/corpus is only read.
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus
	build/fuzz/fuzz/log_fuzzer -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ \
	    build/fuzz/corpus fuzz/corpus

# The host programs under valgrind's memcheck (the allocation counter is
# left out: valgrind brings its own allocator).
memcheck: build
	$(VALGRIND) build/host/tests/libtesk_tests
	$(VALGRIND) build/host/fuzz/log_fuzz_replay fuzz/corpus/*
	$(VALGRIND) build/host/tests/compat_c >/dev/null
	$(VALGRIND) build/host/examples/log_demo >/dev/null

# Release benchmarks: medians of BENCH_REPS runs, stdout to /dev/null while
# measuring; ratios in build/bench/report.md, the plot in docs/benchmarks.png.
bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	build/bench/bench/log_bench --benchmark_repetitions=$(BENCH_REPS) \
	    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
	    --benchmark_out=build/bench/results.json --benchmark_out_format=json
	scripts/bench-icount build/bench/bench/log_icount > build/bench/icount.txt
	scripts/bench-report build/bench/results.json build/bench/icount.txt build/bench/plot.dat \
	    | tee build/bench/report.md
	scripts/bench-plot build/bench/plot.dat docs/benchmarks.png

# The host build into PREFIX (DESTDIR honoured); ARCH=aarch64 installs the
# AArch64 build, e.g. into a sysroot: make install ARCH=aarch64 DESTDIR=/srv/arm64 PREFIX=/usr
install: build
	DESTDIR="$(DESTDIR)" cmake --install build/$(ARCH) --prefix "$(PREFIX)"

# Debian packages of every build into build/packages, checked by lintian.
package: build
	@set -e; for p in $(PRESETS); do \
	    (cd build/$$p && cpack -B ../packages >/dev/null); \
	done
	rm -rf build/packages/_CPack_Packages
	@for deb in build/packages/*.deb; do echo "== $$deb"; lintian --fail-on error,warning "$$deb" || exit 1; done

clean:
	rm -rf build
