# SPDX-License-Identifier: GPL-3.0-or-later
# The release this tree is: its version is the project's (project() in the top CMakeLists.txt),
# its date that of the version's entry in the AppStream metadata's releases; the date becomes the
# manual pages' date and the year of the copyright line. A debian/changelog, where the tree has
# one, must be of this upstream version; a distribution's epoch and revision ("1:0.90-3") and a
# repack's suffix ("0.90+dfsg-1") are its own. A tree without debian/ builds all the same.
set(metainfo_in ${PROJECT_SOURCE_DIR}/tools/desktop/zymora.metainfo.xml.in)
file(READ ${metainfo_in} metainfo)
if(NOT metainfo MATCHES "<release version=\"@PROJECT_VERSION@\" date=\"(([0-9][0-9][0-9][0-9])-[0-9][0-9]-[0-9][0-9])\"")
  message(FATAL_ERROR "${metainfo_in}: the first release must be <release version=\"@PROJECT_VERSION@\" "
                      "date=\"YYYY-MM-DD\">, the date of version ${PROJECT_VERSION}")
endif()
set(ZYMORA_RELEASE_DATE ${CMAKE_MATCH_1})
set(ZYMORA_RELEASE_YEAR ${CMAKE_MATCH_2})
execute_process(COMMAND date -u +%s -d "${ZYMORA_RELEASE_DATE}"
                OUTPUT_VARIABLE ZYMORA_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
if(EXISTS ${changelog})
  file(STRINGS ${changelog} heading LIMIT_COUNT 1)
  if(NOT heading MATCHES "^[a-z0-9][a-z0-9+.-]* \\(([0-9]+:)?([^)]+)\\) ")
    message(FATAL_ERROR "${changelog}: no 'SOURCE (VERSION)' heading on its first line")
  endif()
  set(packaged "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "-[^-]*$" "" upstream "${packaged}")   # the Debian revision
  string(REGEX REPLACE "\\+.*$" "" upstream "${upstream}")    # the repack's suffix
  if(NOT upstream STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog}'s top entry is version ${packaged}, the project is ${PROJECT_VERSION}: "
                        "add an entry for ${PROJECT_VERSION} (dch -v ${PROJECT_VERSION}, or a revision of it)")
  endif()
endif()
