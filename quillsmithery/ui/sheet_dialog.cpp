#include "sheet_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace quill::ui {

SheetDialog::SheetDialog(Purpose purpose, QWidget* parent) : QDialog(parent) {
    setObjectName("sheetDialog");
    const bool exporting = purpose == Purpose::Export;
    setWindowTitle(exporting ? "Exporter une planche PNG" : "Importer une planche PNG");
    auto* form = new QFormLayout(this);
    if (exporting) {
        columns_ = new QSpinBox(this);
        columns_->setObjectName("sheetColumns");
        columns_->setRange(1, Max_Sheet_Cells);
        columns_->setValue(Default_Sheet_Columns);
        form->addRow("Sprites par rangée :", columns_);
    }
    wide_ = new QCheckBox("Pixels deux fois plus larges, comme sur le CPC", this);
    wide_->setObjectName("sheetWide");
    form->addRow(wide_);
    if (!exporting) {
        palette_ = new QCheckBox("Prendre la palette de la planche", this);
        palette_->setObjectName("sheetPalette");
        form->addRow(palette_);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

SheetLayout SheetDialog::layout() const {
    return {columns_ ? columns_->value() : Default_Sheet_Columns, wide_->isChecked()};
}

bool SheetDialog::takePalette() const {
    return palette_ && palette_->isChecked();
}

} // namespace quill::ui
