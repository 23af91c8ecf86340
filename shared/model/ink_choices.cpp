#include "ink_choices.h"

#include "shared/model/bank_palette.h"
#include "shared/model/palette_file.h"

#include <charconv>

namespace cpc {

std::optional<Palette> inksOfFile(std::span<const std::uint8_t> bytes) {
    if (hasBankHeader(bytes)) return loadBankPalette(bytes);
    if (bytes.size() != Palette_File_Size || bytes[16] != 0x0D || bytes[17] != 0x0A)
        return std::nullopt;
    return paletteFromBytes(bytes);
}

namespace {

std::optional<int> penNumber(std::string_view text) {
    int pen = -1;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), pen);
    if (fault != std::errc() || end != text.data() + text.size() || text.empty() ||
        !Pen::isValid(pen))
        return std::nullopt;
    return pen;
}

} // namespace

std::optional<std::array<bool, Pen::Count>> pensNamed(std::string_view list) {
    std::array<bool, Pen::Count> pens{};
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto first = penNumber(item.substr(0, dash));
        const auto last = dash == item.npos ? first : penNumber(item.substr(dash + 1));
        if (!first || !last || *last < *first) return std::nullopt;
        for (int pen = *first; pen <= *last; ++pen)
            pens[pen] = true;
        if (comma == list.npos) return pens;
        list.remove_prefix(comma + 1);
    }
}

std::string pensList(const std::array<bool, Pen::Count>& pens) {
    std::string list;
    for (int pen = 0; pen < Pen::Count; ++pen) {
        if (!pens[pen] || (pen > 0 && pens[pen - 1])) continue;
        int last = pen;
        while (last + 1 < Pen::Count && pens[last + 1])
            ++last;
        if (!list.empty()) list += ',';
        list += std::to_string(pen);
        if (last > pen) list += '-' + std::to_string(last);
    }
    return list;
}

} // namespace cpc
