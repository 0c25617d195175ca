# A thin front door over CMake's presets (CMakePresets.json, CMake 3.25).
# Every loop stops at the first failure and names the build that failed.
# make help lists the targets (the lines below that begin with ##); the plain
# CMake idiom needs none of this.

## Builds: the host's, plus a cross build of every architecture in ARCHS
## that is not the host's own. ARCHS=all takes every row of the table.
ARCH := sh tools/arch.sh
# The compiler's triple without a vendor: clang says x86_64-pc-linux-gnu
# where GCC says x86_64-linux-gnu. Before deps.sh has installed a compiler,
# dpkg's name for the machine's architecture.
CC_TRIPLE := $(shell $(CC) -dumpmachine 2>/dev/null | sed 's/^\([^-]*\)-\(pc\|unknown\)-/\1-/')
HOST := $(or $(CC_TRIPLE),$(shell dpkg --print-architecture 2>/dev/null))
NATIVE := $(if $(HOST),$(shell $(ARCH) preset $(HOST)))
ARCHS ?= aarch64
BUILDS := host $(filter-out $(NATIVE),$(if $(filter all,$(ARCHS)),$(shell $(ARCH) preset),$(ARCHS)))
CROSS := $(addprefix cross-,$(filter-out host,$(BUILDS)))
# Configures build/$b: the host preset, or the one cross preset for b's triple.
CONFIGURE = cmake --preset $$(if [ $$b = host ]; then echo host; \
    else echo cross -B build/$$b -DLIBTESK_TRIPLE=$$($(ARCH) triple $$b); fi)
CTEST = ctest --test-dir build/$$b --output-on-failure --no-tests=error

# make install BUILD=aarch64: set on the command line, never from the environment.
BUILD := host
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
BENCH_REPS ?= 9
DEPS := sh tools/deps.sh
FAIL = { echo "make $@: the $$b build failed" >&2; exit 1; }

export CMAKE_BUILD_PARALLEL_LEVEL ?= $(shell nproc)
export CTEST_PARALLEL_LEVEL ?= $(shell nproc)

MAKEFLAGS += --no-print-directory

.PHONY: help all test release cross ninja clang sanitize memcheck fuzz bench bench-docs package reproducible install update-abi clean

## make: every library of BUILDS, and the example run on each
all:
	@$(DEPS) build $(CROSS)
	@for b in $(BUILDS); do \
	    $(CONFIGURE) >/dev/null || $(FAIL); \
	    cmake --build build/$$b --target run_example || $(FAIL); \
	    echo "== $$b: build/$$b/src/libtesk_utils.so"; \
	done

## make test: configure, build and test every build of BUILDS
test:
	@$(DEPS) test $(CROSS)
	@for b in $(BUILDS); do \
	    $(CONFIGURE) -DLIBTESK_TESTS=ON -DLIBTESK_RELEASE_CHECKS=OFF >/dev/null || $(FAIL); \
	    cmake --build build/$$b || $(FAIL); \
	    $(CTEST) || $(FAIL); \
	done

## make release: the integration checks (tests/integration/) and release gates (release/) of every build of BUILDS
release:
	@$(DEPS) test release $(CROSS)
	@for b in $(BUILDS); do \
	    $(CONFIGURE) -DLIBTESK_TESTS=ON -DLIBTESK_RELEASE_CHECKS=ON >/dev/null || $(FAIL); \
	    cmake --build build/$$b || $(FAIL); \
	    $(CTEST) -L release || $(FAIL); \
	    sed -n "s/^subset: /== $$b: android_sources ran /p" build/$$b/Testing/Temporary/LastTest.log; \
	done

## make cross TRIPLE=s390x-linux-gnu: the suite of any triple, through the toolchain file
cross:
	@test -n "$(TRIPLE)" || { echo "make cross: name a GNU triple, e.g. TRIPLE=s390x-linux-gnu" >&2; exit 2; }
	@$(DEPS) test triple-$(TRIPLE)
	cmake --preset cross -B build/$(TRIPLE) -DLIBTESK_TRIPLE=$(TRIPLE) -DLIBTESK_TESTS=ON >/dev/null
	cmake --build build/$(TRIPLE)
	ctest --test-dir build/$(TRIPLE) --output-on-failure

## make ninja: the host suite configured for Ninja, as every configure of its checks is
ninja:
	@$(DEPS) test ninja
	cmake --workflow --preset ninja

## make clang: the host suite built with clang
clang:
	@$(DEPS) test clang
	cmake --workflow --preset clang

## make sanitize: the host suite under ASan+UBSan, then under TSan; any report fails
sanitize:
	@$(DEPS) test
	cmake --workflow --preset asan
	cmake --workflow --preset tsan

## make memcheck: the host suite, each program under valgrind's memcheck (not eintr, write_fault or pc_absolute_libdir; noheap_test skips)
memcheck:
	@$(DEPS) test memcheck
	cmake --workflow --preset memcheck

## make fuzz: libFuzzer for FUZZ_SECONDS; new inputs go to build/fuzz/corpus
fuzz:
	@$(DEPS) test fuzz
	cmake --workflow --preset fuzz
	mkdir -p build/fuzz/corpus
	build/fuzz/fuzz/log_fuzzer -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ \
	    build/fuzz/corpus fuzz/corpus

## make bench: release benchmarks, BENCH_REPS repetitions, all in build/bench
bench:
	@$(DEPS) test memcheck bench
	cmake --workflow --preset bench
	build/bench/bench/log_bench --benchmark_repetitions=$(BENCH_REPS) \
	    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
	    --benchmark_out=build/bench/results.json --benchmark_out_format=json
	sh bench/icount.sh $(addprefix build/bench/bench/,log_icount header_icount_gcc header_icount_gcc_state \
	    header_icount_clang header_icount_clang_state) > build/bench/icount.txt
	python3 bench/report.py build/bench/results.json build/bench/icount.txt build/bench/plot.dat \
	    > build/bench/report.md
	cat build/bench/report.md

## make bench-docs: a longer benchmark run that redraws docs/benchmarks.png, for the tables by hand
bench-docs:
	@$(DEPS) bench-docs
	$(MAKE) bench BENCH_REPS=15
	sh bench/plot.sh build/bench/plot.dat docs/benchmarks.png
	@echo "bench-docs: copy the tables of build/bench/report.md into docs/benchmarks.md and review"

## make package [PACKAGE_FLAGS=--native-only]: the Debian packages of every build of BUILDS (release/package.sh says how)
package:
	@$(DEPS) package
	sh release/package.sh $(PACKAGE_FLAGS) $(foreach b,$(filter-out host,$(BUILDS)),$(shell $(ARCH) debian $(b)))

## make reproducible: reprotest on the package build, and two plain CMake builds compared (release/reproducible.sh)
reproducible:
	@$(DEPS) test reproducible
	sh release/reproducible.sh

## make install [BUILD=aarch64] [PREFIX=/usr/local] [DESTDIR=...]: what make built, building nothing
install:
	@test -f build/$(BUILD)/CMakeCache.txt || { echo "install: build/$(BUILD) is not built; run make first"; exit 1; }
	DESTDIR="$(DESTDIR)" cmake --install build/$(BUILD) --prefix "$(PREFIX)"

## make update-abi: rewrites the reviewed interface in abi/ from every build
update-abi:
	@$(DEPS) test $(CROSS)
	@for b in $(BUILDS); do \
	    $(CONFIGURE) -DLIBTESK_TESTS=ON >/dev/null || $(FAIL); \
	    cmake --build build/$$b --target update-abi || $(FAIL); \
	done
	@git --no-pager diff --stat -- abi/ 2>/dev/null || true

## make clean: removes build/: every build, and the cached roots unless LIBTESK_ROOTS keeps them elsewhere
clean:
	rm -rf build

## make help: this list
help:
	@sed -n 's/^## //p' $(firstword $(MAKEFILE_LIST))

