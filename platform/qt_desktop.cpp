#include "qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace platform {

namespace {

// "Images|*.bmp;*.gif" becomes Qt's "Images (*.bmp *.gif)".
QString qtNameFilter(const QString& filter) {
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0) return filter;
    QString patterns = filter.mid(bar + 1);
    patterns.replace(u';', u' ');
    return QStringLiteral("%1 (%2)").arg(filter.left(bar), patterns);
}

QString runDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.initialDirectory,
                       qtNameFilter(request.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString titleOrProgramName(const QString& title) {
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

} // namespace

QString QtDesktop::askOpenFileName(QWidget* parent, const FileDialogRequest& request) {
    return runDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtDesktop::askSaveFileName(QWidget* parent, const FileDialogRequest& request) {
    return runDialog(parent, request, QFileDialog::AcceptSave);
}

void QtDesktop::showMessage(QWidget* parent, const QString& title, const QString& text,
                            MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    titleOrProgramName(title), text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtDesktop::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, titleOrProgramName(title), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

QImage QtDesktop::clipboardImage() {
    return QApplication::clipboard()->image();
}

void QtDesktop::openDocument(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
