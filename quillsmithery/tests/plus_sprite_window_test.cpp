#include "editor_fixture.h"
#include "platform/file_io.h"
#include "quillsmithery/model/bank_file.h"
#include "quillsmithery/model/plus_sprites.h"
#include "quillsmithery/ui/plus_sprite_export.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimer>

namespace quill::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

// walk: sprites 1..8, two frames of 2 x 2 sprites; hop: sprites 9..11, one sprite a frame.
class PlusSpriteWindow : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        for (int sprite = 1; sprite <= 12; ++sprite)
            for (int p = 0; p < Sprite_Pixels; ++p)
                bank[sprite][p] = Pen((sprite * 5 + p / 7) % Pen::Count);
        palette[3] = FirmwareColor(5);
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk"), saveSpriteBank(bank, palette)));
        ASSERT_TRUE(platform::writeFileWhole(path("art.sbk.anim"),
                                             std::string_view("walk 1 2x2 loop 8,12\n"
                                                              "hop 9 1x1 pingpong 3,4,5\n")));
        desktop.fileAnswers = {path("art.sbk")};
        trigger("m02");
    }
    // The next dialog: what it offers first and says of it, then answered with `frames` (0 the
    // figure, then the animations) and `output` (0 binary, 1 source), or cancelled.
    struct Offer {
        QString frames;
        QString layout;
    };
    void answerDialog(Offer* offered, int frames, int output, bool accept = true) {
        QTimer::singleShot(0, &window, [=, this] {
            auto* dialog = window.findChild<PlusSpriteDialog*>("plusSpriteDialog");
            ASSERT_NE(dialog, nullptr);
            auto* choice = dialog->findChild<QComboBox*>("plusSpriteFrames");
            offered->frames = choice->currentText();
            choice->setCurrentIndex(frames);
            offered->layout = dialog->findChild<QLabel*>("plusSpriteLayout")->text();
            dialog->findChild<QComboBox*>("plusSpriteOutput")->setCurrentIndex(output);
            accept ? dialog->accept() : dialog->reject();
        });
    }

    SpriteBank bank{};
    Palette palette = cpc::Default_Inks;
};

// The animation of the current sprite comes first; another chosen says its own layout, and its
// frames are written as the command line writes them.
TEST_F(PlusSpriteWindow, WritesTheChosenAnimationsFramesAsABinary) {
    clickThumbnail(9); // sprite 10, in hop's frames
    Offer offered;
    answerDialog(&offered, 1, 0);
    desktop.fileAnswers = {path("hero.bin")};
    trigger("exportPlusSprites");
    EXPECT_EQ(offered.frames, "L'animation hop (3 images de 1 × 1 sprites)");
    EXPECT_TRUE(offered.layout.startsWith("Chaque image : 1 × 2 sprites matériels"))
        << offered.layout.toStdString();
    EXPECT_TRUE(offered.layout.contains("sprite 0 en (0, 0), sprite 1 en (0, 16)"));
    const Animation walk{"walk", 1, {2, 2}, Playback::Loop, {8, 12}};
    EXPECT_EQ(
        platform::readFileStart(path("hero.bin"), 1 << 16).value_or(Bytes{}),
        plusSpriteFile(bank, palette, animationFigures(walk), *cpc::disc::amsdosName("HERO.BIN")));
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back().text, "Sprites matériels exportés!");
}

// A sprite in no animation is the figure offered; as a source, its hardware sprite and the
// colours go to the file chosen.
TEST_F(PlusSpriteWindow, WritesTheCurrentSpriteAsASource) {
    clickThumbnail(11); // sprite 12
    Offer offered;
    answerDialog(&offered, 0, 1);
    desktop.fileAnswers = {path("hero.asm")};
    trigger("exportPlusSprites");
    EXPECT_EQ(offered.frames, "Le sprite en cours (sprite 12)");
    const std::vector<Figure> frames{Figure(12)};
    const Bytes written = platform::readFileStart(path("hero.asm"), 1 << 16).value_or(Bytes{});
    EXPECT_EQ(std::string(written.begin(), written.end()),
              cpc::sourceText(plusSpriteSourceBlocks(bank, palette, frames), "hero",
                              cpc::SourceNotation::Assembler)
                  .code);
}

TEST_F(PlusSpriteWindow, CancelledWritesNothing) {
    Offer offered;
    answerDialog(&offered, 1, 0, false);
    desktop.fileAnswers = {path("hero.bin")};
    trigger("exportPlusSprites");
    EXPECT_EQ(offered.frames, "L'animation walk (2 images de 2 × 2 sprites)");
    EXPECT_TRUE(desktop.saveDialogs.empty());
    EXPECT_FALSE(QFile::exists(path("hero.bin")));
}

} // namespace
} // namespace quill::ui
