#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace cpc::testing {

// What a command prints on stdout and stderr, run as a shell would: how the tests hear the
// outside tools (cpmtools, libdsk's) that read what the programs write.
inline std::string shellOutput(const std::string& command) {
    std::string text;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return text;
    std::array<char, 256> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe))
        text += buffer.data();
    pclose(pipe);
    return text;
}

} // namespace cpc::testing
