# `make package`: the install tree (prefix /usr) as a Debian package, built by CPack. Its
# dependencies come from the shared libraries the program links (dpkg-shlibdeps), plus the font
# the text is drawn with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME playmap)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${PLAYMAP_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${PLAYMAP_PUBLISHER} <${PLAYMAP_SUPPORT_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fifteen calm drag-and-tap games for toddlers")
set(CPACK_PACKAGE_DESCRIPTION
    "${PLAYMAP_APP_NAME} is fifteen short games for children from two to five,
reached from one illustrated map: animal puzzles, sorting by colour,
matching shapes, memory pairs, counting, dressing up and more. It is
played with a mouse or a touch screen and has no adverts, purchases,
accounts or network traffic; the grown-ups' menu sits behind a simple sum.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_SOURCE_DIR}/build/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PLAYMAP_WEBSITE_LINK}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa")
# notify-send shows the reminders; without it they are only logged.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libnotify-bin")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
