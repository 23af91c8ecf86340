#pragma once

#include "program.h"

#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace platform {

// The user guide, shown by the program itself so that it opens on any desktop: the HTML pages
// of a resource folder (":/guide") with their contents (guide.hhc, the contents file the CHM
// build compiles too) beside them, links, back, forward and the first page.
class GuideWindow : public QWidget {
    Q_OBJECT
public:
    GuideWindow(const QString& folder, Language language, QWidget* parent);

    QTextBrowser* browser() const { return browser_; }
    QListWidget* contents() const { return contents_; }

    // Shows the window, on its first page the first time, and brings it to the front.
    void present();

private:
    QTextBrowser* browser_ = nullptr;
    QListWidget* contents_ = nullptr;
    bool presented_ = false;
};

// Shows the guide of the program's resources over `owner`, made on first use and then kept.
GuideWindow* showGuide(QWidget* owner, Language language);

} // namespace platform
