// Files of the input as the header.hdr template of the screens written: one taken is the file's
// first 128 bytes, a header AMSDOS takes for 16 KB loaded at &C000, so that the screen file it
// starts loads as its screen memory and nothing more; one refused says why; nothing changes.
#include "prismut/model/screen_header.h"
#include "prismut/ui/screen_input.h"
#include "shared/model/amsdos_header.h"
#include "shared/tests/fuzz_folder.h"

#include <QCoreApplication>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv); // for the folder beside the program
    return 0;
}

namespace {

// A template from the input: its own bytes, or the header of a screen with a few bytes changed.
fuzzing::Bytes headerBytes(FuzzedDataProvider& input) {
    if (input.ConsumeBool())
        return input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 300));
    const auto header =
        cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0xC000});
    fuzzing::Bytes bytes(header.begin(), header.end());
    const int changes = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < changes; ++i)
        bytes[input.ConsumeIntegralInRange(0, 127)] = input.ConsumeIntegral<std::uint8_t>();
    if (input.ConsumeBool()) { // the checksum made right again
        const std::uint16_t sum =
            cpc::amsdosChecksum(std::span<const std::uint8_t, 128>(bytes.data(), 128));
        bytes[67] = sum & 0xFF;
        bytes[68] = sum >> 8;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    static const fuzzing::FuzzFolder folder;
    folder.clear();
    const QStringList names{"header.hdr", "HEADER.HDR", "other.hdr"};
    if (input.ConsumeIntegralInRange(0, 3) == 0) {
        folder.link("header.hdr", fuzzing::FuzzFolder::name(input, names));
    } else {
        folder.write("header.hdr", headerBytes(input));
    }
    folder.fill(input, names, 2, 200);
    const auto before = folder.contents();
    const auto found = prism::ui::readScreenHeader(folder.root());
    if (folder.contents() != before) std::abort();
    if (!found.header) {
        if (found.fault.isEmpty()) std::abort();
        return 0;
    }
    if (!found.fault.isEmpty()) std::abort();
    QFile file(folder.path("header.hdr"));
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray start = file.read(128);
    if (start.size() != 128 || std::memcmp(start.data(), found.header->data(), 128) != 0)
        std::abort();
    if (prism::screenHeaderFault(*found.header) != prism::ScreenHeaderFault::None) std::abort();
    fuzzing::Bytes screen(found.header->begin(), found.header->end());
    for (std::size_t i = 0; i < prism::Screen_Memory_Size; ++i)
        screen.push_back(static_cast<std::uint8_t>(i * 7));
    const auto fields = cpc::readAmsdosHeader(screen);
    const auto loaded = cpc::disc::fileData(screen);
    if (!fields || fields->loadAddress != 0xC000 ||
        !std::equal(loaded.begin(), loaded.end(), screen.begin() + 128, screen.end()))
        std::abort();
    return 0;
}
