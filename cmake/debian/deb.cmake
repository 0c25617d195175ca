# CPack's External generator calls this with the package's files staged in
# CPACK_TEMPORARY_DIRECTORY: it writes the control files and builds the .deb
# with dpkg-deb, which takes member times from SOURCE_DATE_EPOCH, orders the
# members and owns them by root, so the same files give the same bytes.
set(root "${CPACK_TEMPORARY_DIRECTORY}")

# Member times: SOURCE_DATE_EPOCH if the builder set it, else the last commit
# of this tree (not of a repository it may be vendored in), else the date of
# the changelog's newest entry (a release tarball).
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  get_filename_component(src "${CPACK_LIBTESK_SOURCE_DIR}" REALPATH)
  execute_process(COMMAND git -C "${src}" rev-parse --show-toplevel
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE no_git ERROR_QUIET)
  if(NOT no_git AND top STREQUAL src)
    execute_process(COMMAND git -C "${src}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  else()
    file(STRINGS "${CPACK_LIBTESK_DEBIAN_DIR}/changelog" trailer REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE ".*>  " "" date "${trailer}")
    execute_process(COMMAND date -d "${date}" +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT epoch MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "deb.cmake: no date for the package: set SOURCE_DATE_EPOCH")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
message(STATUS "deb.cmake: file times from SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}")
set(deb "${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}_${CPACK_LIBTESK_DEB_ARCH}.deb")

# What Debian's helpers would do: man pages and the changelog compressed
# without names or times, modes that do not follow the umask.
file(GLOB_RECURSE manpages "${root}/usr/share/man/*")
foreach(page IN LISTS manpages)
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND chmod -R u=rwX,go=rX "${root}" COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/usr/*")
list(SORT files)
set(md5sums "")
set(size 0)
foreach(f IN LISTS files)
  file(MD5 "${root}/${f}" sum)
  string(APPEND md5sums "${sum}  ${f}\n")
  file(SIZE "${root}/${f}" bytes)
  math(EXPR size "${size} + (${bytes} + 1023) / 1024")
endforeach()

string(REPLACE "\n" "\n " description "${CPACK_PACKAGE_DESCRIPTION}")
file(MAKE_DIRECTORY "${root}/DEBIAN")
file(WRITE "${root}/DEBIAN/control" "Package: ${CPACK_PACKAGE_NAME}
Version: ${CPACK_PACKAGE_VERSION}
Architecture: ${CPACK_LIBTESK_DEB_ARCH}
Multi-Arch: same
Maintainer: ${CPACK_LIBTESK_MAINTAINER}
Installed-Size: ${size}
Depends: libc6 (>= ${CPACK_LIBTESK_GLIBC_FLOOR})
Section: libs
Priority: optional
Description: ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 ${description}
")
file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
file(COPY "${CPACK_LIBTESK_DEBIAN_DIR}/triggers" DESTINATION "${root}/DEBIAN")
execute_process(COMMAND chmod -R u=rwX,go=rX "${root}/DEBIAN" COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${root}" "${CPACK_TOPLEVEL_DIRECTORY}/${deb}"
  COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES "${CPACK_TOPLEVEL_DIRECTORY}/${deb}")
