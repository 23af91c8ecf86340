#pragma once

#include "platform/recent_files.h"

#include <QAction>
#include <QStringList>
#include <gtest/gtest.h>

namespace platform::testing {

// A window's recent files submenu as the user sees it once it opens: its items' texts, "-" for
// the separator.
inline QStringList shownRecentFiles(QMenu& menu) {
    emit menu.aboutToShow();
    QStringList texts;
    for (QAction* item : menu.actions())
        texts << (item->isSeparator() ? "-" : item->text());
    return texts;
}

inline RecentFilesMenu& recentFilesOf(QWidget& window) {
    auto* menu = window.findChild<RecentFilesMenu*>("recentFiles");
    EXPECT_NE(menu, nullptr);
    return *menu;
}

// Entry `n` (1 to 8) of the window's submenu as it was last shown.
inline void chooseRecentFile(QWidget& window, int n) {
    QAction* entry = recentFilesOf(window).findChild<QAction*>(QString("recentFile%1").arg(n));
    ASSERT_NE(entry, nullptr) << n;
    entry->trigger();
}

} // namespace platform::testing
