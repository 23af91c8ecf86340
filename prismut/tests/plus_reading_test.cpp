#include "platform/file_io.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/fresh_settings.h"
#include "prismut/model/plus_loader.h"
#include "prismut/model/screen_file.h"
#include "prismut/model/snapshot.h"
#include "prismut/ui/conversion_output.h"
#include "prismut/ui/frame_window.h"
#include "shared/disc/dsk_container.h"
#include "shared/model/amsdos_header.h"

#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace prism::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A Mode 0 screen of vertical bars, pen x / 10 at column x, in colours no firmware ink has.
PenPicture bars() {
    PenPicture pens(screenPixels(ScreenMode(0)));
    for (std::size_t i = 0; i < pens.size(); ++i)
        pens[i] = Pen(int(i % Screen_Width / 10));
    return pens;
}

cpc::PlusPalette plusInks() {
    cpc::PlusPalette inks{};
    for (int p = 0; p < 16; ++p)
        inks[std::size_t(p)] = {std::uint8_t(15 - p), std::uint8_t(p), std::uint8_t((5 * p) % 16)};
    return inks;
}

class PlusReading : public ::testing::Test {
protected:
    void SetUp() override { frame.show(); }

    QString path(const QString& name) const { return folder.filePath(name); }
    void open(const QString& name) {
        desktop.fileAnswers = {path(name)};
        frame.findChild<QAction*>("m01")->trigger();
    }
    // Whether every bar of the opened picture shows its pen's colour in `inks`.
    void expectBarsIn(const cpc::PlusPalette& inks) {
        const QImage& shown = frame.sourcePicture();
        ASSERT_EQ(shown.width(), Screen_Width);
        for (int pen = 0; pen < 16; ++pen) {
            const cpc::DisplayColor c = cpc::displayColorOf(inks[std::size_t(pen)]);
            EXPECT_EQ(shown.pixel(10 * pen + 5, 100), qRgb(c.red, c.green, c.blue)) << pen;
        }
    }
    // A disc of the Plus export under `names`, its routine changed by `change`.
    void writeDisc(const QString& name, const cpc::disc::ExportNames& names,
                   const std::function<void(Bytes&)>& change = {}) {
        const auto header =
            cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
        auto disc = cpc::disc::DataDisc::blank();
        for (auto file : plusDiscFiles(screenFile(header, bars(), ScreenMode(0)), plusInks(),
                                       ScreenMode(0), names)) {
            if (change && file.name == names.routine) change(file.contents);
            ASSERT_FALSE(
                cpc::disc::writeFile(disc, *cpc::disc::amsdosName(file.name), file.contents));
        }
        ASSERT_TRUE(platform::writeFileWhole(path(name), cpc::disc::newImageBytes(disc)));
    }

    platform::testing::FreshSettings settings;
    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
    FrameWindow frame{desktop, folder.path()};
};

TEST_F(PlusReading, OurPlusSnapshotOpensInItsColours) {
    ASSERT_TRUE(
        platform::writeFileWhole(path("plus.sna"), snapshotOf(bars(), {}, ScreenMode(0),
                                                              ScreenLayout::Standard, plusInks())));
    open("plus.sna");
    expectBarsIn(plusInks());
}

// The routine under the disc's names or the default one; the mode from the loader.
TEST_F(PlusReading, OurPlusDiscOpensInTheColoursOfItsRoutine) {
    for (const char* base : {"", "TITLE"}) {
        writeDisc("plus.dsk", cpc::disc::exportNames(base, Plus_Disc_Names));
        open("plus.dsk");
        EXPECT_TRUE(desktop.questions.empty()) << base;
        expectBarsIn(plusInks());
    }
}

TEST_F(PlusReading, AnotherRoutineGivesNoColours) {
    writeDisc("other.dsk", Plus_Disc_Names, [](Bytes& routine) { routine[128 + 5] ^= 0x40; });
    desktop.choiceAnswers = {0};
    open("other.dsk");
    const QImage& shown = frame.sourcePicture();
    ASSERT_FALSE(shown.isNull());
    const cpc::DisplayColor plus = cpc::displayColorOf(plusInks()[3]);
    EXPECT_NE(shown.pixel(35, 100), qRgb(plus.red, plus.green, plus.blue));
}

// The window's and the command line's disc exports take their names from the layout and the
// Plus choice, their files from the result: a Plus one's carry its routine and no palette listing.
TEST(PlusDiscExport, ResultsChooseTheirDiscsFiles) {
    const struct {
        bool plus;
        ScreenLayout layout;
        std::vector<std::string> names;
    } cases[] = {
        {false, ScreenLayout::Standard, {"SCREEN.BIN", "SCRPAL.BAS", "LOADER.BAS"}},
        {false, ScreenLayout::Overscan, {"SCREEN.BIN", "SCRPAL.BAS", "LOADER.BAS", "OVERSCAN.BIN"}},
        {true, ScreenLayout::Standard, {"SCREEN.BIN", "LOADER.BAS", "PLUS.BIN"}},
        {true, ScreenLayout::Overscan, {"SCREEN.BIN", "LOADER.BAS", "OVERSCAN.BIN"}},
    };
    const auto header = cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
    for (const auto& c : cases) {
        ConversionResult result{
            ScreenMode(0), {},          16, PenPicture(screenPixels(ScreenMode(0), c.layout)),
            c.layout,      std::nullopt};
        if (c.plus) result.plusInks = plusInks();
        const auto files = discFilesFor(result, screenFile(header, *result.picture, ScreenMode(0)),
                                        discNamesFor(c.layout, c.plus));
        std::vector<std::string> names;
        for (const auto& file : files)
            names.push_back(file.name);
        EXPECT_EQ(names, c.names) << c.plus << int(c.layout);
        if (!c.plus) continue;
        Bytes routine = cpc::disc::fileData(files.back().contents);
        if (c.layout == ScreenLayout::Overscan)
            routine.erase(routine.begin(), routine.begin() + 0x100);
        EXPECT_EQ(plusPaletteOfRoutine(routine), plusInks());
    }
}

} // namespace
} // namespace prism::ui
