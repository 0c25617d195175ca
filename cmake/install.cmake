# Install rules, CMake package and pkg-config file, all in one place.
include(CMakePackageConfigHelpers)

set(LIBTESK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/libtesk_utils)
set(LIBTESK_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS libtesk_utils EXPORT libtesk_utilsTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT libtesk_utilsTargets NAMESPACE libtesk_utils:: DESTINATION ${LIBTESK_CMAKE_DIR})

configure_package_config_file(cmake/libtesk_utilsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/libtesk_utilsConfig.cmake INSTALL_DESTINATION ${LIBTESK_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/libtesk_utilsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/libtesk_utilsConfig.cmake
  ${PROJECT_BINARY_DIR}/libtesk_utilsConfigVersion.cmake DESTINATION ${LIBTESK_CMAKE_DIR})

file(RELATIVE_PATH LIBTESK_PC_TO_PREFIX /${LIBTESK_PKGCONFIG_DIR} /)
string(REGEX REPLACE "/$" "" LIBTESK_PC_TO_PREFIX "${LIBTESK_PC_TO_PREFIX}")
configure_file(cmake/libtesk_utils.pc.in ${PROJECT_BINARY_DIR}/libtesk_utils.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/libtesk_utils.pc DESTINATION ${LIBTESK_PKGCONFIG_DIR})
