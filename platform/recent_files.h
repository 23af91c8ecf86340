#pragma once

#include "program.h"

#include <QMenu>
#include <QStringList>
#include <functional>

namespace platform {

// The documents a window opened or saved last, newest first, kept in the program's settings so
// that they outlive the run, and offered again as a submenu: "&1 name" to "&8 name" (the whole
// path as the status tip), then "Clear List". The list is read afresh each time the submenu
// opens, and files gone since are dropped from it then.
class RecentFilesMenu : public QMenu {
    Q_OBJECT
public:
    static constexpr int Most_Kept = 8;

    // `open` opens an entry as the window's Open command opens the file it is given.
    RecentFilesMenu(Language language, std::function<void(const QString&)> open, QWidget* parent);

    // Puts the submenu into `menu` right after its item `open`.
    void insertAfter(QMenu* menu, QAction* open);

    // The list as the settings keep it: absolute clean paths, newest first.
    static QStringList files();
    // Puts `path` first, once, and keeps the newest Most_Kept; an empty name is no file.
    static void add(const QString& path);
    static void remove(const QString& path);
    static void clearList();

private:
    void fill();
    void openEntry(const QString& path);

    Language language_;
    std::function<void(const QString&)> open_;
};

} // namespace platform
