#include "pen_dialog.h"

#include "shared/ui/colors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quill::ui {

namespace {

// The 16 pens, each with a swatch of its ink.
QComboBox* penChoice(const char* name, const Palette& palette, Pen pen, QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setObjectName(name);
    for (int n = 0; n < Pen::Count; ++n) {
        QPixmap swatch(16, 16);
        swatch.fill(cpc::ui::toQColor(palette[n]));
        choice->addItem(QIcon(swatch), QString("Stylo %1").arg(n));
    }
    choice->setCurrentIndex(pen.number());
    return choice;
}

} // namespace

PenDialog::PenDialog(Purpose purpose, const Palette& palette, Pen first, Pen second,
                     const PenScopes& available, QWidget* parent)
    : QDialog(parent) {
    setObjectName("penDialog");
    const bool replacing = purpose == Purpose::Replace;
    setWindowTitle(replacing ? "Remplacer un stylo" : "Échanger deux stylos");
    auto* form = new QFormLayout(this);
    first_ = penChoice("penA", palette, first, this);
    second_ = penChoice("penB", palette, second, this);
    form->addRow(replacing ? "Remplacer le stylo :" : "Échanger le stylo :", first_);
    form->addRow(replacing ? "par le stylo :" : "avec le stylo :", second_);
    if (replacing) {
        auto* box = new QGroupBox("Dans :", this);
        auto* column = new QVBoxLayout(box);
        scopes_ = new QButtonGroup(this);
        const struct {
            const char* name;
            const char* text;
            PenScope scope;
            bool enabled;
        } scopes[] = {
            {"scopeSelection", "La sélection", PenScope::Selection, available.selection},
            {"scopeSprite", "Le sprite", PenScope::Sprite, true},
            {"scopeFrames", "Les images de l'animation", PenScope::AnimationFrames,
             available.animationFrames},
            {"scopeChosen", "Les sprites choisis", PenScope::ChosenSprites,
             available.chosenSprites},
            {"scopeAll", "Tous les sprites", PenScope::AllSprites, true},
        };
        for (const auto& scope : scopes) {
            auto* button = new QRadioButton(scope.text, box);
            button->setObjectName(scope.name);
            button->setEnabled(scope.enabled);
            scopes_->addButton(button, static_cast<int>(scope.scope));
            column->addWidget(button);
        }
        scopes_
            ->button(static_cast<int>(available.selection ? PenScope::Selection : PenScope::Sprite))
            ->setChecked(true);
        form->addRow(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

Pen PenDialog::first() const {
    return Pen(first_->currentIndex());
}

Pen PenDialog::second() const {
    return Pen(second_->currentIndex());
}

PenScope PenDialog::scope() const {
    return scopes_ ? static_cast<PenScope>(scopes_->checkedId()) : PenScope::AllSprites;
}

} // namespace quill::ui
