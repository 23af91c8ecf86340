// Any bytes as the animations beside a bank: what is read writes back into text that reads the
// same, and no animation runs past the bank.
#include "quillsmithery/model/animation_file.h"
#include "quillsmithery/model/sprite_editor.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = quill::readAnimationFile({data, size});
    for (const quill::Animation& animation : read.animations)
        if (animation.frames() < 1 || animation.first < 1 ||
            animation.lastSprite() > quill::Last_Editable_Sprite)
            std::abort();
    const std::string text = quill::writeAnimationFile(read.animations);
    const auto again =
        quill::readAnimationFile({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (again.animations != read.animations || !again.skipped.empty()) std::abort();
    return 0;
}
