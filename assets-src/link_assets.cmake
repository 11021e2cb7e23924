# Points build/assets (the app's default --assets folder, relative to the source tree) at the assets of the
# build that ran last. A real folder in its place is left alone, with a note.
if(IS_SYMLINK ${LINK})
  file(READ_SYMLINK ${LINK} current)
  if(NOT current STREQUAL TARGET)
    file(REMOVE ${LINK})
    file(CREATE_LINK ${TARGET} ${LINK} SYMBOLIC)
  endif()
elseif(NOT EXISTS ${LINK})
  file(CREATE_LINK ${TARGET} ${LINK} SYMBOLIC)
else()
  message(STATUS "assets: ${LINK} is not a link; run the app with --assets ${TARGET}")
endif()
