#include "fixed_dialog.h"

#include <QCloseEvent>
#include <QScreen>

namespace cpc::ui {

FixedDialog::FixedDialog(QWidget* parent, QSize clientSize)
    // Without an owner it is a program's main window, whose closing ends the program.
    : QWidget(parent, (parent ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setFixedSize(clientSize);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void FixedDialog::closeEvent(QCloseEvent* event) {
    emit closed();
    event->accept();
}

} // namespace cpc::ui
