# Checks the include lines of every source file under src/ and companions/:
# - only the linux ground (src/platform/linux) includes a Qt, X11, xcb, xkbcommon, espeak-ng,
#   PulseAudio, AT-SPI, Festival or Wayland header under src/: the program, its form library,
#   the common types, the ground's interfaces and the simulated desktop stand on the ground's
#   interfaces alone (the companions, libraries of their own beside the linux ground, may);
# - every quoted include is one its file's folder may make (IncludeAllowList.cmake). It is a
#   bare name of a file in the including file's own folder, or a path from src/
#   ("common/Text.h"), from src/platform/linux for the linux ground's own files
#   ("x11/XcbConnection.h"), or from the project's root for the companions
#   ("companions/hook/KeymapCodes.h"), so the include lines show which folder uses which.
# Each breach is named as file:line, as a compiler names an error; all are listed, then the
# check fails. Run by the build:
#   cmake -DSOURCE_DIR=<the project's root> -DSTAMP=<file touched when all is well> -P IncludeRule.cmake
# Without STAMP it only checks.

cmake_minimum_required(VERSION 3.25)

macro(may_include row)
  set(may_include_${row} ${ARGN})
endmacro()
include(${CMAKE_CURRENT_LIST_DIR}/IncludeAllowList.cmake)

# The folder a file belongs to, named as the allow-list names it.
function(folder_of path out)
  if(path MATCHES "^companions/")
    set(folder companions)
  elseif(path MATCHES "^src/platform/([^/]+)/")
    set(folder platform/${CMAKE_MATCH_1})
  elseif(path MATCHES "^src/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
  else()
    set(folder "")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# A file as the allow-list names single files: from src/ under src/, else from the root.
function(file_name_of path out)
  string(REGEX REPLACE "^src/" "" name "${path}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Where a quoted include written in the file at `path` (from the root) leads: the files it
# could name, from the root. More than one means the include line does not say which folder it
# reaches.
function(targets_of path included out)
  get_filename_component(dir "${path}" DIRECTORY)
  set(candidates "${dir}/${included}")
  if(included MATCHES "/")
    if(path MATCHES "^src/platform/linux/")
      list(APPEND candidates "src/platform/linux/${included}")
    endif()
    if(included MATCHES "^companions/")
      list(APPEND candidates "${included}")
    else()
      list(APPEND candidates "src/${included}")
    endif()
  endif()
  set(found "")
  foreach(candidate IN LISTS candidates)
    if(EXISTS "${SOURCE_DIR}/${candidate}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${candidate}")
      list(APPEND found "${candidate}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Why the file at `path` may not include `included` (from the root, in `included_text` as
# written), or "" when it may.
function(breach_of path included_text out)
  folder_of("${path}" folder)
  file_name_of("${path}" name)
  if(included_text MATCHES "\\.\\./")
    set(${out} "a path with ../ hides which folder it reaches" PARENT_SCOPE)
    return()
  endif()
  targets_of("${path}" "${included_text}" targets)
  list(LENGTH targets count)
  if(count EQUAL 0)
    if(included_text MATCHES "/")
      set(why "names no file under src/ or companions/")
    else()
      set(why "${folder} may not include a file of another folder by its bare name: name its path")
    endif()
    set(${out} "${why}" PARENT_SCOPE)
    return()
  endif()
  if(count GREATER 1)
    list(JOIN targets " and " both)
    set(${out} "names both ${both}" PARENT_SCOPE)
    return()
  endif()
  folder_of("${targets}" target_folder)
  file_name_of("${targets}" target_name)
  if(target_folder STREQUAL folder)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  foreach(allowed IN LISTS may_include_${folder} may_include_${name})
    if(allowed STREQUAL target_folder OR allowed STREQUAL target_name)
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "${folder} may not include ${target_folder}/" PARENT_SCOPE)
endfunction()

set(desktop_header
    "^(Q[A-Za-z]|q[a-z0-9_]*\\.h$|X11/|xcb/|xkbcommon/|espeak|pulse/|atspi/|festival/|EST_|wayland-|wlr-)")
set(include_line "\n[ \t]*#[ \t]*include[ \t]*[<\"][^\n]*")

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.hpp" "${SOURCE_DIR}/src/*.c"
  "${SOURCE_DIR}/src/*.cc" "${SOURCE_DIR}/src/*.cpp"
  "${SOURCE_DIR}/companions/*.h" "${SOURCE_DIR}/companions/*.hpp"
  "${SOURCE_DIR}/companions/*.c" "${SOURCE_DIR}/companions/*.cc"
  "${SOURCE_DIR}/companions/*.cpp")
list(SORT files)
set(desktop_breaches 0)
set(layer_breaches 0)
foreach(path IN LISTS files)
  set(desktop_headers_banned FALSE)
  if(path MATCHES "^src/" AND NOT path MATCHES "^src/platform/linux/")
    set(desktop_headers_banned TRUE)
  endif()
  file(READ "${SOURCE_DIR}/${path}" text)
  # A leading newline lets the first line match like any other; each match starts with the
  # newline that ends the line before it.
  set(rest "\n${text}")
  set(line 0)
  while(TRUE)
    string(REGEX MATCH "${include_line}" hit "${rest}")
    if(hit STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${hit}" at)
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines count)
    math(EXPR line "${line} + ${count} + 1")
    string(STRIP "${hit}" shown)
    string(REGEX MATCH "[<\"]([^>\"]*)([>\"])" named "${shown}")
    set(included "${CMAKE_MATCH_1}")
    if(CMAKE_MATCH_2 STREQUAL "\"")
      breach_of("${path}" "${included}" why)
      if(NOT why STREQUAL "")
        message(NOTICE "${SOURCE_DIR}/${path}:${line}: error: ${shown}: ${why}")
        math(EXPR layer_breaches "${layer_breaches} + 1")
      endif()
    endif()
    if(desktop_headers_banned AND included MATCHES "${desktop_header}")
      message(NOTICE "${SOURCE_DIR}/${path}:${line}: error: ${shown}: only src/platform/linux "
                     "may include Qt, X11, xcb, xkbcommon, espeak-ng, PulseAudio, AT-SPI, Festival or "
                     "Wayland headers")
      math(EXPR desktop_breaches "${desktop_breaches} + 1")
    endif()
    string(LENGTH "${hit}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endwhile()
endforeach()

if(desktop_breaches GREATER 0 OR layer_breaches GREATER 0)
  if(DEFINED STAMP)
    file(REMOVE "${STAMP}")
  endif()
  message(FATAL_ERROR
    "${desktop_breaches} desktop header include(s) outside the linux ground, "
    "${layer_breaches} include(s) their folder may not make (cmake/IncludeAllowList.cmake)")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
