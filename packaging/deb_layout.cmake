# Run by CPack once the files are staged: in the .deb the game's binary stands where Debian
# keeps games, /usr/games; the portable archive keeps bin/.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${usr}/bin/orbalon" "${usr}/games/orbalon")
  file(REMOVE_RECURSE "${usr}/bin")
endif()
