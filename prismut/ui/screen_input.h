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
// their header, loose or on a .dsk image, shown in the inks of a PALETTE.BAS beside the file
// or on the same disc, else in the firmware's. Nothing when the file is no screen (a picture
// Qt can read, say); a null image, after telling the user why, when a disc cannot be read.
std::optional<QImage> readScreenPicture(QWidget* parent, platform::Desktop& desktop,
                                        const QString& path);

using ScreenHeader = std::array<std::uint8_t, Header_Size>;

// The template "header.hdr" every screen file starts with: from the start folder, beside the
// program or in the installed data. Nothing when it is missing or too short.
std::optional<ScreenHeader> readScreenHeader(const QString& startDirectory);

} // namespace prism::ui
