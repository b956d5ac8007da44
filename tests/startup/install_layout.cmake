# Installs the build into a fresh prefix and checks that every program, the desktop entry, the
# icon, the man pages and the demo package land where Linux looks for them.
# cmake -DBUILD_DIR=... -DPREFIX=... -P install_layout.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${_result}")
endif()
set(_expected
    bin/velmora bin/velmora-player bin/velmora-pack bin/vbsrun
    share/applications/velmora.desktop
    share/icons/hicolor/scalable/apps/velmora.svg
    share/man/man1/velmora.1.gz share/man/man1/velmora-player.1.gz
    share/man/man1/velmora-pack.1.gz share/man/man1/vbsrun.1.gz
    share/velmora/examples/demo/dep/Test.dat share/velmora/examples/demo/dep/vmqd.dat
    share/doc/velmora/README.md share/doc/velmora/examples/demo/package.yaml)
foreach(_file IN LISTS _expected)
    if(NOT EXISTS ${PREFIX}/${_file})
        message(FATAL_ERROR "not installed: ${_file}")
    endif()
endforeach()
# The plugins lie in velmora/ of the library folder, where the client looks for them.
foreach(_plugin audio printing browser mail)
    file(GLOB _found ${PREFIX}/lib*/velmora/libvelmora-${_plugin}.so
                     ${PREFIX}/lib*/*/velmora/libvelmora-${_plugin}.so)
    if(NOT _found)
        message(FATAL_ERROR "not installed: the plugin libvelmora-${_plugin}.so")
    endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/velmora.desktop _exec REGEX "^Exec=")
if(NOT _exec STREQUAL "Exec=velmora %f")
    message(FATAL_ERROR "the desktop entry runs \"${_exec}\", not the client on a folder")
endif()
file(GLOB_RECURSE _stamps ${PREFIX}/share/velmora/*.stamp)
if(_stamps)
    message(FATAL_ERROR "build stamps installed: ${_stamps}")
endif()
