# Installation of the Linux program and its Debian package:
#   cmake --install build/linux --prefix P      the files below under P
#   cmake --build build/linux --target package  build/linux/korvanta_VERSION_ARCH.deb
include(GNUInstallDirs)

configure_file(${CMAKE_SOURCE_DIR}/packaging/korvanta.1.in ${CMAKE_BINARY_DIR}/generated/korvanta.1 @ONLY)

install(TARGETS korvanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/korvanta.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 256)
    install(FILES ${CMAKE_SOURCE_DIR}/src/resources/icons/korvanta-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME korvanta.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/generated/korvanta.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The program reads this sample when the user has no Presets.ini of their own.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/Presets.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/korvanta)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
    ${CMAKE_SOURCE_DIR}/src/resources/fonts/LICENSE-DejaVu.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvanta)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Korvanta Developers <dev@korvanta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time audio visualizer")
set(CPACK_PACKAGE_DESCRIPTION "Korvanta shows the sound the computer plays, or a sound file, as animated
views: bar spectra, segment analyzers, oscilloscopes and a two-dial level
meter, with transitions between them, on-screen menus and colour presets.
It can also draw a sound file offline into a video or a folder of pictures.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY korvanta)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL and libepoxy open OpenGL at run time, so dpkg-shlibdeps cannot see it;
# recording needs a sound server.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
# /render writes videos through the ffmpeg program.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ffmpeg")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://korvanta.invalid/")
# Debian wants the manual page and the change log compressed and a copyright file.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianStaging.cmake)
include(CPack)
