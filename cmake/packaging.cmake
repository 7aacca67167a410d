# A Debian package of what `cmake --install` installs, laid out under /usr. Its dependencies
# on shared libraries are found by dpkg-shlibdeps from the program itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME notara2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${NOTARA_DEVELOPER_NAME}")
set(CPACK_PACKAGE_CONTACT "${NOTARA_DEVELOPER_NAME} <${NOTARA_AUTHOR_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${NOTARA_WEB_SITE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "organiser that keeps small tables of facts about topics")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Notara 2 keeps topics, each with a name and the names of five parameters, and for each\n"
    "topic a table of rows with those five columns, which are added, changed, deleted,\n"
    "sorted and printed. Everything is kept as plain UTF-8 text files in the user's\n"
    "configuration folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its X11 and Wayland support as plugins at run time, which dpkg-shlibdeps cannot see;
# its translations (for its dialogs in the user's language) are files it loads.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
