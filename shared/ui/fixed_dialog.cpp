#include "fixed_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

namespace cpc::ui {

FixedDialog::FixedDialog(QWidget* parent, QSize clientSize)
    // Without an owner it is a program's main window, whose closing ends the program.
    : QWidget(parent, (parent ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setFixedSize(clientSize);
}

void FixedDialog::showEvent(QShowEvent* event) {
    // Placed when first shown, since the owner may only just have found its own place.
    if (!placed_) {
        placed_ = true;
        if (parentWidget())
            move(parentWidget()->window()->frameGeometry().center() - rect().center());
        else if (const QScreen* screen = this->screen(); screen && !testAttribute(Qt::WA_Moved))
            move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
    // Escape dismisses a dialog as its OK or close box would; a program's only window stays.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && parentWidget()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FixedDialog::closeEvent(QCloseEvent* event) {
    emit closed();
    event->accept();
}

} // namespace cpc::ui
