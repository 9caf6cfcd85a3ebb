# Which folder may include which: read by IncludeRule.cmake, checked on every quoted include
# in src/ and companions/.
#
# The program is built in layers, each standing only on those below it:
#   common < platform (the ground's interfaces) < ui < speech < core < extras < shell < triggers
# common holds plain value types; the ground's interfaces stand in for Windows; ui is the form
# library; speech the engines behind one facade; core the state and seams that the main window
# and the features beyond the original program share (preferences, actions, the interface
# language); extras those features, which see of speech only the reading model and what an
# engine offers, and nothing of the shell or the triggers (the shell plugs them in); shell
# starts the program and owns its windows; triggers act on the keys, the mouse and the
# clipboard, driving the shell. A folder never includes one above it.
# The grounds (sim, linux) implement the interfaces beside the program rather than above it:
# they include the interfaces, the form library they show and their shared profile code, never
# the program (only the executable's entry, the linux ground's app/main.cpp, starts it). The
# companions (the hook library, libupctv.so and the synthesis library they share with the
# program) are libraries of their own beside the linux ground, which links or loads them.
#
# A row names a folder under src/ ("platform" is the interfaces in src/platform itself,
# "companions" every folder under companions/) or one file (its path from src/), then what its
# files may include besides their own folder: folders, or single files by their path from src/.
# A folder without a row may include only itself.

#           including folder or file       may include
may_include(common)
may_include(platform                       common)
may_include(platform/profile               common platform)
may_include(ui                             common platform)
may_include(speech                         common platform ui)
may_include(core                           common platform ui speech)
may_include(extras                         common platform ui core
                                           speech/ReadingModel.h speech/EngineDriver.h
                                           speech/VoiceProperties.h)
may_include(shell                          common platform ui speech core extras)
may_include(triggers                       common platform ui speech core shell)

may_include(platform/sim                   common platform platform/profile ui)
may_include(platform/linux                 common platform platform/profile ui companions)
may_include(platform/linux/app/main.cpp    shell/Ressona.h)

may_include(companions                     common platform/profile)
