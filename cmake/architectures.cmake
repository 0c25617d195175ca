# libtesk_arch(TRIPLE PREFIX): the row of tools/architectures.txt for TRIPLE, read
# through arch.sh. Sets PREFIX_KNOWN, _PRESET, _DEB, _CPU, _GLIBC, _RELEASE
# and _TOOLS from the row, and _PROCESSOR and _QEMU from the triple. Without a
# row, qemu runs its default core and the row's fields stay empty.
set(LIBTESK_ARCH_SH "${CMAKE_CURRENT_LIST_DIR}/../tools/arch.sh")
function(libtesk_arch triple prefix)
  execute_process(COMMAND sh "${LIBTESK_ARCH_SH}" row "${triple}"
    OUTPUT_VARIABLE row OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE missing)
  if(missing)
    set(${prefix}_KNOWN FALSE PARENT_SCOPE)
    set(row "${triple}" "" "" "" "" "" "")
  else()
    set(${prefix}_KNOWN TRUE PARENT_SCOPE)
    string(REPLACE " " ";" row "${row}")
  endif()
  set(i 1)
  foreach(field PRESET DEB CPU GLIBC RELEASE TOOLS)
    list(GET row ${i} value)
    set(${prefix}_${field} "${value}" PARENT_SCOPE)
    math(EXPR i "${i} + 1")
  endforeach()
  string(REGEX REPLACE "-.*" "" cpu "${triple}")
  string(REGEX REPLACE "^arm.*" "arm" processor "${cpu}")
  string(REGEX REPLACE "^i[3-6]86$" "i386" qemu "${processor}")
  string(REGEX REPLACE "^powerpc" "ppc" qemu "${qemu}")
  set(${prefix}_PROCESSOR "${processor}" PARENT_SCOPE)
  set(${prefix}_QEMU "${qemu}" PARENT_SCOPE)
endfunction()
