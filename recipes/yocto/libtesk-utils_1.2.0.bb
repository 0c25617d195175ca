SUMMARY = "Android's __android_log_print on GNU/Linux, and a table of error texts"
HOMEPAGE = "https://libtesk-utils.example.org/"
LICENSE = "MIT"
LIC_FILES_CHKSUM = "file://LICENSE;md5=cbbdac2826bc94c09d44fabee2f00f48"

SRC_URI = "https://libtesk-utils.example.org/releases/libtesk_utils-${PV}.tar.gz"
# SRC_URI[sha256sum] is added at release, from the published tarball
# (recipes/README.md).
S = "${WORKDIR}/libtesk_utils-${PV}"

inherit cmake

# The soname is the unversioned libtesk_utils.so: that file is what
# programs load, so it is the runtime package's, not -dev's link.
FILES_SOLIBSDEV = ""
FILES:${PN} += "${libdir}/libtesk_utils.so"
