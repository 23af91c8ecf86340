#pragma once

#include "quillsmithery/model/sprite_sheet.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace quill::ui {

// The choices of a sheet written (its columns, double width) or read (double width, its inks).
class SheetDialog : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Export, Import };
    SheetDialog(Purpose purpose, QWidget* parent);

    SheetLayout layout() const;
    bool takePalette() const;

private:
    QSpinBox* columns_ = nullptr;
    QCheckBox* wide_ = nullptr;
    QCheckBox* palette_ = nullptr;
};

} // namespace quill::ui
