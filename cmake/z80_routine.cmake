# The suite's own Z80 programs are kept as assembler source and assembled by the build with
# Debian's pasmo: a slip in the source fails the build, and the C++ takes the bytes and the
# addresses of the labels it patches from a generated header, never from a hand-made copy.
find_program(SUITE_PASMO pasmo REQUIRED)

# suite_assemble_z80(<target> <source.asm> NAMESPACE <ns>): assembles <source.asm> (relative to
# the current source folder) into generated/<folder>/<stem>.bin, and writes <stem>.h beside it:
# in namespace <ns>, `Code` (the bytes) and each label's address, named in Capital_Snake.
function(suite_assemble_z80 target source)
    cmake_parse_arguments(ARG "" "NAMESPACE" "" ${ARGN})
    get_filename_component(stem ${source} NAME_WE)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    set(out ${PROJECT_BINARY_DIR}/generated/${relative}/${stem})
    add_custom_command(OUTPUT ${out}.bin ${out}.h
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated/${relative}
        COMMAND ${SUITE_PASMO} ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${out}.bin ${out}.sym
        COMMAND ${CMAKE_COMMAND} -DBINARY=${out}.bin -DSYMBOLS=${out}.sym -DHEADER=${out}.h
                -DNAMESPACE=${ARG_NAMESPACE} -DSOURCE=${relative}/${stem}.asm
                -P ${PROJECT_SOURCE_DIR}/cmake/z80_header.cmake
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${PROJECT_SOURCE_DIR}/cmake/z80_header.cmake
        BYPRODUCTS ${out}.sym
        COMMENT "Assembling ${relative}/${stem}.asm")
    target_sources(${target} PRIVATE ${out}.h)
endfunction()
