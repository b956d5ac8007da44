# Builds every example package source under examples/ (a folder with a package.yaml) into
# ${CMAKE_BINARY_DIR}/examples/<name> with velmora-pack. Included by tools/velmora-pack.
set(_examples_root ${CMAKE_CURRENT_LIST_DIR})
file(GLOB _example_sources CONFIGURE_DEPENDS ${_examples_root}/*/package.yaml)
set(_example_stamps "")
foreach(_yaml IN LISTS _example_sources)
    get_filename_component(_dir ${_yaml} DIRECTORY)
    get_filename_component(_name ${_dir} NAME)
    file(GLOB_RECURSE _inputs CONFIGURE_DEPENDS ${_dir}/*)
    set(_out ${CMAKE_BINARY_DIR}/examples/${_name})
    set(_stamp ${CMAKE_BINARY_DIR}/examples/.${_name}.stamp)
    add_custom_command(
        OUTPUT ${_stamp}
        COMMAND velmora-pack build --force ${_dir} ${_out}
        COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
        DEPENDS velmora-pack ${_inputs}
        COMMENT "Building example package ${_name}"
        VERBATIM)
    list(APPEND _example_stamps ${_stamp})
endforeach()
add_custom_target(velmora_examples ALL DEPENDS ${_example_stamps})
