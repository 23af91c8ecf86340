#pragma once

#include "picture_input.h"
#include "screen_input.h"

#include <QString>
#include <optional>

class QWidget;

namespace platform {
class Desktop;
}

namespace prism::ui {

// What became of a file opened as a full-screen picture or a snapshot.
enum class FullScreenRead {
    Neither,     // the file is no such thing: another reader may take it
    Refused,     // the user was told why
    ModeUnknown, // a full-screen picture whose mode no listing gives, nor the caller
    Read,
};

// A full-screen picture file (the AMSDOS header of a binary of 31,936 bytes that loads at
// &0040), in the mode and inks of the palette listing beside it (NAME.bas, SCRPAL.BAS,
// LOADER.BAS or PALETTE.BAS), else in `mode`, else in the mode the user is asked; or a snapshot
// (".sna", or "MV - SNA" at its start) in its own mode, inks and screen. Each is checked before
// its bytes are used, and at most a snapshot's 64 KB and header are looked at. A file of a
// full screen's size whose header's checksum is wrong is refused as a screen's is.
FullScreenRead readFullScreenOrSnapshot(QWidget* parent, platform::Desktop& desktop,
                                        const OpenedFile& file, std::optional<ScreenMode> mode,
                                        ScreenPicture& read);

} // namespace prism::ui
