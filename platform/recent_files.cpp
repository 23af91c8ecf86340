#include "recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace platform {

namespace {

const QString Recent_Files_Key = "recentFiles";

// One file under one name, however it was named: "./a.sbk" and "/home/me/a.sbk" are one entry.
QString cleanPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void keep(const QStringList& files) {
    QSettings().setValue(Recent_Files_Key, files.mid(0, RecentFilesMenu::Most_Kept));
}

} // namespace

RecentFilesMenu::RecentFilesMenu(Language language, std::function<void(const QString&)> open,
                                 QWidget* parent)
    : QMenu(language == Language::French ? "&Fichiers récents" : "Recent &Files", parent),
      language_(language), open_(std::move(open)) {
    setObjectName("recentFiles");
    setToolTipsVisible(true);
    connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::fill);
}

void RecentFilesMenu::insertAfter(QMenu* menu, QAction* open) {
    const QList<QAction*> items = menu->actions();
    const qsizetype next = items.indexOf(open) + 1;
    menu->insertMenu(next > 0 && next < items.size() ? items[next] : nullptr, this);
}

QStringList RecentFilesMenu::files() {
    return QSettings().value(Recent_Files_Key).toStringList().mid(0, Most_Kept);
}

void RecentFilesMenu::add(const QString& path) {
    if (path.isEmpty()) return; // a new document, of no file yet
    const QString clean = cleanPath(path);
    QStringList list = files();
    list.removeAll(clean);
    list.prepend(clean);
    keep(list);
}

void RecentFilesMenu::remove(const QString& path) {
    QStringList list = files();
    list.removeAll(cleanPath(path));
    keep(list);
}

void RecentFilesMenu::clearList() {
    QSettings().remove(Recent_Files_Key);
}

void RecentFilesMenu::fill() {
    clear();
    QStringList list = files();
    list.removeIf([](const QString& path) { return !QFileInfo(path).isFile(); });
    keep(list);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& path = list[i];
        // "&" in a file name is a character of the name, not an access key.
        const QString name = QFileInfo(path).fileName().replace('&', "&&");
        QAction* entry = addAction(QString("&%1 %2").arg(i + 1).arg(name));
        entry->setObjectName(QString("recentFile%1").arg(i + 1));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        entry->setToolTip(entry->statusTip());
        connect(entry, &QAction::triggered, this, [this, path] { openEntry(path); });
    }
    if (!list.isEmpty()) addSeparator();
    QAction* clearItem =
        addAction(language_ == Language::French ? "&Effacer la liste" : "&Clear List", this,
                  &RecentFilesMenu::clearList);
    clearItem->setObjectName("clearRecentFiles");
    clearItem->setEnabled(!list.isEmpty());
}

// A file gone since the submenu opened gets the window's own message; then it leaves the list.
void RecentFilesMenu::openEntry(const QString& path) {
    open_(path);
    if (!QFileInfo(path).isFile()) remove(path);
}

} // namespace platform
