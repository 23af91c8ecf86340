#pragma once

#include "prismut/model/screen_file.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QWidget;

namespace platform {
class Desktop;
}

namespace prism::ui {

// A CPC screen file as a picture to convert: 16,384 bytes of screen memory with or without
// their header, loose or on a .dsk image, shown in the inks of a SCRPAL.BAS (else a PALETTE.BAS)
// on the same disc, or beside a loose file of NAME.bas, else SCRPAL.BAS, else PALETTE.BAS; else
// in the firmware's. A loose file of 16 KB of data, behind a valid
// header or headerless, is a screen before its first bytes are taken for a picture signature,
// which screen memory may hold; a headerless one that starts with a picture header a decoder
// takes (a 16 KB PNG, say) stays a picture. Nothing when the file is no screen; a null image, after
// telling the user why, when a disc cannot be read.
std::optional<QImage> readScreenPicture(QWidget* parent, platform::Desktop& desktop,
                                        const QString& path);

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
