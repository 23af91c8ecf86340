#include "editor_window.h"

#include "about_box.h"
#include "bank_file_commands.h"
#include "canvas_controller.h"
#include "editor_texts.h"
#include "editor_widgets.h"
#include "platform/desktop.h"
#include "platform/document_history.h"
#include "platform/guide_window.h"
#include "platform/menu_item.h"
#include "platform/recent_files.h"
#include "platform/screen_placement.h"
#include "platform/value_change.h"
#include "platform/wheel_forwarding.h"
#include "platform/window_state.h"
#include "player_command.h"
#include "plus_sprite_export.h"
#include "preview_window.h"
#include "quillsmithery/model/drawing_tools.h"
#include "quillsmithery/model/edit_target.h"
#include "quillsmithery/model/figure.h"
#include "quillsmithery/model/sprite_ranges.h"
#include "shared/ui/geometry.h"
#include "shared/ui/growing_grid.h"
#include "shared/ui/labels.h"
#include "shared/ui/palette_window.h"
#include "shared/ui/source_files.h"
#include "sprite_range_commands.h"
#include "timeline_placement.h"
#include "tool_icons.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <tuple>

namespace quill::ui {

using cpc::ui::twipsPoint;
using cpc::ui::twipsRect;

using platform::addMenuItem;

namespace {

// The default window's client area, the grid's and the list's scroll bar's, as drawn up.
constexpr QRect Drawn_Client = twipsRect(0, 0, 11850, 8295);
constexpr QRect Drawn_Grid = twipsRect(120, 120, 4815, 5775);
constexpr QRect Drawn_Bar = twipsRect(11280, 240, 255, 7095);

const cpc::ui::PaletteWindowVariant& paletteVariant() {
    using Action = cpc::ui::PaletteWindowVariant::Action;
    static const cpc::ui::PaletteWindowVariant variant{
        "Palette",
        "Palette CPC",
        855,
        "Couleurs utilisées",
        1215,
        "Encre",
        {{"Command1", "Reset", 120, 1215, Action::Reset},
         {"Command3", "OK", 1920, 1095, Action::Ok},
         {"Command4", "Générer le code Basic de la palette", 3120, 2775, Action::GenBasic}},
        {Listing_Dialog_Title, "Fichiers Basic|*.bas", "*.bas", "Code Basic généré",
         Listing_Not_Written_Text},
        false,
        {"Encre %1 : couleur %2", "Couleur %1 : %2", &cpc::French_Color_Names},
        Done_Title,
        Error_Title,
        {"Couleur d'une encre", "Reset de la palette", {}},
        platform::Language::French};
    return variant;
}

} // namespace

EditorWindow::EditorWindow(platform::Desktop& desktop)
    : desktop_(desktop), history_(new platform::DocumentHistory(platform::Language::French, this)),
      files_(new BankFileCommands(*this, desktop, editor_, *history_)), clipboard_(desktop),
      ranges_(new SpriteRangeCommands(*this, desktop, editor_)) {
    setObjectName("editor");
    connect(history_, &QUndoStack::cleanChanged, this, &EditorWindow::showSprite);
    connect(files_, &BankFileCommands::bankReplaced, this, &EditorWindow::showNewBank);
    connect(files_, &BankFileCommands::paletteRead, this, &EditorWindow::takeReadPalette);
    connect(files_, &BankFileCommands::framesRead, this, &EditorWindow::changeSprites);
    connect(ranges_, &SpriteRangeCommands::bankEdited, this,
            [this](const QString& step, const SpriteChanges& changes,
                   const std::vector<Animation>& animations) {
                changeBank(step, changes, animations);
            });
    connect(ranges_, &SpriteRangeCommands::chosenChanged, this, [this] { list_->update(); });
    buildMenus();
    buildToolBar();
    buildControls();
    connect(&desktop_, &platform::Desktop::clipboardChanged, this, &EditorWindow::updatePasteItems);
    updatePasteItems();
    redrawSpriteList();
    showSprite();
    platform::restoreWindowState(this);
}

void EditorWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&Fichier");
    file->setObjectName("m0");
    // The bank's own file, a separator (no name), then what goes out of it and comes into it.
    const struct {
        const char* name;
        const char* text;
        void (BankFileCommands::*command)();
        QKeySequence shortcut;
    } bankItems[] = {
        {"m01", "&Nouvelle banque", &BankFileCommands::newBank, QKeySequence("Ctrl+N")},
        {"m02", "&Ouvrir une banque", &BankFileCommands::openBank, QKeySequence("Ctrl+O")},
        {"m03", "&Enregistrer la banque", &BankFileCommands::saveBank, {}},
        {"saveInPlace", "En&registrer", &BankFileCommands::saveBankInPlace, QKeySequence("Ctrl+S")},
        {nullptr, nullptr, nullptr, {}},
        {"m05", "&Gérérer le code Basic", &BankFileCommands::writeLoaderListing, {}},
        {"m08", "Exporter &SPRITE.BIN…", &BankFileCommands::exportSpriteBinary, {}},
        {"m09", "Exporter vers une &disquette…", &BankFileCommands::exportToDisc, {}},
        {"m10", "Im&porter SPRITE.BIN…", &BankFileCommands::importSpriteBinary, {}},
        {"exportSource", "Exporter pour un progra&mme…", &BankFileCommands::exportSource, {}},
        {"exportSheet", "E&xporter une planche PNG…", &BankFileCommands::exportSheet, {}},
        {"importSheet", "Importer une p&lanche PNG…", &BankFileCommands::importSheet, {}},
        {"importPicture", "Importer une &image…", &BankFileCommands::importPicture, {}},
        {"exportGif", "Exporter l'anima&tion en GIF…", &BankFileCommands::exportAnimationGif, {}},
        {"exportAnimationSource",
         "Exporter les &animations pour un programme…",
         &BankFileCommands::exportAnimationSource,
         {}},
        {"exportAnimationBinary",
         "Exporter les animations en &binaire…",
         &BankFileCommands::exportAnimationBinary,
         {}},
    };
    for (const auto& item : bankItems) {
        if (item.name)
            addMenuItem(file, item.name, item.text, files_, item.command, item.shortcut);
        else
            file->addSeparator();
    }
    auto* player =
        new PlayerCommand(*this, desktop_, editor_, [this] { return files_->bankFile(); });
    addMenuItem(file, "tryOnCpc", "Essa&yer sur le CPC…", player, &PlayerCommand::tryOnCpc);
    auto* recent = new platform::RecentFilesMenu(
        platform::Language::French, [this](const QString& name) { openBankFile(name); }, file);
    recent->insertAfter(file, file->findChild<QAction*>("m02"));
    connect(files_, &BankFileCommands::bankFileChanged, recent, &platform::RecentFilesMenu::add);
    const auto zx0 = cpc::ui::zx0Items(
        this, desktop_, [this] { return files_->bankFile(); }, platform::Language::French);
    file->addAction(zx0.packed);
    file->addAction(zx0.decoder);
    files_->setPackedItem(zx0.packed);
    // Exports for the CPC Plus alone, before the try on the CPC; they follow the ZX0 box too.
    QMenu* exports = new QMenu("Exporter", file);
    exports->setObjectName("exportMenu");
    file->insertMenu(file->findChild<QAction*>("tryOnCpc"), exports);
    auto* plus = new PlusSpriteExport(
        *this, desktop_, editor_, [this] { return files_->bankFile(); },
        [packed = zx0.packed] { return packed->isChecked(); });
    addMenuItem(exports, "exportPlusSprites", "&Sprites matériels (CPC Plus)", plus,
                &PlusSpriteExport::exportPlusSprites);
    file->addSeparator();
    addMenuItem(file, "m07", "&Quitter", this, &EditorWindow::quit);

    QMenu* edit = menuBar()->addMenu("&Edition");
    edit->setObjectName("m1");
    history_->addItemsTo(edit);
    edit->addSeparator();
    addMenuItem(edit, "m11", "Effacer le sprite en cours", this, &EditorWindow::clearSprite);
    edit->addSeparator();
    addMenuItem(edit, "m13", "Couper", this, &EditorWindow::cutSprite, QKeySequence("Ctrl+X"));
    addMenuItem(edit, "m14", "Copier", this, &EditorWindow::copySprite, QKeySequence("Ctrl+C"));
    pasteAction_ = addMenuItem(edit, "m15", "Coller", this, &EditorWindow::pasteSprite,
                               QKeySequence("Ctrl+V"));
    pasteTransparentAction_ = addMenuItem(edit, "pasteTransparent", Transparent_Paste_Text, this,
                                          &EditorWindow::pasteTransparently);
    edit->addSeparator();
    addMenuItem(edit, "insertSprite", "Insérer un sprite vide", ranges_,
                &SpriteRangeCommands::insertSprite);
    addMenuItem(edit, "deleteSprite", "Supprimer le sprite", ranges_,
                &SpriteRangeCommands::deleteSprites);

    QMenu* effects = menuBar()->addMenu("Effe&ts"); // Alt+E is Edition's
    effects->setObjectName("m2");
    addMenuItem(effects, "m22", "Retournement horizontal", this, &EditorWindow::flipHorizontally,
                QKeySequence(Qt::Key_F1));
    addMenuItem(effects, "m23", "Retournement vertical", this, &EditorWindow::flipVertically,
                QKeySequence(Qt::Key_F2));
    addMenuItem(effects, "m26", "Aperçu…", this, &EditorWindow::showPreview);
    effects->addSeparator();
    const struct {
        const char* name;
        const char* text;
        Qt::Key key;
        Shift direction;
    } shifts[] = {
        {"shiftLeft", "Décaler vers la gauche", Qt::Key_Left, Shift::Left},
        {"shiftRight", "Décaler vers la droite", Qt::Key_Right, Shift::Right},
        {"shiftUp", "Décaler vers le haut", Qt::Key_Up, Shift::Up},
        {"shiftDown", "Décaler vers le bas", Qt::Key_Down, Shift::Down},
    };
    for (const auto& shift : shifts) {
        const QString step = shift.text;
        QAction* action = effects->addAction(step, this, [this, step, direction = shift.direction] {
            transformTarget(step, [this, direction](const EditTarget& target) {
                return shiftTarget(editor_.spriteBank(), target, direction);
            });
        });
        action->setObjectName(shift.name);
        action->setShortcut(QKeySequence(Qt::ControlModifier | shift.key));
    }
    QAction* mirror = effects->addAction("Dessin en miroir");
    mirror->setObjectName("mirrorDrawing");
    mirror->setCheckable(true);
    connect(mirror, &QAction::toggled, this, [this](bool on) { editor_.setMirrorDrawing(on); });
    effects->addSeparator();
    // In the tool bar too, where the tools' single letters are.
    figureMode_ =
        effects->addAction(figureIcon(palette().color(QPalette::WindowText)), "Figure entière");
    figureMode_->setObjectName("figureMode");
    figureMode_->setCheckable(true);
    figureMode_->setShortcut(Qt::Key_F);
    figureMode_->setShortcutContext(Qt::WindowShortcut);
    figureMode_->setToolTip("Figure entière (F) : toute l'image de l'animation du sprite en cours");
    connect(figureMode_, &QAction::toggled, this, [this](bool on) {
        editor_.setWholeFigure(on);
        showSprite();
    });
    addMenuItem(effects, "duplicateFrame", "Dupliquer l'image", this,
                &EditorWindow::duplicateFrame);
    effects->addSeparator();
    addMenuItem(effects, "replacePen", "Remplacer un stylo…", this, &EditorWindow::replacePen);
    addMenuItem(effects, "swapPens", "Échanger deux stylos…", this, &EditorWindow::swapPens);

    QMenu* help = menuBar()->addMenu("&Aide");
    help->setObjectName("m3");
    addMenuItem(help, "m31", "Guide d'utilisation", this, &EditorWindow::openGuide);
    addMenuItem(help, "m32", "A propos de ...", this, &EditorWindow::showAbout);
}

// Single letters, as pixel editors have them; a window shortcut, so a text field with the focus
// would keep its letters.
void EditorWindow::buildToolBar() {
    QToolBar* tools = addToolBar("Outils");
    tools->setObjectName("tools");
    tools->setMovable(false);
    tools->toggleViewAction()->setVisible(false);
    tools_ = tools;
    const struct {
        const char* name;
        const char* text;
        Qt::Key key;
        const char* hint;
        Tool tool;
    } entries[] = {
        {"toolPencil", "Crayon", Qt::Key_B, "", Tool::Pencil},
        {"toolLine", "Ligne", Qt::Key_L, " ; Maj : horizontale, verticale ou à 45°", Tool::Line},
        {"toolRectangle", "Rectangle", Qt::Key_U, " ; Maj : plein", Tool::Rectangle},
        {"toolFill", "Remplissage", Qt::Key_G, "", Tool::Fill},
        {"toolPicker", "Pipette", Qt::Key_I, " ; Alt+clic avec tout outil", Tool::Picker},
        {"selectTool", "Sélection", Qt::Key_M, " ; Ctrl+A : toute la figure", Tool::Select},
    };
    auto* group = new QActionGroup(this);
    for (const auto& entry : entries) {
        QAction* action = tools->addAction(
            toolIcon(entry.tool, palette().color(QPalette::WindowText)), entry.text, this,
            [this, tool = entry.tool] { canvas_->selectTool(tool); });
        action->setObjectName(entry.name);
        action->setCheckable(true);
        action->setChecked(entry.tool == First_Tool);
        action->setShortcut(entry.key);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setToolTip(
            QString("%1 (%2)%3").arg(entry.text, QKeySequence(entry.key).toString(), entry.hint));
        group->addAction(action);
    }
    tools->addSeparator();
    tools->addAction(figureMode_);
    auto* spacer = new QWidget(tools);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tools->addWidget(spacer);
    bankName_ = new QLabel(tools);
    bankName_->setObjectName("bankName");
    bankName_->setContentsMargins(0, 0, 8, 0);
    tools->addWidget(bankName_);
    connect(files_, &BankFileCommands::bankFileChanged, this, &EditorWindow::showBankFile);
    showBankFile(files_->bankFile());
}

// The tool bar names the bank's file, which Enregistrer writes back to.
void EditorWindow::showBankFile(const QString& name) {
    bankName_->setText(name.isEmpty() ? "Sans nom" : QFileInfo(name).fileName());
}

template <typename Receiver>
QPushButton* EditorWindow::addButton(const char* name, const QString& text, QRect area,
                                     Receiver* receiver, void (Receiver::*handler)()) {
    auto* button = new QPushButton(text, centralWidget());
    button->setObjectName(name);
    button->setGeometry(area);
    connect(button, &QPushButton::clicked, receiver, handler);
    return button;
}

void EditorWindow::buildControls() {
    auto* client = new cpc::ui::GrowingClient(Drawn_Client.size(), this);
    setCentralWidget(client);

    grid_ = new SpriteGrid(editor_, client);
    gridArea_ = cpc::ui::scrolledGrid(grid_, client);
    gridArea_->setGeometry(QRect(Drawn_Grid.topLeft(), grid_->size()));
    canvas_ = new CanvasController(editor_, *grid_, this);
    connect(canvas_, &CanvasController::penPicked, this, &EditorWindow::refreshPenIndicator);
    connect(canvas_, &CanvasController::spritePainted, this, &EditorWindow::showPaintedSprite);
    connect(
        canvas_, &CanvasController::figureChanged, this,
        [this](const QString& step, const SpriteChanges& changes) { changeBank(step, changes); });

    swatches_ = new PenSwatches(editor_, client);
    swatches_->move(twipsPoint(5040, 120));
    connect(swatches_, &PenSwatches::penPressed, canvas_, &CanvasController::pickPen);

    leftIndicator_ = new PenIndicator(editor_, MouseButton::Left, client);
    leftIndicator_->setGeometry(twipsRect(5760, 120, 375, 1935));
    rightIndicator_ = new PenIndicator(editor_, MouseButton::Right, client);
    rightIndicator_->setGeometry(twipsRect(5760, 2040, 375, 1935));

    addButton("Command1", "Palette", twipsRect(5040, 4080, 1095, 375), this,
              &EditorWindow::editPalette);
    addButton("Command6", "Importer", twipsRect(5040, 4560, 1095, 375), files_,
              &BankFileCommands::importBankPalette);
    addButton("Command9", "Charger", twipsRect(5040, 5040, 1095, 375), files_,
              &BankFileCommands::loadPaletteFile);
    addButton("Command2", "Effacer", twipsRect(120, 6000, 1215, 375), this,
              &EditorWindow::clearSprite);
    addButton("Command3", "Couper", twipsRect(1320, 6000, 1215, 375), this,
              &EditorWindow::cutSprite);
    addButton("Command4", "Copier", twipsRect(2520, 6000, 1215, 375), this,
              &EditorWindow::copySprite);
    pasteButton_ = addButton("Command5", "Coller", twipsRect(3720, 6000, 1215, 375), this,
                             &EditorWindow::pasteSprite);
    addButton("Command7", "Retournement Horizontal", twipsRect(120, 6360, 2415, 375), this,
              &EditorWindow::flipHorizontally);
    addButton("Command8", "Retournement Vertical", twipsRect(2520, 6360, 2415, 375), this,
              &EditorWindow::flipVertically);

    list_ = new SpriteList(editor_, client);
    list_->move(twipsPoint(6480, 240) - SpriteList::thumbnailRect(0).topLeft());
    // A click on the list is outside the grid: a floating region is put down first.
    connect(list_, &SpriteList::thumbnailClicked, canvas_, &CanvasController::putDownFloating);
    connect(list_, &SpriteList::thumbnailClicked, this, &EditorWindow::thumbnailClicked);
    connect(list_, &SpriteList::thumbnailChosen, this,
            [this](int k, Qt::KeyboardModifiers modifiers) {
                ranges_->choose(list_->firstListed() + k, modifiers);
            });
    connect(list_, &SpriteList::thumbnailDropped, this, [this](int from, int to) {
        ranges_->moveSprites(list_->firstListed() + from, list_->firstListed() + to);
    });

    // Over the list's margin, where the red frame of the top row may show.
    auto* heading = new QLabel("Liste des sprites", client);
    heading->setObjectName("Label1");
    heading->setGeometry(twipsRect(6480, 0, 3015, 255));
    cpc::ui::growToText(heading);

    bar_ = new QScrollBar(Qt::Vertical, client);
    bar_->setObjectName("bar");
    bar_->setGeometry(Drawn_Bar);
    bar_->setValue(1);
    connect(bar_, &QScrollBar::valueChanged, this, &EditorWindow::redrawSpriteList);
    platform::forwardWheel(list_, bar_);

    // The controls right of the grid move right with it, the ones under it move down.
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != gridArea_ && control != bar_)
            drawn_.push_back({control, control->geometry(),
                              control->x() >= Drawn_Grid.right() ? Qt::Horizontal : Qt::Vertical});
    client->setLayOut([this](QSize size) { layOutControls(size); });

    // On the client area, so that they rest with it while another window keeps the editor.
    for (const auto& [name, key, handler] :
         {std::tuple{"previousSprite", Qt::Key_PageUp, &EditorWindow::selectPreviousSprite},
          std::tuple{"nextSprite", Qt::Key_PageDown, &EditorWindow::selectNextSprite}}) {
        auto* action = new QAction(client);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        client->addAction(action);
    }
    addSelectionKeys(client);
    cpc::ui::addZoomKeys(
        client, [this](int steps) { grid_->zoomBy(steps); }, [this] { grid_->zoomToFit(); });
}

// The grid takes the largest whole-pixel cells the window's growth leaves room for; the list
// the width and height left, its scroll bar at the window's right edge.
void EditorWindow::layOutControls(QSize client) {
    const QSize grown = client - Drawn_Client.size();
    const QSize area = SpriteGrid::spriteArea(Drawn_Grid.size() + grown);
    const QSize moved = area - Drawn_Grid.size();
    for (const auto& [control, drawn, follows] : drawn_)
        control->setGeometry(drawn.translated(follows == Qt::Horizontal ? moved.width() : 0,
                                              follows == Qt::Vertical ? moved.height() : 0));
    gridArea_->setGeometry(QRect(Drawn_Grid.topLeft(), area));
    grid_->fitTo(area);
    bar_->setGeometry(Drawn_Bar.translated(grown.width(), 0).adjusted(0, 0, 0, grown.height()));
    list_->fitTo({bar_->x() - list_->x(), client.height() - list_->y()});
    bar_->setRange(1, std::max(1, Last_Listed_Sprite - list_->count() + 1));
    bar_->setSingleStep(list_->columns());
    bar_->setPageStep(list_->columns());
    redrawSpriteList();
}

// The selection's keys, which do nothing without one but Ctrl+A, which makes one.
void EditorWindow::addSelectionKeys(QWidget* client) {
    const struct {
        const char* name;
        QKeySequence key;
        std::function<void()> command;
    } keys[] = {
        {"selectAll", QKeySequence("Ctrl+A"), [this] { canvas_->selectAll(); }},
        {"dropSelection", QKeySequence(Qt::Key_Escape), [this] { canvas_->dropSelection(); }},
        {"putDownSelection", QKeySequence(Qt::Key_Return), [this] { canvas_->putDownFloating(); }},
        {"putDownSelectionEnter", QKeySequence(Qt::Key_Enter),
         [this] { canvas_->putDownFloating(); }},
        {"clearSelection", QKeySequence(Qt::Key_Delete), [this] { canvas_->clearSelection(); }},
    };
    for (const auto& key : keys) {
        auto* action = new QAction(client);
        action->setObjectName(key.name);
        action->setShortcut(key.key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, key.command);
        client->addAction(action);
    }
}

void EditorWindow::showSprite() {
    grid_->followFigure();
    canvas_->figureShown();
    // A star after the caption while the bank has changes not saved.
    setWindowTitle(QString::fromStdString(editorCaption(editor_.currentSprite())) +
                   (history_->isClean() ? "" : "*"));
    emit bankChanged();
}

void EditorWindow::redrawSpriteList() {
    list_->setFirstListed(bar_->value());
}

void EditorWindow::repaintPens() {
    swatches_->update();
    leftIndicator_->refresh();
    rightIndicator_->refresh();
}

void EditorWindow::showPaintedSprite() {
    list_->update();
    emit bankChanged();
}

// Undo and redo show the sprite they change: selected, its thumbnail in the list.
void EditorWindow::showChangedSprite(int slot) {
    editor_.selectSprite(slot);
    ranges_->followCurrent();
    const int first = bar_->value();
    if (slot < first || slot >= first + list_->count())
        bar_->setValue(std::clamp(slot - list_->count() / 2, bar_->minimum(), bar_->maximum()));
    redrawSpriteList();
    showSprite();
}

// After a new bank, an open or an import: the list back at the top, all shown anew.
void EditorWindow::showNewBank() {
    bar_->setValue(1);
    repaintPens();
    redrawSpriteList();
    showSprite();
}

// One step for the whole sheet, its inks too, and a picture's animation.
void EditorWindow::changeSprites(const QString& step, int first, const std::vector<Sprite>& sprites,
                                 const Palette& palette,
                                 const std::optional<std::vector<Animation>>& animations) {
    recordChange(step,
                 bankChange(editor_.document(),
                            pasteSprites(editor_.spriteBank(), first, sprites).changes, animations,
                            palette),
                 first);
}

void EditorWindow::changeBank(const QString& step, const SpriteChanges& changes,
                              const std::optional<std::vector<Animation>>& animations,
                              const std::optional<Palette>& palette,
                              const std::function<void(bool after)>& alongside) {
    // Undo and redo come back to the sprite the step was made on.
    recordChange(step, bankChange(editor_.document(), changes, animations, palette),
                 editor_.currentSprite(), alongside);
}

void EditorWindow::changePalette(const QString& step, const Palette& palette) {
    recordChange(step, bankChange(editor_.document(), {}, std::nullopt, palette), std::nullopt);
}

void EditorWindow::recordChange(const QString& step, const BankChange& change,
                                std::optional<int> shown,
                                const std::function<void(bool after)>& alongside) {
    // Only a step with something alongside keeps a copy of its side to tell the sides apart.
    const auto after = alongside ? std::optional(change.after) : std::nullopt;
    const auto apply = [this, shown, alongside, after](const BankPart& part) {
        const bool inksChanged = part.palette && *part.palette != editor_.palette();
        editor_.apply(part);
        if (alongside) alongside(part == *after);
        if (inksChanged || alongside) repaintPens();
        if (shown) {
            showChangedSprite(*shown);
        } else {
            redrawSpriteList();
            showSprite();
        }
    };
    apply(change.after);
    platform::recordChange(*history_, step, change.before, change.after, apply);
}

void EditorWindow::refreshPenIndicator(MouseButton button) {
    (button == MouseButton::Left ? leftIndicator_ : rightIndicator_)->refresh();
}

void EditorWindow::selectPreviousSprite() {
    selectSpriteInList(editor_.currentSprite() - 1);
}

void EditorWindow::selectNextSprite() {
    selectSpriteInList(editor_.currentSprite() + 1);
}

// The list scrolls by whole rows, as little as shows the sprite.
void EditorWindow::selectSpriteInList(int sprite) {
    if (!editor_.selectSprite(sprite)) return;
    ranges_->forgetChosen();
    const int columns = list_->columns();
    const int rowStart = sprite - (sprite - 1) % columns;
    if (sprite < bar_->value())
        bar_->setValue(rowStart);
    else if (sprite >= bar_->value() + list_->count())
        bar_->setValue(std::min(rowStart - list_->count() + columns, bar_->maximum()));
    list_->update();
    showSprite();
}

void EditorWindow::thumbnailClicked(int k) {
    if (!editor_.selectSprite(list_->firstListed() + k)) return;
    ranges_->forgetChosen();
    list_->update();
    showSprite();
}

void EditorWindow::updatePasteItems() {
    const bool enabled = copiedHere_ || desktop_.clipboardHasImage();
    pasteButton_->setEnabled(enabled);
    pasteAction_->setEnabled(enabled);
    pasteTransparentAction_->setEnabled(enabled);
}

void EditorWindow::openBankFile(const QString& name) {
    files_->openBankFile(name);
}

void EditorWindow::quit() {
    close();
}

void EditorWindow::openGuide() {
    platform::showGuide(this, platform::Language::French);
}

void EditorWindow::showAbout() {
    openWhileDisabled(new AboutBox(this));
}

void EditorWindow::offerRecovery() {
    files_->offerRecovery();
}

void EditorWindow::editPalette() {
    auto* window = new cpc::ui::PaletteWindow(paletteVariant(), editor_.palette(), desktop_, this);
    window->setOpenedFile(files_->bankFile());
    connect(window, &cpc::ui::PaletteWindow::paletteEdited, this,
            [this](const Palette&, const Palette& after, const QString& step) {
                changePalette(step, after);
            });
    openWhileDisabled(window);
}

void EditorWindow::openWhileDisabled(cpc::ui::FixedDialog* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &cpc::ui::FixedDialog::closed, this, [this] { setInputEnabled(true); });
    setInputEnabled(false);
    window->show();
}

// The window itself stays enabled, since Qt would disable the dialogs it owns along with it.
void EditorWindow::setInputEnabled(bool enabled) {
    centralWidget()->setEnabled(enabled);
    menuBar()->setEnabled(enabled);
    tools_->setEnabled(enabled);
}

bool EditorWindow::isInputEnabled() const {
    return centralWidget()->isEnabled();
}

void EditorWindow::clearSprite() {
    const EditTarget target = spriteTarget(editor_);
    changeBank(target.kind == EditTarget::Kind::ChosenSprites ? "Effacement des sprites"
                                                              : "Effacement du sprite",
               clearTarget(editor_.spriteBank(), target));
}

void EditorWindow::cutSprite() {
    const EditTarget target = editTarget(editor_);
    copyTarget(target);
    if (target.kind == EditTarget::Kind::Selection)
        canvas_->clearSelection("Couper");
    else
        changeBank("Couper", clearTarget(editor_.spriteBank(), target));
}

void EditorWindow::copySprite() {
    copyTarget(editTarget(editor_));
}

// A selection's pens, the sprites chosen or the figure: each copy replaces the others, here and
// on the system clipboard, but the sprites chosen are not put there.
void EditorWindow::copyTarget(const EditTarget& target) {
    if (target.kind == EditTarget::Kind::ChosenSprites) {
        ranges_->copy(target.sprites);
        canvas_->forgetCopiedRegion();
    } else {
        ranges_->forgetCopy();
        if (target.kind == EditTarget::Kind::Selection) {
            clipboard_.put(*canvas_->copySelection(), editor_.palette());
        } else {
            editor_.copyFigure(target.figure);
            canvas_->forgetCopiedRegion();
            clipboard_.put(editor_.clipboard(), editor_.palette());
        }
    }
    copiedHere_ = true;
    updatePasteItems();
}

void EditorWindow::pasteSprite() {
    // Sprites copied from a range paste as they were copied, from the current sprite on.
    if (ranges_->paste()) return;
    // Coller may stand for a picture on the clipboard alone; one gone or unreadable by now pastes
    // nothing, not the empty sprite of a copy never made.
    if (!pasteFloating(RegionDrop::Opaque) && copiedHere_)
        changeBank("Coller",
                   pasteFigure(editor_.spriteBank(), editor_.currentFigure(), editor_.clipboard()));
}

// Whatever was copied floats, pen 0 showing what lies beneath: a sprite as a region of its own.
void EditorWindow::pasteTransparently() {
    if (!pasteFloating(RegionDrop::Transparent) && copiedHere_)
        canvas_->pasteFloating(editor_.clipboard(), RegionDrop::Transparent);
}

// A picture another program copied since, or a region copied here, pastes floating; a sprite
// copied here is not floated.
bool EditorWindow::pasteFloating(RegionDrop drop) {
    if (const auto image = clipboard_.newerImage()) {
        auto pens = imagePens(*image, editor_.palette(), editor_.currentFigure().grid());
        if (const auto* reason = std::get_if<QString>(&pens))
            desktop_.showMessage(this, Error_Title, *reason, platform::MessageIcon::Critical);
        else
            canvas_->pasteFloating(std::get<BlockPicture>(std::move(pens)), drop);
        return true;
    }
    if (!canvas_->hasCopiedRegion()) return false;
    canvas_->pasteCopiedRegion(drop);
    return true;
}

void EditorWindow::flipHorizontally() {
    transformTarget("Retournement horizontal", [this](const EditTarget& target) {
        return flipTarget(editor_.spriteBank(), target, Flip::Rows);
    });
}

void EditorWindow::flipVertically() {
    transformTarget("Retournement vertical", [this](const EditTarget& target) {
        return flipTarget(editor_.spriteBank(), target, Flip::Columns);
    });
}

// A region floating over the selection is put down first, as a step of its own; the edit then
// reads the bank as that left it.
void EditorWindow::transformTarget(const QString& step,
                                   const std::function<SpriteChanges(const EditTarget&)>& edit) {
    const EditTarget target = editTarget(editor_);
    if (target.kind == EditTarget::Kind::Selection) canvas_->putDownFloating();
    changeBank(step, edit(target));
}

void EditorWindow::duplicateFrame() {
    const int current = editor_.currentSprite();
    const std::vector<Animation>& animations = editor_.animations();
    const Animation* animation = animationHolding(animations, current);
    if (!animation) {
        desktop_.showMessage(this, Error_Title, No_Animation_Text, platform::MessageIcon::Critical);
        return;
    }
    const auto copy =
        quill::duplicateFrame(editor_.spriteBank(), *animation, *animation->frameHolding(current));
    if (!copy) {
        desktop_.showMessage(this, Error_Title,
                             QString("L'image suivante dépasserait le sprite %1 : l'image n'a pas "
                                     "été dupliquée.")
                                 .arg(Last_Editable_Sprite),
                             platform::MessageIcon::Critical);
        return;
    }
    if (!copy->overwritten.empty() &&
        !desktop_.askYesNo(this, "Dupliquer l'image",
                           notEmptyQuestion(copy->overwritten, "une copie de l'image en cours")))
        return;
    std::vector<Animation> changed = animations;
    changed[animation - animations.data()] = copy->animation;
    // The copy is what one goes on to change: the same place in it becomes current.
    editor_.selectSprite(current + animation->shape.sprites());
    changeBank("Dupliquer l'image", copy->changes, changed);
}

void EditorWindow::showPreview() {
    if (!preview_) {
        preview_ = new PreviewWindow(editor_, desktop_, this);
        connect(preview_, &PreviewWindow::onionSkinLookChanged, grid_,
                &SpriteGrid::setOnionSkinLook);
        // The mosaic repeats the current animation's frame: the grid draws the whole figure.
        connect(preview_, &PreviewWindow::tilesChanged, this, [this](bool tiled) {
            if (tiled) figureMode_->setChecked(true);
            grid_->setTiled(tiled);
        });
        connect(this, &EditorWindow::bankChanged, preview_, &PreviewWindow::refresh);
        // The grid shows the frame before, the one after, or both halves of its ghost square.
        connect(preview_, &PreviewWindow::onionSkinChanged, grid_,
                [this](bool previous, bool next) {
                    grid_->setOnionSkinSides(previous && next ? OnionSkinSides::Both
                                             : next           ? OnionSkinSides::Next
                                                              : OnionSkinSides::Previous);
                    grid_->setOnionSkin(previous || next);
                });
        connect(preview_, &PreviewWindow::animationsEdited, this,
                [this](const QString& step, const std::vector<Animation>& animations) {
                    changeBank(step, {}, animations);
                });
        connect(preview_, &PreviewWindow::spriteChosen, this, &EditorWindow::selectSpriteInList);
        connect(preview_, &PreviewWindow::bankEdited, this,
                [this](const QString& step, const SpriteChanges& changes,
                       const std::vector<Animation>& animations) {
                    changeBank(step, changes, animations);
                });
        const std::optional<QPoint> floatingAt = placeTimeline();
        preview_->show();
        // After the show, where the screen placement would centre a window nobody placed.
        if (floatingAt) {
            preview_->move(*floatingAt);
            platform::keepInsideScreen(preview_);
        }
    }
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
}

// Where it was left, or else docked when the window has room for it beside or under the grid
// (maximised, it docks anyway), and floating beside the editor, on its screen, when it has not.
std::optional<QPoint> EditorWindow::placeTimeline() {
    const PreviewWindow::KeptPlace kept = PreviewWindow::keptPlace();
    std::optional<Qt::DockWidgetArea> area = kept.dockedIn;
    if (!kept.dockedIn && !kept.floatingAt)
        area = timelineDockArea(centralWidget()->size(), Drawn_Client.size(), preview_->wholeSize(),
                                isMaximized() || isFullScreen());
    addDockWidget(area.value_or(Qt::RightDockWidgetArea), preview_);
    if (area) return std::nullopt;
    preview_->setFloating(true);
    if (kept.floatingAt) return kept.floatingAt;
    const QScreen* screen = this->screen();
    if (!screen) return std::nullopt;
    const QRect available = screen->availableGeometry();
    if (const auto editorAt =
            editorPlaceBesideTimeline(frameGeometry(), preview_->wholeSize(), available))
        move(*editorAt);
    return floatingTimelinePlace(frameGeometry(), preview_->wholeSize(), available).topLeft();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (!files_->maySetBankAside()) {
        event->ignore();
        return;
    }
    if (preview_ && preview_->isVisible()) preview_->keepPlace();
    // Closing the editor ends the program, whatever other window of it is open.
    for (QWidget* window : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (window->isWindow()) window->close();
    platform::saveWindowState(this);
    event->accept();
}

} // namespace quill::ui
