#include "frame_window.h"

#include "conversion_output.h"
#include "converter_widgets.h"
#include "full_screen_input.h"
#include "ink_input.h"
#include "picture_input.h"
#include "platform/busy_cursor.h"
#include "platform/data_files.h"
#include "platform/desktop.h"
#include "platform/export_target.h"
#include "platform/file_io.h"
#include "platform/guide_window.h"
#include "platform/menu_item.h"
#include "platform/recent_files.h"
#include "platform/window_state.h"
#include "prismut/model/converter_palette_listing.h"
#include "prismut/model/overscan_loader.h"
#include "prismut/model/overscan_screen.h"
#include "prismut/model/screen_file.h"
#include "prismut/model/screen_loader.h"
#include "prismut/model/screen_source.h"
#include "prismut/model/snapshot.h"
#include "screen_input.h"
#include "shared/model/ink_choices.h"
#include "shared/ui/colors.h"
#include "shared/ui/disc_files.h"
#include "shared/ui/source_files.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace prism::ui {

using platform::addMenuItem;

namespace {

const QColor Heading_Red(128, 0, 0);
const QString Method_Key = "conversion/method";
const QString Keep_Aspect_Key = "conversion/keepAspect";
const QString Sharp_Scaling_Key = "conversion/sharpScaling";
const QString Strength_Key = "conversion/strength";
const QString Inks_Key = "palette/inks";
const QString Locked_Key = "palette/locked";
const QString Colours_Key = "palette/colours";
const QString Plus_Key = "palette/plus";
const QString Mode_Key = "conversion/mode";
const QString Overscan_Key = "conversion/overscan";

// The inks as the settings keep them, "0,2,4,..."; nothing for any other text.
QString inksText(const cpc::Palette& inks) {
    QStringList numbers;
    for (cpc::FirmwareColor ink : inks)
        numbers << QString::number(ink.number());
    return numbers.join(',');
}

std::optional<cpc::Palette> inksOfText(const QString& text) {
    const QStringList numbers = text.split(',');
    if (numbers.size() != cpc::Pen::Count) return std::nullopt;
    cpc::Palette inks;
    for (int pen = 0; pen < cpc::Pen::Count; ++pen) {
        bool number = false;
        const int ink = numbers[pen].toInt(&number);
        if (!number || !cpc::FirmwareColor::isValid(ink)) return std::nullopt;
        inks[pen] = cpc::FirmwareColor(ink);
    }
    return inks;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName("Label1");
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Heading_Red);
    label->setPalette(palette);
    return label;
}

// The work surface as the CPC would show it: each pixel in its pen's colour.
QImage surfaceImage(const ConversionResult& result) {
    if (result.picture) return convertedPicture(result);
    QImage image(Screen_Width, Screen_Height, QImage::Format_RGB32);
    image.fill(Source_Background);
    return image;
}

} // namespace

FrameWindow::FrameWindow(platform::Desktop& desktop, const QString& startDirectory)
    : desktop_(desktop), startDirectory_(startDirectory) {
    setObjectName("MDIForm1");
    setWindowTitle("Prismut 1.0 par Tolvane");
    buildMenus();

    area_ = new QMdiArea(this);
    // The children are placed once and fit the area: no scroll bar to show.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(area_);
    const auto fixedChild = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    conversionWindow_ = addChild(buildConversionWindow(), "Form1", fixedChild);
    sourceWindow_ = addChild(buildSourceWindow(), "Original Picture", fixedChild);
    penStrip_ = new PenStrip(nullptr);
    penStripWindow_ = addChild(penStrip_, {}, Qt::SubWindow | Qt::FramelessWindowHint);
    conversionWindow_->setObjectName("Form1");
    sourceWindow_->setObjectName("Form2");
    penStripWindow_->setObjectName("Form3");
    chooseLayout(QSettings().value(Overscan_Key, false).toBool() ? ScreenLayout::Overscan
                                                                 : ScreenLayout::Standard);
    area_->installEventFilter(this);

    // The strip shows the default inks until a conversion gives out pens of its own.
    std::array<cpc::DisplayColor, cpc::Pen::Count> defaults;
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        defaults[pen] = displayColorOf(cpc::Default_Inks[pen]);
    penStrip_->setColors(defaults);
    preview_->setPicture(surfaceImage(conversion_));
    platform::restoreWindowState(this);
}

void FrameWindow::buildMenus() {
    QMenu* image = menuBar()->addMenu("&Image");
    image->setObjectName("m0");
    QAction* open =
        addMenuItem(image, "m01", "&Ouvrir une image bitmap", this, &FrameWindow::openPicture);
    (new platform::RecentFilesMenu(
         platform::Language::French, [this](const QString& name) { openPictureFile(name); }, image))
        ->insertAfter(image, open);
    addMenuItem(image, "m05", "&Coller depuis le presse-papier", this, &FrameWindow::pastePicture);
    savePalette_ =
        addMenuItem(image, "m02", "&Sauver la palette CPC", this, &FrameWindow::savePaletteListing);
    image->addSeparator()->setObjectName("m03");
    saveScreen_ = addMenuItem(image, "m04", "&Générer une image .BIN pour CPC", this,
                              &FrameWindow::exportScreenFile);
    saveScreen_->setEnabled(false);
    saveDisc_ = addMenuItem(image, "m08", "Exporter vers une &disquette…", this,
                            &FrameWindow::exportToDisc);
    saveDisc_->setEnabled(false);
    saveSource_ = addMenuItem(image, "exportSource", "Exporter pour un &programme…", this,
                              &FrameWindow::exportSource);
    saveSource_->setEnabled(false);
    savePreview_ = addMenuItem(image, "savePreview", "Enregistrer l'aperçu en PNG…", this,
                               &FrameWindow::savePreview);
    savePreview_->setEnabled(false);
    saveSnapshot_ = addMenuItem(image, "exportSnapshot", "Exporter un instantané…", this,
                                &FrameWindow::exportSnapshot);
    saveSnapshot_->setEnabled(false);
    const auto zx0 = cpc::ui::zx0Items(
        this, desktop_, [this] { return openedFile_; }, platform::Language::French);
    packedItem_ = zx0.packed;
    image->addAction(zx0.packed);
    image->addAction(zx0.decoder);
    image->addSeparator()->setObjectName("m06");
    addMenuItem(image, "m07", "&Quitter", this, &FrameWindow::quit);

    buildConversionMenu();
    buildModeMenu();
    buildPaletteMenu();

    QMenu* help = menuBar()->addMenu("&Aide");
    help->setObjectName("m1");
    addMenuItem(help, "m11", "&Guide de l'utilisateur", this, &FrameWindow::openGuide,
                QKeySequence(Qt::Key_F1));
}

void FrameWindow::buildConversionMenu() {
    QMenu* menu = menuBar()->addMenu("&Conversion");
    menu->setObjectName("m2");
    methodItems_ = new QActionGroup(this);
    for (const MethodItem& item : Method_Items) {
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(item.name);
        action->setCheckable(true);
        action->setData(static_cast<int>(item.method));
        methodItems_->addAction(action);
        connect(action, &QAction::triggered, this, [this, m = item.method] { setMethod(m); });
    }
    menu->addSeparator();
    keepAspectItem_ = menu->addAction("&Garder les proportions");
    keepAspectItem_->setObjectName("m27");
    keepAspectItem_->setCheckable(true);
    connect(keepAspectItem_, &QAction::triggered, this, &FrameWindow::setKeepAspect);
    menu->addSeparator();
    auto* scaling = new QActionGroup(this);
    smoothItem_ = menu->addAction("Mise à l'échelle : &lisse");
    smoothItem_->setObjectName("m28");
    sharpItem_ = menu->addAction("Mise à l'échelle : pixels &nets");
    sharpItem_->setObjectName("m29");
    for (QAction* item : {smoothItem_, sharpItem_}) {
        item->setCheckable(true);
        scaling->addAction(item);
    }
    connect(smoothItem_, &QAction::triggered, this, [this] { setSharpScaling(false); });
    connect(sharpItem_, &QAction::triggered, this, [this] { setSharpScaling(true); });
    menu->addSeparator();
    std::vector<int> percents;
    for (int percent = 0; percent <= 100; percent += 10)
        percents.push_back(percent);
    QMenu* strength = menu->addMenu("Force du &tramage");
    strength->menuAction()->setObjectName("strength");
    strengthItems_ =
        addValueMenu(strength, "strength", percents, "%1 %", &FrameWindow::setStrength);

    // The choices of the last run; "Seuils", stretched and smooth the first time.
    const QSettings settings;
    setMethod(methodNamed(settings.value(Method_Key).toString().toStdString())
                  .value_or(ConversionMethod::Thresholds));
    setKeepAspect(settings.value(Keep_Aspect_Key, false).toBool());
    setSharpScaling(settings.value(Sharp_Scaling_Key, false).toBool());
    setStrength(settings.value(Strength_Key, 100).toInt());
}

QActionGroup* FrameWindow::addValueMenu(QMenu* menu, const QString& name,
                                        const std::vector<int>& values, const QString& text,
                                        void (FrameWindow::*choose)(int)) {
    auto* items = new QActionGroup(this);
    for (int value : values) {
        QAction* item = menu->addAction(text.arg(value));
        item->setObjectName(name + QString::number(value));
        item->setCheckable(true);
        item->setData(value);
        items->addAction(item);
        connect(item, &QAction::triggered, this, [this, choose, value] { (this->*choose)(value); });
    }
    return items;
}

namespace {

// Checks the item of a value menu whose value is `value`.
void checkValue(QActionGroup* items, int value) {
    for (QAction* item : items->actions())
        if (item->data().toInt() == value) item->setChecked(true);
}

} // namespace

void FrameWindow::buildModeMenu() {
    QMenu* menu = menuBar()->addMenu("&Mode");
    menu->setObjectName("m4");
    modeItems_ = new QActionGroup(this);
    for (int mode = 0; mode < ScreenMode::Count; ++mode) {
        QAction* item = menu->addAction(QString::fromUtf8(Mode_Items[mode].text));
        item->setObjectName(Mode_Items[mode].name);
        item->setCheckable(true);
        item->setData(mode);
        modeItems_->addAction(item);
        connect(item, &QAction::triggered, this, [this, mode] { setMode(ScreenMode(mode)); });
    }
    menu->addSeparator();
    overscanItem_ = menu->addAction("Plein écran (overscan)");
    overscanItem_->setObjectName("overscan");
    overscanItem_->setCheckable(true);
    connect(overscanItem_, &QAction::triggered, this, &FrameWindow::setOverscan);
    // The mode of the last run; Mode 0 the first time.
    const int mode = QSettings().value(Mode_Key, 0).toInt();
    chooseMode(ScreenMode(ScreenMode::isValid(mode) ? mode : 0));
}

void FrameWindow::buildPaletteMenu() {
    QMenu* menu = menuBar()->addMenu("&Palette");
    menu->setObjectName("m3");
    auto* source = new QActionGroup(this);
    chosenInksItem_ = addMenuItem(menu, "m31", "&Choisie pour l'image", this,
                                  &FrameWindow::setInksChosenForPicture);
    fileInksItem_ = addMenuItem(menu, "m32", "D'un &fichier…", this, &FrameWindow::chooseInkFile);
    for (QAction* item : {chosenInksItem_, fileInksItem_}) {
        item->setCheckable(true);
        source->addAction(item);
    }
    lockItem_ =
        addMenuItem(menu, "m33", "&Verrouiller des stylos…", this, &FrameWindow::chooseLockedPens);
    // Each pen's lock, as the window keeps it and the dialog shows it.
    for (int pen = 0; pen < cpc::Pen::Count; ++pen) {
        QAction* item = new QAction(QString("Stylo %1").arg(pen), this);
        item->setObjectName(QString("lock%1").arg(pen));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, pen](bool locked) {
            auto pens = choices_.locked;
            pens[pen] = locked;
            setLockedPens(pens);
        });
        lockItems_[pen] = item;
    }
    menu->addSeparator();
    QMenu* colours = menu->addMenu("&Nombre de couleurs");
    colours->menuAction()->setObjectName("m34");
    std::vector<int> counts;
    for (int count = 2; count <= cpc::Pen::Count; ++count)
        counts.push_back(count);
    colourItems_ = addValueMenu(colours, "colours", counts, "%1", &FrameWindow::setColourCount);
    menu->addSeparator();
    plusItem_ = menu->addAction("CPC &Plus (4 096 couleurs)");
    plusItem_->setObjectName("plus");
    plusItem_->setCheckable(true);
    connect(plusItem_, &QAction::triggered, this, &FrameWindow::setPlus);

    // The choices of the last run; inks chosen for the picture, 16 of them, the first time.
    const QSettings settings;
    setInks(inksOfText(settings.value(Inks_Key).toString()));
    setLockedPens(cpc::pensNamed(settings.value(Locked_Key).toString().toStdString())
                      .value_or(std::array<bool, cpc::Pen::Count>{}));
    setColourCount(settings.value(Colours_Key, cpc::Pen::Count).toInt());
    setPlus(settings.value(Plus_Key, false).toBool());
}

QWidget* FrameWindow::buildConversionWindow() {
    auto* window = new QWidget;
    window->setFixedSize(333, 257);
    heading("Conversion CPC", window)->setGeometry(8, 0, 177, 17);

    preview_ = new PicturePane(Source_Background, true, window);
    preview_->setObjectName("Image2");
    preview_->setGeometry(8, 16, 2 * Screen_Width + 2, Screen_Height + 2);

    convertButton_ = new QPushButton("Conversion", window);
    convertButton_->setObjectName("Command1");
    convertButton_->setGeometry(8, 224, 121, 25);
    connect(convertButton_, &QPushButton::clicked, this, &FrameWindow::convert);

    progressPanel_ = new QWidget(window);
    progressPanel_->setObjectName("Picture1");
    progressPanel_->setGeometry(56, 104, 225, 41);
    progressPanel_->setAutoFillBackground(true);
    progressLabel_ = new QLabel("Convertion en cours...", progressPanel_);
    progressLabel_->setObjectName("Label3");
    progressLabel_->setGeometry(8, 8, 208, 21);
    QFont font = progressLabel_->font();
    font.setBold(true);
    font.setPointSizeF(13.5);
    progressLabel_->setFont(font);
    QPalette palette = progressLabel_->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    progressLabel_->setPalette(palette);
    progressPanel_->hide();
    return window;
}

QWidget* FrameWindow::buildSourceWindow() {
    auto* window = new QWidget;
    window->setFixedSize(175, 245);
    heading("Image d'origine", window)->move(8, 0);
    auto* box = new QWidget(window);
    box->setObjectName("Picture1");
    box->setGeometry(8, 16, 172, 212);
    source_ = new PicturePane(Source_Background, false, box);
    source_->setObjectName("Image1");
    source_->setGeometry(0, 0, Screen_Width, Screen_Height);
    return window;
}

QMdiSubWindow* FrameWindow::addChild(QWidget* child, const QString& title, Qt::WindowFlags flags) {
    QMdiSubWindow* window = area_->addSubWindow(child, flags);
    window->setWindowTitle(title);
    window->adjustSize();
    window->show();
    return window;
}

void FrameWindow::layOutChildren(int scale) {
    previewScale_ = scale;
    // What the preview grows by over the standard screen's 320 x 200 of the drawn layout, the
    // conversion window grows by.
    const QSize grown =
        previewScreenSize(fitting_.layout) * scale - QSize(2 * Screen_Width, Screen_Height);
    preview_->setGeometry(8, 16, 2 * Screen_Width + grown.width() + 2,
                          Screen_Height + grown.height() + 2);
    convertButton_->move(8, 224 + grown.height());
    progressPanel_->move(56 + grown.width() / 2, 104 + grown.height() / 2);
    conversionWindow_->widget()->setFixedSize(333 + grown.width(), 257 + grown.height());
    conversionWindow_->adjustSize();
    conversionWindow_->move(0, 4);
    sourceWindow_->move(conversionWindow_->width(), 4);
    penStripWindow_->move(2, conversionWindow_->height() + 4);
    const QRect used =
        conversionWindow_->geometry() | sourceWindow_->geometry() | penStripWindow_->geometry();
    drawnChildren_ = QSize(used.right() + 1, used.bottom() + 1) -
                     previewScreenSize(fitting_.layout) * (scale - 1);
    area_->setMinimumSize(std::max(521, drawnChildren_.width()),
                          std::max(314, drawnChildren_.height()));
}

void FrameWindow::fitPreview() {
    const int scale = previewScale(area_->size() - drawnChildren_, fitting_.mode, fitting_.layout);
    if (scale != previewScale_) layOutChildren(scale);
}

bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) fitPreview();
    return QMainWindow::eventFilter(watched, event);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    platform::saveWindowState(this);
    event->accept();
}

const QImage& FrameWindow::sourcePicture() const {
    return source_->picture();
}

const QImage& FrameWindow::preview() const {
    return preview_->picture();
}

void FrameWindow::openPicture() {
    const auto name =
        desktop_.chooseFileToOpen(this, {"Ouvrir une image",
                                         "Images|*.bmp;*.ico;*.gif;*.jpg;*.jpeg;*.png|"
                                         "Écrans CPC|*.bin;*.scr;*.dsk;*.sna",
                                         "*.bmp;*.ico;*.gif;*.jpg",
                                         openedFile_,
                                         {}});
    if (name) openPictureFile(*name);
}

void FrameWindow::openPictureFile(const QString& name) {
    // Read once, whatever it turns out to be.
    const OpenedFile file = readOpenedFile(name);
    ScreenPicture full;
    switch (readFullScreenOrSnapshot(this, desktop_, file, std::nullopt, full)) {
    case FullScreenRead::Neither:
        break;
    case FullScreenRead::Refused:
    case FullScreenRead::ModeUnknown:
        return;
    case FullScreenRead::Read:
        // Converted again in its own mode and screen, pixel for pixel.
        chooseMode(full.mode);
        chooseLayout(full.layout);
        showOpenedPicture(name, full.picture);
        return;
    }
    if (const auto screen = readScreenPicture(this, desktop_, file)) {
        // A disc that could not be read, already told, or a mode not given.
        if (screen->picture.isNull()) return;
        // A screen is converted again in its own mode, pixel for pixel.
        chooseMode(screen->mode);
        chooseLayout(ScreenLayout::Standard);
        showOpenedPicture(name, screen->picture);
        return;
    }
    // A file that cannot even be opened says why; a FIFO or a device is not waited on.
    if (!file.bytes) {
        desktop_.showMessage(
            this, "Ouvrir une image",
            platform::failureText("Impossible de lire cette image.", name, file.unreadable),
            platform::MessageIcon::Critical);
        return;
    }
    const auto [picture, refusal] = readPicture(file);
    if (picture.isNull()) {
        const QString text =
            refusal.isEmpty() ? "Impossible de lire cette image : le fichier n'est pas une image "
                                "BMP, ICO, GIF, JPEG ou PNG lisible, ni un écran CPC."
                              : QString("Impossible de lire cette image : %1.").arg(refusal);
        desktop_.showMessage(this, "Ouvrir une image", text, platform::MessageIcon::Critical);
        return;
    }
    showOpenedPicture(name, picture);
}

void FrameWindow::showOpenedPicture(const QString& name, const QImage& picture) {
    openedFile_ = name;
    platform::RecentFilesMenu::add(name);
    keptPicture_ = picture;
    source_->setPicture(fitPicture(keptPicture_, fitting_));
}

void FrameWindow::pastePicture() {
    keptPicture_ = desktop_.clipboardImage();
    openedFile_.clear();
    source_->setPicture(keptPicture_.isNull() ? QImage() : fitPicture(keptPicture_, fitting_));
}

void FrameWindow::refitSource() {
    if (!source_ || keptPicture_.isNull()) return;
    source_->setPicture(fitPicture(keptPicture_, fitting_));
}

void FrameWindow::setMethod(ConversionMethod method) {
    method_ = method;
    QSettings().setValue(Method_Key,
                         QString::fromUtf8(methodName(method).data(), methodName(method).size()));
    for (QAction* item : methodItems_->actions())
        if (item->data().toInt() == static_cast<int>(method)) item->setChecked(true);
    reconvert();
}

void FrameWindow::setInksChosenForPicture() {
    setInks(std::nullopt);
}

void FrameWindow::chooseInkFile() {
    const auto name = desktop_.chooseFileToOpen(this, {"Palette d'un fichier",
                                                       "Palettes et banques de sprites|*.col;*.sbk",
                                                       "*.col;*.sbk",
                                                       openedFile_,
                                                       {}});
    if (name) {
        const auto [inks, fault] = readInkFile(*name);
        if (inks) return setInks(inks);
        desktop_.showMessage(this, "Palette d'un fichier",
                             QString("Impossible de lire cette palette : %1.").arg(fault),
                             platform::MessageIcon::Critical);
    }
    // Refused or cancelled: the palette stays as it was, and so does the conversion.
    (choices_.inks ? fileInksItem_ : chosenInksItem_)->setChecked(true);
}

void FrameWindow::setInks(const std::optional<cpc::Palette>& inks) {
    choices_.inks = inks;
    QSettings().setValue(Inks_Key, inks ? inksText(*inks) : QString());
    (inks ? fileInksItem_ : chosenInksItem_)->setChecked(true);
    lockItem_->setEnabled(inks.has_value());
    reconvert();
}

void FrameWindow::chooseLockedPens() {
    if (!choices_.inks) return;
    auto* dialog = new QDialog(this);
    dialog->setObjectName("lockDialog");
    dialog->setWindowTitle("Verrouiller des stylos");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel("Les stylos cochés gardent l'encre du fichier ; les autres "
                                 "sont choisis pour l'image.",
                                 dialog));
    auto* grid = new QGridLayout;
    std::array<QCheckBox*, cpc::Pen::Count> boxes{};
    for (int pen = 0; pen < cpc::Pen::Count; ++pen) {
        QPixmap swatch(16, 16);
        swatch.fill(cpc::ui::toQColor((*choices_.inks)[pen]));
        boxes[pen] = new QCheckBox(QString("Stylo %1").arg(pen), dialog);
        boxes[pen]->setIcon(QIcon(swatch));
        boxes[pen]->setObjectName(QString("lockBox%1").arg(pen));
        boxes[pen]->setChecked(choices_.locked[pen]);
        grid->addWidget(boxes[pen], pen % 8, pen / 8);
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText("Annuler");
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    connect(dialog, &QDialog::accepted, this, [this, boxes] {
        std::array<bool, cpc::Pen::Count> locked{};
        for (int pen = 0; pen < cpc::Pen::Count; ++pen)
            locked[pen] = boxes[pen]->isChecked();
        setLockedPens(locked);
    });
    dialog->open();
}

void FrameWindow::setLockedPens(const std::array<bool, cpc::Pen::Count>& locked) {
    choices_.locked = locked;
    QSettings().setValue(Locked_Key, QString::fromStdString(cpc::pensList(locked)));
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        lockItems_[pen]->setChecked(locked[pen]);
    if (choices_.inks) reconvert();
}

void FrameWindow::setColourCount(int colours) {
    choices_.colours = std::clamp(colours, 2, int(cpc::Pen::Count));
    QSettings().setValue(Colours_Key, choices_.colours);
    checkValue(colourItems_, choices_.colours);
    reconvert();
}

void FrameWindow::setPlus(bool plus) {
    choices_.plus = plus;
    QSettings().setValue(Plus_Key, plus);
    plusItem_->setChecked(plus);
    reconvert();
}

void FrameWindow::setStrength(int percent) {
    choices_.strength = std::clamp(percent / 10 * 10, 0, 100);
    QSettings().setValue(Strength_Key, choices_.strength);
    checkValue(strengthItems_, choices_.strength);
    reconvert();
}

void FrameWindow::reconvert() {
    // Nothing converted yet (and, while the menus are built, no window to show it in).
    if (!source_ || conversion_.penCount == 0 || source_->picture().isNull()) return;
    convert();
}

void FrameWindow::setKeepAspect(bool keep) {
    fitting_.keepAspect = keep;
    QSettings().setValue(Keep_Aspect_Key, keep);
    keepAspectItem_->setChecked(keep);
    refitSource();
    reconvert();
}

void FrameWindow::setSharpScaling(bool sharp) {
    fitting_.sharp = sharp;
    QSettings().setValue(Sharp_Scaling_Key, sharp);
    (sharp ? sharpItem_ : smoothItem_)->setChecked(true);
    refitSource();
    reconvert();
}

void FrameWindow::chooseMode(ScreenMode mode) {
    fitting_.mode = mode;
    choices_.mode = mode;
    QSettings().setValue(Mode_Key, mode.number());
    for (QAction* item : modeItems_->actions())
        if (item->data().toInt() == mode.number()) item->setChecked(true);
    // Chosen while the menus are built, before there is a preview.
    if (conversionWindow_) fitPreview();
}

void FrameWindow::setMode(ScreenMode mode) {
    chooseMode(mode);
    refitSource();
    reconvert();
}

void FrameWindow::chooseLayout(ScreenLayout layout) {
    fitting_.layout = layout;
    choices_.layout = layout;
    const bool overscan = layout == ScreenLayout::Overscan;
    QSettings().setValue(Overscan_Key, overscan);
    overscanItem_->setChecked(overscan);
    // The preview at the monitor's proportions, in its square pixels (Mode 1's). The frame opens
    // just around its children, as its client area was drawn, and follows them while the user
    // leaves it so; one made larger keeps its size.
    const bool drawn =
        !drawnFrame_.isValid() || (size() == drawnFrame_ && windowState() == Qt::WindowNoState);
    layOutChildren(1);
    if (drawn) {
        // The frame's minimum taken from its layout first, or the smaller size would be refused.
        QMainWindow::layout()->activate();
        resize(minimumSizeHint());
        drawnFrame_ = size();
    }
    fitPreview();
}

void FrameWindow::setOverscan(bool overscan) {
    chooseLayout(overscan ? ScreenLayout::Overscan : ScreenLayout::Standard);
    refitSource();
    reconvert();
}

void FrameWindow::showPens(const ConversionResult& result) {
    std::array<cpc::DisplayColor, cpc::Pen::Count> colors{};
    for (int pen = 0; pen < result.penCount; ++pen)
        colors[pen] = cpc::penColor(result, Pen(pen));
    penStrip_->setColors(colors);
}

void FrameWindow::setExportsEnabled(bool enabled) {
    savePalette_->setEnabled(enabled);
    saveScreen_->setEnabled(enabled);
    saveDisc_->setEnabled(enabled);
    saveSource_->setEnabled(enabled);
    savePreview_->setEnabled(enabled);
    saveSnapshot_->setEnabled(enabled);
}

void FrameWindow::convert() {
    sourceWindow_->raise();
    penStripWindow_->raise();
    progressPanel_->show();
    progressLabel_->setText(QString::fromStdString(progressText(0)));
    conversionWindow_->widget()->repaint();

    ConversionResult result;
    {
        platform::BusyCursor busy;
        result = convertPicture(
            picturePixels(source_->picture(), Source_Background, choices_.mode, choices_.layout),
            method_, choices_, [this](int rows) {
                progressLabel_->setText(
                    QString::fromStdString(progressText(rows, screenHeight(choices_.layout))));
                progressLabel_->repaint();
            });
    }
    conversion_ = std::move(result);
    showPens(conversion_);
    const bool converted = conversion_.picture.has_value();
    if (!converted)
        desktop_.showMessage(this, "Trop de nuances", tooManyColoursText(),
                             platform::MessageIcon::Critical);
    progressPanel_->hide();
    // A refused picture leaves the work surface cleared.
    preview_->setPicture(surfaceImage(conversion_));
    setExportsEnabled(converted);
    if (!converted) return;
    conversionWindow_->widget()->repaint();
    penStripWindow_->raise();
}

void FrameWindow::savePaletteListing() {
    if (conversion_.plusInks) {
        QString refusal = plusPaletteListingRefusal();
        refusal[0] = refusal[0].toUpper();
        desktop_.showMessage(this, {}, refusal, platform::MessageIcon::Critical);
        return;
    }
    const auto name = desktop_.chooseFileToSave(
        this, {"Sauver la palette CPC", "Fichier Basic|*.bas", "*.bas", openedFile_, {}});
    if (!name || !mayExportTo(*name)) return;
    const auto result = platform::writeFileWhole(
        *name, converterPaletteListing(conversion_.penInks, conversion_.mode));
    if (!result) {
        desktop_.showMessage(
            this, {},
            platform::failureText(
                "La palette n'a pas été enregistrée : le fichier n'a pas pu être écrit.", *name,
                result.reason),
            platform::MessageIcon::Critical);
        return;
    }
    desktop_.showMessage(this, {}, "Palette enregistrée!", platform::MessageIcon::None);
}

std::optional<std::vector<std::uint8_t>> FrameWindow::convertedScreenFile(const std::string& name) {
    // A full screen's header is its own, naming the file.
    if (conversion_.layout == ScreenLayout::Overscan)
        return overscanFile(*conversion_.picture, conversion_.mode,
                            cpc::disc::amsdosName(name).value_or(
                                *cpc::disc::amsdosName(Overscan_Disc_Names.binary)));
    const auto [header, fault] = readScreenHeader(startDirectory_);
    if (!header) {
        desktop_.showMessage(
            this, {},
            QString("Le modèle d'en-tête « header.hdr » %1 : l'image BIN n'a pas été enregistrée.")
                .arg(fault),
            platform::MessageIcon::Critical);
        return std::nullopt;
    }
    return screenFile(*header, *conversion_.picture, conversion_.mode);
}

void FrameWindow::exportScreenFile() {
    if (!conversion_.picture) return;
    // The full screen's routine loads the picture's bytes as they are, straight into screen
    // memory, over where packed bytes would have to lie while they are unpacked.
    if (conversion_.layout == ScreenLayout::Overscan && packedItem_->isChecked()) {
        desktop_.showMessage(this, {},
                             "Un écran plein (overscan) est chargé tel quel par sa routine : il "
                             "n'est pas compressé. Décochez « Compressé (ZX0) » pour générer son "
                             "image BIN.",
                             platform::MessageIcon::Critical);
        return;
    }
    const auto name = desktop_.chooseFileToSave(
        this, {"Génère l'image BIN pour CPC", "Image BIN CPC|*.bin", "*.bin", openedFile_, {}});
    if (!name || !mayExportTo(*name)) return;
    auto screen = convertedScreenFile(QFileInfo(*name).fileName().toStdString());
    if (!screen) return;
    const auto bytes = cpc::ui::filePackedIf(this, platform::Language::French,
                                             packedItem_->isChecked(), std::move(*screen));
    if (!bytes) return;
    const auto result = platform::writeFileWhole(*name, *bytes);
    if (!result) {
        desktop_.showMessage(
            this, {},
            platform::failureText(
                "L'image BIN n'a pas été enregistrée : le fichier n'a pas pu être écrit.", *name,
                result.reason),
            platform::MessageIcon::Critical);
        return;
    }
    desktop_.showMessage(this, {}, "Image BIN enregistrée!", platform::MessageIcon::None);
}

bool FrameWindow::mayExportTo(const QString& name) {
    return platform::mayExportTo(this, desktop_, name, openedFile_, {}, platform::Language::French);
}

void FrameWindow::exportSource() {
    if (!conversion_.picture) return;
    cpc::ui::exportSource(this, desktop_, openedFile_,
                          screenSourceBlocks(*conversion_.picture, conversion_.penInks,
                                             conversion_.mode, conversion_.layout,
                                             conversion_.plusInks),
                          packedItem_->isChecked(), platform::Language::French);
}

void FrameWindow::savePreview() {
    if (!conversion_.picture) return;
    const auto name = desktop_.chooseFileToSave(
        this, {"Enregistrer l'aperçu en PNG", "Image PNG|*.png", "*.png", openedFile_, {}});
    if (!name || !mayExportTo(*name)) return;
    const auto result = platform::writeFileWhole(*name, previewPng(conversion_));
    if (!result)
        desktop_.showMessage(
            this, {},
            platform::failureText(
                "L'aperçu n'a pas été enregistré : le fichier n'a pas pu être écrit.", *name,
                result.reason),
            platform::MessageIcon::Critical);
}

void FrameWindow::exportSnapshot() {
    if (!conversion_.picture) return;
    const auto name = desktop_.chooseFileToSave(
        this, {"Exporter un instantané", "Instantané CPC|*.sna", "*.sna", openedFile_, {}});
    if (!name || !mayExportTo(*name)) return;
    const auto result = platform::writeFileWhole(
        *name, snapshotOf(*conversion_.picture, conversion_.penInks, conversion_.mode,
                          conversion_.layout, conversion_.plusInks));
    if (!result)
        desktop_.showMessage(
            this, {},
            platform::failureText(
                "L'instantané n'a pas été enregistré : le fichier n'a pas pu être écrit.", *name,
                result.reason),
            platform::MessageIcon::Critical);
}

// The disc the source was read from may take the exports: a disc write keeps its other files.
void FrameWindow::exportToDisc() {
    if (!conversion_.picture) return;
    // A full screen's header is its own, made with its names.
    std::optional<std::vector<std::uint8_t>> screen;
    if (conversion_.layout != ScreenLayout::Overscan) {
        screen = convertedScreenFile();
        if (!screen) return;
    }
    cpc::ui::exportToDisc(
        this, desktop_, openedFile_,
        discNamesFor(conversion_.layout, conversion_.plusInks.has_value()),
        [&](const auto& names) {
            return discFilesFor(conversion_, screen.value_or(std::vector<std::uint8_t>{}), names);
        },
        platform::Language::French);
}

void FrameWindow::quit() {
    close();
}

void FrameWindow::openGuide() {
    platform::showGuide(this, platform::Language::French);
}

} // namespace prism::ui
