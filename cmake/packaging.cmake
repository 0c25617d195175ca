# A Debian package of this build through CPack (make package).
if(NOT LIBTESK_TARGET_KNOWN)
  message(FATAL_ERROR "libtesk_utils: packaging needs a row for ${CMAKE_LIBRARY_ARCHITECTURE} in cmake/architectures.cmake")
endif()
set(LIBTESK_MAINTAINER "The libtesk_utils developers <libtesk-utils@users.noreply.example.org>"
  CACHE STRING "Maintainer field of the Debian package")
set(LIBTESK_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/libtesk-utils")

# Debian wants the changelog compressed with gzip -9n (no name, no time stamp).
add_custom_command(OUTPUT changelog.gz
  COMMAND gzip -9nc "${CMAKE_CURRENT_LIST_DIR}/debian/changelog" > changelog.gz
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/debian/changelog" VERBATIM)
add_custom_target(libtesk_debian_files ALL DEPENDS changelog.gz)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/debian/copyright" "${PROJECT_BINARY_DIR}/changelog.gz"
  DESTINATION "${LIBTESK_DOC_DIR}" COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides"
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides" RENAME libtesk-utils
  COMPONENT debian EXCLUDE_FROM_ALL)

# CPack stages the files; cmake/debian/deb.cmake makes the package with
# dpkg-deb, which CPack's own DEB generator cannot: Multi-Arch: same, so
# that the packages of several architectures install side by side, and
# archive members with fixed times, order and owners.
set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/debian/deb.cmake")
# The package gets the Debian-only files that `make install` leaves out.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PACKAGE_NAME libtesk-utils)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Android logging on GNU/Linux and a table of error texts")
set(CPACK_PACKAGE_DESCRIPTION "libtesk_utils lets code written against the Android logging interface
run on GNU/Linux: __android_log_print formats each message into a bounded
buffer and prints it as plain text on standard output. It also exports
libtesk_err_strs, a table of six error texts indexed by error number.
This package holds the shared library, its header, its manual pages, and
its pkg-config and CMake package files.")
set(CPACK_LIBTESK_DEB_ARCH ${LIBTESK_TARGET_DEB})
set(CPACK_LIBTESK_GLIBC_FLOOR ${LIBTESK_TARGET_GLIBC})
set(CPACK_LIBTESK_MAINTAINER "${LIBTESK_MAINTAINER}")
set(CPACK_LIBTESK_DEBIAN_DIR "${CMAKE_CURRENT_LIST_DIR}/debian")
set(CPACK_LIBTESK_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
include(CPack)
