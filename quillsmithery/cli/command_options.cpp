#include "command_options.h"

namespace quill::cli {

using namespace platform::cli;

std::optional<int> numberOption(const Run& run, const QString& name, int least, int most) {
    bool ok = false;
    const int number = run.value(name).toInt(&ok);
    if (ok && number >= least && number <= most) return number;
    complain(QString("--%1 : un nombre de %2 à %3 est attendu, pas « %4 »")
                 .arg(name)
                 .arg(least)
                 .arg(most)
                 .arg(run.value(name)));
    return std::nullopt;
}

ui::AnimationsBeside animationsSaid(const QString& bankPath) {
    ui::AnimationsBeside beside = ui::readAnimationsBeside(bankPath);
    const QString file = ui::animationFilePath(bankPath);
    if (!beside.unread.isEmpty())
        complain(QString("%1 : %2").arg(file, ui::unreadText(beside.unread)));
    for (const SkippedLine& skipped : beside.skipped)
        complain(QString("%1 : %2").arg(file, ui::skippedLineText(skipped)));
    return beside;
}

} // namespace quill::cli
