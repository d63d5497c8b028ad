# The core's source files, relative to this folder (the fuzz build compiles
# them again).
set(korvel_core_sources
  association.cpp
  association.h
  entrylist.cpp
  entrylist.h
  filestamp.cpp
  filestamp.h
  korvelerror.cpp
  korvelerror.h
  launch.cpp
  launch.h
  listing.cpp
  listing.h
  projectfiles.cpp
  projectfiles.h
  projectfolders.cpp
  projectfolders.h
  textfile.cpp
  textfile.h
  textsearch.cpp
  textsearch.h
  titlerun.cpp
  titlerun.h
  titles.cpp
  titles.h)
