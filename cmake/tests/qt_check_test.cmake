# The Qt check of CoreTargets.cmake on throwaway projects: one whose cores reach Qt in every way a
# link can be written, which must be refused with each offending core's chain of links named and
# no clean core named; one whose cores are clean in ways that look close, which must configure;
# and one that names a core that is not a target.
#
#   cmake -DMODULE=<CoreTargets.cmake> -DWORK=<folder> -DGENERATOR=<generator>
#         -DCXX_COMPILER=<compiler> -P qt_check_test.cmake
cmake_minimum_required(VERSION 3.25)

foreach(variable MODULE WORK GENERATOR CXX_COMPILER)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "qt_check_test.cmake needs -D${variable}=...")
  endif()
endforeach()

# What every throwaway project begins with: the module, a stand-in for Qt (an imported target
# named as find_package(Qt6) names its own), and library(<name>), a static library of one empty
# source.
set(preamble [=[
cmake_minimum_required(VERSION 3.25)
project(qt_check_case LANGUAGES CXX)
include("@MODULE@")
add_library(Qt6::Core INTERFACE IMPORTED GLOBAL)
file(WRITE "${CMAKE_BINARY_DIR}/empty.cpp" "")
function(library name)
  add_library(${name} STATIC "${CMAKE_BINARY_DIR}/empty.cpp")
endfunction()
]=])
string(REPLACE "@MODULE@" "${MODULE}" preamble "${preamble}")

set(failures "")

# check_project(<name> BODY <cmake> [REFUSED_WITH <text>...] [NOT_NAMING <text>...])
# Configures the project of the preamble and BODY. Without REFUSED_WITH it must configure; with it,
# the configuration must fail and its errors hold every REFUSED_WITH text and no NOT_NAMING text.
# Texts are compared with runs of white space taken as one space, as CMake indents its messages.
function(check_project name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BODY" "REFUSED_WITH;NOT_NAMING")
  set(dir "${WORK}/${name}")
  file(REMOVE_RECURSE "${dir}")
  file(WRITE "${dir}/source/CMakeLists.txt" "${preamble}${arg_BODY}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${dir}/source" -B "${dir}/build" -G "${GENERATOR}"
            "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " errors "${err}")
  set(wrong "")
  if(NOT arg_REFUSED_WITH)
    if(NOT status EQUAL 0)
      string(APPEND wrong "\n  it was refused, but its cores link no Qt")
    endif()
  else()
    if(status EQUAL 0)
      string(APPEND wrong "\n  it configured, but it must be refused")
    endif()
    foreach(text IN LISTS arg_REFUSED_WITH)
      string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
      string(FIND "${errors}" "${text}" at)
      if(at LESS 0)
        string(APPEND wrong "\n  the refusal does not say: ${text}")
      endif()
    endforeach()
    foreach(text IN LISTS arg_NOT_NAMING)
      string(FIND "${errors}" "${text}" at)
      if(at GREATER_EQUAL 0)
        string(APPEND wrong "\n  the refusal names what is clean: ${text}")
      endif()
    endforeach()
  endif()
  if(wrong)
    set(failures "${failures}\n${name} (${dir}):${wrong}\n  its errors:\n${err}" PARENT_SCOPE)
  else()
    message(STATUS "ok: ${name}")
  endif()
endfunction()

set(refusal "A core library links Qt, which only the windows may link:")

check_project(reaches_qt BODY [=[
# Directly.
library(direct)
target_link_libraries(direct PUBLIC Qt6::Core)
# Through libraries that are no cores, the last linking Qt privately: $<LINK_ONLY:Qt6::Core>.
library(deep)
library(outer)
library(inner)
target_link_libraries(deep PRIVATE outer)
target_link_libraries(outer PUBLIC inner)
target_link_libraries(inner PRIVATE Qt6::Core)
# The shorter of two chains is the one named.
library(two_ways)
target_link_libraries(two_ways PRIVATE outer Qt6::Core)
# Through an alias of a library, and an alias of Qt itself.
add_library(sound::inner ALIAS inner)
library(by_alias)
target_link_libraries(by_alias PUBLIC sound::inner)
add_library(toolkit ALIAS Qt6::Core)
library(by_qt_alias)
target_link_libraries(by_qt_alias PUBLIC toolkit)
# Through generator expressions: for one configuration only, in a list inside the expression,
# wrapped in further expressions, as a link feature's name.
library(tidy)
library(for_debug)
target_link_libraries(for_debug PUBLIC "$<$<CONFIG:Debug>:Qt6::Core>")
library(in_list)
target_link_libraries(in_list PUBLIC "$<$<CONFIG:Debug>:tidy;inner>")
library(wrapped)
target_link_libraries(wrapped PUBLIC "$<BUILD_INTERFACE:$<TARGET_NAME_IF_EXISTS:Qt6::Core>>")
library(featured)
target_link_libraries(featured PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,tidy,Qt6::Core>")
# Declared a core by its folder rather than by the caller.
library(declared)
target_link_libraries(declared PRIVATE Qt6::Core)
set_property(GLOBAL APPEND PROPERTY HS_CORE_TARGETS declared)

hs_check_core_targets(tidy direct deep two_ways by_alias by_qt_alias for_debug in_list wrapped
                      featured)
]=]
  REFUSED_WITH
    "${refusal}"
    "direct: direct -> Qt6::Core"
    "deep: deep -> outer -> inner -> Qt6::Core"
    "two_ways: two_ways -> Qt6::Core"
    "by_alias: by_alias -> sound::inner -> Qt6::Core"
    "by_qt_alias: by_qt_alias -> toolkit"
    "for_debug: for_debug -> Qt6::Core"
    "in_list: in_list -> inner -> Qt6::Core"
    "wrapped: wrapped -> Qt6::Core"
    "featured: featured -> Qt6::Core"
    "declared: declared -> Qt6::Core"
    "Link the Qt part from the window's target instead."
  NOT_NAMING "tidy:")

check_project(clean_cores BODY [=[
# A core links another library, an imported one whose name only contains Qt, a link no
# configuration makes, and a core that links it back; a window links the cores and Qt.
library(core)
library(helper)
add_library(Toolkit::NotQt INTERFACE IMPORTED)
target_link_libraries(core PUBLIC helper Toolkit::NotQt "$<0:Qt6::Core>")
target_link_libraries(helper PRIVATE core)
library(window)
target_link_libraries(window PUBLIC core Qt6::Core)
set_property(GLOBAL APPEND PROPERTY HS_CORE_TARGETS helper)
hs_check_core_targets(core)
]=])

check_project(not_a_target BODY [=[
library(core)
hs_check_core_targets(core misspelt)
]=]
  REFUSED_WITH "The Qt check names misspelt, which is not a target.")

if(failures)
  message(FATAL_ERROR "The Qt check did not do what it must:${failures}")
endif()
