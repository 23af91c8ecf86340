#pragma once

#include "quillsmithery/model/player.h"
#include "quillsmithery/model/sprite_editor.h"

#include <QDialog>
#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace platform {
class Desktop;
}

namespace quill::ui {

// "Essayer sur le CPC…": the animation played first (the one holding the current sprite by
// default), the background, a CPC screen file (none by default: pen 0), and whether the player
// goes to a snapshot (by default) or to a disc.
class PlayerDialog : public QDialog {
    Q_OBJECT
public:
    PlayerDialog(const std::vector<Animation>& animations, int chosen, platform::Desktop& desktop,
                 const QString& document, QWidget* parent);

    int animation() const;
    QString background() const; // empty for none
    bool toDisc() const;

private:
    QComboBox* animation_ = nullptr;
    QLineEdit* background_ = nullptr;
    QRadioButton* toDisc_ = nullptr;
};

// Writes the snapshot that plays the bank's animations on the CPC, after the dialog and the
// file dialog, then offers to open it in the desktop's program for snapshots (an emulator), or
// says where it is when there is none. Or puts the player's listing and binary on a disc image,
// under the names of the disc names dialog, as the disc export does, then says how to start
// it. A player that cannot be made is said, nothing written.
class PlayerCommand : public QObject {
    Q_OBJECT
public:
    PlayerCommand(QWidget& window, platform::Desktop& desktop, const SpriteEditor& editor,
                  std::function<QString()> bankFile);

    void tryOnCpc();

private:
    std::optional<PlayerScreen> background(const QString& path);
    void writeSnapshot(const PlayerProgram& program);
    void writeToDisc(const PlayerProgram& program);
    void refuse(QString text);

    QWidget& window_;
    platform::Desktop& desktop_;
    const SpriteEditor& editor_;
    std::function<QString()> bankFile_;
};

} // namespace quill::ui
