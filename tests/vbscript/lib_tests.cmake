# Tests of the function library (numbers, dates, regular expressions, standard objects).
# Included from tests/vbscript/CMakeLists.txt.
file(GLOB VBSCRIPT_LIB_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/lib_*_test.cpp)
velmora_add_test(vbscript_lib_tests SOURCES ${VBSCRIPT_LIB_TEST_SOURCES} LIBS vbscript)
