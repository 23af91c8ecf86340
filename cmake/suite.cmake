# Helpers shared by the program folders.

# suite_add_tests(<name> SOURCES ... LIBS ...): one GoogleTest executable, registered test by test.
function(suite_add_tests name)
    if(NOT SUITE_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # Apart from the program, so that a test sees no data file beside its executable.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 30)
endfunction()

# suite_add_benchmark(<name> SOURCES ... LIBS ...): a Google Benchmark with a main of its own,
# run by hand or by ./test --bench.
function(suite_add_benchmark name)
    if(NOT SUITE_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# suite_copy_data(files...): data files travel next to the executables of the calling folder;
# configure_file copies them again whenever they change.
function(suite_copy_data)
    foreach(file IN LISTS ARGN)
        get_filename_component(name ${file} NAME)
        configure_file(${file} ${CMAKE_CURRENT_BINARY_DIR}/${name} COPYONLY)
    endforeach()
endfunction()
