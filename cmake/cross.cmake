# Cross build for the GNU triple in LIBTESK_TRIPLE (e.g. arm-linux-gnueabihf)
# with Debian's cross GCC and its sysroot, or with clang for the same triple
# (-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++). Programs of the
# build run under qemu-user on the oldest core of the architecture's row in
# tools/architectures.txt; for a triple without a row, on qemu's default core.
# A core proves less than the baseline: cortex-a53 traps the ARMv8.1 atomics
# and rv64 without Zba/Zbb/Zbc/Zbs traps bit manipulation, but cortex-a7
# runs NEON, VFPv4, d16-d31 and integer divide, which armhf's baseline
# lacks. The suite's elf_facts check therefore disassembles the library and
# rejects what each baseline lacks, whatever the core ran.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LIBTESK_TRIPLE)
if(NOT LIBTESK_TRIPLE)
  message(FATAL_ERROR "cross.cmake: set LIBTESK_TRIPLE to a GNU triple")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/architectures.cmake)
libtesk_arch(${LIBTESK_TRIPLE} LIBTESK_TARGET)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${LIBTESK_TARGET_PROCESSOR})
if(NOT CMAKE_C_COMPILER)
  set(CMAKE_C_COMPILER ${LIBTESK_TRIPLE}-gcc)
endif()
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER ${LIBTESK_TRIPLE}-g++)
endif()
# Used by clang alone: GCC's cross compilers know their triple.
set(CMAKE_C_COMPILER_TARGET ${LIBTESK_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${LIBTESK_TRIPLE})
set(CMAKE_LIBRARY_ARCHITECTURE ${LIBTESK_TRIPLE})

set(LIBTESK_SYSROOT /usr/${LIBTESK_TRIPLE})
# Appended, so that a staging root given with -DCMAKE_FIND_ROOT_PATH is searched too.
list(APPEND CMAKE_FIND_ROOT_PATH ${LIBTESK_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The suite's sources and headers that serve every architecture come from
# the build machine: named here, since the build takes nothing from outside
# its roots that the toolchain file does not name.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(ANDROID_LOG_INCLUDE_DIR /usr/include/android CACHE PATH "Android's log headers (the folder of log/log.h)")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${LIBTESK_TARGET_QEMU})
if(LIBTESK_TARGET_CPU)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${LIBTESK_TARGET_CPU})
endif()
list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L ${LIBTESK_SYSROOT})
