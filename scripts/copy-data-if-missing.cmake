# Makes the build's working copy of data/ once; later runs keep what the program wrote there.
if(EXISTS "${SRC}/HISTORY.DAT" AND NOT EXISTS "${DST}/HISTORY.DAT")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
