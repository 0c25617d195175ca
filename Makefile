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

.PHONY: all deps build test run clean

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

clean:
	rm -rf build
