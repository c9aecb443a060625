# Each library's public include folder is its own. The code includes our headers by their path in
# the tree ("harmoval/model/tuning.h"); a library's public include folder is a tree in the build
# folder that holds, at those paths, links to the headers of the library's own folder and of no
# other. So a target sees the headers of its own folder and of the libraries it links, and an
# include that reaches past its links (a core including a window's header, or Qt's) fails to
# compile instead of building by chance.
#
#   hs_public_headers(<target>)   the headers (*.h, *.inc) of the current source folder become
#                                 target's public (for an INTERFACE library: interface) includes
#
# Several libraries of one folder share its tree. A header added to the folder is found at the
# next build (the folder is globbed with CONFIGURE_DEPENDS for that).
#
# With CoreTargets.cmake this is what keeps a core free of Qt: the walk of the links refuses a
# core that links Qt at configuration, and since Qt's include folders come only with Qt's targets,
# a core that includes a Qt header (or a window's) does not compile. A second configuration that
# never finds Qt would prove no more, at the cost of a second build of every core in CI.
include_guard(GLOBAL)

function(hs_public_headers target)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" tree "${folder}")
  set(root "${PROJECT_BINARY_DIR}/include/${tree}")
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/*.inc")
  get_property(made GLOBAL PROPERTY HS_PUBLIC_HEADER_TREES)
  if(NOT root IN_LIST made)
    # Afresh at every configuration, so that a header removed from the folder goes from it too.
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/${folder}")
    foreach(header IN LISTS headers)
      file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${root}/${folder}/${header}"
           SYMBOLIC)
    endforeach()
    set_property(GLOBAL APPEND PROPERTY HS_PUBLIC_HEADER_TREES "${root}")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
