#include "guide_window.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace platform {

namespace {

struct GuideTexts {
    QString back, forward, home, contents;
};

GuideTexts guideTexts(Language language) {
    if (language == Language::French)
        return {"&Précédent", "&Suivant", "Pre&mière page", "Sommaire"};
    return {"&Back", "&Forward", "&First Page", "Contents"};
}

// The entries of a CHM contents file: each page's name and file, in order.
QList<QPair<QString, QString>> contentsEntries(const QString& hhcPath) {
    QFile file(hhcPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression entry(
        R"re(<param name="Name" value="([^"]*)">\s*<param name="Local" value="([^"]*)">)re",
        QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QString, QString>> entries;
    for (auto match = entry.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        entries.append({found.captured(1), found.captured(2)});
    }
    return entries;
}

} // namespace

GuideWindow::GuideWindow(const QString& folder, Language language, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName("guide");
    const GuideTexts texts = guideTexts(language);

    browser_ = new QTextBrowser;
    browser_->setObjectName("guidePage");
    browser_->setSearchPaths({folder});
    browser_->setOpenExternalLinks(true);

    contents_ = new QListWidget;
    contents_->setObjectName("guideContents");
    contents_->setAccessibleName(texts.contents);
    for (const auto& [name, page] : contentsEntries(folder + "/guide.hhc")) {
        auto* item = new QListWidgetItem(name, contents_);
        item->setData(Qt::UserRole, page);
    }
    connect(contents_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        browser_->setSource(QUrl(item->data(Qt::UserRole).toString()));
    });
    connect(contents_, &QListWidget::itemClicked, contents_, &QListWidget::itemActivated);

    auto* toolbar = new QToolBar;
    QAction* back = toolbar->addAction(texts.back, browser_, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    QAction* forward = toolbar->addAction(texts.forward, browser_, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    toolbar->addAction(texts.home, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle()); });

    auto* splitter = new QSplitter;
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({160, 520});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(splitter);
    resize(720, 520);
}

void GuideWindow::present() {
    if (!presented_) {
        presented_ = true;
        browser_->setSource(QUrl("index.html"));
    }
    show();
    raise();
    activateWindow();
}

GuideWindow* showGuide(QWidget* owner, Language language) {
    auto* guide = owner->findChild<GuideWindow*>("guide", Qt::FindDirectChildrenOnly);
    if (!guide) guide = new GuideWindow(":/guide", language, owner);
    guide->present();
    return guide;
}

} // namespace platform
