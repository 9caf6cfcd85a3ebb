# What `cmake --install` puts in place, and the Debian package CPack makes of it. The program
# goes to bin/; its libraries (the synthesis service, the UPCTV engine and the hook library)
# to a folder of their own, found through the program's run path, so nothing needs
# LD_LIBRARY_PATH.
include(GNUInstallDirs)

set(RESSONA_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/ressona)
set_target_properties(ressona PROPERTIES INSTALL_RPATH "\$ORIGIN/../${RESSONA_LIBRARY_DIR}")
set_target_properties(upctv LlibreriaRessona ressona-synthesis PROPERTIES INSTALL_RPATH "\$ORIGIN")

install(TARGETS ressona ressonactl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ressona-synthesis upctv LlibreriaRessona
        LIBRARY DESTINATION ${RESSONA_LIBRARY_DIR} NAMELINK_SKIP)

set(RESSONA_ID org.tramuc.Ressona)
set(data ${PROJECT_SOURCE_DIR}/data)
install(FILES ${data}/${RESSONA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/${RESSONA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data}/icons/${RESSONA_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 256)
  install(FILES ${data}/icons/${RESSONA_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${RESSONA_ID}.png)
endforeach()
install(FILES ${data}/ressona.1 ${data}/ressonactl.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ressona)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Projecte Tramuc <http://www.tramuc.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reads text aloud, from its own window or from any application")
set(CPACK_PACKAGE_DESCRIPTION
    "Ressona reads text aloud for people who find reading hard: the text of its own window, and\n"
    "from any other application the whole document, the selection, the clipboard or word by\n"
    "word, with echoes of typed letters, words and sentences. Catalan and Castilian interface.")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies are computed from the installed binaries' libraries (dpkg-shlibdeps);
# only what is found by name at run time is listed: the font that stands in for the forms'
# "MS Sans Serif".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Festival's Catalan voice Ona: its library is linked in (libFestival.a, the speech tools as
# shared libraries, which the line above finds), while Festival's start-up files and the voice
# are looked for at run time, and the voice is simply not listed without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "festival, festvox-ca-ona-hts")
include(CPack)
