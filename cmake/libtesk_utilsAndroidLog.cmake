# libtesk_utils::android_log, the one setting for a library of many files
# written for Android: linked to, it puts a folder of this package before
# Android's headers, whose android/log.h and log/log.h bring
# libtesk_android_log.h into each file where the file includes Android's
# header (after the file's own feature-test macros, and never in an
# assembler file that does not include it), and links libtesk_utils.
# Android's headers are found with find_path, through the find-root rules:
# in a cross build, in the sysroot. Nothing is defined where they are not.
function(libtesk_android_log_target wrapper_dir)
  if(TARGET libtesk_utils::android_log)
    return()
  endif()
  find_path(LIBTESK_ANDROID_LOG_INCLUDE_DIR android/log.h PATH_SUFFIXES android
    DOC "Android's log headers (Debian's android-liblog-dev), for libtesk_utils::android_log")
  if(NOT LIBTESK_ANDROID_LOG_INCLUDE_DIR)
    return()
  endif()
  add_library(libtesk_utils::android_log INTERFACE IMPORTED ${ARGN})
  set_target_properties(libtesk_utils::android_log PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${wrapper_dir};${LIBTESK_ANDROID_LOG_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES libtesk_utils::libtesk_utils)
endfunction()
