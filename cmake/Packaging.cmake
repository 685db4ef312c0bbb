# The Debian package: the program with its browser module (in
# lib/quillery), the command-line tool, the shipped plug-ins (in
# lib/quillery/DLL), the desktop file, the icon, the AppStream
# metadata and the manual. Made by `cpack -G DEB` in a release build with
# the program on and the tests off (README, "Install the package";
# tests/install/check_package.sh checks it).

# What the user runs, and what the package holds: `cmake --build --target
# programs` (the release preset builds only this).
get_property(quillery_shipped_plugins GLOBAL PROPERTY QUILLERY_SHIPPED_PLUGINS)
add_custom_target(programs)
add_dependencies(programs quillery-cli ${quillery_shipped_plugins})
if(TARGET quillery)
  add_dependencies(programs quillery quillery_web)
endif()

set(QUILLERY_MAINTAINER "Quillery developers <quillery@example.org>")
set(QUILLERY_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quillery)

install(FILES ${PROJECT_SOURCE_DIR}/resources/readme/index.html DESTINATION ${QUILLERY_DOCDIR}/manual COMPONENT doc)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${QUILLERY_DOCDIR} COMPONENT doc)
# A package whose version carries no Debian revision keeps its changelog as
# changelog.gz, compressed without a time stamp so that builds are the same.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${QUILLERY_DOCDIR} COMPONENT doc)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillery)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUILLERY_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of a private book collection (Japanese)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILLERY_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries from what the files link; the rest is what they load or read at
# run time: the MeCab dictionary for readings (UniDic reads counters after
# numbers as said; IPAdic serves when only it is there), Qt's Japanese dialog
# texts and a Japanese font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "unidic-mecab | mecab-ipadic-utf8, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, locales")
# The synopsis line is CPACK_PACKAGE_DESCRIPTION_SUMMARY; CPack puts it
# before this text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quillery keeps a catalogue of a private collection of books and other shop
items, with a Japanese user interface. Volumes are grouped into titles and
sorted into categories of your own; book data is fetched online by code
through plug-ins (openBD, National Diet Library); the collection can be
searched, counted, exported, imported, backed up and printed.
.
The package holds the desktop program, the command-line tool quillery-cli
and the shipped plug-ins. Each user's data lives in their data home
(~/.local/share/quillery).")
include(CPack)
