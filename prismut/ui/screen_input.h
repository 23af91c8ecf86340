#pragma once

#include "picture_input.h"
#include "prismut/model/screen_file.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace platform {
class Desktop;
}

namespace prism::ui {

// A CPC screen as a picture: the mode its memory was read in, and its pixels in their inks.
struct ScreenPicture {
    QImage picture;
    ScreenMode mode;
    ScreenLayout layout = ScreenLayout::Standard;
};

// A CPC screen file's memory and the text of the palette listing that goes with it.
struct ScreenMemory {
    std::vector<std::uint8_t> memory;
    std::optional<std::string> listing;
    // On a CPC Plus disc of ours, the colours its routine gives the pens.
    std::optional<cpc::PlusPalette> plusInks = std::nullopt;
};

// A CPC screen file as a picture to convert: 16,384 bytes of screen memory with or without
// their header, loose or on a .dsk image (there the first file of that size, in directory order,
// that is a screen), with the palette listing that goes with it: on a disc NAMEPAL.BAS or
// NAME.BAS for the screen NAME.xxx, else SCRPAL.BAS, LOADER.BAS or PALETTE.BAS (on a CPC Plus
// disc of ours, whose routine NAMEOVS.BIN or PLUS.BIN gives the pens' colours, the loader
// NAME.BAS or LOADER.BAS for the mode); beside a loose
// file NAME.bas, else the same three. A loose file of 16 KB of data, behind a valid header or
// headerless, is a screen before its first bytes are taken for a picture signature, which screen
// memory may hold; a headerless one that starts with a picture header a decoder takes (a 16 KB
// PNG, say) stays a picture. A loose file of another size is a screen packed in ZX0 when it
// unpacks into 16 KB; one behind a valid header that does not is refused with a message. Nothing
// when the file is no screen; no memory, after telling the user why, when its header is damaged or
// a disc cannot be read. Nothing is asked.
std::optional<ScreenMemory> readScreenMemory(QWidget* parent, platform::Desktop& desktop,
                                             const OpenedFile& file);

// Whether `file` (its start) is a header and `dataSize` bytes, the header's checksum wrong: the
// CPC would load it headerless, so the user is told it is no screen.
bool refusedForItsDamagedHeader(QWidget* parent, platform::Desktop& desktop,
                                std::span<const std::uint8_t> file, std::size_t dataSize);

// The screen in `mode`, shown in its Plus colours, else in the inks of its listing, the
// firmware's where it sets none.
ScreenPicture screenPicture(const ScreenMemory& screen, ScreenMode mode);

// readScreenMemory as a picture, in the mode its listing sets; without a MODE there the user is
// asked the mode. A null picture when the mode was not given or no memory was read.
std::optional<ScreenPicture> readScreenPicture(QWidget* parent, platform::Desktop& desktop,
                                               const OpenedFile& file);

// The mode a screen is read in, as the user chooses it among the Mode menu's; nothing when
// cancelled.
std::optional<int> askScreenMode(QWidget* parent, platform::Desktop& desktop);

using ScreenHeader = std::array<std::uint8_t, Header_Size>;

// The template "header.hdr" every screen file starts with, from the start folder, beside the
// program or in the installed data: its first 128 bytes, or why it cannot serve, in words that
// follow « header.hdr » in a sentence.
struct ScreenHeaderTemplate {
    std::optional<ScreenHeader> header;
    QString fault;
};
ScreenHeaderTemplate readScreenHeader(const QString& startDirectory);

} // namespace prism::ui
