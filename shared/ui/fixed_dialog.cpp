#include "fixed_dialog.h"

#include <QCloseEvent>
#include <QScreen>

namespace cpc::ui {

FixedDialog::FixedDialog(QWidget* parent, QSize clientSize)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setFixedSize(clientSize);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void FixedDialog::closeEvent(QCloseEvent* event) {
    emit closed();
    event->accept();
}

} // namespace cpc::ui
