# Packages, made by cpack in the build directory:
# - Windows: a zip with kav3.exe and kav3-results.exe (stripped, each with its
#   version information and icon), kav3-co-dau.cmd, which starts the edition
#   with diacritics, the short user guide, the README with its pictures,
#   scores.md and the licence;
# - Linux: a .deb that installs /usr/bin/kav3 and /usr/bin/kav3-results
#   (stripped) with their manual pages, and in /usr/share/doc/kav3 the README
#   with its pictures, scores.md, the licence as a Debian copyright file and
#   the Debian changelog; it recommends xdg-utils, whose xdg-open opens the
#   report and the mail.

# The licence's copyright line, "Copyright (c) <years> <holders>", names the
# holders everywhere else.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE KAV3_COPYRIGHT REGEX "^Copyright \\(c\\) ")
string(REGEX REPLACE "^Copyright \\(c\\) ([0-9, -]+) (.+)$" "\\1" KAV3_COPYRIGHT_YEARS "${KAV3_COPYRIGHT}")
string(REGEX REPLACE "^Copyright \\(c\\) ([0-9, -]+) (.+)$" "\\2" KAV3_AUTHORS "${KAV3_COPYRIGHT}")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  enable_language(RC)
  set(KAV3_ICON ${CMAKE_CURRENT_SOURCE_DIR}/packaging/kav3.ico)
  foreach(program kav3 kav3-results)
    set(KAV3_RC_NAME ${program})
    if(program STREQUAL "kav3")
      set(KAV3_RC_DESCRIPTION "KAV III: VARDELIN - bai trac nghiem bay Cung")
    else()
      set(KAV3_RC_DESCRIPTION "KAV III: VARDELIN - bao cao va bang diem cho nguoi phat hanh")
    endif()
    configure_file(packaging/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/generated/${program}.rc @ONLY)
    target_sources(${program} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated/${program}.rc)
    set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/${program}.rc APPEND PROPERTY OBJECT_DEPENDS ${KAV3_ICON})
  endforeach()

  install(TARGETS kav3 kav3-results RUNTIME DESTINATION .)
  install(FILES packaging/DOC-TRUOC.txt packaging/kav3-co-dau.cmd README.md docs/scores.md DESTINATION .)
  install(FILES docs/images/report-desktop.png docs/images/report-phone.png DESTINATION docs/images)
  # With its extension, so that it opens with a double click.
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x64)
else()
  install(TARGETS kav3 kav3-results RUNTIME DESTINATION bin)
  install(FILES README.md docs/scores.md DESTINATION share/doc/kav3)
  # The README shows these two by their relative path.
  install(FILES docs/images/report-desktop.png docs/images/report-phone.png DESTINATION share/doc/kav3/docs/images)

  # The licence in Debian's machine-readable copyright format: its text
  # after the copyright line, each line indented and an empty one as ".".
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE license)
  string(REGEX REPLACE "^.*\nCopyright \\(c\\) [^\n]*\n\n" "" license "${license}")
  string(REGEX REPLACE "\n+$" "" license "${license}")
  string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
  string(REGEX REPLACE "\n" "\n " license "${license}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: kav3\n"
    "Upstream-Contact: ${KAV3_CONTACT_EMAIL}\n"
    "\n"
    "Files: *\n"
    "Copyright: ${KAV3_COPYRIGHT_YEARS} ${KAV3_AUTHORS}\n"
    "License: Expat\n"
    " ${license}\n")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright DESTINATION share/doc/kav3)

  # The Debian changelog, gzipped as Debian ships it. Its latest entry
  # names the package's version.
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  configure_file(packaging/changelog.Debian.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
  file(STRINGS ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian latest LIMIT_COUNT 1)
  if(NOT latest MATCHES "^kav3 \\(${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}\\) ")
    message(FATAL_ERROR "packaging/changelog.Debian.in: the latest entry is not ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
  endif()
  find_program(KAV3_GZIP gzip REQUIRED)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian.gz
    COMMAND ${KAV3_GZIP} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian
    VERBATIM)
  add_custom_target(kav3_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian.gz DESTINATION share/doc/kav3)

  # lintian reads Vietnamese words of the program's texts as misspelt English.
  install(FILES packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME kav3)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "KAV3 <${KAV3_CONTACT_EMAIL}>")
  # The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY below.
  set(CPACK_PACKAGE_DESCRIPTION [=[kav3 asks, at the console and in Vietnamese (plain ASCII or with
diacritics), 27 questions about the person who takes it, 141 statements
rated from 1 to 7 for the present and for the past, and two rankings of
aspirations and traits. It saves after every answer, so that an interrupted
test resumes, and at the end writes the results as a text file and as a web
page with charts of the seven rays, opens the page and composes an e-mail
with the answers for the publisher of the test.

kav3-results, for the publisher, turns the results received (mails or save
files) into the same reports and into a table of scores (CSV or JSON Lines).]=])
  find_program(KAV3_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(KAV3_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  endif()
  # xdg-open opens the report and the mail; without it the person gets only
  # the files' paths.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
set(CPACK_PACKAGE_NAME kav3)
set(CPACK_PACKAGE_VENDOR "KAV3")
set(CPACK_PACKAGE_CONTACT "${KAV3_CONTACT_EMAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "KAV III: VARDELIN, an interactive console questionnaire of the seven rays")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KAV3_PUBLISHER_URL}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# Two builds of one commit give the same package, byte for byte: cpack dates
# every file and archive by SOURCE_DATE_EPOCH, which defaults, as for Debian's
# own packages, to the date of the changelog's latest entry.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog.Debian.in KAV3_CHANGELOG_DATE REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" KAV3_CHANGELOG_DATE "${KAV3_CHANGELOG_DATE}")
execute_process(COMMAND date -u -d "${KAV3_CHANGELOG_DATE}" +%s OUTPUT_VARIABLE KAV3_SOURCE_DATE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT KAV3_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "packaging/changelog.Debian.in: the date of the latest entry cannot be read: ${KAV3_CHANGELOG_DATE}")
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/packaging/cpack-options.cmake
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${KAV3_SOURCE_DATE_EPOCH})\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/packaging/cpack-options.cmake)
include(CPack)
