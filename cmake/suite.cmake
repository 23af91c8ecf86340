# Helpers shared by the program folders.

# _suite_executable(<name> <folder> SOURCES ... LIBS ...): an executable of the test kinds below,
# built into <folder>, apart from the programs, so that it sees no data file beside it.
function(_suite_executable name folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# Every test carries one of these ctest labels, so that `ctest -L model` runs one kind alone:
# model (plain code over bytes, no QApplication), window (widgets on the offscreen platform),
# cli (the built programs run as a script would), disc (disc images written and read back, by
# our code and by outside tools), smoke (each program's first window under a real X server).
set(SUITE_TEST_LABELS model window cli disc smoke)

# suite_add_tests(<name> [LABEL <label>] SOURCES ... LIBS ...): one GoogleTest executable,
# registered test by test under one of SUITE_TEST_LABELS; without LABEL, window when it links
# the QApplication main (suite_qt_test_main), model otherwise.
function(suite_add_tests name)
    if(NOT SUITE_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "LABEL" "" ${ARGN})
    if(NOT ARG_LABEL)
        if("suite_qt_test_main" IN_LIST ARG_UNPARSED_ARGUMENTS)
            set(ARG_LABEL window)
        else()
            set(ARG_LABEL model)
        endif()
    elseif(NOT ARG_LABEL IN_LIST SUITE_TEST_LABELS)
        message(FATAL_ERROR "${name}: test label '${ARG_LABEL}' is none of ${SUITE_TEST_LABELS}")
    endif()
    _suite_executable(${name} ${CMAKE_CURRENT_BINARY_DIR}/tests ${ARG_UNPARSED_ARGUMENTS}
        GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${ARG_LABEL}
        DISCOVERY_TIMEOUT 30)
endfunction()

# suite_command_line_tests(<program> SOURCES ...): GoogleTest cases that run the built program
# as a script would; <PROGRAM>_PROGRAM names its executable.
function(suite_command_line_tests program)
    if(SUITE_BUILD_TESTS)
        suite_add_tests(${program}_command_line_tests LABEL cli ${ARGN})
        string(TOUPPER ${program} upper)
        target_compile_definitions(${program}_command_line_tests PRIVATE
            ${upper}_PROGRAM="$<TARGET_FILE:${program}>")
        add_dependencies(${program}_command_line_tests ${program})
    endif()
endfunction()

# suite_add_benchmark(<name> SOURCES ... LIBS ...): a Google Benchmark with a main of its own,
# run by hand or by ./test --bench.
function(suite_add_benchmark name)
    if(SUITE_BUILD_TESTS)
        _suite_executable(${name} ${CMAKE_CURRENT_BINARY_DIR}/tests ${ARGN} benchmark::benchmark)
    endif()
endfunction()

# suite_add_fuzzer(<name> SOURCES ... LIBS ...): a libFuzzer target over a reader of outside bytes;
# its seed corpus is tests/corpus/<name>.
function(suite_add_fuzzer name)
    if(SUITE_FUZZ)
        _suite_executable(${name} ${PROJECT_BINARY_DIR}/fuzz ${ARGN})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    endif()
endfunction()

# Where an installed program's data files lie: <datadir>/cpc-artwork-suite/<program>.
set(SUITE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/cpc-artwork-suite)
# The same, seen from the installed executables, so that the programs find it under any prefix.
file(RELATIVE_PATH SUITE_DATA_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/cpc-artwork-suite)

# Where an installed program's window module lies, and the same seen from the executables.
set(SUITE_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/cpc-artwork-suite)
file(RELATIVE_PATH SUITE_MODULE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/cpc-artwork-suite)

# suite_add_program(<name> [WINDOW_MODULE] DATA files...): the executable from main.cpp and
# data/<name>.qrc (its icon), linked to <name>_ui, its data files beside it, and its install rules:
# program, data files, desktop entry and icon. With WINDOW_MODULE, the window (window_main.cpp,
# <name>_ui and the icon) is a module of its own, <name>_window.so, beside the executable and
# installed in SUITE_MODULE_DIR, which main() loads only when a window opens: the executable links
# the command line alone, and so starts without Qt Widgets and the libraries they pull.
function(suite_add_program name)
    cmake_parse_arguments(ARG "WINDOW_MODULE" "" "DATA" ${ARGN})
    if(ARG_WINDOW_MODULE)
        add_library(${name}_window MODULE window_main.cpp data/${name}.qrc)
        target_link_libraries(${name}_window PRIVATE ${name}_ui)
        # Its copies of the static libraries the executable holds too stay its own.
        target_link_options(${name}_window PRIVATE -Wl,--exclude-libs,ALL)
        set_target_properties(${name}_window PROPERTIES PREFIX ""
            LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        add_executable(${name} main.cpp)
        target_link_libraries(${name} PRIVATE ${name}_cli ${CMAKE_DL_LIBS})
        # The libraries of the objects it holds alone: not Qt Widgets, which its static libraries
        # name for the windows' code.
        target_link_options(${name} PRIVATE -Wl,--as-needed)
        string(TOUPPER ${name} upper)
        target_compile_definitions(${name} PRIVATE
            ${upper}_WINDOW_MODULE="$<TARGET_FILE_NAME:${name}_window>"
            ${upper}_MODULE_FROM_BINDIR="${SUITE_MODULE_FROM_BINDIR}")
        add_dependencies(${name} ${name}_window)
        install(TARGETS ${name}_window LIBRARY DESTINATION ${SUITE_MODULE_DIR})
    else()
        add_executable(${name} main.cpp data/${name}.qrc)
        target_link_libraries(${name} PRIVATE ${name}_ui ${name}_cli)
    endif()
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${ARG_DATA} DESTINATION ${SUITE_DATA_DIR}/${name})
    install(FILES data/${name}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES data/${name}.xpm DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps)
endfunction()

# suite_add_smoke_test(<program> <caption>): the program starts under Xvfb and shows its first
# window with that caption (a regular expression).
function(suite_add_smoke_test program caption)
    if(NOT SUITE_BUILD_TESTS)
        return()
    endif()
    add_test(NAME smoke.${program}
        COMMAND ${PROJECT_SOURCE_DIR}/tools/smoke_test.sh $<TARGET_FILE:${program}> ${caption})
    set_tests_properties(smoke.${program} PROPERTIES LABELS smoke)
endfunction()

# suite_add_guide(): data/guide/ (HTML and its chmcmd project) becomes guide.chm beside the
# program, for CHM readers; where chmcmd is missing, the copy kept as data/guide.chm is used.
# The pages and contents are also resources of <program>_ui, under ":/guide", for the help
# window the programs show them in.
find_program(SUITE_CHMCMD chmcmd)
function(suite_add_guide)
    set(guide ${CMAKE_CURRENT_BINARY_DIR}/guide.chm)
    if(SUITE_CHMCMD)
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/guide/*)
        set(work ${CMAKE_CURRENT_BINARY_DIR}/guide)
        file(MAKE_DIRECTORY ${work})
        add_custom_command(OUTPUT ${guide}
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/data/guide ${work}
            COMMAND ${PROJECT_SOURCE_DIR}/tools/chm_pages.sh ${work}
            COMMAND ${SUITE_CHMCMD} guide.hhp > chmcmd.log
            COMMAND ${CMAKE_COMMAND} -E copy ${work}/guide.chm ${guide}
            WORKING_DIRECTORY ${work}
            DEPENDS ${sources}
            COMMENT "Compiling the user guide")
    else()
        add_custom_command(OUTPUT ${guide}
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/data/guide.chm ${guide}
            DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/guide.chm)
    endif()
    get_filename_component(program ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    add_custom_target(${program}_guide ALL DEPENDS ${guide})
    file(GLOB pages CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/guide/*.html)
    qt_add_resources(${program}_ui ${program}_guide PREFIX /guide BASE data/guide
        FILES ${pages} ${CMAKE_CURRENT_SOURCE_DIR}/data/guide/guide.hhc)
endfunction()
