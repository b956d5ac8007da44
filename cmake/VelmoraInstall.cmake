# Installing like Linux software: the four programs in bin/, the desktop entry (it opens a package
# folder), the icon, the man pages, the documentation with the example sources, and the built
# example packages under share/velmora/examples. CPack turns the same into a .deb:
#   cmake --build --preset default --target package
include(GNUInstallDirs)
set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/velmora)
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS velmora velmora-player velmora-pack vbsrun
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The plugins the client loads on first use (sound, printing, the browser, mail).
install(TARGETS velmora_audio velmora_printing velmora_browser_plugin velmora_mail_plugin
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/velmora)
install(FILES ${_packaging}/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_packaging}/velmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Man pages: the version filled in from the project, compressed as Debian keeps them.
set(_man_pages "")
foreach(_page velmora velmora-player velmora-pack vbsrun)
    set(_page_out ${CMAKE_BINARY_DIR}/man/${_page}.1)
    configure_file(${_packaging}/man/${_page}.1.in ${_page_out} @ONLY)
    add_custom_command(OUTPUT ${_page_out}.gz
        COMMAND gzip -n -9 -f -k ${_page_out}
        DEPENDS ${_page_out}
        VERBATIM)
    list(APPEND _man_pages ${_page_out}.gz)
endforeach()
add_custom_target(velmora_man_pages ALL DEPENDS ${_man_pages})
install(FILES ${_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The example packages as the build made them (run a copy: a run consumes its package), and
# their sources with the documentation.
install(DIRECTORY ${CMAKE_BINARY_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora/examples
        PATTERN ".*.stamp" EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        PATTERN "*.cmake" EXCLUDE)
# Every guide in docs/ goes beside the README.
file(GLOB velmora_guides CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${velmora_guides} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop testing client for Velmora packages")
set(CPACK_PACKAGE_DESCRIPTION "The Velmora client runs the tests of Velmora packages (stand-alone, \
networked and script-driven), with the application player, the authoring tool velmora-pack and \
the VBScript runner vbsrun.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora maintainers <velmora@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine")
include(CPack)
