# What the project knows of each GNU/Linux architecture, by GNU triple:
#   preset (make's name for its build)  CMAKE_SYSTEM_PROCESSOR  Debian
#   architecture  qemu-user name  oldest core of Debian's baseline  glibc
#   floor (the newest symbol version the library may need)
# A row decides what is tested and packaged, never whether the library
# builds: a triple without one builds, and the checks that need a row or a
# baseline in abi/ report themselves skipped.
set(LIBTESK_ARCH_x86_64-linux-gnu      x86_64  x86_64  amd64   x86_64  qemu64     2.17)
set(LIBTESK_ARCH_aarch64-linux-gnu     aarch64 aarch64 arm64   aarch64 cortex-a53 2.17)
set(LIBTESK_ARCH_arm-linux-gnueabihf   armhf   arm     armhf   arm     cortex-a7  2.17)
# glibc's first release for RISC-V was 2.27. qemu's rv64 has the bit
# manipulation extensions on; Debian's baseline is plain RV64GC.
set(LIBTESK_ARCH_riscv64-linux-gnu     riscv64 riscv64 riscv64 riscv64 rv64,zba=false,zbb=false,zbc=false,zbs=false 2.27)

# libtesk_arch(TRIPLE PREFIX): sets PREFIX_KNOWN, _PRESET, _PROCESSOR, _DEB,
# _QEMU, _CPU and _GLIBC. Without a row, the processor and qemu's name come
# from the triple, qemu runs its default core, and the rest stay empty.
function(libtesk_arch triple prefix)
  if(DEFINED LIBTESK_ARCH_${triple})
    set(${prefix}_KNOWN TRUE PARENT_SCOPE)
    set(row ${LIBTESK_ARCH_${triple}})
  else()
    set(${prefix}_KNOWN FALSE PARENT_SCOPE)
    string(REGEX REPLACE "-.*" "" cpu "${triple}")
    string(REGEX REPLACE "^i[3-6]86$" "i386" qemu "${cpu}")
    string(REGEX REPLACE "^powerpc" "ppc" qemu "${qemu}")
    set(row "" "${cpu}" "" "${qemu}" "" "")
  endif()
  set(i 0)
  foreach(field PRESET PROCESSOR DEB QEMU CPU GLIBC)
    list(GET row ${i} value)
    set(${prefix}_${field} "${value}" PARENT_SCOPE)
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()
