#pragma once

#include "quillsmithery/model/player.h"

#include <QString>
#include <optional>
#include <vector>

namespace quill::ui {

// A background for the player read from its file, with the palette listing beside it.
struct ReadBackground {
    std::optional<PlayerScreen> screen; // nothing when refused
    QString refusal;                    // why, then
    std::vector<int> otherInks;         // the pens whose ink the listing sets otherwise
};
ReadBackground readPlayerBackground(const QString& path, const Palette& bank);

} // namespace quill::ui
