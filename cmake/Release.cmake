# SPDX-License-Identifier: GPL-3.0-or-later
# The release this tree is, from the top entry of debian/changelog: its version must be the
# project's, and its date becomes the metadata's release date and the manual pages' date.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog)
list(GET changelog 0 heading)
if(NOT heading MATCHES "^zymora \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog: no 'zymora (VERSION)' heading on its first line")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's top entry is version ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: "
                      "add an entry for ${PROJECT_VERSION} (dch -v ${PROJECT_VERSION})")
endif()
foreach(line ${changelog})
  if(line MATCHES "^ -- .+>  (.+)$")
    set(ZYMORA_RELEASE_DATE_RFC "${CMAKE_MATCH_1}")
    break()
  endif()
endforeach()
if(NOT ZYMORA_RELEASE_DATE_RFC)
  message(FATAL_ERROR "debian/changelog: the top entry has no ' -- NAME <ADDRESS>  DATE' line")
endif()
execute_process(COMMAND date -u +%Y-%m-%d -d "${ZYMORA_RELEASE_DATE_RFC}"
                OUTPUT_VARIABLE ZYMORA_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u +%s -d "${ZYMORA_RELEASE_DATE_RFC}"
                OUTPUT_VARIABLE ZYMORA_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
