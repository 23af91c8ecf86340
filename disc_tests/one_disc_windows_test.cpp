#include "cpm_tools.h"
#include "huefold/ui/huefold_window.h"
#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "prismut/model/screen_file.h"
#include "prismut/model/screen_loader.h"
#include "prismut/ui/frame_window.h"
#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/ui/editor_widgets.h"
#include "quillsmithery/ui/editor_window.h"
#include "runeloom/model/symbol_listing.h"
#include "runeloom/ui/main_window.h"
#include "runeloom/ui/symbol_widgets.h"
#include "shared/model/amsdos_header.h"
#include "shared/ui/palette_window.h"

#include <QAction>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using cpc::disc::FileForDisc;

// The four windows, each with some work, export onto one image in turn, the names dialog
// accepted as offered: cpmtools finds every file of the four under its default name, holding what
// the program's model makes of that work.
TEST(OneDiscWindows, FourExportsShareOneDiscWithTheirDefaultNames) {
    QTemporaryDir folder;
    const auto path = [&](const QString& name) { return folder.filePath(name); };
    const cpc::AmsdosHeader header =
        cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0, 0x4000});
    ASSERT_TRUE(platform::writeFileWhole(path("header.hdr"), header)); // prismut's template
    platform::ScriptedDesktop desktop;

    quill::ui::EditorWindow sprites{desktop};
    sprites.show();
    QTest::mousePress(sprites.findChild<quill::ui::SpriteGrid*>("zn"), Qt::LeftButton, {},
                      quill::ui::SpriteGrid::cellRect(9).center());

    huefold::ui::HuefoldWindow palette{desktop};
    palette.show();
    QTest::mouseClick(palette.findChild<cpc::ui::ColorGrid*>("pal"), Qt::LeftButton, {},
                      cpc::ui::ColorGrid::cellRect(20).center());

    rune::ui::MainWindow symbols{desktop, folder.path()};
    symbols.show();
    QTest::mouseClick(symbols.findChild<rune::ui::SymbolGrid*>("zn"), Qt::LeftButton, {},
                      rune::ui::SymbolGrid::cellRect(9).center());

    prism::ui::FrameWindow screen{desktop, folder.path()};
    screen.show();
    QImage halves(160, 200, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    QPainter(&halves).fillRect(0, 0, 80, 200, Qt::red);
    desktop.clipboard = halves;
    screen.findChild<QAction*>("m05")->trigger();
    QTest::mouseClick(screen.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    ASSERT_TRUE(screen.conversion().picture);

    const QString image = path("game.dsk");
    desktop.fileAnswers = {image, image, image, image};
    sprites.findChild<QAction*>("m09")->trigger();
    QTest::mouseClick(palette.findChild<QPushButton*>("Command4"), Qt::LeftButton);
    symbols.findChild<QAction*>("m09")->trigger();
    screen.findChild<QAction*>("m08")->trigger();
    EXPECT_EQ(desktop.namesDialogs.size(), 4u);
    EXPECT_TRUE(desktop.questions.empty()); // no file of one export is another's
    EXPECT_EQ(desktop.messages.size(), 4u); // one confirmation each
    for (const auto& message : desktop.messages)
        EXPECT_NE(message.icon, platform::MessageIcon::Critical) << message.text.toStdString();

    std::vector<FileForDisc> expected =
        quill::spriteDiscFiles(sprites.model().spriteBank(), sprites.model().palette());
    expected.push_back(cpc::disc::paletteListingFile(palette.pens()));
    for (auto files :
         {rune::symbolDiscFiles(symbols.model().symbols()),
          prism::screenDiscFiles(
              prism::screenFile(header, *screen.conversion().picture, screen.conversion().mode),
              screen.conversion().penInks, screen.conversion().mode)})
        expected.insert(expected.end(), files.begin(), files.end());

    const std::string listing = cpc::testing::cpmListing(image);
    std::vector<std::string> names;
    for (const FileForDisc& file : expected) {
        const std::string name = QString::fromStdString(file.name).toLower().toStdString();
        names.push_back(file.name);
        EXPECT_NE(listing.find(name), std::string::npos) << name << " in\n" << listing;
        EXPECT_EQ(cpc::testing::cpmRecords(image, name, path("copied")), file.contents) << name;
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"SPRITE.BIN", "SPRITES.BAS", "SPRPAL.BAS", "PALETTE.BAS",
                                        "SYMBOLS.BAS", "SCREEN.BIN", "SCRPAL.BAS", "LOADER.BAS"}));
}

// A palette saved by the palette tool is what the sprite editor's "Charger" takes.
TEST(BetweenWindows, SpriteEditorLoadsThePaletteToolsFiles) {
    using cpc::ui::ColorGrid;
    using cpc::ui::PenRow;
    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
    huefold::ui::HuefoldWindow palettes{desktop};
    palettes.show();
    QTest::mouseClick(palettes.findChild<PenRow*>("col"), Qt::LeftButton, {},
                      PenRow::cellRect(3).center());
    QTest::mouseClick(palettes.findChild<ColorGrid*>("pal"), Qt::LeftButton, {},
                      ColorGrid::cellRect(25).center());
    desktop.fileAnswers = {folder.filePath("shared.col")};
    QTest::mouseClick(palettes.findChild<QPushButton*>("Command3"), Qt::LeftButton);

    quill::ui::EditorWindow editor(desktop);
    desktop.fileAnswers = {folder.filePath("shared.col")};
    QTest::mouseClick(editor.findChild<QPushButton*>("Command9"), Qt::LeftButton);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(editor.model().palette(), palettes.pens());
}

} // namespace
