# Run by suite_assemble_z80 (cmake -P): turns pasmo's binary and symbol table into a C++ header.
# -DBINARY, -DSYMBOLS, -DHEADER, -DNAMESPACE, -DSOURCE (named in the header's first comment).
file(READ ${BINARY} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Twelve bytes a line.
set(bytes "")
foreach(at RANGE 0 ${digits} 2)
    if(at EQUAL digits)
        break()
    endif()
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR column "${at} / 2 % 12")
    if(at GREATER 0 AND column EQUAL 0)
        string(APPEND bytes "\n    ")
    elseif(at GREATER 0)
        string(APPEND bytes " ")
    endif()
    string(APPEND bytes "0x${byte},")
endforeach()

# pasmo writes one "label<tabs>EQU 0ABCDH" line a symbol.
file(STRINGS ${SYMBOLS} lines)
set(labels "")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)[ \t]+EQU[ \t]+0*([0-9A-F]+)H$")
        message(FATAL_ERROR "${SYMBOLS}: a line pasmo does not write: ${line}")
    endif()
    set(value ${CMAKE_MATCH_2})
    string(REPLACE "_" ";" words "${CMAKE_MATCH_1}")
    set(name "")
    foreach(word IN LISTS words)
        string(SUBSTRING "${word}" 0 1 first)
        string(SUBSTRING "${word}" 1 -1 rest)
        string(TOUPPER "${first}" first)
        list(APPEND name "${first}${rest}")
    endforeach()
    list(JOIN name "_" name)
    string(APPEND labels "inline constexpr std::uint16_t ${name} = 0x${value};\n")
endforeach()

file(WRITE ${HEADER}.new "#pragma once
// Made by the build from ${SOURCE}, assembled by pasmo.
#include <array>
#include <cstdint>

namespace ${NAMESPACE} {

inline constexpr std::array<std::uint8_t, ${size}> Code{
    ${bytes}
};

${labels}
} // namespace ${NAMESPACE}
")
# An unchanged header keeps its time, so what includes it is not built again.
file(COPY_FILE ${HEADER}.new ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.new)
