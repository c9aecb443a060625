# The windows' translations. Danish is the source language of every text; a program's .ts file in
# the tree holds its English texts, and the build compiles it with Qt's lrelease (Debian's
# qt6-l10n-tools) into a .qm that the program carries in its resources, at
# :/translations/<name>.qm. A new text is a tr() in the code and a message in the .ts file
# (lupdate -I <tree> -source-language da -target-language en <folders> -ts <file> adds it; with
# -tr-function-alias QT_TRANSLATE_NOOP+=HS_TEXT it finds the templates the cores mark too).
find_program(HS_LRELEASE NAMES lrelease lrelease-qt6
             PATHS /usr/lib/qt6/bin /usr/lib/qt6/libexec NO_CACHE)
if(NOT HS_LRELEASE)
  message(FATAL_ERROR "Qt's lrelease was not found: install qt6-l10n-tools (scripts/setup)")
endif()

# hs_add_translation(TARGET TS_FILE): TS_FILE compiled and put in TARGET's resources.
function(hs_add_translation target ts_file)
  get_filename_component(name "${ts_file}" NAME_WE)
  set(qm "${CMAKE_CURRENT_BINARY_DIR}/translations/${name}.qm")
  add_custom_command(
    OUTPUT "${qm}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/translations"
    COMMAND "${HS_LRELEASE}" -silent -removeidentical "${ts_file}" -qm "${qm}"
    DEPENDS "${ts_file}"
    COMMENT "Compiling the translation ${name}"
    VERBATIM)
  set_source_files_properties("${qm}" PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} "${name}_translation"
    PREFIX "/translations"
    BASE "${CMAKE_CURRENT_BINARY_DIR}/translations"
    FILES "${qm}")
endfunction()
