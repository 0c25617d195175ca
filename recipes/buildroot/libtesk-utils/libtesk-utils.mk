################################################################################
#
# libtesk-utils
#
################################################################################

LIBTESK_UTILS_VERSION = 1.2.0
LIBTESK_UTILS_SOURCE = libtesk_utils-$(LIBTESK_UTILS_VERSION).tar.gz
LIBTESK_UTILS_SITE = https://libtesk-utils.example.org/releases
LIBTESK_UTILS_LICENSE = MIT
LIBTESK_UTILS_LICENSE_FILES = LICENSE
LIBTESK_UTILS_INSTALL_STAGING = YES
# The tree refuses an in-source build (it has a Makefile of its own).
LIBTESK_UTILS_SUPPORTS_IN_SOURCE_BUILD = NO

$(eval $(cmake-package))
