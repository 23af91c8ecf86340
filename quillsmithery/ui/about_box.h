#pragma once

#include "shared/ui/fixed_dialog.h"

namespace quill::ui {

// The credits window `Form3`: shown at start-up and from "A propos de ...".
class AboutBox : public cpc::ui::FixedDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* editor);
};

} // namespace quill::ui
