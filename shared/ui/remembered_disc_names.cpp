#include "remembered_disc_names.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

namespace cpc::ui {

using disc::ExportNames;

namespace {

// Newest first, each entry [document, export, binary, listing, palette], then the routine for an
// export that has one; the oldest go past this many.
constexpr qsizetype Entries_Kept = 32;
const QString Settings_Key = QStringLiteral("discNames/documents");

QString exportKey(const ExportNames& defaults) {
    return QString::fromStdString(defaults.binary + '|' + defaults.listing + '|' +
                                  defaults.palette +
                                  (defaults.routine.empty() ? "" : '|' + defaults.routine));
}

// Where the window keeps the names of work of no file.
QByteArray windowProperty(const ExportNames& defaults) {
    return "discNames|" + exportKey(defaults).toUtf8();
}

QStringList fieldsOf(const ExportNames& names) {
    QStringList fields{QString::fromStdString(names.binary), QString::fromStdString(names.listing),
                       QString::fromStdString(names.palette)};
    if (!names.routine.empty()) fields << QString::fromStdString(names.routine);
    return fields;
}

// The window `widget` is in, as QWidget::window() finds it but through QWidget's inline calls
// alone: the command lines link this file, through the disc exports, and no Qt Widgets.
QWidget* windowOf(QWidget* widget) {
    while (!widget->isWindow() && widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

// A name the settings hold is taken only if AMSDOS would take it (an empty one: a file the
// export does not write).
bool takenByAmsdos(const std::string& name) {
    return name.empty() || disc::amsdosNameFault(name) == disc::NameFault::None;
}

} // namespace

std::optional<ExportNames> rememberedDiscNames(QWidget* parent, const QString& document,
                                               const ExportNames& defaults) {
    QStringList names; // binary, listing, palette, routine
    if (document.isEmpty()) {
        if (parent) names = windowOf(parent)->property(windowProperty(defaults)).toStringList();
    } else {
        const QStringList key{QFileInfo(document).absoluteFilePath(), exportKey(defaults)};
        for (const QVariant& entry : QSettings().value(Settings_Key).toList())
            if (const QStringList fields = entry.toStringList(); fields.mid(0, 2) == key) {
                names = fields.mid(2);
                break;
            }
    }
    if (names.size() != (defaults.routine.empty() ? 3 : 4)) return std::nullopt;
    const ExportNames kept{names[0].toStdString(), names[1].toStdString(), names[2].toStdString(),
                           names.value(3).toStdString()};
    if (!takenByAmsdos(kept.binary) || !takenByAmsdos(kept.listing) ||
        !takenByAmsdos(kept.palette) || !takenByAmsdos(kept.routine))
        return std::nullopt;
    return kept;
}

void rememberDiscNames(QWidget* parent, const QString& document, const ExportNames& defaults,
                       const ExportNames& names) {
    if (document.isEmpty()) {
        if (parent) windowOf(parent)->setProperty(windowProperty(defaults), fieldsOf(names));
        return;
    }
    const QStringList key{QFileInfo(document).absoluteFilePath(), exportKey(defaults)};
    QVariantList entries{key + fieldsOf(names)};
    QSettings settings;
    for (const QVariant& entry : settings.value(Settings_Key).toList())
        if (entries.size() < Entries_Kept && entry.toStringList().mid(0, 2) != key)
            entries << entry;
    settings.setValue(Settings_Key, entries);
}

} // namespace cpc::ui
