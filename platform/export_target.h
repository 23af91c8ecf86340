#pragma once

#include "program.h"

#include <QString>

class QWidget;

namespace platform {

class Desktop;

// Whether an export may go to `chosen`, a save dialog's answer: not onto `opened`, the file the
// window's work was read from or saved to, which the export would replace and so lose. False,
// after telling the user why in a box titled `title`, when it may not. An empty `opened` (work
// that came from no file) lets every name through.
bool mayExportTo(QWidget* parent, Desktop& desktop, const QString& chosen, const QString& opened,
                 const QString& title, Language language);

} // namespace platform
