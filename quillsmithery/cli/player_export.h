#pragma once

#include "platform/command_line.h"
#include "quillsmithery/model/player.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

// export's --play: the snapshot that plays the bank's animations on the CPC, and the player's
// files that --dsk puts beside the bank's.
namespace quill::cli {

std::vector<platform::cli::Option> playerOptions();

// Whether the player's options go together: false, after saying why, when the line uses
// --background or --at without --play, or --at is no place.
bool playerOptionsHold(const platform::cli::Run& run);

// The player of `animations` from `first` (the one --animation names) on, the background and
// place the line gives: nothing, after saying why, when it cannot be made (status 2).
std::optional<PlayerProgram> playerOfLine(const platform::cli::Run& run, const SpriteBank& bank,
                                          const Palette& palette,
                                          const std::vector<Animation>& animations,
                                          const Animation& first);

// The names of the player's files on the line's disc: as --disc-name makes them (PLAY.BAS and
// PLAY.BIN without); nothing, after saying why, when one is a name of the bank's files there.
std::optional<cpc::disc::ExportNames> playerDiscNamesOfLine(const platform::cli::Run& run,
                                                            const cpc::disc::ExportNames& bank);

} // namespace quill::cli
