#pragma once

#include "platform/program.h"

#include <QString>
#include <functional>
#include <stop_token>

class QWidget;

namespace platform {

// Runs `work` on a thread of its own while the program goes on answering: its windows repaint
// and its timers run, but the user's clicks, keys and requests to close a window are held off,
// under the busy cursor, so that nothing starts another export or closes the window meanwhile.
// Work that lasts more than half a second shows a dialog saying `what`, over `parent`, whose
// "Annuler" / "Cancel" asks `work` to stop through its stop token. False when it was cancelled:
// what `work` made is then to be dropped.
bool workInBackground(QWidget* parent, Language language, const QString& what,
                      const std::function<void(std::stop_token)>& work);

} // namespace platform
