#pragma once

#include "prismut/model/picture_conversion.h"

#include <QMainWindow>

class QAction;
class QLabel;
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
    void m01_Click();      // Ouvrir une image bitmap
    void m02_Click();      // Sauver la palette CPC
    void m04_Click();      // Générer une image .BIN pour CPC
    void m05_Click();      // Coller depuis le presse-papier
    void m07_Click();      // Quitter
    void m11_Click();      // Guide de l'utilisateur
    void Command1_Click(); // Conversion

private:
    void buildMenus();
    QWidget* buildConversionWindow();
    QWidget* buildSourceWindow();
    QMdiSubWindow* addChild(QWidget* child, const QString& title, Qt::WindowFlags flags);
    void placeChildren();
    void showPens(const ConversionResult& result);
    void setExportsEnabled(bool enabled);

    platform::Desktop& desktop_;
    const QString startDirectory_;
    ConversionResult conversion_;

    QMdiArea* area_ = nullptr;
    QMdiSubWindow* form1_ = nullptr;
    QMdiSubWindow* form2_ = nullptr;
    QMdiSubWindow* form3_ = nullptr;
    PicturePane* preview_ = nullptr;
    PicturePane* source_ = nullptr;
    PenStrip* penStrip_ = nullptr;
    QWidget* progressPanel_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QAction* savePalette_ = nullptr;
    QAction* saveScreen_ = nullptr;
};

} // namespace prism::ui
