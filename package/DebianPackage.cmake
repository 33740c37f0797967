# The Debian package: one binary package "ulix" for the build machine's architecture, its
# library dependencies computed by dpkg-shlibdeps, the store under /etc as a conffile, and
# no maintainer scripts, so that dpkg replaces every file by renaming a new copy over it and
# a course that is open while the package is upgraded keeps running.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ulix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tindrel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multimedia course on chemical bonding (Velmora)")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop course on chemical bonding: orbital hybridization, the valence\n\
possibilities of the elements and the promotion of electrons, with video\n\
clips, animated orbital box diagrams and a self-test. All text the student\n\
sees is Russian.\n\
.\n\
The lesson shell is started with the command ulix or from the Education\n\
menu; its video viewer and promotion demonstration live beside it in\n\
/usr/lib/ulix.")
set(CPACK_PACKAGE_CONTACT "Velmora course team <ulix@tindrel.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs use without linking it: the fonts their aliases name, and the General
# MIDI sound font the pages' music is synthesised with. (The HTML view's helper process
# comes with the dependencies of its library.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fontconfig, fonts-dejavu-core, fonts-liberation2, timgm6mb-soundfont | fluid-soundfont-gm")
# The print and save dialogs speak Russian with Qt's own translations (without them they
# fall back to English); reading the lessons aloud needs the desktop's speech with a Russian
# voice. The course runs without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The store is installed at its absolute path; DESTDIR keeps it inside the package.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
