#pragma once

#include "platform/command_line.h"
#include "quillsmithery/model/animation_file.h"
#include "quillsmithery/model/bank_file.h"

#include <variant>
#include <vector>

namespace quill::cli {

// What import-picture makes: the bank (--inks' or an empty one) with the picture's frames in its
// sprites, its inks, and its animations with the frames' one added.
struct PictureBank {
    BankContents contents;
    std::vector<Animation> animations;
    AnimationFileText animationText;
};

// The bank of the picture `input` as the line asks; or the exit status, after saying why not.
std::variant<PictureBank, int> pictureBank(const platform::cli::Run& run, const QString& input);

// --bank, with the .anim beside it when the bank has animations.
bool writePictureBank(const platform::cli::Run& run, const PictureBank& bank);

// import-picture's own options; the bank's outputs and --wide are export's.
std::vector<platform::cli::Option> pictureImportOptions();

// The .anim files of the line: beside --inks' bank, read, and beside --bank, written.
QStringList pictureImportCompanions(const platform::cli::Run& run);

} // namespace quill::cli
