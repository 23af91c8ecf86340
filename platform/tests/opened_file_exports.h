#pragma once

#include "platform/file_io.h"
#include "platform/program.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/full_disc.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace platform::testing {

// An export whose save dialog is answered with `opened`, the file the window's work came from
// (named through "./", as a dialog may give it): one box in the program's language under
// `title`, and the file and its folder as they were.
inline void expectExportOntoOpenedFileRefused(ScriptedDesktop& desktop, const QString& opened,
                                              const QString& title, Language language,
                                              const std::function<void()>& exportIt) {
    const QFileInfo file(opened);
    const auto bytes = readFileStart(opened, 1 << 24);
    const QStringList entries = folderEntries(file.absolutePath());
    desktop.messages.clear();
    desktop.fileAnswers = {file.absolutePath() + "/./" + file.fileName()};
    exportIt();
    EXPECT_EQ(readFileStart(opened, 1 << 24), bytes) << opened.toStdString();
    EXPECT_EQ(folderEntries(file.absolutePath()), entries);
    ASSERT_EQ(desktop.messages.size(), 1u) << opened.toStdString();
    EXPECT_EQ(desktop.messages[0].title, title);
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(desktop.messages[0].text.startsWith(language == Language::French
                                                        ? "Ce fichier est le document ouvert"
                                                        : "This file is the open document"))
        << desktop.messages[0].text.toStdString();
    EXPECT_TRUE(desktop.messages[0].text.contains(file.fileName()));
}

} // namespace platform::testing
