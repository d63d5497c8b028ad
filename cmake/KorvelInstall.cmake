# Desktop integration and packaging.
#
# `cmake --install` puts the two programs in bin/, and the desktop entry, the
# program's icon (hicolor: scalable and 48x48) and the AppStream metainfo
# under share/, all named by the application id. `cpack` (run in the build
# directory) makes a .deb from the same rules.
set(KORVEL_APP_ID org.korvel.Korvel)
# Installing and packaging take what was built and build nothing themselves
# (build first, then `cmake --install` or `cpack`).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(KORVEL_ICON_SVG ${PROJECT_SOURCE_DIR}/ui/common/icons/korvel.svg)
set(KORVEL_ICON_48 ${PROJECT_SOURCE_DIR}/ui/common/icons/korvel-48.png)

install(FILES ${PROJECT_SOURCE_DIR}/data/${KORVEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/generated/${KORVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KORVEL_ICON_SVG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KORVEL_APP_ID}.svg)
install(FILES ${KORVEL_ICON_48}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
        RENAME ${KORVEL_APP_ID}.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Korvel developers")
set(CPACK_PACKAGE_CONTACT "The Korvel developers <feedback@korvel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "navigation page builder for folders of HTML pages")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Korvel makes a navigation page for a folder of HTML pages: point it at\n"
  "the folder, describe and order the pages, and it writes a table of\n"
  "contents of links or a JavaScript drop-down menu, ready to paste into\n"
  "your site. The command korvel-cli writes the same pages without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from dpkg-shlibdeps (dpkg-dev); xdg-utils opens
# pages, addresses and the feedback message in the desktop's programs.
# Qt's translations give its own texts (the buttons of a message box, the
# file dialog) in the language Korvel speaks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-translations-l10n")
include(CPack)
