#pragma once

#include <QImage>
#include <QString>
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

} // namespace prism::ui
