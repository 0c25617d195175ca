# What each GNU/Linux architecture needs, by GNU triple:
#   CMAKE_SYSTEM_PROCESSOR  Debian architecture  qemu-user name  oldest core of
#   Debian's baseline  glibc floor (the newest symbol version the library may need)
set(LIBTESK_ARCH_x86_64-linux-gnu      x86_64  amd64   x86_64  qemu64     2.17)
set(LIBTESK_ARCH_aarch64-linux-gnu     aarch64 arm64   aarch64 cortex-a53 2.17)
set(LIBTESK_ARCH_arm-linux-gnueabihf   arm     armhf   arm     cortex-a7  2.17)
# glibc's first release for RISC-V was 2.27. qemu's rv64 has the bit
# manipulation extensions on; Debian's baseline is plain RV64GC.
set(LIBTESK_ARCH_riscv64-linux-gnu     riscv64 riscv64 riscv64 rv64,zba=false,zbb=false,zbc=false,zbs=false 2.27)

# libtesk_arch(TRIPLE PREFIX): sets PREFIX_PROCESSOR, _DEB, _QEMU, _CPU, _GLIBC.
function(libtesk_arch triple prefix)
  if(NOT DEFINED LIBTESK_ARCH_${triple})
    message(FATAL_ERROR "libtesk_utils: no entry for ${triple} in architectures.cmake")
  endif()
  list(GET LIBTESK_ARCH_${triple} 0 processor)
  list(GET LIBTESK_ARCH_${triple} 1 deb)
  list(GET LIBTESK_ARCH_${triple} 2 qemu)
  list(GET LIBTESK_ARCH_${triple} 3 cpu)
  list(GET LIBTESK_ARCH_${triple} 4 glibc)
  foreach(field processor deb qemu cpu glibc)
    string(TOUPPER ${field} upper)
    set(${prefix}_${upper} ${${field}} PARENT_SCOPE)
  endforeach()
endfunction()
