#include "source_text.h"

#include "shared/model/zx0.h"
#include "shared/model/zx0_unpack_text.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace cpc {

namespace {

// Both assemblers and a reader's eye take 16 bytes a line well; C arrays are laid out the same.
constexpr std::size_t Bytes_Per_Line = 16;
// Labels are long: a table's line holds fewer of them.
constexpr std::size_t Addresses_Per_Line = 4;

// A byte (2 digits) or a word (4) in the notation's hexadecimal.
std::string hexText(unsigned value, int digits, SourceNotation notation) {
    char text[12];
    switch (notation) {
    case SourceNotation::Assembler:
        std::snprintf(text, sizeof text, "0%0*xh", digits, value);
        break;
    case SourceNotation::SceneAmpersand:
        std::snprintf(text, sizeof text, "&%0*X", digits, value);
        break;
    case SourceNotation::SceneHash:
        std::snprintf(text, sizeof text, "#%0*X", digits, value);
        break;
    case SourceNotation::C:
        std::snprintf(text, sizeof text, "0x%0*X", digits, value);
        break;
    }
    return text;
}

// A block's values, `perLine` a line, each line between `before` and `after`.
template <typename Value, typename Text>
std::string valueLines(const std::vector<Value>& values, std::size_t perLine,
                       std::string_view before, std::string_view between, std::string_view after,
                       Text text) {
    std::string lines;
    for (std::size_t at = 0; at < values.size(); at += perLine) {
        lines += before;
        for (std::size_t i = at; i < values.size() && i < at + perLine; ++i)
            lines += (i > at ? std::string(between) : "") + text(values[i]);
        lines += after;
    }
    return lines;
}

std::string commentLines(const ByteBlock& block, std::string_view opening) {
    std::string text;
    for (const std::string& line : block.comment)
        text += std::string(opening) + line + "\n";
    return text;
}

std::string labelOf(std::string_view baseName, const std::string& name) {
    return identifierOf(std::string(baseName) + "_" + name);
}

// The table's labels, the words and the bytes, each line between `before` and `after`.
std::string blockLines(const ByteBlock& block, std::string_view baseName, SourceNotation notation,
                       std::string_view before, std::string_view between, std::string_view after,
                       std::string_view byteBefore) {
    return valueLines(block.addresses, Addresses_Per_Line, before, between, after,
                      [&](const std::string& name) { return labelOf(baseName, name); }) +
           valueLines(block.words, Bytes_Per_Line / 2, before, between, after,
                      [&](std::uint16_t word) { return hexText(word, 4, notation); }) +
           valueLines(block.bytes, Bytes_Per_Line, byteBefore, between, after,
                      [&](std::uint8_t byte) { return hexText(byte, 2, notation); });
}

std::string assemblerSource(std::span<const ByteBlock> blocks, std::string_view baseName,
                            SourceNotation notation) {
    std::string text;
    for (const ByteBlock& block : blocks) {
        const std::string label = labelOf(baseName, block.name);
        text += commentLines(block, "; ");
        if (block.constant) {
            text += label + ": equ " + std::to_string(*block.constant) + "\n";
            continue;
        }
        text += label + ":\n";
        text += blockLines(block, baseName, notation, "    defw ", ",", "\n", "    defb ");
    }
    return text;
}

SourceText cSource(std::span<const ByteBlock> blocks, std::string_view baseName) {
    std::string guard = identifierOf(std::string(baseName) + "_h");
    for (char& c : guard)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SourceText source;
    bool wordsUsed = false;
    for (const ByteBlock& block : blocks) {
        const std::string label = labelOf(baseName, block.name);
        source.header += commentLines(block, "// ");
        if (block.constant) {
            source.header += "enum { " + label + " = " + std::to_string(*block.constant) + " };\n";
            continue;
        }
        const bool table = !block.addresses.empty();
        const bool words = !block.words.empty();
        const std::string declarator =
            (table ? "const unsigned char* const "
                   : (words ? "const uint16_t " : "const unsigned char ")) +
            label + "[" +
            std::to_string(table ? block.addresses.size()
                                 : (words ? block.words.size() : block.bytes.size())) +
            "]";
        source.header += "extern " + declarator + ";\n";
        if (!source.code.empty()) source.code += '\n';
        source.code += declarator + " = {\n";
        source.code += blockLines(block, baseName, SourceNotation::C, "    ", ", ", ",\n", "    ");
        source.code += "};\n";
        wordsUsed |= words;
    }
    // uint16_t is <stdint.h>'s, in both files: the .c may be built without its header.
    const std::string include = wordsUsed ? "#include <stdint.h>\n\n" : "";
    source.header =
        "#ifndef " + guard + "\n#define " + guard + "\n\n" + include + source.header + "\n#endif\n";
    if (wordsUsed) source.code = include + source.code;
    return source;
}

} // namespace

ByteBlock addressTable(std::string name, std::vector<std::string> blocks) {
    return {std::move(name), {}, std::move(blocks)};
}

ByteBlock namedNumber(std::string name, int value, std::vector<std::string> comment) {
    return {std::move(name), {}, {}, value, true, std::move(comment)};
}

std::string identifierOf(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        name += u < 0x80 && std::isalnum(u) ? static_cast<char>(std::tolower(u)) : '_';
    }
    if (name.empty() || name.front() == '_' ||
        std::isdigit(static_cast<unsigned char>(name.front())))
        name.insert(0, "n");
    return name;
}

SourceText sourceText(std::span<const ByteBlock> blocks, std::string_view baseName,
                      SourceNotation notation) {
    if (notation == SourceNotation::C) return cSource(blocks, baseName);
    return {assemblerSource(blocks, baseName, notation), {}};
}

std::vector<ByteBlock> zx0Blocks(std::span<const ByteBlock> blocks) {
    return *zx0Blocks(blocks, {});
}

std::optional<std::vector<ByteBlock>> zx0Blocks(std::span<const ByteBlock> blocks,
                                                std::stop_token stop) {
    std::vector<std::uint8_t> raw;
    std::vector<ByteBlock> others;
    for (const ByteBlock& block : blocks) {
        if (block.constant || !block.packs || !block.words.empty()) {
            others.push_back(block);
        } else if (block.addresses.empty()) {
            others.push_back(namedNumber(block.name + "_offset", static_cast<int>(raw.size())));
            raw.insert(raw.end(), block.bytes.begin(), block.bytes.end());
        }
    }
    if (raw.empty()) return std::vector<ByteBlock>(blocks.begin(), blocks.end());
    auto bytes = zx0Pack(raw, std::move(stop));
    if (!bytes) return std::nullopt;
    std::vector<ByteBlock> packed{{"zx0", std::move(*bytes)},
                                  namedNumber("size", static_cast<int>(raw.size()))};
    packed.insert(packed.end(), others.begin(), others.end());
    return packed;
}

std::string zx0UnpackerSource(SourceNotation notation) {
    const std::string_view source = generated::Zx0_Unpack_Asm;
    if (notation == SourceNotation::Assembler || notation == SourceNotation::C)
        return std::string(source);
    // The routine's numbers are written 0ffffh; the CPC's notations write &FFFF or #FFFF.
    std::string text;
    bool comment = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        comment = c == '\n' ? false : comment || c == ';';
        const bool startsWord = i == 0 || !std::isalnum(static_cast<unsigned char>(source[i - 1]));
        const std::size_t end = source.find_first_not_of("0123456789abcdef", i);
        if (!comment && startsWord && c == '0' && end != std::string_view::npos && end > i + 1 &&
            source[end] == 'h') {
            text += notation == SourceNotation::SceneHash ? '#' : '&';
            for (std::size_t digit = i + 1; digit < end; ++digit)
                text += static_cast<char>(std::toupper(static_cast<unsigned char>(source[digit])));
            i = end;
            continue;
        }
        text += c;
    }
    return text;
}

std::vector<ByteBlock> paletteBlocks(const Palette& palette) {
    ByteBlock firmware{"inks_firmware", {}, {}, {}, false};
    ByteBlock gateArray{"inks_gate_array", {}, {}, {}, false};
    for (const FirmwareColor color : palette) {
        firmware.bytes.push_back(static_cast<std::uint8_t>(color.number()));
        gateArray.bytes.push_back(gateArrayColorOf(color).number);
    }
    return {firmware, gateArray};
}

std::string cBaseOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const bool named = name.size() > 2 && name[name.size() - 2] == '.' &&
                       std::tolower(static_cast<unsigned char>(name.back())) == 'c';
    return named ? path.substr(0, path.size() - 2) : path;
}

std::vector<SourceFile> sourceFiles(std::span<const ByteBlock> blocks, const std::string& path,
                                    SourceNotation notation) {
    const std::filesystem::path file(path);
    if (notation != SourceNotation::C)
        return {{path, sourceText(blocks, file.stem().string(), notation).code}};
    const std::string base = cBaseOf(path);
    SourceText source =
        sourceText(blocks, std::filesystem::path(base).filename().string(), notation);
    return {{base + ".c", std::move(source.code)}, {base + ".h", std::move(source.header)}};
}

} // namespace cpc
