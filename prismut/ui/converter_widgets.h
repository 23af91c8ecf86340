#pragma once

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
