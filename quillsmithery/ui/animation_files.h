#pragma once

#include "platform/file_io.h"
#include "quillsmithery/model/animation_file.h"
#include "quillsmithery/model/sprite_editor.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace quill::ui {

// The bank's animations live beside it: BANK.sbk.anim.
QString animationFilePath(const QString& bankPath);

struct AnimationsBeside {
    std::vector<Animation> animations;
    // What was passed over, one sentence each ("ligne 3 : ..."), or why the file could not be
    // read; a bank with no such file has neither.
    QStringList skipped;
};

// What the bank's animation file holds, never more than its first Animation_File_Limit bytes.
AnimationsBeside readAnimationsBeside(const QString& bankPath);

// Writes the bank's animation file whole.
platform::WriteResult writeAnimationsBeside(const QString& bankPath,
                                            std::span<const Animation> animations);

} // namespace quill::ui
