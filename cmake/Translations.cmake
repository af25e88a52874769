# SPDX-License-Identifier: GPL-3.0-or-later
# The message catalogues: the template (zymora.pot) extracted from the sources and the help
# file, one compiled catalogue a language of po/LINGUAS with the help file it translates (both
# also in the build tree, for the programs run from there), and the merge of the translations
# into the desktop entry and the metadata, all with the GNU gettext tools at build time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)

set(ZYMORA_PO_DIR ${PROJECT_SOURCE_DIR}/po)
set(ZYMORA_POT ${PROJECT_BINARY_DIR}/po/zymora.pot)
set(ZYMORA_LOCALE_BUILD_DIR ${PROJECT_BINARY_DIR}/locale)
# The build tree's data folder, which the programs run from there read as an install's.
set(ZYMORA_DATA_BUILD_DIR ${PROJECT_BINARY_DIR}/data)
file(STRINGS ${ZYMORA_PO_DIR}/LINGUAS ZYMORA_LANGUAGES REGEX "^[^#]")
# A new language configures again; a changed translation is only compiled again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZYMORA_PO_DIR}/LINGUAS)
list(TRANSFORM ZYMORA_LANGUAGES PREPEND ${ZYMORA_PO_DIR}/ OUTPUT_VARIABLE ZYMORA_PO_FILES)
list(TRANSFORM ZYMORA_PO_FILES APPEND .po)

# xgettext's rules for AppStream metadata come with appstream.
find_file(ZYMORA_METAINFO_ITS metainfo.its PATHS /usr/share/gettext/its REQUIRED NO_DEFAULT_PATH)

# Writes the template from the program's texts (the resource tables' N_() and the engine's
# FailAllocation messages), the desktop entry, the metadata and the help's titles and paragraphs.
function(zymora_add_translations)
  file(GLOB program_sources RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/dialogs/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.cpp)
  set(desktop_template tools/desktop/zymora.desktop.in)
  set(metainfo_template tools/desktop/zymora.metainfo.xml.in)
  set(help_po ${PROJECT_SOURCE_DIR}/tools/help_po.py)
  set(help_pot ${PROJECT_BINARY_DIR}/po/help.pot)
  set(common --from-code=UTF-8 --package-name=Zymora --package-version=${PROJECT_VERSION}
             --msgid-bugs-address=developers@zymora.org --sort-by-file -o ${ZYMORA_POT})
  add_custom_command(OUTPUT ${ZYMORA_POT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/po
    COMMAND ${XGETTEXT} ${common} --language=C++ -k --keyword=N_ --keyword=NP_:1,2 --keyword=FailAllocation
            --add-comments=TRANSLATORS: ${program_sources}
    COMMAND ${XGETTEXT} ${common} --join-existing --language=Desktop ${desktop_template}
    COMMAND ${XGETTEXT} ${common} --join-existing --its=${ZYMORA_METAINFO_ITS} ${metainfo_template}
    COMMAND ${Python3_EXECUTABLE} ${help_po} template dialogs/HELP.INI ${help_pot}
    COMMAND ${XGETTEXT} ${common} --join-existing --language=PO ${help_pot}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DEPENDS ${program_sources} ${desktop_template} ${metainfo_template} dialogs/HELP.INI ${help_po}
    COMMENT "Extracting the texts into zymora.pot")

  # The help files in the build tree's data folder, as the installed copies are laid out: the
  # English one linked, so that an edit shows the next time the help window opens, each
  # language's made from it and the language's catalogue.
  file(MAKE_DIRECTORY ${ZYMORA_DATA_BUILD_DIR})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/dialogs/HELP.INI ${ZYMORA_DATA_BUILD_DIR}/HELP.INI SYMBOLIC)

  set(catalogues "")
  foreach(lang ${ZYMORA_LANGUAGES})
    set(mo ${ZYMORA_LOCALE_BUILD_DIR}/${lang}/LC_MESSAGES/zymora.mo)
    set(help ${ZYMORA_DATA_BUILD_DIR}/${lang}/HELP.INI)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ZYMORA_LOCALE_BUILD_DIR}/${lang}/LC_MESSAGES
      COMMAND ${MSGFMT} --check --check-accelerators=~ -o ${mo} ${ZYMORA_PO_DIR}/${lang}.po
      DEPENDS ${ZYMORA_PO_DIR}/${lang}.po
      COMMENT "Compiling the ${lang} catalogue")
    add_custom_command(OUTPUT ${help}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ZYMORA_DATA_BUILD_DIR}/${lang}
      COMMAND ${Python3_EXECUTABLE} ${help_po} translate ${PROJECT_SOURCE_DIR}/dialogs/HELP.INI ${mo} ${help}
      DEPENDS ${mo} ${PROJECT_SOURCE_DIR}/dialogs/HELP.INI ${help_po}
      COMMENT "Writing the ${lang} help file")
    list(APPEND catalogues ${mo} ${help})
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
    install(FILES ${help} DESTINATION ${CMAKE_INSTALL_DATADIR}/zymora/${lang})
  endforeach()
  add_custom_target(translations ALL DEPENDS ${ZYMORA_POT} ${catalogues})

  # The translations brought up to the template, for a translator after the texts changed: a
  # changed English text keeps its old translation, marked fuzzy, with the English it had.
  set(updates "")
  foreach(po ${ZYMORA_PO_FILES})
    list(APPEND updates COMMAND ${MSGMERGE} --quiet --update --backup=none --previous ${po} ${ZYMORA_POT})
  endforeach()
  add_custom_target(update-po ${updates} DEPENDS ${ZYMORA_POT} COMMENT "Merging zymora.pot into each language")
endfunction()

# Writes output: the template (KIND DESKTOP or XML) with every language's translations merged in.
function(zymora_merge_translations kind template output)
  if(kind STREQUAL "DESKTOP")
    set(mode --desktop)
  else()
    set(mode --xml)
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${MSGFMT} ${mode} --template=${template} -d ${ZYMORA_PO_DIR} -o ${output}
    DEPENDS ${template} ${ZYMORA_PO_FILES} ${ZYMORA_PO_DIR}/LINGUAS
    COMMENT "Merging the translations into ${output}")
endfunction()
