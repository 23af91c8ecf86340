#pragma once

#include "quillsmithery/model/figure.h"
#include "quillsmithery/model/sprite_editor.h"

#include <QDialog>
#include <QObject>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;

namespace platform {
class Desktop;
}

namespace quill::ui {

// "Sprites matériels (CPC Plus)": what goes out (the current figure, or an animation's frames:
// the one holding the current sprite by default) and how (a CPC binary file, or a source for a
// program), with the hardware sprites it makes and where they go said beside the choice.
class PlusSpriteDialog : public QDialog {
    Q_OBJECT
public:
    enum class Output { Binary, Source };
    // `figure` is the current figure; `chosen` the animation offered first, none for the figure.
    PlusSpriteDialog(const Figure& figure, const std::vector<Animation>& animations,
                     const Animation* chosen, QWidget* parent);

    // The frames chosen: the figure alone, or the animation's.
    std::vector<Figure> frames() const;
    Output output() const;

private:
    void showLayout();

    Figure figure_;
    const std::vector<Animation>& animations_;
    QComboBox* frames_ = nullptr;
    QComboBox* output_ = nullptr;
    QLabel* layout_ = nullptr;
};

// Writes the chosen frames as the CPC Plus's hardware sprites, after the dialog and the file
// dialog: a binary file as `quillsmithery export --plus-sprites` writes it, or the sources of
// `--plus`, packed when `packed` says so as the other sources are (the binary never is).
class PlusSpriteExport : public QObject {
    Q_OBJECT
public:
    PlusSpriteExport(QWidget& window, platform::Desktop& desktop, const SpriteEditor& editor,
                     std::function<QString()> bankFile, std::function<bool()> packed);

    void exportPlusSprites();

private:
    void writeBinary(const std::vector<Figure>& frames);

    QWidget& window_;
    platform::Desktop& desktop_;
    const SpriteEditor& editor_;
    std::function<QString()> bankFile_;
    std::function<bool()> packed_;
};

} // namespace quill::ui
