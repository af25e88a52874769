# Run by CPack on the staged package tree: Debian keeps games in /usr/games, so the programs
# move there and /usr/bin keeps a link to each, for a shell whose path lacks /usr/games.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs RELATIVE ${usr}/bin ${usr}/bin/*)
if(NOT programs)
  message(FATAL_ERROR "no programs staged in ${usr}/bin")
endif()
file(MAKE_DIRECTORY ${usr}/games)
foreach(program ${programs})
  file(RENAME ${usr}/bin/${program} ${usr}/games/${program})
  file(CREATE_LINK ../games/${program} ${usr}/bin/${program} SYMBOLIC)
endforeach()
