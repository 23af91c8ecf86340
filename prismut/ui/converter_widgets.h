#pragma once

#include "prismut/model/conversion_names.h"
#include "shared/model/hardware_colors.h"

#include <QImage>
#include <QWidget>
#include <array>

namespace prism::ui {

// A picture stretched over the widget's inside, on a background where there is none; with
// an optional single-line border.
class PicturePane : public QWidget {
public:
    PicturePane(QColor background, bool bordered, QWidget* parent);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
    bool bordered_;
    QImage picture_;
};

// The preview shows the screen in square pixels (Mode 1's), at 1 times its size in the drawn
// layout; `spare` room beyond that layout grows it to the largest whole number of times that fits,
// a number that keeps the mode's pixels whole (Mode 2's are half as wide: even numbers only).
int previewScale(QSize spare, ScreenMode mode, ScreenLayout layout);
QSize previewScreenSize(ScreenLayout layout); // the screen in square pixels, at 1 times

// The 16 pen swatches `clr`, side by side.
class PenStrip : public QWidget {
public:
    explicit PenStrip(QWidget* parent);

    void setColors(const std::array<cpc::DisplayColor, cpc::Pen::Count>& colors);
    static QRect swatchRect(int pen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<cpc::DisplayColor, cpc::Pen::Count> colors_{};
};

} // namespace prism::ui
