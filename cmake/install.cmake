# Installation as a desktop program (cmake --install) and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(TINTVANE_APP_ID io.github.tintvane.Tintvane)
set(tintvane_resources ${CMAKE_CURRENT_LIST_DIR}/../resources)

install(TARGETS tintvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Marks any installed tree, whatever its prefix, as one that keeps no schema.ini beside the
# program (scheme/CMakeLists.txt compiles in where the program looks for it).
install(FILES ${tintvane_resources}/installed DESTINATION ${CMAKE_INSTALL_DATADIR}/tintvane)
install(FILES ${tintvane_resources}/${TINTVANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tintvane_resources}/${TINTVANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${tintvane_resources}/icons/tintvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TINTVANE_APP_ID}.svg)
install(FILES ${tintvane_resources}/icons/tintvane-16.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/16x16/apps
        RENAME ${TINTVANE_APP_ID}.png)
install(FILES ${tintvane_resources}/tintvane.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${TINTVANE_APP_ID}.png)

# The manual page (its version line from the project version) and the Debian changelog go
# compressed, as Debian keeps them; -n leaves the name and time out, so builds stay identical.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${tintvane_resources}/tintvane.1.in ${CMAKE_CURRENT_BINARY_DIR}/tintvane.1 @ONLY)
add_custom_command(OUTPUT tintvane.1.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c tintvane.1 > tintvane.1.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/tintvane.1
    COMMENT "Compressing the manual page")
add_custom_command(OUTPUT changelog.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${tintvane_resources}/changelog > changelog.gz
    DEPENDS ${tintvane_resources}/changelog
    COMMENT "Compressing the changelog")
add_custom_target(tintvane_documents
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/tintvane.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
# Built with the program, so that building only the program (--target tintvane) leaves
# everything cmake --install copies.
add_dependencies(tintvane tintvane_documents)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tintvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tintvane_resources}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tintvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintvane)
set(CPACK_PACKAGE_VENDOR "The Tintvane developers")
set(CPACK_PACKAGE_CONTACT "The Tintvane developers <tintvane@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour tool for web pages, with a German user interface")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/tintvane/tintvane")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Directories 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tintvane mixes the colours of a web page from their red, green and blue\n\
parts, shows them as HTML colour codes (#RRGGBB) on a page mock-up, copies\n\
the codes to the clipboard and saves whole colour schemes by name.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by dpkg-shlibdeps: the X11 platform plugin and the German
# texts of Qt's own buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# The face that keeps the captions in their places.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
include(CPack)
