#include "preview_window.h"

#include "platform/desktop.h"
#include "platform/screen_placement.h"
#include "quillsmithery/model/animation_file.h"
#include "quillsmithery/model/animation_names.h"
#include "quillsmithery/model/figure.h"
#include "shared/ui/colors.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace quill::ui {

namespace {

const QString Position_Key = "preview/position";
// 0 while it floats, else the Qt::DockWidgetArea it is docked in.
const QString Area_Key = "preview/area";
const QString Play_Text = "Lecture";
const QString Pause_Text = "Pause";
// How often a playing animation looks at the clock: a quarter of a CPC frame, so each frame
// shows within 5 ms of its time, and the time itself comes from the clock, never from a count.
constexpr int Play_Check_Milliseconds = 5;
const QString Outside_Bank_Text = "Les images de l'animation iraient au-delà du sprite %1.";

// A frame's small picture in the row of frames: some 64 pixels a side for the largest figures.
QSize framePixel(BlockShape shape) {
    return std::max(shape.across, shape.down) <= 2 ? QSize(4, 2) : QSize(2, 1);
}

// A view in a dark frame, so that its edges show whatever colour pen 0 is (white among them).
QFrame* framed(QWidget* view, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette colours = frame->palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Dark));
    frame->setPalette(colours);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(view);
    return frame;
}

} // namespace

BlockView::BlockView(const SpriteEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setBlock(first_, shape_, 1);
}

void BlockView::setBlock(int first, BlockShape shape, int zoom, bool tiles) {
    tiles_ = tiles;
    setBlock(first, shape, QSize(Pixel_Width * zoom, Pixel_Height * zoom));
}

void BlockView::setBlock(int first, BlockShape shape, QSize pixel) {
    first_ = first;
    shape_ = shape;
    pixel_ = pixel;
    const int copies = tiles_ ? Mosaic_Copies : 1;
    setFixedSize(Sprite_Columns * shape.across * pixel.width() * copies,
                 Sprite_Rows * shape.down * pixel.height() * copies);
    update();
}

QRect BlockView::pixelRect(int x, int y) const {
    return {x * pixel_.width(), y * pixel_.height(), pixel_.width(), pixel_.height()};
}

void BlockView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Places past the bank's last sprite keep the window's background.
    painter.fillRect(rect(), palette().window());
    const BlockPicture block = composeBlock(editor_.spriteBank(), first_, shape_);
    const BlockPicture picture = tiles_ ? tiled(block, Mosaic_Copies, Mosaic_Copies) : block;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (const auto pen = picture.at(x, y))
                painter.fillRect(pixelRect(x, y),
                                 cpc::ui::toQColor(editor_.palette()[pen->number()]));
}

PreviewWindow::PreviewWindow(const SpriteEditor& editor, platform::Desktop& desktop,
                             QWidget* parent)
    : QDockWidget("Aperçu", parent), editor_(editor), desktop_(desktop), timer_(new QTimer(this)),
      contents_(new QWidget(this)), scroll_(new QScrollArea(this)) {
    setObjectName("preview");
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::RightDockWidgetArea | Qt::LeftDockWidgetArea);
    contents_->setObjectName("timeline");
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (chosenAnimation())
            showPlayedAt(clock_.elapsed());
        else
            advanceFrame();
    });

    across_ = addSpinBox("across", 1, BlockShape::Max_Side, 1);
    across_->setToolTip("Sprites côte à côte");
    down_ = addSpinBox("down", 1, BlockShape::Max_Side, 1);
    down_->setToolTip("Sprites l'un sous l'autre");
    zoom_ = new QComboBox(this);
    zoom_->setObjectName("zoom");
    for (int z = 1; z <= BlockView::Max_Zoom; ++z)
        zoom_->addItem(QString("×%1").arg(z));
    zoom_->setCurrentIndex(1);
    connect(zoom_, &QComboBox::currentIndexChanged, this, &PreviewWindow::refresh);

    first_ = addSpinBox("first", 1, Last_Editable_Sprite, 1);
    last_ = addSpinBox("last", 1, Last_Editable_Sprite, 4);
    last_->setToolTip("Les blocs entiers du premier au dernier sprite forment les images");
    rate_ = addSpinBox("rate", 1, 50, 8);
    playback_ = new QComboBox(this);
    playback_->setObjectName("playback");
    playback_->addItem("Boucle");
    playback_->addItem("Aller-retour");
    connect(playback_, &QComboBox::currentIndexChanged, this, &PreviewWindow::restartAnimation);
    play_ = new QPushButton(Play_Text, this);
    play_->setObjectName("play");
    play_->setToolTip(
        "Une animation de la banque joue à la vitesse du CPC : 50 images par seconde");
    connect(play_, &QPushButton::clicked, this, &PreviewWindow::togglePlaying);
    connect(rate_, &QSpinBox::valueChanged, this, [this](int rate) {
        if (!chosenAnimation()) timer_->setInterval(1000 / rate);
    });
    timer_->setInterval(1000 / rate_->value());
    for (QSpinBox* box : {across_, down_, first_, last_})
        connect(box, &QSpinBox::valueChanged, this, &PreviewWindow::restartAnimation);

    onionSkin_ = new QCheckBox("Pelure d'oignon", this);
    onionSkin_->setObjectName("onion");
    onionSkin_->setToolTip("Montre l'image précédente de l'animation (hors animation, le sprite "
                           "précédent), en transparence, dans les cases peintes avec l'encre 0");
    onionNext_ = new QCheckBox("Et l'image suivante", this);
    onionNext_->setObjectName("onionNext");
    onionNext_->setToolTip("La pelure d'oignon montre aussi l'image qui suit");
    for (QCheckBox* box : {onionSkin_, onionNext_})
        connect(box, &QCheckBox::toggled, this, &PreviewWindow::emitOnionSkin);
    const OnionSkinLook look;
    onionFrames_ = addSpinBox("onionFrames", 1, OnionSkinLook::Max_Frames, look.frames);
    onionFrames_->setToolTip("Les plus lointaines sont plus pâles");
    onionOpacity_ = addSpinBox("onionOpacity", 10, 100, look.opacity);
    onionOpacity_->setSuffix(" %");
    onionOpacity_->setToolTip("L'opacité de l'image la plus proche");
    onionTint_ = new QCheckBox("Teinte", this);
    onionTint_->setObjectName("onionTint");
    onionTint_->setChecked(true);
    onionTint_->setToolTip("Les images précédentes en rouge, les suivantes en bleu");
    connect(onionTint_, &QCheckBox::toggled, this,
            [this] { emit onionSkinLookChanged(onionSkinLook()); });
    for (QSpinBox* box : {onionFrames_, onionOpacity_})
        connect(box, &QSpinBox::valueChanged, this,
                [this] { emit onionSkinLookChanged(onionSkinLook()); });
    tiles_ = new QCheckBox("Mosaïque", this);
    tiles_->setObjectName("tiles");
    tiles_->setToolTip("La figure répétée 3 × 3 fois, ici et dans la grille, pour dessiner ses "
                       "bords raccordés : dessiner sur une copie dessine sur la figure (un sprite "
                       "hors animation se répète seul)");
    connect(tiles_, &QCheckBox::toggled, this, [this] {
        refresh();
        emit tilesChanged(isVisible() && tiles_->isChecked());
    });

    block_ = new BlockView(editor_, this);
    block_->setObjectName("block");
    animation_ = new BlockView(editor_, this);
    animation_->setObjectName("animation");

    // One short line of controls above the pictures, the range's beside the animation it
    // plays, so that the timeline fits beside a default editor on a 1280 x 1024 screen.
    auto* controlsRow = new QHBoxLayout;
    const auto addLabelled = [this](QHBoxLayout* row, const QString& label, QWidget* control) {
        row->addWidget(new QLabel(label, this));
        row->addWidget(control);
    };
    addLabelled(controlsRow, "Bloc :", across_);
    addLabelled(controlsRow, "×", down_);
    controlsRow->addWidget(new QLabel("sprites", this));
    controlsRow->addSpacing(12);
    addLabelled(controlsRow, "Zoom :", zoom_);
    controlsRow->addStretch();

    auto* current = new QGroupBox("Sprite en cours", this);
    current->setToolTip("L'image de l'animation qui contient le sprite en cours ; hors "
                        "animation, le bloc qui part de ce sprite");
    auto* currentLayout = new QVBoxLayout(current);
    currentLayout->addWidget(framed(block_, current), 0, Qt::AlignLeft | Qt::AlignTop);
    currentLayout->addWidget(tiles_);
    currentLayout->addStretch();

    auto* animated = new QGroupBox("Animation", this);
    auto* animatedLayout = new QVBoxLayout(animated);
    animatedLayout->addWidget(framed(animation_, animated), 0, Qt::AlignLeft | Qt::AlignTop);
    auto* playRow = new QHBoxLayout;
    playRow->addWidget(playback_);
    playRow->addWidget(play_);
    playRow->addStretch();
    animatedLayout->addLayout(playRow);
    // The range of sprites plays while no animation of the bank is chosen.
    auto* range = new QFormLayout;
    range->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    range->addRow("Premier sprite :", first_);
    range->addRow("Dernier sprite :", last_);
    range->addRow("Images/s :", rate_);
    animatedLayout->addLayout(range);
    animatedLayout->addStretch();

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(current, 0, Qt::AlignTop);
    pictures->addWidget(animated, 0, Qt::AlignTop);

    auto* bankAnimations = new QGroupBox("Animations de la banque", this);
    auto* bankLayout = new QHBoxLayout(bankAnimations);
    bankLayout->addWidget(buildAnimationList());
    bankLayout->addWidget(buildAnimationEditor(), 1);

    auto* onionRow = new QHBoxLayout;
    onionRow->addWidget(onionSkin_);
    onionRow->addWidget(onionNext_);
    onionRow->addStretch();
    auto* onionLookRow = new QHBoxLayout;
    addLabelled(onionLookRow, "Images de part et d'autre :", onionFrames_);
    addLabelled(onionLookRow, "Opacité :", onionOpacity_);
    onionLookRow->addWidget(onionTint_);
    onionLookRow->addStretch();

    auto* layout = new QVBoxLayout(contents_);
    layout->addLayout(controlsRow);
    layout->addLayout(pictures);
    layout->addWidget(bankAnimations);
    layout->addLayout(onionRow);
    layout->addLayout(onionLookRow);
    // The contents fit their pictures whenever the block or the zoom changes; the dock follows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    scroll_->setObjectName("timelineArea");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(contents_);
    setWidget(scroll_);
    contents_->installEventFilter(this);
    connect(this, &QDockWidget::topLevelChanged, this, &PreviewWindow::fitContents);
    connect(this, &QDockWidget::dockLocationChanged, this, &PreviewWindow::fitContents);
    refresh();
}

QWidget* PreviewWindow::buildAnimationList() {
    auto* box = new QWidget(this);
    list_ = new QListWidget(box);
    list_->setObjectName("animations");
    list_->setFixedWidth(160);
    list_->setFixedHeight(110);
    connect(list_, &QListWidget::currentRowChanged, this, [this] {
        pause();
        chosenFrames_.clear();
        frameAnchor_ = 0;
        refresh();
    });
    auto* add = addButton("addAnimation", "Ajouter…", &PreviewWindow::addAnimation);
    add->setToolTip("Une animation d'une image, de la forme du bloc, depuis le sprite en cours");
    rename_ = addButton("renameAnimation", "Renommer…", &PreviewWindow::renameAnimation);
    delete_ = addButton("deleteAnimation", "Supprimer", &PreviewWindow::deleteAnimation);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {add, rename_, delete_})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 0, Qt::AlignTop);
    layout->addLayout(buttons);
    return box;
}

QWidget* PreviewWindow::buildAnimationEditor() {
    editorBox_ = new QWidget(this);
    figureAcross_ = addSpinBox("animationAcross", 1, BlockShape::Max_Side, 1);
    figureDown_ = addSpinBox("animationDown", 1, BlockShape::Max_Side, 1);
    for (QSpinBox* side : {figureAcross_, figureDown_}) {
        side->setParent(editorBox_);
        connect(side, &QSpinBox::valueChanged, this, [this] {
            Animation edited = *chosenAnimation();
            edited.shape = {figureAcross_->value(), figureDown_->value()};
            editChosen("Changer la forme de l'animation", edited);
        });
    }
    figurePlayback_ = new QComboBox(editorBox_);
    figurePlayback_->setObjectName("animationPlayback");
    figurePlayback_->addItem("Boucle");
    figurePlayback_->addItem("Aller-retour");
    connect(figurePlayback_, &QComboBox::currentIndexChanged, this, [this](int index) {
        Animation edited = *chosenAnimation();
        edited.playback = index == 0 ? Playback::Loop : Playback::BackAndForth;
        editChosen("Changer la lecture de l'animation", edited);
    });
    addFrame_ = addButton("addFrame", "Ajouter une image", &PreviewWindow::addFrame);
    removeFrame_ = addButton("removeFrame", "Retirer la dernière", &PreviewWindow::removeFrame);

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(figureAcross_);
    sizes->addWidget(new QLabel("×", editorBox_));
    sizes->addWidget(figureDown_);
    sizes->addWidget(new QLabel("sprites", editorBox_));
    sizes->addSpacing(12);
    sizes->addWidget(figurePlayback_);
    sizes->addStretch();

    auto* host = new QWidget;
    framesRow_ = new QHBoxLayout(host);
    framesRow_->setContentsMargins(2, 2, 2, 2);
    framesRow_->addStretch();
    auto* scroll = new QScrollArea(editorBox_);
    scroll->setObjectName("frames");
    scroll->setWidget(host);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(420);
    scroll->setFixedHeight(130);

    auto* hint =
        new QLabel("Durées en 1/50 s ; un clic sur une image la montre dans l'éditeur", editorBox_);
    hint->setWordWrap(true);
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addStretch();
    frameButtons->addWidget(addFrame_);
    frameButtons->addWidget(removeFrame_);

    auto* layout = new QVBoxLayout(editorBox_);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    form->addRow("Figure :", sizes);
    layout->addLayout(form);
    layout->addWidget(scroll);
    layout->addWidget(hint);
    layout->addLayout(frameButtons);
    return editorBox_;
}

QPushButton* PreviewWindow::addButton(const char* name, const QString& text,
                                      void (PreviewWindow::*handler)()) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

QSpinBox* PreviewWindow::addSpinBox(const char* name, int minimum, int maximum, int value) {
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

BlockShape PreviewWindow::shape() const {
    return {across_->value(), down_->value()};
}

int PreviewWindow::zoom() const {
    return zoom_->currentIndex() + 1;
}

SpriteRun PreviewWindow::animation() const {
    return {first_->value(), last_->value(), shape(),
            playback_->currentIndex() == 0 ? Playback::Loop : Playback::BackAndForth};
}

bool PreviewWindow::isPlaying() const {
    return timer_->isActive();
}

bool PreviewWindow::showsOnionSkin() const {
    return isVisible() && onionSkin_->isChecked();
}

void PreviewWindow::emitOnionSkin() {
    emit onionSkinChanged(showsOnionSkin(), isVisible() && onionNext_->isChecked());
}

OnionSkinLook PreviewWindow::onionSkinLook() const {
    return {onionFrames_->value(), onionOpacity_->value(), onionTint_->isChecked()};
}

const Animation* PreviewWindow::chosenAnimation() const {
    const int row = list_->currentRow();
    const auto& animations = editor_.animations();
    return row >= 0 && row < static_cast<int>(animations.size()) ? &animations[row] : nullptr;
}

void PreviewWindow::refresh() {
    refreshList();
    const int current = editor_.currentSprite();
    // A sprite in no animation tiles alone, whatever block the view shows it in.
    const Figure figure =
        animationHolding(editor_.animations(), current)
            ? figureHolding(animationHolding(editor_.animations(), current), current)
            : Figure(current, tiles_->isChecked() ? BlockShape{} : shape());
    // The mosaic keeps to some 400 pixels a side, whatever the zoom.
    const BlockShape held = figure.shape();
    const int tileZoom = std::max(1, zoom() / std::max(held.across, held.down));
    block_->setBlock(figure.first(), held, tiles_->isChecked() ? tileZoom : zoom(),
                     tiles_->isChecked());
    refreshAnimationEditor();
    showFrame();
}

void PreviewWindow::refreshList() {
    const QSignalBlocker quiet(list_);
    const auto& animations = editor_.animations();
    int row = std::min(list_->currentRow(), static_cast<int>(animations.size()) - 1);
    list_->clear();
    for (const Animation& animation : animations)
        list_->addItem(QString::fromStdString(animation.name));
    // The list follows the editor into another animation's frames.
    const int current = editor_.currentSprite();
    if (const Animation* holding = animationHolding(animations, current);
        holding && (row < 0 || !animations[row].frameHolding(current)))
        row = static_cast<int>(holding - animations.data());
    if (row < 0 && !animations.empty()) row = 0;
    list_->setCurrentRow(row);
}

void PreviewWindow::refreshAnimationEditor() {
    const Animation* chosen = chosenAnimation();
    rename_->setEnabled(chosen);
    delete_->setEnabled(chosen);
    editorBox_->setEnabled(chosen);
    // The range's own controls serve while no animation of the bank is chosen.
    for (QWidget* rangeControl : std::initializer_list<QWidget*>{first_, last_, rate_, playback_})
        rangeControl->setEnabled(!chosen);
    // The chosen animation's own list says how it plays: the range's would be a second one.
    playback_->setVisible(!chosen);
    rebuildFrames(chosen ? chosen->frames() : 0);
    if (!chosen) return;
    {
        const QSignalBlocker quietAcross(figureAcross_), quietDown(figureDown_),
            quietPlayback(figurePlayback_);
        figureAcross_->setValue(chosen->shape.across);
        figureDown_->setValue(chosen->shape.down);
        figurePlayback_->setCurrentIndex(chosen->playback == Playback::Loop ? 0 : 1);
    }
    const std::optional<int> holding = chosen->frameHolding(editor_.currentSprite());
    for (int k = 0; k < chosen->frames(); ++k) {
        const FrameCell& frame = frames_[k];
        frame.picture->setBlock(chosen->frameFirstSprite(k), chosen->shape,
                                framePixel(chosen->shape));
        const QSignalBlocker quiet(frame.duration);
        frame.duration->setValue(chosen->durations[k]);
        // The frame the editor is in stands out, the frames chosen are highlighted.
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText,
                         colours.color(k == holding ? QPalette::Highlight : QPalette::Window));
        if (isChosenFrame(k))
            colours.setColor(QPalette::Window, colours.color(QPalette::Highlight).lighter(160));
        frame.cell->setAutoFillBackground(isChosenFrame(k));
        frame.cell->setPalette(colours);
    }
    addFrame_->setEnabled(chosen->lastSprite() + chosen->shape.sprites() <= Last_Editable_Sprite);
    removeFrame_->setEnabled(chosen->frames() > 1);
}

// Cells come and go at the end only, so the one whose duration is being edited stays.
void PreviewWindow::rebuildFrames(int frames) {
    std::erase_if(chosenFrames_, [frames](int k) { return k >= frames; });
    while (static_cast<int>(frames_.size()) > frames) {
        // Out of the window at once; deleted once the events that may still reach it are done.
        QWidget* cell = frames_.back().cell;
        cell->setParent(nullptr);
        cell->deleteLater();
        frames_.pop_back();
    }
    while (static_cast<int>(frames_.size()) < frames) {
        const int k = static_cast<int>(frames_.size());
        auto* cell = new QFrame;
        cell->setObjectName("frame");
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        cell->setLineWidth(2);
        auto* picture = new BlockView(editor_, cell);
        picture->setObjectName("framePicture");
        picture->setToolTip(QString("Image %1").arg(k + 1));
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        auto* duration = new QSpinBox(cell);
        duration->setObjectName("duration");
        duration->setRange(1, Longest_Frame_Duration);
        duration->setToolTip("Durée de l'image, en 1/50 s");
        duration->setKeyboardTracking(false);
        connect(duration, &QSpinBox::valueChanged, this,
                [this, k](int value) { setDurations(k, value); });
        auto* layout = new QVBoxLayout(cell);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(picture, 0, Qt::AlignHCenter);
        layout->addWidget(duration, 0, Qt::AlignHCenter);
        framesRow_->insertWidget(k, cell, 0, Qt::AlignTop);
        frames_.push_back({cell, picture, duration});
    }
}

bool PreviewWindow::editChosen(const QString& step, Animation edited) {
    if (edited.lastSprite() > Last_Editable_Sprite) {
        desktop_.showMessage(this, QString(), Outside_Bank_Text.arg(Last_Editable_Sprite),
                             platform::MessageIcon::Critical);
        refresh();
        return false;
    }
    std::vector<Animation> animations = editor_.animations();
    animations[list_->currentRow()] = std::move(edited);
    emit animationsEdited(step, animations);
    return true;
}

// The name typed, once it is an identifier no other animation has (in any case, as the labels
// made from it are lower case); nothing when cancelled.
std::optional<QString> PreviewWindow::askName(const QString& title, const QString& name,
                                              int renamed) {
    platform::NamesRequest request;
    request.title = title;
    request.text = "Nom de l'animation (il nomme ses étiquettes dans les sources) :";
    request.names = {name};
    request.fault = [this, renamed](const QStringList& names) -> QString {
        const auto& animations = editor_.animations();
        const auto fault = animationNameFault(animations, names.value(0).toStdString(), renamed);
        if (!fault) return {};
        if (fault->kind == AnimationNameFault::Kind::NotIdentifier)
            return QString("Le nom doit commencer par une lettre, suivie de lettres, de chiffres "
                           "ou de _, %1 caractères au plus.")
                .arg(Longest_Animation_Name);
        return QString("Une animation s'appelle déjà %1.")
            .arg(QString::fromStdString(animations[fault->holder].name));
    };
    const auto answer = desktop_.askNames(this, request);
    if (!answer || answer->isEmpty() || !request.fault(*answer).isEmpty()) return std::nullopt;
    return answer->front();
}

void PreviewWindow::addAnimation() {
    Animation added;
    added.first = editor_.currentSprite();
    added.shape = shape();
    added.durations = {Default_Frame_Duration};
    if (added.lastSprite() > Last_Editable_Sprite) {
        desktop_.showMessage(this, QString(), Outside_Bank_Text.arg(Last_Editable_Sprite),
                             platform::MessageIcon::Critical);
        return;
    }
    std::vector<Animation> animations = editor_.animations();
    const auto name =
        askName("Ajouter une animation", QString::fromStdString(nextAnimationName(animations)), -1);
    if (!name) return;
    added.name = name->toStdString();
    animations.push_back(added);
    emit animationsEdited("Ajouter une animation", animations);
    list_->setCurrentRow(static_cast<int>(animations.size()) - 1);
}

void PreviewWindow::renameAnimation() {
    const Animation* chosen = chosenAnimation();
    if (!chosen) return;
    const auto name =
        askName("Renommer l'animation", QString::fromStdString(chosen->name), list_->currentRow());
    if (!name) return;
    Animation renamed = *chosen;
    renamed.name = name->toStdString();
    editChosen("Renommer l'animation", renamed);
}

void PreviewWindow::deleteAnimation() {
    if (!chosenAnimation()) return;
    std::vector<Animation> animations = editor_.animations();
    animations.erase(animations.begin() + list_->currentRow());
    emit animationsEdited("Supprimer l'animation", animations);
}

void PreviewWindow::addFrame() {
    Animation edited = *chosenAnimation();
    edited.durations.push_back(Default_Frame_Duration);
    editChosen("Ajouter une image", edited);
}

void PreviewWindow::removeFrame() {
    Animation edited = *chosenAnimation();
    if (edited.frames() <= 1) return;
    edited.durations.pop_back();
    editChosen("Retirer une image", edited);
}

void PreviewWindow::showFrame() {
    if (const Animation* chosen = chosenAnimation()) {
        // Still, it shows the frame the editor is in; playing, the frame its time says.
        if (const auto holding = chosen->frameHolding(editor_.currentSprite());
            holding && !isPlaying())
            shownFrame_ = *holding;
        shownFrame_ = std::min(shownFrame_, chosen->frames() - 1);
        animation_->setBlock(chosen->frameFirstSprite(shownFrame_), chosen->shape, zoom());
        return;
    }
    animation_->setBlock(frameFirstSprite(animation(), tick_), shape(), zoom());
}

void PreviewWindow::restartAnimation() {
    tick_ = 0;
    refresh();
}

void PreviewWindow::advanceFrame() {
    tick_ = (tick_ + 1) % animationPeriod(animation());
    showFrame();
}

void PreviewWindow::showPlayedAt(qint64 milliseconds) {
    const Animation* chosen = chosenAnimation();
    if (!chosen) return;
    const int frame = frameShownAt(*chosen, milliseconds * Frames_Per_Second / 1000);
    if (frame == shownFrame_ && animation_->first() == chosen->frameFirstSprite(frame)) return;
    shownFrame_ = frame;
    animation_->setBlock(chosen->frameFirstSprite(frame), chosen->shape, zoom());
}

void PreviewWindow::togglePlaying() {
    if (isPlaying()) {
        pause();
        return;
    }
    if (chosenAnimation()) {
        timer_->setInterval(Play_Check_Milliseconds);
        clock_.start();
    } else {
        timer_->setInterval(1000 / rate_->value());
    }
    timer_->start();
    play_->setText(Pause_Text);
}

void PreviewWindow::pause() {
    timer_->stop();
    play_->setText(Play_Text);
}

PreviewWindow::KeptPlace PreviewWindow::keptPlace() {
    const QSettings settings;
    KeptPlace kept;
    if (const int area = settings.value(Area_Key, 0).toInt(); area == Qt::BottomDockWidgetArea ||
                                                              area == Qt::RightDockWidgetArea ||
                                                              area == Qt::LeftDockWidgetArea)
        kept.dockedIn = static_cast<Qt::DockWidgetArea>(area);
    else if (const QPoint at = settings.value(Position_Key).toPoint();
             settings.contains(Position_Key) && QGuiApplication::screenAt(at))
        kept.floatingAt = at;
    return kept;
}

void PreviewWindow::keepPlace() {
    QSettings settings;
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    settings.setValue(Area_Key, isFloating() || !window ? 0 : int(window->dockWidgetArea(this)));
    if (isFloating()) settings.setValue(Position_Key, pos());
}

QSize PreviewWindow::wholeSize() const {
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, this);
    return contents_->sizeHint() +
           QSize(frame, frame + style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
}

// Floating, the dock takes its contents' size as far as the screen allows, and stays on it;
// docked, it keeps them whole across the dock (the height under the grid, the width beside
// it), up to two thirds of the screen, and scrolls them along it.
void PreviewWindow::fitContents() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QSize available = screen->availableGeometry().size();
    const QSize whole = contents_->size();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (isFloating()) {
        const QSize decoration = frameGeometry().size() - size();
        scroll_->setMinimumSize(
            whole.boundedTo(available - decoration - (size() - scroll_->size())));
        adjustSize();
        if (isVisible()) platform::keepInsideScreen(this);
        return;
    }
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    const bool under = window && window->dockWidgetArea(this) == Qt::BottomDockWidgetArea;
    const QSize most = available * 2 / 3;
    scroll_->setMinimumSize(under ? QSize(0, std::min(whole.height() + bar, most.height()))
                                  : QSize(std::min(whole.width() + bar, most.width()), 0));
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    emitOnionSkin();
    emit onionSkinLookChanged(onionSkinLook());
    emit tilesChanged(tiles_->isChecked());
}

// Hidden also while it goes from docked to floating and back: the onion skin and the mosaic come
// back with it.
void PreviewWindow::hideEvent(QHideEvent* event) {
    QDockWidget::hideEvent(event);
    emit onionSkinChanged(false, false);
    emit tilesChanged(false);
}

// Nothing plays behind a timeline that is not there; its place is kept for the next time.
void PreviewWindow::closeEvent(QCloseEvent* event) {
    keepPlace();
    pause();
    QDockWidget::closeEvent(event);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == contents_ && event->type() == QEvent::Resize) fitContents();
    const QEvent::Type type = event->type();
    const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                            type == QEvent::MouseButtonRelease;
    if (const int k = mouseEvent ? frameOf(watched) : -1; k >= 0) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                framePress_ = FramePress{k, mouse->globalPosition().toPoint(), false};
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (framePress_ &&
                (mouse->globalPosition().toPoint() - framePress_->at).manhattanLength() >=
                    QApplication::startDragDistance())
                framePress_->dragged = true;
            return framePress_.has_value();
        case QEvent::MouseButtonRelease:
            if (mouse->button() == Qt::LeftButton && framePress_) {
                const FramePress press = *std::exchange(framePress_, std::nullopt);
                if (press.dragged)
                    dropFrame(press.frame, frameAt(mouse->globalPosition().toPoint()));
                else
                    clickFrame(press.frame, mouse->modifiers());
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

int PreviewWindow::frameOf(const QObject* picture) const {
    const auto found = std::find_if(frames_.begin(), frames_.end(),
                                    [picture](const FrameCell& f) { return f.picture == picture; });
    return found == frames_.end() ? -1 : static_cast<int>(found - frames_.begin());
}

int PreviewWindow::frameAt(QPoint global) const {
    const auto found = std::find_if(frames_.begin(), frames_.end(), [global](const FrameCell& f) {
        return f.cell->rect().contains(f.cell->mapFromGlobal(global));
    });
    return found == frames_.end() ? -1 : static_cast<int>(found - frames_.begin());
}

bool PreviewWindow::isChosenFrame(int k) const {
    return std::find(chosenFrames_.begin(), chosenFrames_.end(), k) != chosenFrames_.end();
}

// A click shows the frame in the editor and chooses it alone; Ctrl+click adds it to the frames
// chosen or takes it out, Shift+click chooses the frames from the last one clicked.
void PreviewWindow::clickFrame(int k, Qt::KeyboardModifiers modifiers) {
    const Animation* chosen = chosenAnimation();
    if (!chosen) return;
    if (modifiers & Qt::ControlModifier) {
        if (isChosenFrame(k))
            std::erase(chosenFrames_, k);
        else
            chosenFrames_.push_back(k);
        frameAnchor_ = k;
    } else if (modifiers & Qt::ShiftModifier) {
        chosenFrames_.clear();
        for (int f = std::min(frameAnchor_, k); f <= std::max(frameAnchor_, k); ++f)
            chosenFrames_.push_back(f);
    } else {
        chosenFrames_ = {k};
        frameAnchor_ = k;
        emit spriteChosen(chosen->frameFirstSprite(k));
    }
    refreshAnimationEditor();
}

// A frame dropped on another takes its place, its sprites along, as one step.
void PreviewWindow::dropFrame(int from, int to) {
    const Animation* chosen = chosenAnimation();
    if (!chosen || to < 0 || to == from) return;
    const auto move = moveFrame(editor_.spriteBank(), *chosen, from, to);
    if (!move) return;
    std::vector<Animation> animations = editor_.animations();
    animations[list_->currentRow()] = move->animation;
    chosenFrames_ = {to};
    frameAnchor_ = to;
    emit bankEdited("Déplacer l'image", move->changes, animations);
}

// A duration typed for one of several frames chosen is theirs all, as one step.
void PreviewWindow::setDurations(int k, int duration) {
    Animation edited = *chosenAnimation();
    if (!isChosenFrame(k) || chosenFrames_.size() < 2) {
        edited.durations[k] = duration;
        editChosen("Changer la durée de l'image", edited);
        return;
    }
    for (int f : chosenFrames_)
        edited.durations[f] = duration;
    editChosen("Changer la durée des images", edited);
}

// The floating timeline grows rightwards and downwards with a larger block or zoom: it moves
// back so as not to run past the screen's edge.
void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    if (isVisible() && isFloating()) platform::keepInsideScreen(this);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDockWidget::keyPressEvent(event);
}

} // namespace quill::ui
