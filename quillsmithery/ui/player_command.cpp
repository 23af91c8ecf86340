#include "player_command.h"

#include "platform/desktop.h"
#include "platform/file_io.h"
#include "player_background.h"
#include "player_texts.h"
#include "quillsmithery/model/figure.h"
#include "shared/ui/disc_files.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quill::ui {

namespace {

const QString Title = "Essayer sur le CPC";
const cpc::ui::DiscVoice Disc_Voice{platform::Language::French, Title, Title};

// What RUN takes for the listing: AMSDOS finds NAME.BAS from NAME alone, unless a NAME of no
// extension, which it looks for first, is the binary.
QString runName(const cpc::disc::ExportNames& names) {
    const auto text = [](const std::string& typed) {
        return QString::fromStdString(cpc::disc::amsdosName(typed)->text());
    };
    const QString listing = text(names.listing);
    if (!listing.endsWith(".BAS") || listing.chopped(4) == text(names.binary)) return listing;
    return listing.chopped(4);
}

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

    auto* toSnapshot = new QRadioButton("Instantané (.sna)", this);
    toSnapshot->setObjectName("playerToSnapshot");
    toSnapshot->setChecked(true);
    toDisc_ = new QRadioButton("Disquette (.dsk)", this);
    toDisc_->setObjectName("playerToDisc");
    auto* output = new QHBoxLayout;
    output->addWidget(toSnapshot);
    output->addWidget(toDisc_);
    output->addStretch();
    form->addRow("Sortie :", output);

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

bool PlayerDialog::toDisc() const {
    return toDisc_->isChecked();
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
    if (dialog.toDisc())
        writeToDisc(std::get<PlayerProgram>(program));
    else
        writeSnapshot(std::get<PlayerProgram>(program));
}

void PlayerCommand::writeSnapshot(const PlayerProgram& program) {
    const auto name = desktop_.chooseFileToSave(
        &window_, {Title, "Instantanés du CPC|*.sna", "*.sna", bankFile_(), "sna"});
    if (!name) return;
    const auto written = platform::writeFileWhole(*name, playerSnapshot(program));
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

// An existing image is added to, so its dialog does not ask about replacing it.
void PlayerCommand::writeToDisc(const PlayerProgram& program) {
    cpc::ui::exportToDisc(
        &window_, desktop_, bankFile_(), Player_Disc_Names,
        [&program](const cpc::disc::ExportNames& names) { return playerDiscFiles(program, names); },
        Disc_Voice,
        [](const QString& disc, const cpc::disc::ExportNames& names) {
            return QString("La disquette %1 est prête : insérez-la dans le lecteur A d'un CPC 464, "
                           "664 ou 6128 ou d'un émulateur, puis tapez RUN\"%2\".")
                .arg(QDir::toNativeSeparators(disc), runName(names));
        },
        Title);
}

} // namespace quill::ui
