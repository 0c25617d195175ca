# libtesk_utils::android_log, the one setting for a library of many files
# written for Android: linked to, it puts a folder of this package before
# Android's headers, whose android/log.h and log/log.h bring
# libtesk_android_log.h into each file where the file includes Android's
# header (after the file's own feature-test macros, and never in an
# assembler file that does not include it), and links libtesk_utils.
# Android's headers are found with find_path, through the find-root rules:
# in a cross build, in the sysroot. Nothing is defined where they are not.

# libtesk_android_log_folders(OUT DIR): the folders that find Android's
# <log/log.h> and <android/log.h>, from DIR, the folder that holds log/
# (Debian installs it as /usr/include/android). Debian 12 puts
# <android/log.h> in DIR too (DIR/android/log.h): DIR alone. Debian 13 makes
# it DIR/log.h, found through DIR's parent: DIR and the parent (a compiler
# searches /usr/include itself, and CMake leaves such a folder out of the
# flags). Empty where DIR holds neither.
function(libtesk_android_log_folders out dir)
  get_filename_component(name "${dir}" NAME)
  get_filename_component(parent "${dir}" DIRECTORY)
  if(NOT EXISTS "${dir}/log/log.h")
    set(${out} "" PARENT_SCOPE)
  elseif(EXISTS "${dir}/android/log.h")
    set(${out} "${dir}" PARENT_SCOPE)
  elseif(name STREQUAL "android" AND EXISTS "${dir}/log.h")
    set(${out} "${dir};${parent}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

function(libtesk_android_log_target wrapper_dir)
  if(TARGET libtesk_utils::android_log)
    return()
  endif()
  # log/log.h lies in the same folder in both layouts.
  find_path(LIBTESK_ANDROID_LOG_INCLUDE_DIR log/log.h PATH_SUFFIXES android
    DOC "Android's log headers (Debian's android-liblog-dev: the folder of log/log.h), for libtesk_utils::android_log")
  if(NOT LIBTESK_ANDROID_LOG_INCLUDE_DIR)
    return()
  endif()
  libtesk_android_log_folders(folders "${LIBTESK_ANDROID_LOG_INCLUDE_DIR}")
  if(NOT folders)
    return()
  endif()
  add_library(libtesk_utils::android_log INTERFACE IMPORTED ${ARGN})
  set_target_properties(libtesk_utils::android_log PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${wrapper_dir};${folders}"
    INTERFACE_LINK_LIBRARIES libtesk_utils::libtesk_utils)
endfunction()
