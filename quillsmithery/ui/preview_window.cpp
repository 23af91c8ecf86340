#include "preview_window.h"

#include "shared/ui/colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace quill::ui {

namespace {

const QString Position_Key = "preview/position";
const QString Play_Text = "Lecture";
const QString Pause_Text = "Pause";
// Between the editor's frame and the preview's, on first show.
constexpr int Gap = 8;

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
    setBlock(first_, shape_, zoom_);
}

void BlockView::setBlock(int first, BlockShape shape, int zoom) {
    first_ = first;
    shape_ = shape;
    zoom_ = zoom;
    setFixedSize(Sprite_Columns * shape.across * Pixel_Width * zoom,
                 Sprite_Rows * shape.down * Pixel_Height * zoom);
    update();
}

QRect BlockView::pixelRect(int x, int y) const {
    const int w = Pixel_Width * zoom_, h = Pixel_Height * zoom_;
    return {x * w, y * h, w, h};
}

void BlockView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Places past the bank's last sprite keep the window's background.
    painter.fillRect(rect(), palette().window());
    const BlockPicture picture = composeBlock(editor_.spriteBank(), first_, shape_);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (const auto pen = picture.at(x, y))
                painter.fillRect(pixelRect(x, y),
                                 cpc::ui::toQColor(editor_.palette()[pen->number()]));
}

PreviewWindow::PreviewWindow(const SpriteEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), timer_(new QTimer(this)) {
    setObjectName("preview");
    setWindowTitle("Aperçu");
    // One image per screen frame at 50 images a second, as fast as the CPC's 50 Hz display.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &PreviewWindow::advanceFrame);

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
    connect(play_, &QPushButton::clicked, this, &PreviewWindow::togglePlaying);
    connect(rate_, &QSpinBox::valueChanged, this,
            [this](int rate) { timer_->setInterval(1000 / rate); });
    timer_->setInterval(1000 / rate_->value());
    for (QSpinBox* box : {across_, down_, first_, last_})
        connect(box, &QSpinBox::valueChanged, this, &PreviewWindow::restartAnimation);

    onionSkin_ = new QCheckBox("Pelure d'oignon", this);
    onionSkin_->setObjectName("onion");
    onionSkin_->setToolTip("Montre le sprite précédent, en transparence, dans les cases du "
                           "sprite en cours peintes avec l'encre 0");
    connect(onionSkin_, &QCheckBox::toggled, this,
            [this] { emit onionSkinChanged(showsOnionSkin()); });

    block_ = new BlockView(editor_, this);
    block_->setObjectName("block");
    animation_ = new BlockView(editor_, this);
    animation_->setObjectName("animation");

    auto* shapeRow = new QHBoxLayout;
    auto* shapeForm = new QFormLayout;
    shapeForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(across_);
    sizes->addWidget(new QLabel("×", this));
    sizes->addWidget(down_);
    sizes->addWidget(new QLabel("sprites", this));
    shapeForm->addRow("Bloc :", sizes);
    shapeForm->addRow("Zoom :", zoom_);
    shapeRow->addLayout(shapeForm);
    shapeRow->addStretch();

    auto* current = new QGroupBox("Depuis le sprite en cours", this);
    auto* currentLayout = new QVBoxLayout(current);
    currentLayout->addWidget(framed(block_, current), 0, Qt::AlignLeft | Qt::AlignTop);
    currentLayout->addStretch();

    auto* animated = new QGroupBox("Animation", this);
    auto* animatedLayout = new QVBoxLayout(animated);
    animatedLayout->addWidget(framed(animation_, animated), 0, Qt::AlignLeft | Qt::AlignTop);
    auto* animationForm = new QFormLayout;
    animationForm->addRow("Premier sprite :", first_);
    animationForm->addRow("Dernier sprite :", last_);
    animationForm->addRow("Images/s :", rate_);
    animationForm->addRow(playback_, play_);
    animatedLayout->addLayout(animationForm);
    animatedLayout->addStretch();

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(current, 0, Qt::AlignTop);
    pictures->addWidget(animated, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(shapeRow);
    layout->addLayout(pictures);
    layout->addWidget(onionSkin_);
    // The window fits its pictures whenever the block or the zoom changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    refresh();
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

void PreviewWindow::refresh() {
    block_->setBlock(editor_.currentSprite(), shape(), zoom());
    showFrame();
}

void PreviewWindow::showFrame() {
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

void PreviewWindow::togglePlaying() {
    if (isPlaying()) {
        pause();
        return;
    }
    timer_->start();
    play_->setText(Pause_Text);
}

void PreviewWindow::pause() {
    timer_->stop();
    play_->setText(Play_Text);
}

void PreviewWindow::showEvent(QShowEvent* event) {
    // Where the user left it, or beside the editor, to its right, the first time.
    if (!placed_) {
        placed_ = true;
        const QPoint saved = QSettings().value(Position_Key).toPoint();
        if (QSettings().contains(Position_Key) && QGuiApplication::screenAt(saved))
            move(saved);
        else if (parentWidget())
            move(parentWidget()->window()->frameGeometry().topRight() + QPoint(Gap, 0));
    }
    QWidget::showEvent(event);
    emit onionSkinChanged(showsOnionSkin());
}

void PreviewWindow::hideEvent(QHideEvent* event) {
    QSettings().setValue(Position_Key, pos());
    // Nothing plays and no onion skin stays on the grid behind a window that is not there.
    pause();
    QWidget::hideEvent(event);
    emit onionSkinChanged(false);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quill::ui
