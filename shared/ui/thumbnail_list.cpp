#include "thumbnail_list.h"

#include <algorithm>

namespace cpc::ui {

QRect ThumbnailLayout::thumbnailRect(int k, int columnCount) const {
    return {margin + stepX * (k % columnCount), margin + stepY * (k / columnCount), size, size};
}

QRect ThumbnailLayout::labelRect(int k, int columnCount) const {
    return {margin + stepX * (k % columnCount), margin + labelTop + stepY * (k / columnCount), size,
            labelHeight};
}

ThumbnailList::ThumbnailList(const ThumbnailLayout& layout, int firstListed, QWidget* parent)
    : QWidget(parent), layout_(layout), columns_(layout.columns),
      count_(layout.columns * layout.rows), firstListed_(firstListed) {
    fitTo({});
}

// A row is stepY high but the last, which ends below its labels.
void ThumbnailList::fitTo(QSize area) {
    const ThumbnailLayout& l = layout_;
    columns_ = std::max(l.columns, (area.width() - 2 * l.margin - l.size) / l.stepX + 1);
    const int lastRowHeight = 2 * l.margin + l.labelTop + l.labelHeight;
    const int rows = std::min(std::max((area.height() - lastRowHeight) / l.stepY + 1, l.rows),
                              l.items / columns_);
    count_ = columns_ * rows;
    resize(thumbnailRect(columns_ - 1).right() + 1 + l.margin,
           labelRect(count_ - 1).bottom() + 1 + l.margin);
    update();
}

void ThumbnailList::setFirstListed(int first) {
    firstListed_ = first;
    update();
}

int ThumbnailList::thumbnailAt(QPoint pos, bool withLabel) const {
    for (int k = 0; k < count_; ++k)
        if (thumbnailRect(k).contains(pos) || (withLabel && labelRect(k).contains(pos))) return k;
    return -1;
}

} // namespace cpc::ui
