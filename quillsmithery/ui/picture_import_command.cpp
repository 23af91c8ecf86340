// Fichier > Importer une image…: a picture of any kind cut into figures of sprites.
#include "bank_file_commands.h"
#include "editor_texts.h"
#include "picture_import_dialog.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "quillsmithery/model/sprite_editor.h"
#include "shared/ui/picture_reading.h"

namespace quill::ui {

void BankFileCommands::importPicture() {
    const auto name = desktop_.chooseFileToOpen(
        &window_, {"Importer une image",
                   "Images|*.png;*.gif;*.bmp;*.jpg;*.jpeg;*.ico|Tous les fichiers|*",
                   "*.png",
                   bankFile_,
                   {}});
    if (!name) return;
    const auto file = cpc::ui::readOpenedFile(*name);
    if (!file.bytes) {
        desktop_.showMessage(
            &window_, Error_Title,
            platform::failureText("Impossible de lire cette image.", *name, file.unreadable),
            platform::MessageIcon::Critical);
        return;
    }
    auto read = cpc::ui::readPicture(file);
    if (read.picture.isNull()) {
        desktop_.showMessage(&window_, Error_Title,
                             QString("Impossible de lire cette image : %1.")
                                 .arg(cpc::ui::unreadPictureText(read.refusal)),
                             platform::MessageIcon::Critical);
        return;
    }
    PictureImportDialog choices(std::move(read.picture), editor_.palette(), editor_.currentSprite(),
                                editor_.animations(), &window_);
    if (choices.exec() != QDialog::Accepted || !choices.frames()) return;
    const PictureImport& frames = *choices.frames();
    const int last = frames.first + int(frames.sprites.size()) - 1;
    const auto& bank = editor_.spriteBank();
    if (std::any_of(bank.begin() + frames.first, bank.begin() + last + 1, isUsed) &&
        !desktop_.askYesNo(&window_, "Importer une image",
                           QString("Les sprites %1 à %2 ne sont pas tous vides.\nLes remplacer par "
                                   "les images ?")
                               .arg(frames.first)
                               .arg(last)))
        return;
    std::optional<std::vector<Animation>> animations;
    if (const auto animation = choices.animation()) {
        animations = editor_.animations();
        animations->push_back(*animation);
    }
    emit framesRead("Importer une image", frames.first, frames.sprites, frames.palette, animations);
}

} // namespace quill::ui
