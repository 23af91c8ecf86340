#pragma once

#include "editor_widgets.h"
#include "quillsmithery/model/sprite_preview.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QWidget>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace platform {
class Desktop;
}

namespace quill::ui {

// A block of sprites as the CPC shows it: Mode 0 pixels are twice as wide as high, so at zoom
// 1 a sprite pixel is 4 x 2 screen pixels (a sprite, 32 x 32), at zoom z 4z x 2z. As a mosaic
// it shows the block 3 x 3 times over, to see whether its edges join.
class BlockView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Pixel_Width = 4, Pixel_Height = 2, Max_Zoom = 4;

    BlockView(const SpriteEditor& editor, QWidget* parent);

    void setBlock(int first, BlockShape shape, int zoom, bool tiles = false);
    // A frame's small picture: a pixel of `pixel` screen pixels.
    void setBlock(int first, BlockShape shape, QSize pixel);
    int first() const { return first_; }
    BlockShape shape() const { return shape_; }
    // Where pixel (x, y) of the block (of the mosaic, when it is one) lies on the view.
    QRect pixelRect(int x, int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SpriteEditor& editor_;
    int first_ = 1;
    BlockShape shape_;
    QSize pixel_{Pixel_Width, Pixel_Height};
    bool tiles_ = false;
};

// "Aperçu", the editor's timeline, a dock of its window: the block or the frame holding the
// current sprite, the bank's animations (named, each frame with its duration) played at the
// CPC's speed, and a range of sprites played at a chosen rate when no animation is chosen; all
// follow the editor as it changes. The onion skin's switches for the grid are here too. Its
// contents keep their size, the dock scrolling them where it has less room.
class PreviewWindow : public QDockWidget {
    Q_OBJECT
public:
    PreviewWindow(const SpriteEditor& editor, platform::Desktop& desktop, QWidget* parent);

    // The place kept from the last time: floating at a point on a screen, or docked in an area;
    // nothing the first time, or when the point is on no screen now.
    struct KeptPlace {
        std::optional<QPoint> floatingAt;
        std::optional<Qt::DockWidgetArea> dockedIn;
    };
    static KeptPlace keptPlace();
    // Kept for the next time: where it floats, or the area it is docked in.
    void keepPlace();
    // The size its contents take, as the dock would show them whole.
    QSize wholeSize() const;
    OnionSkinLook onionSkinLook() const;

    BlockView* blockView() const { return block_; }
    BlockView* animationView() const { return animation_; }
    bool isPlaying() const;
    // The grid shows the onion skin while this window is open with its box ticked.
    bool showsOnionSkin() const;
    // The bank's animation chosen in the list; nothing when none is.
    const Animation* chosenAnimation() const;

public slots:
    // The editor's bank, palette, animations or current sprite changed.
    void refresh();
    // The range's next image; its timer calls it at the chosen rate.
    void advanceFrame();
    // The chosen animation's frame on show `milliseconds` after it started playing.
    void showPlayedAt(qint64 milliseconds);
    void togglePlaying();

signals:
    // Whether the grid shows the frame (or sprite) before the current one, and the one after.
    void onionSkinChanged(bool previous, bool next);
    // How the onion skin shows: its frames either side, opacity and tint.
    void onionSkinLookChanged(quill::ui::OnionSkinLook look);
    // Whether the grid shows its figure as a mosaic to draw on.
    void tilesChanged(bool tiled);
    // The animations as an edit of the window leaves them, one step of the history.
    void animationsEdited(const QString& step, const std::vector<quill::Animation>& animations);
    // A frame was clicked: the editor shows its first sprite.
    void spriteChosen(int sprite);
    // Sprites and animations changed together (a frame moved with its sprites), one step.
    void bankEdited(const QString& step, const quill::SpriteChanges& changes,
                    const std::vector<quill::Animation>& animations);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSpinBox* addSpinBox(const char* name, int minimum, int maximum, int value);
    QPushButton* addButton(const char* name, const QString& text, void (PreviewWindow::*handler)());
    QWidget* buildAnimationList();
    QWidget* buildAnimationEditor();
    SpriteRun animation() const;
    BlockShape shape() const;
    int zoom() const;
    void showFrame();
    void restartAnimation();
    void pause();
    void emitOnionSkin();
    // The dock follows its contents' size, within the screen.
    void fitContents();

    // The list follows the bank's animations and the current sprite; the chosen animation's
    // controls and frames follow the list.
    void refreshList();
    void refreshAnimationEditor();
    void rebuildFrames(int frames);
    // An edit of the chosen animation, as the history records it; false, with a message, when
    // its frames would run past the last sprite.
    bool editChosen(const QString& step, Animation edited);
    // `renamed`: the place of the animation being renamed, -1 for a new one.
    std::optional<QString> askName(const QString& title, const QString& name, int renamed);
    void addAnimation();
    void renameAnimation();
    void deleteAnimation();
    void addFrame();
    void removeFrame();
    // The row of frames: a frame's place from its picture or a point on the screen (-1: none),
    // its click, its drop on another, and the duration typed for it.
    int frameOf(const QObject* picture) const;
    int frameAt(QPoint global) const;
    bool isChosenFrame(int k) const;
    void clickFrame(int k, Qt::KeyboardModifiers modifiers);
    void dropFrame(int from, int to);
    void setDurations(int k, int duration);

    const SpriteEditor& editor_;
    platform::Desktop& desktop_;
    QSpinBox* across_;
    QSpinBox* down_;
    QComboBox* zoom_;
    QSpinBox* first_;
    QSpinBox* last_;
    QSpinBox* rate_;
    QComboBox* playback_;
    QPushButton* play_;
    QCheckBox* onionSkin_;
    QCheckBox* onionNext_;
    QSpinBox* onionFrames_;
    QSpinBox* onionOpacity_;
    QCheckBox* onionTint_;
    QCheckBox* tiles_;
    QTimer* timer_;
    QElapsedTimer clock_;
    BlockView* block_;
    BlockView* animation_;

    QListWidget* list_;
    QPushButton* rename_;
    QPushButton* delete_;
    QWidget* editorBox_;
    QSpinBox* figureAcross_;
    QSpinBox* figureDown_;
    QComboBox* figurePlayback_;
    QHBoxLayout* framesRow_;
    QPushButton* addFrame_;
    QPushButton* removeFrame_;
    struct FrameCell {
        QWidget* cell;
        BlockView* picture;
        QSpinBox* duration;
    };
    std::vector<FrameCell> frames_;
    // The frames chosen to take one duration, and the last one clicked.
    std::vector<int> chosenFrames_;
    int frameAnchor_ = 0;
    // A press on a frame's picture: a click, or a drag once it moved far enough.
    struct FramePress {
        int frame;
        QPoint at;
        bool dragged;
    };
    std::optional<FramePress> framePress_;
    QWidget* contents_;
    QScrollArea* scroll_;

    // Images shown since the range started playing, within one period.
    int tick_ = 0;
    // The chosen animation's frame on show.
    int shownFrame_ = 0;
};

} // namespace quill::ui
