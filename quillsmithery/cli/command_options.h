#pragma once

#include "platform/command_line.h"
#include "quillsmithery/ui/animation_files.h"

#include <optional>

namespace quill::cli {

// A number option's value within its bounds; nothing, after saying why, otherwise.
std::optional<int> numberOption(const platform::cli::Run& run, const QString& name, int least,
                                int most);

// The animations beside the bank, after saying what was passed over and why a file there could
// not be read.
ui::AnimationsBeside animationsSaid(const QString& bankPath);

} // namespace quill::cli
