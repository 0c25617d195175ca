# libtesk_arch(TRIPLE PREFIX): the row of tools/architectures.txt for TRIPLE, read
# through arch.sh. Sets PREFIX_KNOWN, _DEB, _CPU, _GLIBC and _TOOLS from the
# row, and _PROCESSOR and _QEMU from the triple. Without a row, qemu runs
# its default core and the row's fields stay empty.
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
  # The row's columns: triple preset debian core glibc release tools; make
  # reads the preset, package.sh the release.
  list(GET row 2 deb)
  list(GET row 3 core)
  list(GET row 4 glibc)
  list(GET row 6 tools)
  set(${prefix}_DEB "${deb}" PARENT_SCOPE)
  set(${prefix}_CPU "${core}" PARENT_SCOPE)
  set(${prefix}_GLIBC "${glibc}" PARENT_SCOPE)
  set(${prefix}_TOOLS "${tools}" PARENT_SCOPE)
  string(REGEX REPLACE "-.*" "" cpu "${triple}")
  string(REGEX REPLACE "^arm.*" "arm" processor "${cpu}")
  string(REGEX REPLACE "^i[3-6]86$" "i386" qemu "${processor}")
  string(REGEX REPLACE "^powerpc" "ppc" qemu "${qemu}")
  set(${prefix}_PROCESSOR "${processor}" PARENT_SCOPE)
  set(${prefix}_QEMU "${qemu}" PARENT_SCOPE)
endfunction()
