#pragma once

#include "picture_frames.h"

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quill::ui {

// The picture as it is, each frame the grid cuts outlined over it.
class PictureGridView : public QWidget {
    Q_OBJECT
public:
    explicit PictureGridView(QWidget* parent);
    void setPicture(const QImage& picture);
    void setFrames(const GridCut& cut);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    GridCut cut_;
};

// The frames as they will come out, side by side: each figure in the inks, Mode 0's pixels twice
// as wide as high.
class FramesPreview : public QWidget {
    Q_OBJECT
public:
    explicit FramesPreview(QWidget* parent);
    // Nothing to show when the frames cannot be made.
    void setFrames(const PictureImport* frames);
    QSize sizeHint() const override;
    // The preview as drawn, and how many of its pixels down a Mode 0 pixel takes (twice as
    // many across).
    const QImage& picture() const { return picture_; }
    int zoom() const { return zoom_; }

    static constexpr int Largest_Preview_Zoom = 6;
    static constexpr int Frame_Gap = 6;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    int zoom_ = 1;
};

// "Importer une image…": how the picture is cut into frames, how its pixels and colours are
// read, and the animation made of the frames; the frames shown as they will be, anew at every
// change.
class PictureImportDialog : public QDialog {
    Q_OBJECT
public:
    PictureImportDialog(QImage picture, const Palette& inks, int first,
                        const std::vector<Animation>& animations, QWidget* parent);

    // The frames, when they can go into the bank; and the animation of them asked for.
    const std::optional<PictureImport>& frames() const { return frames_; }
    std::optional<Animation> animation() const;
    PictureImportChoices choices() const;

    // Reads the choices again, makes the frames and shows them.
    void updateFrames();

private:
    // The colour typed for pen 0, when it is one (#RRGGBB).
    std::optional<std::uint32_t> namedColour() const;
    // Why the animation's name cannot be taken; empty when it can (or when there is none).
    QString animationRefusal(int frames) const;

    ImportedPicture picture_;
    Palette inks_;
    std::vector<Animation> animations_;
    std::optional<PictureImport> frames_;

    QSpinBox* frameWidth_;
    QSpinBox* frameHeight_;
    QSpinBox* offsetX_;
    QSpinBox* offsetY_;
    QSpinBox* spacingX_;
    QSpinBox* spacingY_;
    QSpinBox* figureAcross_;
    QSpinBox* figureDown_;
    QSpinBox* first_;
    QComboBox* reading_;
    QComboBox* method_;
    QCheckBox* chooseInks_;
    QComboBox* transparency_;
    QLineEdit* transparentColor_;
    QLineEdit* animationName_;
    QSpinBox* duration_;
    QLabel* message_;
    PictureGridView* grid_;
    FramesPreview* preview_;
    QDialogButtonBox* buttons_;
};

} // namespace quill::ui
