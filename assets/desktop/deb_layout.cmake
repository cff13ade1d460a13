# Run by CPack on the staged files before it builds the Debian package: a Debian game's binary
# lives in /usr/games, not /usr/bin (the day layouts are found from either, one folder up).
file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${staged})
  if(EXISTS "${root}/usr/bin/holdout")
    file(MAKE_DIRECTORY "${root}/usr/games")
    file(RENAME "${root}/usr/bin/holdout" "${root}/usr/games/holdout")
    file(GLOB left "${root}/usr/bin/*")
    if(NOT left)
      file(REMOVE_RECURSE "${root}/usr/bin")
    endif()
  endif()
endforeach()
