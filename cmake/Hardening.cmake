# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags, as dpkg-buildflags gives them for a package built with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all (fortified functions, the stack protector, format
# checks, full RELRO and immediate binding; PIE is the compilers' default), on the optimised
# builds that the package and the programs come from. The optimisation and debug flags stay the
# build type's, and the source's paths stay as they are (QFINDTESTDATA finds the tests' files by
# them). Builds under the sanitizers or for fuzzing take none: they bring their own
# instrumentation, and fortified functions get in its way.
option(HS_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)

function(hs_apply_hardening)
  if(NOT HS_HARDENING OR HS_SANITIZE OR HS_FUZZ)
    return()
  endif()
  # _FORTIFY_SOURCE needs the optimiser: an unoptimised build would warn on every file.
  if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    return()
  endif()
  find_program(HS_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT HS_DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags is missing (dpkg-dev): building without Debian's hardening flags")
    return()
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${HS_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    if(kind STREQUAL LDFLAGS)
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
    set(HS_HARDENING_${kind} "${flags}" PARENT_SCOPE)
  endforeach()
endfunction()
