# Fails when a file under src/, other than the linux ground's, includes a Qt, X11, xcb,
# xkbcommon, espeak-ng or PulseAudio header: the program, its form library, the common types,
# the ground's interfaces and the simulated desktop stand on the ground's interfaces alone.
# Each breach is named as file:line, as a compiler names an error. Run by the build:
#   cmake -DSOURCE_DIR=<the src folder> -DSTAMP=<file touched when all is well> -P IncludeRule.cmake

cmake_minimum_required(VERSION 3.25)

set(desktop_header "(Q[A-Za-z]|q[a-z0-9_]*\\.h>|X11/|xcb/|xkbcommon/|espeak|pulse/)")
set(include_line "\n[ \t]*#[ \t]*include[ \t]*[<\"]${desktop_header}[^\n]*")

file(GLOB_RECURSE files LIST_DIRECTORIES false
  "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.c" "${SOURCE_DIR}/*.cc"
  "${SOURCE_DIR}/*.cpp")
set(breaches 0)
foreach(file IN LISTS files)
  string(FIND "${file}" "${SOURCE_DIR}/platform/linux/" in_linux_ground)
  if(in_linux_ground EQUAL 0)
    continue()
  endif()
  file(READ "${file}" text)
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
    message(NOTICE "${file}:${line}: error: ${shown}: only src/platform/linux may include "
                   "Qt, X11, xcb, xkbcommon, espeak-ng or PulseAudio headers")
    math(EXPR breaches "${breaches} + 1")
    string(LENGTH "${hit}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endwhile()
endforeach()

if(breaches GREATER 0)
  file(REMOVE "${STAMP}")
  message(FATAL_ERROR "${breaches} desktop header include(s) outside the linux ground")
endif()
file(TOUCH "${STAMP}")
