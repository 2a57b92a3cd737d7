# The Debian package of the suite (scripts/package): the three programs under /usr. Its
# dependencies are Debian's packages of the libraries and plug-ins the programs load: Qt's xcb
# platform plug-in, its SVG icon engine for the programs' icons, and Qt's Italian texts. The
# package has no maintainer scripts: the desktop's menus, file types and icons are refreshed by
# the triggers of their own packages, and nothing touches the users' files.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME contabilita)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Contabilità")
set(CPACK_PACKAGE_CONTACT "Contabilità <contabilita@contabilita.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spesario, Quotella e Scadella: la contabilità di casa")
set(CPACK_PACKAGE_DESCRIPTION
    "Tre programmi per la contabilità personale, in italiano: Spesario, il libro
delle entrate e delle spese di casa; Quotella, il registro degli acquisti e
delle vendite di azioni e fondi; Scadella, il promemoria delle scadenze con
note e calendario.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://contabilita.example.org/")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.36), libstdc++6 (>= 12), libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), qt6-qpa-plugins (>= 6.4), libqt6svg6 (>= 6.4), qt6-translations-l10n, libsqlite3-0 (>= 3.40), libsodium23")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
