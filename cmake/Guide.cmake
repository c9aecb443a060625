# SPDX-License-Identifier: GPL-3.0-or-later
# The programs' guides: docs/guide/<program>.da.html and .en.html with the pictures of docs/
# they show, put in a target's resources at :/guide/guide/<program>.<language>.html (the pictures
# at :/guide/<picture>.png, where the pages find them as ../<picture>.png, as they do in docs/).
# hs_add_guide(TARGET PROGRAM)
function(hs_add_guide target program)
  set(docs ${PROJECT_SOURCE_DIR}/docs)
  set(files ${docs}/guide/${program}.da.html ${docs}/guide/${program}.en.html)
  foreach(page ${files})
    file(STRINGS ${page} pictures REGEX "src=\"\\.\\./[^\"]+\\.png\"")
    foreach(line ${pictures})
      string(REGEX MATCHALL "src=\"\\.\\./[^\"]+\\.png\"" found "${line}")
      foreach(src ${found})
        string(REGEX REPLACE "src=\"\\.\\./([^\"]+)\"" "\\1" picture "${src}")
        list(APPEND files ${docs}/${picture})
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${docs}/guide/${program}.da.html
                                                                ${docs}/guide/${program}.en.html)
  qt_add_resources(${target} "${program}_guide" PREFIX "/guide" BASE ${docs} FILES ${files})
  # For the package, which installs the guides with their pictures (packaging/CMakeLists.txt).
  set_property(GLOBAL APPEND PROPERTY HS_GUIDE_FILES ${files})
endfunction()
