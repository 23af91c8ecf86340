#include "qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {

namespace {

// "Images|*.bmp;*.gif" becomes Qt's "Images (*.bmp *.gif)"; "A|*.a|B|*.b" two such filters.
QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    if (parts.size() < 2) return {filter};
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
}

QString folderKey(const QString& kind) {
    return QStringLiteral("folders/") + (kind.isEmpty() ? QStringLiteral("other") : kind);
}

} // namespace

QtDesktop::QtDesktop(const ProgramIdentity& program) : program_(program) {
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &Desktop::clipboardChanged);
}

Desktop::DialogAnswer QtDesktop::runDialog(QWidget* parent, const FileDialogRequest& request,
                                           bool save) const {
    QStringList filters = qtNameFilters(request.filter);
    // A file of another extension can still be opened, as in any desktop program.
    if (!save)
        filters << (program_.language == Language::French ? QStringLiteral("Tous les fichiers (*)")
                                                          : QStringLiteral("All files (*)"));
    QFileDialog dialog(parent, request.title, request.initialDirectory);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    // The name typed gets the extension of the filter shown when it is accepted.
    dialog.setDefaultSuffix(suffixForFilter(request, 0));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        dialog.setDefaultSuffix(suffixForFilter(request, int(filters.indexOf(chosen))));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {dialog.selectedFiles().constFirst(), int(filters.indexOf(dialog.selectedNameFilter()))};
}

QString QtDesktop::titleOrProgramName(const QString& title) const {
    return title.isEmpty() ? program_.name : title;
}

Desktop::DialogAnswer QtDesktop::askOpenFileName(QWidget* parent,
                                                 const FileDialogRequest& request) {
    return runDialog(parent, request, false);
}

Desktop::DialogAnswer QtDesktop::askSaveFileName(QWidget* parent,
                                                 const FileDialogRequest& request) {
    return runDialog(parent, request, true);
}

QString QtDesktop::rememberedFolder(const QString& kind) {
    return QSettings().value(folderKey(kind)).toString();
}

void QtDesktop::rememberFolder(const QString& kind, const QString& folder) {
    QSettings().setValue(folderKey(kind), folder);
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

std::optional<QStringList> QtDesktop::askNames(QWidget* parent, const NamesRequest& request) {
    QDialog dialog(parent);
    dialog.setWindowTitle(titleOrProgramName(request.title));
    auto* layout = new QVBoxLayout(&dialog);
    // The dialog follows its contents, so a reason of two lines under the fields shows whole.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel(request.text));
    std::vector<QLineEdit*> fields;
    for (const QString& name : request.names) {
        fields.push_back(new QLineEdit(name));
        layout->addWidget(fields.back());
    }
    auto* reason = new QLabel;
    reason->setWordWrap(true);
    layout->addWidget(reason);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    if (program_.language == Language::French)
        buttons->button(QDialogButtonBox::Cancel)->setText("Annuler");
    layout->addWidget(buttons);
    const auto typed = [&] {
        QStringList names;
        for (const QLineEdit* field : fields)
            names << field->text();
        return names;
    };
    // OK waits until every name is one the request takes; the reason says what is wrong.
    const auto check = [&] {
        const QString fault = request.fault(typed());
        reason->setText(fault);
        layout->activate(); // resized at once to the reason's lines, not left at the old height
        buttons->button(QDialogButtonBox::Ok)->setEnabled(fault.isEmpty());
    };
    for (QLineEdit* field : fields)
        QObject::connect(field, &QLineEdit::textChanged, &dialog, check);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    check();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return typed();
}

std::optional<int> QtDesktop::askChoice(QWidget* parent, const QString& title, const QString& text,
                                        const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, titleOrProgramName(title), text, QMessageBox::NoButton,
                    parent);
    std::vector<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons.push_back(box.addButton(choice, QMessageBox::AcceptRole));
    box.addButton(program_.language == Language::French ? "Annuler" : "Cancel",
                  QMessageBox::RejectRole);
    box.exec();
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    if (pressed == buttons.end()) return std::nullopt;
    return int(pressed - buttons.begin());
}

SaveChoice QtDesktop::askSaveChanges(QWidget* parent, const QString& text) {
    const bool french = program_.language == Language::French;
    QMessageBox box(QMessageBox::Warning, program_.name, text, QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(french ? "&Enregistrer" : "&Save", QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(french ? "&Ne pas enregistrer" : "Do&n't Save", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(french ? "Annuler" : "Cancel", QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return SaveChoice::Save;
    if (box.clickedButton() == discard) return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

QImage QtDesktop::clipboardImage() {
    return QApplication::clipboard()->image();
}

bool QtDesktop::clipboardHasImage() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

void QtDesktop::setClipboardImage(const QImage& image) {
    QApplication::clipboard()->setImage(image);
}

bool QtDesktop::hasProgramFor(const QString& path) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The freedesktop's own answer: the file's type, then the program that type opens with.
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty()) return false;
    const auto ask = [&](const QStringList& arguments) {
        QProcess process;
        process.start(xdgMime, arguments);
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished();
            return QString();
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    const QString type = ask({"query", "filetype", path});
    return !type.isEmpty() && !ask({"query", "default", type}).isEmpty();
#else
    Q_UNUSED(path);
    return true;
#endif
}

bool QtDesktop::openInProgram(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
