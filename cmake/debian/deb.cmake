# CPack's External generator calls this with the package's files staged in
# CPACK_TEMPORARY_DIRECTORY: it writes the control files and builds the .deb
# with dpkg-deb, which takes member times from SOURCE_DATE_EPOCH, orders the
# members and owns them by root, so the same files give the same bytes.
set(root "${CPACK_TEMPORARY_DIRECTORY}")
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
