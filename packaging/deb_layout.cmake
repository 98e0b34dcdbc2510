# Run by CPack once the files are staged: in the .deb the game's binary stands where Debian
# keeps games, /usr/games; the portable archive keeps bin/.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${usr}/bin/orbalon" "${usr}/games/orbalon")
  file(REMOVE_RECURSE "${usr}/bin")
  # The package manager owns /usr/games: every player, root included, keeps an own copy of the
  # settings, and the game never writes beside its executable.
  file(WRITE "${usr}/share/orbalon/installed-by-package"
       "Installed by the package manager: each player's settings are kept in\n"
       "~/.config/orbalon/Orbalon.ini. An Orbalon.ini placed by hand beside the game is read\n"
       "until a player's own copy exists.\n")
endif()
