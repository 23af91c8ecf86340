#pragma once

#include "quillsmithery/model/sprite_preview.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTimer;

namespace quill::ui {

// A block of sprites as the CPC shows it: Mode 0 pixels are twice as wide as high, so at zoom
// 1 a sprite pixel is 4 x 2 screen pixels (a sprite, 32 x 32), at zoom z 4z x 2z.
class BlockView : public QWidget {
public:
    static constexpr int Pixel_Width = 4, Pixel_Height = 2, Max_Zoom = 4;

    BlockView(const SpriteEditor& editor, QWidget* parent);

    void setBlock(int first, BlockShape shape, int zoom);
    int first() const { return first_; }
    // Where pixel (x, y) of the block lies on the view.
    QRect pixelRect(int x, int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SpriteEditor& editor_;
    int first_ = 1;
    BlockShape shape_;
    int zoom_ = 1;
};

// "Aperçu": the block of sprites from the current one, and the animation of a range of
// sprites, both following the editor as it changes; and the onion skin's switch for the grid.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(const SpriteEditor& editor, QWidget* parent);

    BlockView* blockView() const { return block_; }
    BlockView* animationView() const { return animation_; }
    bool isPlaying() const;
    // The grid shows the onion skin while this window is open with its box ticked.
    bool showsOnionSkin() const;

public slots:
    // The editor's bank, palette or current sprite changed.
    void refresh();
    // The animation's next image; its timer calls it at the chosen rate.
    void advanceFrame();
    void togglePlaying();

signals:
    void onionSkinChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSpinBox* addSpinBox(const char* name, int minimum, int maximum, int value);
    SpriteRun animation() const;
    BlockShape shape() const;
    int zoom() const;
    void showFrame();
    void restartAnimation();
    void pause();

    const SpriteEditor& editor_;
    QSpinBox* across_;
    QSpinBox* down_;
    QComboBox* zoom_;
    QSpinBox* first_;
    QSpinBox* last_;
    QSpinBox* rate_;
    QComboBox* playback_;
    QPushButton* play_;
    QCheckBox* onionSkin_;
    QTimer* timer_;
    BlockView* block_;
    BlockView* animation_;
    // Images shown since the animation started, within one period.
    int tick_ = 0;
    bool placed_ = false;
};

} // namespace quill::ui
