# Compile settings shared by every target of the tree: link velmora_options.
add_library(velmora_options INTERFACE)
target_compile_options(velmora_options INTERFACE -Wall -Wextra)
# GCC 12 at -O3 reports overlapping copies inside std::string's own operator+ (a known false
# positive of that version); the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(velmora_options INTERFACE -Wno-restrict)
endif()
target_compile_definitions(velmora_options INTERFACE
    QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER)
if(VELMORA_SANITIZE)
    target_compile_options(velmora_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(velmora_options INTERFACE -fsanitize=address,undefined)
endif()

# velmora_add_test(NAME [SERIAL] SOURCES... LIBS ...): one GoogleTest executable, every test with
# a timeout so that a modal window left open fails the test instead of hanging the run. SERIAL
# runs its tests alone (no other test at the same time).
function(velmora_add_test name)
    cmake_parse_arguments(ARG "SERIAL" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    set(serial FALSE)
    if(ARG_SERIAL)
        set(serial TRUE)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 60)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main velmora_options)
    gtest_discover_tests(${name}
        PROPERTIES TIMEOUT ${ARG_TIMEOUT} RUN_SERIAL ${serial}
                   ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 30)
endfunction()

# velmora_add_subfolders([ORDER dir...]): adds every sub-folder of the current source folder that
# has a CMakeLists.txt. The folders named in ORDER come first, in that order (the layers, lowest
# first); the others follow in name order.
function(velmora_add_subfolders)
    cmake_parse_arguments(ARG "" "" "ORDER" ${ARGN})
    file(GLOB _children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT _children)
    set(_added "")
    foreach(_dir IN LISTS ARG_ORDER _children)
        if(NOT _dir IN_LIST _added AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/CMakeLists.txt")
            add_subdirectory(${_dir})
            list(APPEND _added ${_dir})
        endif()
    endforeach()
endfunction()
