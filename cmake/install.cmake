# Install rules, CMake package and pkg-config file, all in one place.
include(CMakePackageConfigHelpers)

set(LIBTESK_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/libtesk_utils")
set(LIBTESK_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

install(TARGETS libtesk_utils EXPORT libtesk_utilsTargets
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  PUBLIC_HEADER DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(EXPORT libtesk_utilsTargets NAMESPACE libtesk_utils:: DESTINATION "${LIBTESK_CMAKE_DIR}")

# The opt-in header of Android's other calls, beside the library's own, and
# the folder that brings it in where Android's header is included (the
# setting of libtesk_utils::android_log and libtesk_android_log.pc).
install(FILES "${PROJECT_SOURCE_DIR}/include/libtesk_android_log.h" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
set(LIBTESK_ANDROID_WRAPPER_DIR "${CMAKE_INSTALL_INCLUDEDIR}/libtesk_android")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/libtesk_android/" DESTINATION "${LIBTESK_ANDROID_WRAPPER_DIR}")
# Android's folder is the one of log/log.h in both of Debian's layouts;
# Debian 13's <android/log.h>, /usr/include/android/log.h, is found through
# the compiler's own /usr/include (in a sysroot, the sysroot's: pkg-config
# puts PKG_CONFIG_SYSROOT_DIR before both folders).
set(LIBTESK_ANDROID_INCLUDEDIR /usr/include/android CACHE PATH
  "Android's log headers (Debian's android-liblog-dev: the folder of log/log.h) as libtesk_android_log.pc names them")

# One page describes the header's and the state file's calls; man finds it
# by each name that its NAME section gives.
set(pages "${PROJECT_SOURCE_DIR}/docs/man/__android_log_print.3"
  "${PROJECT_SOURCE_DIR}/docs/man/__android_log_write.3" "${PROJECT_SOURCE_DIR}/docs/man/libtesk_err_strs.3")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/docs/man/__android_log_write.3")
file(READ "${PROJECT_SOURCE_DIR}/docs/man/__android_log_write.3" page)
string(REGEX REPLACE ".*\n\\.SH NAME\n([^\\]*)\\\\-.*" "\\1" names "${page}")
string(REGEX MATCHALL "[A-Za-z_]+" names "${names}")
list(REMOVE_ITEM names __android_log_write)
foreach(name ${names})
  file(WRITE "${PROJECT_BINARY_DIR}/man3/${name}.3" ".so man3/__android_log_write.3\n")
  list(APPEND pages "${PROJECT_BINARY_DIR}/man3/${name}.3")
endforeach()
install(FILES ${pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man3")

configure_package_config_file(cmake/libtesk_utilsConfig.cmake.in
  "${PROJECT_BINARY_DIR}/libtesk_utilsConfig.cmake" INSTALL_DESTINATION "${LIBTESK_CMAKE_DIR}"
  PATH_VARS LIBTESK_ANDROID_WRAPPER_DIR)
write_basic_package_version_file("${PROJECT_BINARY_DIR}/libtesk_utilsConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/libtesk_utilsConfig.cmake"
  "${PROJECT_BINARY_DIR}/libtesk_utilsConfigVersion.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/libtesk_utilsAndroidLog.cmake" DESTINATION "${LIBTESK_CMAKE_DIR}")

# The .pc file finds the prefix from where it lies, so a staging root works;
# a folder given as an absolute path is written as it stands.
if(IS_ABSOLUTE "${LIBTESK_PKGCONFIG_DIR}")
  set(LIBTESK_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH LIBTESK_PC_PREFIX "/${LIBTESK_PKGCONFIG_DIR}" /)
  string(REGEX REPLACE "/$" "" LIBTESK_PC_PREFIX "\${pcfiledir}/${LIBTESK_PC_PREFIX}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(LIBTESK_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(LIBTESK_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
foreach(pc libtesk_utils libtesk_android_log)
  configure_file(cmake/${pc}.pc.in "${PROJECT_BINARY_DIR}/${pc}.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/${pc}.pc" DESTINATION "${LIBTESK_PKGCONFIG_DIR}")
endforeach()

# Into the live system as root, the loader's cache must learn of the library,
# or programs linked against it do not start. Only into the loader's own
# folders (a /usr or /usr/local prefix, or a folder ld.so.conf lists), and
# never with DESTDIR: a package build, a staging or a private prefix (a
# builder's host folder, installed as root) must not touch the machine (the
# package's trigger runs ldconfig).
if(NOT CMAKE_CROSSCOMPILING)
  install(CODE "set(libtesk_libdir [[${CMAKE_INSTALL_LIBDIR}]])" COMPONENT loader)
  install(CODE [[
    execute_process(COMMAND id -u OUTPUT_VARIABLE libtesk_uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    if("$ENV{DESTDIR}" STREQUAL "" AND libtesk_uid STREQUAL "0")
      set(libtesk_loader_folder OFF)
      if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
        set(libtesk_loader_folder ON)
      else()
        if(NOT IS_ABSOLUTE "${libtesk_libdir}")
          set(libtesk_libdir "${CMAKE_INSTALL_PREFIX}/${libtesk_libdir}")
        endif()
        string(REGEX REPLACE "/+$" "" libtesk_libdir "${libtesk_libdir}")
        # ldconfig names each folder it scans (a line "FOLDER: (from ...)"),
        # changing nothing.
        execute_process(COMMAND ldconfig -N -X -v OUTPUT_VARIABLE libtesk_folders ERROR_QUIET)
        string(REGEX MATCHALL "(^|\n)[^\t\n:]+:" libtesk_folders "${libtesk_folders}")
        foreach(folder IN LISTS libtesk_folders)
          string(REGEX REPLACE "^\n?(.*[^/])/*:$" "\\1" folder "${folder}")
          if(folder STREQUAL libtesk_libdir)
            set(libtesk_loader_folder ON)
          endif()
        endforeach()
      endif()
      if(libtesk_loader_folder)
        message(STATUS "Running ldconfig")
        execute_process(COMMAND ldconfig RESULT_VARIABLE libtesk_ldconfig)
        if(NOT libtesk_ldconfig EQUAL 0)
          message(WARNING "ldconfig failed (${libtesk_ldconfig}): run it yourself, or programs may not find libtesk_utils.so")
        endif()
      endif()
    endif()
  ]] COMPONENT loader)
endif()
