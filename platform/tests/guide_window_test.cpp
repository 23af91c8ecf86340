#include "platform/file_io.h"
#include "platform/guide_window.h"

#include <QAction>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace platform {
namespace {

// A guide of two pages: index.html links to more.html; the contents list both.
QString writtenGuide(const QTemporaryDir& folder) {
    const auto write = [&](const QString& name, std::string_view text) {
        EXPECT_TRUE(writeFileWhole(folder.filePath(name), text));
    };
    write("index.html", "<html><head><title>Start</title></head><body>"
                        "<a href=\"more.html\">more</a> é</body></html>");
    write("more.html", "<html><head><title>More</title></head><body>more</body></html>");
    write("guide.hhc", "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Début\">"
                       "<param name=\"Local\" value=\"index.html\"></OBJECT>\n"
                       "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Suite\">"
                       "<param name=\"Local\" value=\"more.html\"></OBJECT></UL>");
    return folder.path();
}

class GuideWindowTest : public ::testing::Test {
protected:
    QAction* toolbarAction(const QString& text) {
        for (QAction* action : guide.findChildren<QAction*>())
            if (action->text() == text) return action;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }

    QTemporaryDir folder;
    QWidget owner;
    GuideWindow guide{writtenGuide(folder), Language::French, &owner};
};

TEST_F(GuideWindowTest, OpensOnTheFirstPageAndFollowsLinks) {
    guide.present();
    EXPECT_EQ(guide.windowTitle(), "Start");
    EXPECT_TRUE(guide.browser()->toPlainText().contains("é"));
    EXPECT_FALSE(toolbarAction("&Précédent")->isEnabled());

    guide.browser()->setSource(QUrl("more.html")); // as a click on the link does
    EXPECT_EQ(guide.windowTitle(), "More");
    ASSERT_TRUE(toolbarAction("&Précédent")->isEnabled());
    toolbarAction("&Précédent")->trigger();
    EXPECT_EQ(guide.windowTitle(), "Start");
    EXPECT_TRUE(toolbarAction("&Suivant")->isEnabled());
}

TEST_F(GuideWindowTest, ContentsListThePagesAndOpenThem) {
    guide.present();
    ASSERT_EQ(guide.contents()->count(), 2);
    EXPECT_EQ(guide.contents()->item(0)->text(), "Début");
    emit guide.contents()->itemActivated(guide.contents()->item(1));
    EXPECT_EQ(guide.windowTitle(), "More");
}

TEST_F(GuideWindowTest, IsMadeOnceForItsOwner) {
    GuideWindow* first = showGuide(&owner, Language::English);
    EXPECT_EQ(showGuide(&owner, Language::English), first);
    EXPECT_TRUE(first->isVisible());
}

} // namespace
} // namespace platform
