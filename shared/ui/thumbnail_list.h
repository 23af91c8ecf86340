#pragma once

#include <QRect>
#include <QWidget>

namespace cpc::ui {

// Where a list's thumbnails lie: in rows, each with its label (a sprite's number, a code) below.
struct ThumbnailLayout {
    int margin;                // around the whole list
    int size;                  // a thumbnail's width and height
    int stepX, stepY;          // from a thumbnail to the next one across, and down
    int labelTop, labelHeight; // the label, from its thumbnail's top
    int columns, rows;         // in the default window, and never fewer
    int items;                 // what there is to list: no more rows than it fills

    QRect thumbnailRect(int k, int columnCount) const;
    QRect labelRect(int k, int columnCount) const;
};

// Thumbnails in as many whole rows and columns as the window gives room for, from the one of
// `firstListed`; what each shows, the widget beside it paints.
class ThumbnailList : public QWidget {
    Q_OBJECT
public:
    ThumbnailList(const ThumbnailLayout& layout, int firstListed, QWidget* parent);

    // As many whole rows and columns as `area` holds, never fewer than the default window's.
    void fitTo(QSize area);
    int columns() const { return columns_; }
    int count() const { return count_; }

    void setFirstListed(int first);
    int firstListed() const { return firstListed_; }

protected:
    QRect thumbnailRect(int k) const { return layout_.thumbnailRect(k, columns_); }
    QRect labelRect(int k) const { return layout_.labelRect(k, columns_); }
    // The thumbnail at a position (its label too, when it counts), -1 for none.
    int thumbnailAt(QPoint pos, bool withLabel) const;

private:
    const ThumbnailLayout& layout_;
    int columns_, count_;
    int firstListed_;
};

} // namespace cpc::ui
