#include "huefold_window.h"

#include "platform/desktop.h"
#include "platform/document_history.h"
#include "platform/guide_window.h"
#include "platform/recent_files.h"
#include "platform/recovery.h"
#include "platform/value_change.h"
#include "platform/window_state.h"
#include "shared/model/palette_file.h"
#include "shared/ui/source_files.h"

#include <QAction>
#include <QCloseEvent>
#include <QShortcut>

namespace huefold::ui {

namespace {

const cpc::ui::PaletteWindowVariant& huefoldVariant() {
    using Action = cpc::ui::PaletteWindowVariant::Action;
    static const cpc::ui::PaletteWindowVariant variant{
        "Huefold by Tolvane",
        "All Huefold",
        990,
        "Used colors",
        840,
        "Pen",
        {{"Command1", "Reset", 120, 1095, Action::Reset},
         {"Command2", "Load Colors", 1320, 1095, Action::LoadColors},
         {"Command3", "Save Colors", 2520, 1095, Action::SaveColors},
         {"Command5", "Help", 3720, 975, Action::Help},
         {"Command4", "Gen. Basic", 4800, 1095, Action::GenBasic}},
        {"Generate a .BAS File", "Basic Files|*.bas", "*.bas", "Basic Code Generated",
         "The BASIC file was not written: the file could not be created."},
        true,
        {"Pen %1: colour %2", "Colour %1: %2", &cpc::English_Color_Names},
        {},
        {},
        {"Pen Colour", "Reset", "Load Colors"}};
    return variant;
}

} // namespace

HuefoldWindow::HuefoldWindow(platform::Desktop& desktop)
    : PaletteWindow(huefoldVariant(), cpc::Default_Inks, desktop), desktop_(desktop),
      history_(new platform::DocumentHistory(platform::Language::English, this)),
      recovery_(new platform::Recovery(
          *history_, platform::Language::English,
          {[this] { return openedFile(); },
           [this] { return std::vector<platform::Bytes>{cpc::savePaletteFile(pens())}; },
           [this](const QString& file, const std::vector<std::vector<std::uint8_t>>& parts) {
               return takeRecoveredPalette(file, parts);
           }})) {
    history_->addItemsTo(this);
    // The window has no menu bar: its context menu holds the history, this export and the
    // palette files loaded or saved last.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    auto* exportItem = new QAction("Export as &Source...", this);
    exportItem->setObjectName("exportSource");
    connect(exportItem, &QAction::triggered, this, &HuefoldWindow::exportSource);
    addAction(exportItem);
    auto* recent = new platform::RecentFilesMenu(
        platform::Language::English, [this](const QString& path) { loadPaletteFile(path); }, this);
    addAction(recent->menuAction());
    connect(this, &PaletteWindow::paletteFileUsed, recent, &platform::RecentFilesMenu::add);
    const auto zx0 = cpc::ui::zx0Items(
        this, desktop_, [this] { return openedFile(); }, platform::Language::English);
    packedItem_ = zx0.packed;
    addAction(zx0.packed);
    addAction(zx0.decoder);
    connect(this, &PaletteWindow::paletteEdited, this,
            [this](const cpc::Palette& before, const cpc::Palette& after, const QString& step) {
                platform::recordChange(*history_, step, before, after,
                                       [this](const cpc::Palette& pens) { setPens(pens); });
            });
    connect(this, &PaletteWindow::paletteMatchesFile, history_, &QUndoStack::setClean);
    connect(history_, &QUndoStack::cleanChanged, this, &HuefoldWindow::showCaption);
    connect(this, &PaletteWindow::helpRequested, this, &HuefoldWindow::showAbout);
    auto* guideKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(guideKey, &QShortcut::activated, this, &HuefoldWindow::openGuide);
    platform::restoreWindowState(this);
}

void HuefoldWindow::openPaletteFile(const QString& path) {
    loadPaletteFile(path);
    history_->clear();
}

void HuefoldWindow::exportSource() {
    cpc::ui::exportSource(this, desktop_, openedFile(), cpc::paletteBlocks(pens()),
                          packedItem_->isChecked(), platform::Language::English);
}

void HuefoldWindow::offerRecovery() {
    recovery_->offerCopies(this, desktop_);
}

// Only a whole palette file, as the copy was written: 16 colours, then CR LF.
bool HuefoldWindow::takeRecoveredPalette(const QString& file,
                                         const std::vector<std::vector<std::uint8_t>>& parts) {
    if (parts.size() != 1) return false;
    const auto pens = cpc::paletteFromBytes(parts.front());
    if (!pens || cpc::savePaletteFile(*pens) != parts.front()) return false;
    setPens(*pens);
    setOpenedFile(file);
    history_->resetClean();
    return true;
}

void HuefoldWindow::showAbout() {
    desktop_.showMessage(this, {},
                         "..--== Huefold ==--..\nCode by Tolvane\n \nPalettes for the Amstrad CPC"
                         "\n \nF1 opens the user guide.",
                         platform::MessageIcon::None);
}

// A star after the caption while the palette has changes not saved.
void HuefoldWindow::showCaption() {
    setWindowTitle(huefoldVariant().caption + (history_->isClean() ? "" : "*"));
}

void HuefoldWindow::closeEvent(QCloseEvent* event) {
    if (!history_->maySetAside(this, desktop_, "The palette has changed. Save the changes?",
                               [this] { return savePalette(); })) {
        event->ignore();
        return;
    }
    platform::saveWindowState(this);
    PaletteWindow::closeEvent(event);
}

void HuefoldWindow::openGuide() {
    platform::showGuide(this, platform::Language::English);
}

} // namespace huefold::ui
