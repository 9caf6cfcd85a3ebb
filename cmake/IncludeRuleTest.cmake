# The include rule on a small tree of its own: for each kind of rule one include it lets
# through and one it names, with its file, line and reason, and the stamp kept only by a tree
# that passes. Run by CTest:
#   cmake -DWORK_DIR=<an empty folder to build the tree in> -P IncludeRuleTest.cmake

cmake_minimum_required(VERSION 3.25)

set(rule ${CMAKE_CURRENT_LIST_DIR}/IncludeRule.cmake)
file(REMOVE_RECURSE "${WORK_DIR}")

# A source file: its path and its lines.
function(source path)
  list(JOIN ARGN "\n" text)
  file(WRITE "${WORK_DIR}/tree/${path}" "${text}\n")
endfunction()

# Files named Breaches hold the includes the rule must name, the others those it lets through.
source(src/common/Text.h "#pragma once")
source(src/common/Breaches.h "#include \"Text.h\"" "#include \"platform/Clock.h\"")
source(src/platform/Clock.h "#include \"common/Text.h\"")
source(src/platform/Loop.h "#include \"platform/Clock.h\"")
source(src/platform/Breaches.h "#include \"ui/Form.h\"")
source(src/platform/profile/Ini.h "#include \"platform/Clock.h\"" "#include \"common/Text.h\"")
source(src/ui/Form.h "#include \"platform/Clock.h\"")
source(src/ui/Breaches.cpp
  "#include \"Form.h\"" "#include <QString>" "#include \"speech/Engine.h\""
  "#include <atspi/atspi.h>" "#include <festival/festival.h>" "#include <wayland-client.h>")
source(src/speech/Engine.h "#include \"ui/Form.h\"")
source(src/speech/ReadingModel.h "#pragma once")
source(src/speech/Breaches.h "#include \"core/Seam.h\"")
source(src/core/Seam.h "#include \"speech/ReadingModel.h\"")
source(src/extras/Feature.h "#include \"speech/ReadingModel.h\"" "#include \"core/Seam.h\"")
source(src/extras/Breaches.cpp
  "#include \"Feature.h\"" "#include \"speech/Engine.h\"" "#include \"shell/Ressona.h\"")
source(src/shell/Ressona.h "#include \"extras/Feature.h\"" "#include \"speech/Engine.h\"")
source(src/shell/Breaches.cpp "#include \"triggers/Keys.h\"")
source(src/triggers/Keys.h "#include \"shell/Ressona.h\"" "#include \"core/Seam.h\"")
source(src/triggers/Breaches.cpp "#include \"extras/Feature.h\"")
source(src/platform/sim/SimForm.cpp "#include \"ui/Form.h\"" "#include \"platform/profile/Ini.h\"")
source(src/platform/sim/Breaches.cpp "#include \"shell/Ressona.h\"")
source(src/platform/linux/app/main.cpp
  "#include <QApplication>"
  "#include \"shell/Ressona.h\""
  "#include \"x11/Window.h\""
  "#include \"speech/Voice.h\""
  "#include \"companions/hook/Keys.h\"")
source(src/platform/linux/app/Breaches.cpp
  "#include \"shell/Ressona.h\""
  "#include \"Keys.h\""
  "#include \"speech/ReadingModel.h\""
  "#include \"nothing/There.h\""
  "#include \"../x11/Window.h\"")
source(src/platform/linux/x11/Window.h "#include <xcb/xcb.h>")
source(src/platform/linux/speech/Voice.h "#include \"common/Text.h\"")
source(src/platform/linux/speech/ReadingModel.h "#pragma once")
source(src/newfolder/Breaches.cpp "#include \"common/Text.h\"")
source(companions/hook/Keys.h
  "#include <xcb/xcb.h>"
  "#include \"common/Text.h\""
  "#include \"platform/profile/Ini.h\""
  "#include \"companions/synthesis/Sink.h\"")
source(companions/hook/Breaches.cpp "#include \"ui/Form.h\"")
source(companions/synthesis/Sink.h "#pragma once")

# Every breach of the tree above, as "file:line: reason".
set(expected
  "src/common/Breaches.h:2: common may not include platform/"
  "src/platform/Breaches.h:1: platform may not include ui/"
  "src/ui/Breaches.cpp:2: only src/platform/linux may include Qt, X11, xcb, xkbcommon, espeak-ng, PulseAudio, AT-SPI, Festival or Wayland headers"
  "src/ui/Breaches.cpp:3: ui may not include speech/"
  "src/ui/Breaches.cpp:4: only src/platform/linux may include Qt, X11, xcb, xkbcommon, espeak-ng, PulseAudio, AT-SPI, Festival or Wayland headers"
  "src/ui/Breaches.cpp:5: only src/platform/linux may include Qt, X11, xcb, xkbcommon, espeak-ng, PulseAudio, AT-SPI, Festival or Wayland headers"
  "src/ui/Breaches.cpp:6: only src/platform/linux may include Qt, X11, xcb, xkbcommon, espeak-ng, PulseAudio, AT-SPI, Festival or Wayland headers"
  "src/speech/Breaches.h:1: speech may not include core/"
  "src/extras/Breaches.cpp:2: extras may not include speech/"
  "src/extras/Breaches.cpp:3: extras may not include shell/"
  "src/shell/Breaches.cpp:1: shell may not include triggers/"
  "src/triggers/Breaches.cpp:1: triggers may not include extras/"
  "src/platform/sim/Breaches.cpp:1: platform/sim may not include shell/"
  "src/platform/linux/app/Breaches.cpp:1: platform/linux may not include shell/"
  "src/platform/linux/app/Breaches.cpp:2: platform/linux may not include a file of another folder by its bare name: name its path"
  "src/platform/linux/app/Breaches.cpp:3: names both src/platform/linux/speech/ReadingModel.h and src/speech/ReadingModel.h"
  "src/platform/linux/app/Breaches.cpp:4: names no file under src/ or companions/"
  "src/platform/linux/app/Breaches.cpp:5: a path with ../ hides which folder it reaches"
  "src/newfolder/Breaches.cpp:1: newfolder may not include common/"
  "companions/hook/Breaches.cpp:1: companions may not include ui/")

set(stamp "${WORK_DIR}/include-rule.stamp")
file(TOUCH "${stamp}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/tree -DSTAMP=${stamp} -P ${rule}
  RESULT_VARIABLE result ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the rule passed a tree with breaches:\n${output}")
endif()
if(EXISTS "${stamp}")
  message(FATAL_ERROR "the rule kept its stamp for a tree with breaches")
endif()

# The reported lines, shortened to "file:line: reason" to compare.
string(REGEX MATCHALL "[^\n]*: error: [^\n]*" reported "${output}")
set(found "")
foreach(report IN LISTS reported)
  string(REPLACE "${WORK_DIR}/tree/" "" report "${report}")
  string(REGEX REPLACE ": error: [^:]*: " ": " report "${report}")
  list(APPEND found "${report}")
endforeach()
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  list(JOIN found "\n  " found_text)
  list(JOIN expected "\n  " expected_text)
  message(FATAL_ERROR "reported:\n  ${found_text}\nexpected:\n  ${expected_text}")
endif()

# Without the files that breach it, the tree passes and gets its stamp.
file(GLOB_RECURSE breaches "${WORK_DIR}/tree/*/Breaches.*")
file(REMOVE ${breaches})
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/tree -DSTAMP=${stamp} -P ${rule}
  RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${stamp}")
  message(FATAL_ERROR "the rule failed a tree without breaches:\n${output}")
endif()
