// Any text as the pens of --lock: a list read names the same pens once written again; any pens
// written as a list read back as themselves. Then a file of the input (perhaps behind a link) as
// --inks: its inks are those of an 18-byte palette file or a bank's, read as the file holds
// them; a refusal says why; nothing on disk changes.
#include "prismut/ui/ink_input.h"
#include "shared/model/bank_palette.h"
#include "shared/model/ink_choices.h"
#include "shared/tests/fuzz_folder.h"

namespace {

void checkPens(const std::string& list, std::uint16_t bits) {
    if (const auto pens = cpc::pensNamed(list))
        if (cpc::pensNamed(cpc::pensList(*pens)) != pens) std::abort();
    std::array<bool, cpc::Pen::Count> pens{};
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        pens[pen] = bits >> pen & 1;
    const std::string written = cpc::pensList(pens);
    if (written.find_first_not_of("0123456789,-") != std::string::npos) std::abort();
    if (bits != 0 && cpc::pensNamed(written) != pens) std::abort();
}

// The bytes of a palette file or a bank, the input's own where they are not its size.
fuzzing::Bytes inkFileBytes(FuzzedDataProvider& input) {
    fuzzing::Bytes bytes;
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 200));
    case 1:
        bytes = input.ConsumeBytes<std::uint8_t>(16);
        bytes.resize(16);
        bytes.insert(bytes.end(), {'\r', '\n'});
        break;
    default:
        bytes.assign(cpc::Bank_Signature.begin(), cpc::Bank_Signature.end());
        for (int pen = 0; pen < cpc::Pen::Count; ++pen)
            bytes.push_back(input.ConsumeIntegral<std::uint8_t>());
        bytes.resize(cpc::Bank_File_Size);
    }
    if (input.ConsumeBool())
        bytes[input.ConsumeIntegralInRange<std::size_t>(0, bytes.size() - 1)] =
            input.ConsumeIntegral<std::uint8_t>();
    if (input.ConsumeBool()) bytes.push_back(input.ConsumeIntegral<std::uint8_t>());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    checkPens(input.ConsumeRandomLengthString(64), input.ConsumeIntegral<std::uint16_t>());

    static const fuzzing::FuzzFolder folder;
    folder.clear();
    const QStringList names{"inks.col", "game.sbk", "INKS.COL"};
    const QString name = fuzzing::FuzzFolder::name(input, names);
    const fuzzing::Bytes bytes = inkFileBytes(input);
    folder.write(name, bytes);
    folder.fill(input, names, 2, 64);
    const auto before = folder.contents();
    const QString path =
        folder.path(input.ConsumeBool() ? name : fuzzing::FuzzFolder::name(input, names));
    const auto [inks, fault] = prism::ui::readInkFile(path);
    if (folder.contents() != before) std::abort();
    if (!inks) {
        if (fault.isEmpty()) std::abort();
        return 0;
    }
    if (!fault.isEmpty()) std::abort();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray read = file.readAll();
    const std::span<const std::uint8_t> held(reinterpret_cast<const std::uint8_t*>(read.data()),
                                             std::size_t(read.size()));
    if (held.size() == 18) {
        for (int pen = 0; pen < cpc::Pen::Count; ++pen)
            if ((*inks)[pen].number() != held[pen]) std::abort();
    } else if (cpc::loadBankPalette(held) != inks) {
        std::abort();
    }
    return 0;
}
