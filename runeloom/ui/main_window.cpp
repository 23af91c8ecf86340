#include "main_window.h"

#include "platform/data_files.h"
#include "platform/desktop.h"
#include "platform/document_history.h"
#include "platform/export_target.h"
#include "platform/file_io.h"
#include "platform/guide_window.h"
#include "platform/menu_item.h"
#include "platform/recent_files.h"
#include "platform/recovery.h"
#include "platform/value_change.h"
#include "platform/wheel_forwarding.h"
#include "platform/window_state.h"
#include "runeloom/model/symbol_file.h"
#include "runeloom/model/symbol_listing.h"
#include "runeloom/model/symbol_source.h"
#include "shared/disc/amsdos_disc.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/growing_grid.h"
#include "shared/ui/source_files.h"
#include "symbol_widgets.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>

namespace rune::ui {

using platform::addMenuItem;

namespace {

const QString Caption = "Runeloom by Tolvane";
const QString Reference_Set = "default.rlm";
const QString Not_A_Set_Text = "This file is not a Runeloom symbol set: such a file holds exactly "
                               "14,272 bytes of &FE and &FF. Nothing was loaded.";

// The default window's client area, the grid's and the list's frame, as drawn up.
constexpr QRect Drawn_Client(0, 0, 513, 306);
constexpr QRect Drawn_Grid(8, 8, 193, 193);
constexpr QRect Drawn_Frame(248, 0, 257, 297);
constexpr int Row_Label_Height = 25;

} // namespace

MainWindow::MainWindow(platform::Desktop& desktop, const QString& startDirectory)
    : desktop_(desktop), startDirectory_(startDirectory),
      history_(new platform::DocumentHistory(platform::Language::English, this)),
      recovery_(new platform::Recovery(
          *history_, platform::Language::English,
          {[this] { return setFile_; },
           [this] { return std::vector<platform::Bytes>{saveSymbolSet(editor_.symbols())}; },
           [this](const QString& file, const std::vector<std::vector<std::uint8_t>>& parts) {
               return takeRecoveredSet(file, parts);
           }})) {
    setObjectName("main");
    connect(history_, &QUndoStack::cleanChanged, this, &MainWindow::refreshView);
    setWindowTitle(Caption);
    buildMenus();
    buildControls();
    refreshView();
    platform::restoreWindowState(this);
}

void MainWindow::buildMenus() {
    QMenu* files = menuBar()->addMenu("&Files");
    files->setObjectName("m0");
    addMenuItem(files, "m01", "&New", this, &MainWindow::newSet);
    QAction* open = addMenuItem(files, "m02", "&Open file...", this, &MainWindow::openSet);
    (new platform::RecentFilesMenu(
         platform::Language::English, [this](const QString& path) { openSetFile(path); }, files))
        ->insertAfter(files, open);
    addMenuItem(files, "m03", "&Save symbols", this, &MainWindow::saveSet);
    files->addSeparator()->setObjectName("m05");
    addMenuItem(files, "m08", "&Generate BASIC Code", this, &MainWindow::writeListing);
    addMenuItem(files, "m09", "E&xport to Disc...", this, &MainWindow::exportToDisc);
    addMenuItem(files, "exportSource", "Export as Sour&ce...", this, &MainWindow::exportSource);
    const auto zx0 = cpc::ui::zx0Items(
        this, desktop_, [this] { return setFile_; }, platform::Language::English);
    packedItem_ = zx0.packed;
    files->addAction(zx0.packed);
    files->addAction(zx0.decoder);
    addMenuItem(files, "m06", "&Reset", this, &MainWindow::resetToReferenceSet);
    addMenuItem(files, "m07", "&Quit", this, &MainWindow::quit);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("m1");
    history_->addItemsTo(edit);
    edit->addSeparator();
    addMenuItem(edit, "m11", "Cut", this, &MainWindow::cutSymbol, QKeySequence("Ctrl+X"));
    addMenuItem(edit, "m12", "Copy", this, &MainWindow::copySymbol, QKeySequence("Ctrl+C"));
    pasteAction_ =
        addMenuItem(edit, "m13", "Paste", this, &MainWindow::pasteSymbol, QKeySequence("Ctrl+V"));
    pasteAction_->setEnabled(false);
    edit->addSeparator();
    addMenuItem(edit, "goToCode", "&Go to Code...", this, &MainWindow::focusCodeField,
                QKeySequence("Ctrl+G"));

    QMenu* modify = menuBar()->addMenu("&Modify");
    modify->setObjectName("m2");
    addMenuItem(modify, "m21", "Clear current symbol", this, &MainWindow::clearSymbol);
    addMenuItem(modify, "m22", "&Rotate 90°", this, &MainWindow::rotateSymbol);
    addMenuItem(modify, "m23", "&Invert", this, &MainWindow::invertSymbol);
    addMenuItem(modify, "m24", "Flip &Horizontal", this, &MainWindow::flipHorizontally);
    addMenuItem(modify, "m25", "Flip &Vertical", this, &MainWindow::flipVertically);

    QMenu* help = menuBar()->addMenu("&?");
    help->setObjectName("m3");
    addMenuItem(help, "m32", "&User Guide", this, &MainWindow::openGuide, QKeySequence(Qt::Key_F1));
    addMenuItem(help, "m31", "&About Runeloom...", this, &MainWindow::showAbout);
}

void MainWindow::buildControls() {
    auto* client = new cpc::ui::GrowingClient(Drawn_Client.size(), this);
    setCentralWidget(client);

    grid_ = new SymbolGrid(editor_, client);
    gridArea_ = cpc::ui::scrolledGrid(grid_, client);
    gridArea_->setGeometry(Drawn_Grid);
    connect(grid_, &SymbolGrid::strokeStarted, this, &MainWindow::startStroke);
    connect(grid_, &SymbolGrid::strokeCrossed, this, &MainWindow::continueStroke);
    connect(grid_, &SymbolGrid::strokeEnded, this, &MainWindow::endStroke);

    QFont rowFont;
    rowFont.setFamilies({"Times New Roman", "Liberation Serif", "serif"});
    rowFont.setPointSizeF(14.25);
    for (int r = 0; r < Glyph_Side; ++r) {
        auto* label = new QLabel("0", client);
        label->setObjectName(QString("nbin_%1").arg(r));
        label->setGeometry(208, 8 + 24 * r, 33, Row_Label_Height);
        label->setFrameShape(QFrame::Box);
        // A framed label indents its text by half an x, which cuts the last digit of "255".
        label->setIndent(0);
        label->setFont(rowFont);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
        label->setPalette(palette);
        rowValues_[r] = label;
    }

    const struct {
        const char* name;
        const char* text;
        QRect area;
        void (MainWindow::*handler)();
    } buttons[] = {
        {"Command1", "Cut", {8, 208, 65, 25}, &MainWindow::cutSymbol},
        {"Command2", "Copy", {72, 208, 65, 25}, &MainWindow::copySymbol},
        {"Command3", "Paste", {136, 208, 65, 25}, &MainWindow::pasteSymbol},
        {"Command4", "Clear", {8, 232, 65, 25}, &MainWindow::clearSymbol},
        {"Command5", "Rotate 90°", {72, 232, 65, 25}, &MainWindow::rotateSymbol},
        {"Command6", "Invert", {136, 232, 65, 25}, &MainWindow::invertSymbol},
        {"Command7", "Flip H", {8, 256, 97, 25}, &MainWindow::flipHorizontally},
        {"Command8", "Flip V", {104, 256, 97, 25}, &MainWindow::flipVertically},
    };
    for (const auto& item : buttons) {
        auto* button = new QPushButton(item.text, client);
        button->setObjectName(item.name);
        button->setGeometry(item.area);
        connect(button, &QPushButton::clicked, this, item.handler);
        if (item.handler == &MainWindow::pasteSymbol) pasteButton_ = button;
    }
    pasteButton_->setEnabled(false);

    // Any code at once, where the list would take scrolling: typed, then Enter.
    auto* codeLabel = new QLabel("Code:", client);
    codeLabel->setGeometry(8, 283, 40, 21);
    codeField_ = new QSpinBox(client);
    codeField_->setObjectName("code");
    codeField_->setGeometry(48, 283, 57, 21);
    codeField_->setRange(First_Code, Last_Code);
    codeField_->setKeyboardTracking(false);
    codeLabel->setBuddy(codeField_);
    connect(codeField_, &QSpinBox::valueChanged, this, &MainWindow::showChangedSymbol);
    // Enter gives the keyboard back to the symbol, so Ctrl+C and the others reach the menu's
    // commands instead of the field's text.
    connect(codeField_, &QSpinBox::editingFinished, this, [this] {
        if (codeField_->hasFocus()) beforeCodeField_->setFocus(Qt::OtherFocusReason);
    });

    // The buttons and the code field under the grid move down with it.
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->y() > Drawn_Grid.bottom()) underGrid_.push_back({control, control->pos()});

    frame_ = new QGroupBox("Symbols list", client);
    auto* frame = frame_;
    frame->setObjectName("Frame1");
    frame->setGeometry(Drawn_Frame);

    list_ = new SymbolList(editor_, frame);
    list_->move(16, 24);
    connect(list_, &SymbolList::symbolClicked, this, &MainWindow::symbolClicked);
    grid_->setFocusPolicy(Qt::ClickFocus);
    list_->setFocusPolicy(Qt::ClickFocus);
    beforeCodeField_ = grid_;

    bar_ = new QScrollBar(Qt::Vertical, frame);
    bar_->setObjectName("bar");
    connect(bar_, &QScrollBar::valueChanged, this, &MainWindow::refreshView);
    platform::forwardWheel(list_, bar_);
    client->setLayOut([this](QSize size) { layOutControls(size); });
    cpc::ui::addZoomKeys(
        this, [this](int steps) { grid_->zoomBy(steps); }, [this] { grid_->zoomToFit(); });
}

// The grid takes the largest whole-pixel cells the window's growth leaves room for, each row's
// value beside its row; the list's frame the width and height left.
void MainWindow::layOutControls(QSize client) {
    const QSize grown = client - Drawn_Client.size();
    const int side = SymbolGrid::fittingSide(Drawn_Grid.size() + grown);
    const int moved = side - Drawn_Grid.width();
    gridArea_->setGeometry(QRect(Drawn_Grid.topLeft(), QSize(side, side)));
    grid_->fitTo({side, side});
    const int step = (side - 1) / Glyph_Side;
    for (int r = 0; r < Glyph_Side; ++r)
        rowValues_[r]->move(Drawn_Grid.right() + 8 + moved,
                            Drawn_Grid.top() + step * r + (step + 1 - Row_Label_Height) / 2);
    for (const auto& [control, drawn] : underGrid_)
        control->move(drawn + QPoint(0, moved));
    const QRect frame =
        Drawn_Frame.translated(moved, 0).adjusted(0, 0, grown.width() - moved, grown.height());
    frame_->setGeometry(frame);
    // Inside the frame, as drawn: the list at (16, 24), the bar 25 pixels from its right.
    bar_->setGeometry(frame.width() - 25, 24, 17, frame.height() - 40);
    list_->fitTo({frame.width() - 48, frame.height() - 37});
    bar_->setRange(First_Code, Last_Code - list_->count() + 1);
    bar_->setSingleStep(list_->columns());
    bar_->setPageStep(list_->columns());
    refreshView();
}

void MainWindow::refreshView() {
    list_->setFirstListed(bar_->value());
    showCellsChanged();
    const QSignalBlocker quiet(codeField_);
    codeField_->setValue(editor_.currentSymbol());
    setWindowTitle(QString("%1 [Symbol %2]").arg(Caption).arg(editor_.currentSymbol()) +
                   (history_->isClean() ? "" : "*"));
}

void MainWindow::startStroke(int pixel) {
    strokeBefore_ = editor_.current();
    editor_.toggleCell(pixel);
    strokeInk_ = editor_.current()[pixel] != 0;
    showCellsChanged();
}

void MainWindow::continueStroke(const QList<int>& pixels) {
    for (const int pixel : pixels)
        editor_.setCell(pixel, strokeInk_);
    showCellsChanged();
}

void MainWindow::endStroke() {
    recordSymbolChange("Toggle Pixel", strokeBefore_);
}

void MainWindow::showCellsChanged() {
    grid_->update();
    for (int r = 0; r < Glyph_Side; ++r)
        rowValues_[r]->setText(QString::number(rowByte(editor_.current(), r)));
    list_->update();
}

void MainWindow::changeSymbol(const QString& step, const std::function<void()>& edit) {
    const Glyph before = editor_.current();
    edit();
    recordSymbolChange(step, before);
    refreshView();
}

void MainWindow::recordSymbolChange(const QString& step, const Glyph& before) {
    const int code = editor_.currentSymbol();
    platform::recordChange(*history_, step, before, editor_.current(),
                           [this, code](const Glyph& glyph) {
                               editor_.setGlyph(code, glyph);
                               showChangedSymbol(code);
                           });
}

// Undo and redo show the symbol they change, and the code field the code typed: selected, its
// thumbnail in the list.
void MainWindow::showChangedSymbol(int code) {
    editor_.selectSymbol(code);
    const int first = bar_->value();
    if (code < first || code >= first + list_->count())
        bar_->setValue(std::clamp(code - list_->count() / 2, bar_->minimum(), bar_->maximum()));
    refreshView();
}

bool MainWindow::maySetSetAside() {
    return history_->maySetAside(this, desktop_, "The symbols have changed. Save the changes?",
                                 [this] { return saveSetToFile(); });
}

void MainWindow::focusCodeField() {
    if (list_->hasFocus() || grid_->hasFocus()) beforeCodeField_ = focusWidget();
    codeField_->setFocus(Qt::ShortcutFocusReason);
    codeField_->selectAll();
}

void MainWindow::symbolClicked(int k) {
    editor_.selectSymbol(list_->firstListed() + k);
    refreshView();
}

void MainWindow::enablePaste() {
    pasteAction_->setEnabled(true);
    pasteButton_->setEnabled(true);
}

// After New, Open and Reset: a history of its own, nothing to save yet.
void MainWindow::backToFirstSymbol() {
    history_->clear();
    bar_->setValue(First_Code);
    refreshView();
}

void MainWindow::newSet() {
    if (!maySetSetAside()) return;
    editor_.newSet();
    setFile_.clear();
    backToFirstSymbol();
}

bool MainWindow::takeSet(const QString& path, const QString& unreadable, const QString& refusal) {
    QString reason;
    const auto bytes = platform::readFileStart(path, Symbol_File_Size + 1, &reason);
    if (!bytes) {
        desktop_.showMessage(this, {}, platform::failureText(unreadable, path, reason),
                             platform::MessageIcon::Critical);
        return false;
    }
    const auto symbols = loadSymbolSet(*bytes);
    if (!symbols) {
        desktop_.showMessage(this, {}, refusal, platform::MessageIcon::Critical);
        return false;
    }
    editor_.replaceSet(*symbols);
    setFile_ = path;
    backToFirstSymbol();
    return true;
}

void MainWindow::offerRecovery() {
    recovery_->offerCopies(this, desktop_);
}

bool MainWindow::takeRecoveredSet(const QString& file,
                                  const std::vector<std::vector<std::uint8_t>>& parts) {
    const auto symbols = parts.size() == 1 ? loadSymbolSet(parts.front()) : std::nullopt;
    if (!symbols) return false;
    editor_.replaceSet(*symbols);
    setFile_ = file;
    backToFirstSymbol();
    history_->resetClean();
    return true;
}

void MainWindow::openSet() {
    if (!maySetSetAside()) return;
    const auto name = desktop_.chooseFileToOpen(
        this, {"Open CPC Symbols", "CPC Symbols Files|*.rlm;*.sym", "*.rlm", setFile_, "rlm"});
    if (name) readSet(*name);
}

void MainWindow::openSetFile(const QString& path) {
    if (maySetSetAside()) readSet(path);
}

void MainWindow::readSet(const QString& path) {
    if (takeSet(path, "The file could not be read. Nothing was loaded.", Not_A_Set_Text))
        platform::RecentFilesMenu::add(path);
}

void MainWindow::saveSet() {
    saveSetToFile();
}

bool MainWindow::saveSetToFile() {
    const auto name = desktop_.chooseFileToSave(
        this,
        {"Save Symbols Definition as...", "Symbols Definition Files|*.rlm", {}, setFile_, {}});
    if (!name) return false;
    const auto result = platform::writeFileWhole(*name, saveSymbolSet(editor_.symbols()));
    if (!result) {
        desktop_.showMessage(
            this, {},
            platform::failureText("The symbols were not saved: the file could not be written.",
                                  *name, result.reason),
            platform::MessageIcon::Critical);
        return false;
    }
    history_->setClean();
    setFile_ = *name;
    platform::RecentFilesMenu::add(*name);
    bar_->setValue(First_Code);
    return true;
}

void MainWindow::resetToReferenceSet() {
    if (!maySetSetAside()) return;
    const QString notRead =
        "The reference set \"default.rlm\" could not be read. Nothing was changed.";
    takeSet(platform::dataFilePath(Reference_Set, startDirectory_), notRead, notRead);
}

// The codes a game needs, often a few letters of the set; the whole set unless changed.
std::optional<MainWindow::CodeRange> MainWindow::askCodeRange(const QString& title) {
    const auto codeOf = [](const QString& text) {
        bool number = false;
        const int code = text.trimmed().toInt(&number);
        return number && code >= First_Code && code <= Last_Code ? code : -1;
    };
    const auto range = desktop_.askNames(
        this, {title,
               "The first and the last code exported:",
               {QString::number(First_Code), QString::number(Last_Code)},
               [&](const QStringList& codes) {
                   const int first = codeOf(codes[0]);
                   return first < 0 || codeOf(codes[1]) < first
                              ? QString("The codes go from %1 to %2, the first not after the last.")
                                    .arg(First_Code)
                                    .arg(Last_Code)
                              : QString();
               }});
    if (!range) return std::nullopt;
    return CodeRange{codeOf((*range)[0]), codeOf((*range)[1])};
}

void MainWindow::exportSource() {
    const auto range = askCodeRange("Export as Source");
    if (!range) return;
    cpc::ui::exportSource(this, desktop_, setFile_,
                          symbolSourceBlocks(editor_.symbols(), range->first, range->last),
                          packedItem_->isChecked(), platform::Language::English);
}

void MainWindow::writeListing() {
    const auto range = askCodeRange("Generate a .BAS File");
    if (!range) return;
    const auto name = desktop_.chooseFileToSave(
        this, {"Generate a .BAS File", "Basic Files|*.bas", "*.bas", setFile_, {}});
    if (!name ||
        !platform::mayExportTo(this, desktop_, *name, setFile_, {}, platform::Language::English))
        return;
    const auto result = platform::writeFileWhole(
        *name, symbolListing(editor_.symbols(), range->first, range->last));
    if (!result) {
        desktop_.showMessage(
            this, {},
            platform::failureText("The BASIC file was not written: the file could not be created.",
                                  *name, result.reason),
            platform::MessageIcon::Critical);
        return;
    }
    desktop_.showMessage(this, {}, "Basic File Generated.", platform::MessageIcon::None);
}

void MainWindow::exportToDisc() {
    const auto range = askCodeRange("Export to Disc");
    if (!range) return;
    cpc::ui::exportToDisc(
        this, desktop_, setFile_, Symbol_Disc_Names,
        [&](const auto& names) {
            return symbolDiscFiles(editor_.symbols(), names, range->first, range->last);
        },
        platform::Language::English);
}

void MainWindow::quit() {
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!maySetSetAside()) {
        event->ignore();
        return;
    }
    platform::saveWindowState(this);
    event->accept();
}

void MainWindow::openGuide() {
    platform::showGuide(this, platform::Language::English);
}

void MainWindow::showAbout() {
    desktop_.showMessage(this, "About...",
                         "..--== Runeloom ==--..\n        Code by Tolvane\n \n"
                         "Characters for the Amstrad CPC",
                         platform::MessageIcon::None);
}

void MainWindow::cutSymbol() {
    changeSymbol("Cut", [this] { editor_.cut(); });
    enablePaste();
}

void MainWindow::copySymbol() {
    editor_.copy();
    enablePaste();
}

void MainWindow::pasteSymbol() {
    changeSymbol("Paste", [this] { editor_.paste(); });
}

void MainWindow::clearSymbol() {
    changeSymbol("Clear", [this] { editor_.clear(); });
}

void MainWindow::rotateSymbol() {
    changeSymbol("Rotate 90°", [this] { editor_.rotate(); });
}

void MainWindow::invertSymbol() {
    changeSymbol("Invert", [this] { editor_.invert(); });
}

void MainWindow::flipHorizontally() {
    changeSymbol("Flip Horizontal", [this] { editor_.flipH(); });
}

void MainWindow::flipVertically() {
    changeSymbol("Flip Vertical", [this] { editor_.flipV(); });
}

} // namespace rune::ui
