#pragma once

#include "picture_input.h"
#include "prismut/model/conversion_names.h"

#include <QMainWindow>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace platform {
class Desktop;
}

namespace prism::ui {

class PenStrip;
class PicturePane;

// The converter's frame `MDIForm1` and its three children: the conversion window `Form1`,
// the source picture `Form2` and the pen strip `Form3`.
class FrameWindow : public QMainWindow {
    Q_OBJECT
public:
    FrameWindow(platform::Desktop& desktop, const QString& startDirectory);

    // What the last conversion left: the pens given out and, unless refused, the pens of every
    // pixel.
    const ConversionResult& conversion() const { return conversion_; }
    const QImage& sourcePicture() const;
    const QImage& preview() const;

public slots:
    void openPicture();  // a BMP, ICO, GIF, JPEG or PNG file becomes the source picture
    void pastePicture(); // the clipboard's picture becomes the source picture
    void convert();      // turns the source picture into the 16-pen work surface
    // As openPicture() does with the file chosen, for a file named at start or in Fichiers
    // récents.
    void openPictureFile(const QString& name);
    // Conversion: how the next conversion goes, kept in the settings; a new fitting applies
    // to the source picture at once.
    void setMethod(ConversionMethod method);
    void setKeepAspect(bool keep);
    void setSharpScaling(bool sharp);
    // Mode: the screen the picture is converted to, kept in the settings.
    void setMode(ScreenMode mode);
    // The full screen (overscan) in the mode chosen, or the standard screen; kept in the settings.
    void setOverscan(bool overscan);
    // Palette: the inks the picture is converted to, kept in the settings; each change, like
    // one of method or dithering strength, converts the picture already read again at once.
    void setInksChosenForPicture();
    void chooseInkFile(); // a .col palette or a .sbk bank gives the screen its 16 pens
    void setInks(const std::optional<cpc::Palette>& inks);
    // The dialog of the pens that keep the file's ink, each shown in it.
    void chooseLockedPens();
    void setLockedPens(const std::array<bool, cpc::Pen::Count>& locked);
    void setColourCount(int colours);
    // The inks chosen among the CPC Plus's 4,096 colours, or the 27 of every CPC.
    void setPlus(bool plus);
    void setStrength(int percent);
    void savePaletteListing(); // writes the converted pens as a BASIC INK listing
    void exportScreenFile();   // writes the work surface as a CPC screen file
    // Puts SCREEN.BIN, SCRPAL.BAS and a LOADER.BAS that shows them on a .dsk image.
    void exportToDisc();
    // Writes the screen and its inks as assembler or C source for a game's build.
    void exportSource();
    void savePreview();    // writes the converted picture as --preview does
    void exportSnapshot(); // writes a snapshot that shows the screen, as --sna does
    void quit();
    void openGuide();

    ConversionMethod method() const { return method_; }
    Fitting fitting() const { return fitting_; }
    const ConversionChoices& conversionChoices() const { return choices_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildConversionMenu();
    void buildPaletteMenu();
    void buildModeMenu();
    // The mode of the menu and the fitting, without fitting or converting again.
    void chooseMode(ScreenMode mode);
    // The same for the screen's layout; the conversion window grows to a full screen's preview,
    // and a frame at its drawn size takes the drawn size of the new layout.
    void chooseLayout(ScreenLayout layout);
    // The preview as large as the frame's room allows, in whole pixels of the screen's mode.
    void fitPreview();
    // The conversion window around a preview of the screen `scale` times, and the other
    // children placed beside it.
    void layOutChildren(int scale);
    // Exclusive checkable items in `menu`, one for each value ("colours2", ...), that choose it.
    QActionGroup* addValueMenu(QMenu* menu, const QString& name, const std::vector<int>& values,
                               const QString& text, void (FrameWindow::*choose)(int));
    // After a choice changed: the picture already converted is converted again, not read again.
    void reconvert();
    void refitSource();
    QWidget* buildConversionWindow();
    QWidget* buildSourceWindow();
    QMdiSubWindow* addChild(QWidget* child, const QString& title, Qt::WindowFlags flags);
    void showPens(const ConversionResult& result);
    // A picture read from file `name` (or a screen's) as the source, and the file as the newest
    // of the recent ones.
    void showOpenedPicture(const QString& name, const QImage& picture);
    void setExportsEnabled(bool enabled);
    // The screen file of the conversion; nothing, after saying so, without a header template. A
    // full screen's header names the file `name` when the CPC can take it, else SCREEN.BIN.
    std::optional<std::vector<std::uint8_t>>
    convertedScreenFile(const std::string& name = "SCREEN.BIN");

    platform::Desktop& desktop_;
    const QString startDirectory_;
    ConversionResult conversion_;
    ConversionMethod method_ = ConversionMethod::Thresholds;
    ConversionChoices choices_;
    Fitting fitting_;
    // The source picture as read (a file's, the clipboard's, a CPC screen's), so that another
    // fitting can be applied to it without reading it again.
    QImage keptPicture_;
    // The file the source picture was opened from (a picture, a screen file or a disc image), which
    // the exports may not replace; empty for a pasted picture.
    QString openedFile_;
    bool mayExportTo(const QString& name);

    QMdiArea* area_ = nullptr;
    int previewScale_ = 1;
    // What the children take with the preview at 1 times, and the frame's size as drawn around
    // them (none before it is first laid out).
    QSize drawnChildren_;
    QSize drawnFrame_;
    QMdiSubWindow* conversionWindow_ = nullptr;
    QMdiSubWindow* sourceWindow_ = nullptr;
    QMdiSubWindow* penStripWindow_ = nullptr;
    PicturePane* preview_ = nullptr;
    PicturePane* source_ = nullptr;
    PenStrip* penStrip_ = nullptr;
    QWidget* progressPanel_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QAction* savePalette_ = nullptr;
    QAction* saveScreen_ = nullptr;
    QAction* saveDisc_ = nullptr;
    QAction* saveSource_ = nullptr;
    QAction* savePreview_ = nullptr;
    QAction* saveSnapshot_ = nullptr;
    QAction* packedItem_ = nullptr; // "Compressé (ZX0)", followed by the BIN and source exports
    QActionGroup* methodItems_ = nullptr;
    QAction* keepAspectItem_ = nullptr;
    QAction* smoothItem_ = nullptr;
    QAction* sharpItem_ = nullptr;
    QAction* chosenInksItem_ = nullptr;
    QAction* fileInksItem_ = nullptr;
    QAction* lockItem_ = nullptr;
    std::array<QAction*, cpc::Pen::Count> lockItems_{};
    QActionGroup* colourItems_ = nullptr;
    QAction* plusItem_ = nullptr; // "CPC Plus (4 096 couleurs)"
    QActionGroup* strengthItems_ = nullptr;
    QActionGroup* modeItems_ = nullptr;
    QAction* overscanItem_ = nullptr;
    QPushButton* convertButton_ = nullptr;
};

} // namespace prism::ui
