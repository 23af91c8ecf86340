#pragma once

#include "runeloom/model/symbol_set.h"

#include <QWidget>

namespace rune::ui {

// The enlarged symbol: 8 x 8 bordered cells of 25 pixels, neighbours sharing a border;
// white for paper, black for ink.
class SymbolGrid : public QWidget {
    Q_OBJECT
public:
    SymbolGrid(const SymbolEditor& editor, QWidget* parent);
    static QRect cellRect(int pixel);

signals:
    void cellClicked(int pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const SymbolEditor& editor_;
};

// Nine thumbnails, three by three, each with its code below; the code of the current symbol
// is highlighted when it is listed.
class SymbolList : public QWidget {
    Q_OBJECT
public:
    static constexpr int Thumbnails = 9;

    SymbolList(const SymbolEditor& editor, QWidget* parent);

    void setFirstListed(int code);
    int firstListed() const { return firstListed_; }

    static QRect thumbnailRect(int k);
    static QRect codeRect(int k);
    // A thumbnail's tooltip: "65 (&41) : A"; the character only where the code is ASCII.
    static QString description(int code);

signals:
    void symbolClicked(int k);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int thumbnailAt(QPoint pos) const;

    const SymbolEditor& editor_;
    int firstListed_ = First_Code;
};

} // namespace rune::ui
