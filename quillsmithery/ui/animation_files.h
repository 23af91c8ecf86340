#pragma once

#include "quillsmithery/model/animation_file.h"

#include <QString>
#include <vector>

namespace quill::ui {

// The bank's animations live beside it: BANK.sbk.anim.
QString animationFilePath(const QString& bankPath);

struct AnimationsBeside {
    std::vector<Animation> animations;
    AnimationFileText text; // the file as read, for a save to write back what it did not take
    std::vector<SkippedLine> skipped;
    // Why the file is there but could not be read (no permission, a FIFO, too long); empty when
    // it was read, or when the bank has none.
    QString unread;
};

// What the bank's animation file holds.
AnimationsBeside readAnimationsBeside(const QString& bankPath);

// "ligne 3 : ...": a line passed over and why.
QString skippedLineText(const SkippedLine& line);
// "le fichier n'a pas pu être lu : ...", for AnimationsBeside::unread.
QString unreadText(const QString& reason);

} // namespace quill::ui
