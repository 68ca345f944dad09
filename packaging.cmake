# The Debian package of both programs: `cpack -G DEB` in the build folder, after the build.
# scripts/package-test.sh builds it, installs it, tries it and removes it again.
include(GNUInstallDirs)

# "Name    address" from the author line becomes "Name <address>".
string(REGEX REPLACE "^(.*[^ ]) +([^ ]+@[^ ]+)$" "\\1 <\\2>" BRANKY_MAINTAINER "${BRANKY_AUTHOR_LINE}")

set(CPACK_PACKAGE_NAME branky)
set(CPACK_PACKAGE_VENDOR "${BRANKY_MAINTAINER}")
set(CPACK_PACKAGE_CONTACT "${BRANKY_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bar lengths for ornamental gates and fence panels")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(BRANKY_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRANKY_WEB_ADDRESS}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary above this and indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Branky computes, for a gate or fence panel made of upright bars, the length
of every bar and the distance of its centre line from the outer edge, for a
top line shaped as an arc, an inverted arc, a roof or an inverted roof, with
the total length of material.

The window branky (in Czech) shows and prints the table. The command-line
tool gate-bars computes the same table and adds CSV and JSON output, a
drawing to scale as SVG and a plan for cutting the bars from stock bars.")

# The copyright file and the changelog every Debian package carries.
# The changelog's date is the release date, with English names whatever the build's locale.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                        date -u -d "${BRANKY_RELEASE_DATE}" "+%a, %d %b %Y 00:00:00 +0000"
                OUTPUT_VARIABLE BRANKY_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(package_docs ${CMAKE_BINARY_DIR}/package-docs)
configure_file(res/copyright.in ${package_docs}/copyright @ONLY)
configure_file(res/changelog.Debian.in ${package_docs}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${package_docs}/changelog.Debian.gz
  COMMAND gzip -9nkf ${package_docs}/changelog.Debian
  DEPENDS ${package_docs}/changelog.Debian
  VERBATIM)
add_custom_target(package-docs ALL DEPENDS ${package_docs}/changelog.Debian.gz)
install(FILES ${package_docs}/copyright ${package_docs}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
