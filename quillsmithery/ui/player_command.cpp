#include "player_command.h"

#include "platform/desktop.h"
#include "platform/file_io.h"
#include "player_background.h"
#include "player_texts.h"
#include "quillsmithery/model/figure.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace quill::ui {

namespace {

const QString Title = "Essayer sur le CPC";

} // namespace

PlayerDialog::PlayerDialog(const std::vector<Animation>& animations, int chosen,
                           platform::Desktop& desktop, const QString& document, QWidget* parent)
    : QDialog(parent) {
    setObjectName("playerDialog");
    setWindowTitle(Title);
    auto* form = new QFormLayout(this);
    animation_ = new QComboBox(this);
    animation_->setObjectName("playerAnimation");
    for (const Animation& animation : animations)
        animation_->addItem(QString::fromStdString(animation.name));
    animation_->setCurrentIndex(chosen);
    form->addRow("Animation jouée d'abord :", animation_);

    background_ = new QLineEdit(this);
    background_->setObjectName("playerBackground");
    background_->setPlaceholderText("aucun : le stylo 0");
    background_->setMinimumWidth(260);
    auto* choose = new QPushButton("Choisir…", this);
    choose->setObjectName("chooseBackground");
    connect(choose, &QPushButton::clicked, this, [this, &desktop, document] {
        const auto name = desktop.chooseFileToOpen(
            this, {"Fond d'écran", "Écrans du CPC|*.bin;*.scr|Tous les fichiers|*", "*.bin",
                   document, "bin"});
        if (name) background_->setText(*name);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(background_);
    row->addWidget(choose);
    form->addRow("Fond d'écran (écran du CPC en mode 0) :", row);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

int PlayerDialog::animation() const {
    return animation_->currentIndex();
}

QString PlayerDialog::background() const {
    return background_->text().trimmed();
}

PlayerCommand::PlayerCommand(QWidget& window, platform::Desktop& desktop,
                             const SpriteEditor& editor, std::function<QString()> bankFile)
    : QObject(&window), window_(window), desktop_(desktop), editor_(editor),
      bankFile_(std::move(bankFile)) {}

// The texts follow a file's name or an option on the command line; alone, they start a sentence.
void PlayerCommand::refuse(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    desktop_.showMessage(&window_, Title, text, platform::MessageIcon::Critical);
}

std::optional<PlayerScreen> PlayerCommand::background(const QString& path) {
    const auto read = readPlayerBackground(path, editor_.palette());
    if (!read.screen)
        refuse(QString("%1 : %2").arg(path, read.refusal));
    else if (!read.otherInks.empty())
        desktop_.showMessage(&window_, Title,
                             QString("%1 : %2").arg(path, otherInksText(read.otherInks)),
                             platform::MessageIcon::None);
    return read.screen;
}

void PlayerCommand::tryOnCpc() {
    const auto& animations = editor_.animations();
    if (animations.empty()) {
        refuse(playerFaultText(PlayerFault::NoAnimation, {}));
        return;
    }
    const Animation* current = animationHolding(animations, editor_.currentSprite());
    PlayerDialog dialog(animations, current ? int(current - animations.data()) : 0, desktop_,
                        bankFile_(), &window_);
    if (dialog.exec() != QDialog::Accepted) return;

    PlayerSetup setup{playedFrom(animations, std::size_t(dialog.animation())), std::nullopt,
                      std::nullopt};
    if (!dialog.background().isEmpty()) {
        setup.background = background(dialog.background());
        if (!setup.background) return;
    }
    const auto program = playerProgram(editor_.spriteBank(), editor_.palette(), setup);
    if (const auto* fault = std::get_if<PlayerFault>(&program)) {
        refuse(playerFaultText(*fault, QString::fromStdString(setup.animations.front().name)));
        return;
    }
    const auto name = desktop_.chooseFileToSave(
        &window_, {Title, "Instantanés du CPC|*.sna", "*.sna", bankFile_(), "sna"});
    if (!name) return;
    const auto written =
        platform::writeFileWhole(*name, playerSnapshot(std::get<PlayerProgram>(program)));
    if (!written.written) {
        refuse(QString("L'instantané n'a pas été écrit : %1.").arg(written.reason));
        return;
    }
    const QString where = QDir::toNativeSeparators(*name);
    if (!desktop_.hasProgramFor(*name)) {
        desktop_.showMessage(
            &window_, Title,
            QString("L'instantané est écrit dans %1 : ouvrez-le dans un émulateur du CPC.")
                .arg(where),
            platform::MessageIcon::None);
        return;
    }
    if (desktop_.askYesNo(&window_, Title,
                          QString("L'instantané est écrit dans %1. L'ouvrir dans le programme "
                                  "des instantanés ?")
                              .arg(where)) &&
        !desktop_.openInProgram(*name))
        refuse(QString("L'instantané %1 n'a pas pu être ouvert.").arg(where));
}

} // namespace quill::ui
