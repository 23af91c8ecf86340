#include "labels.h"

#include <QLabel>

namespace cpc::ui {

void growToText(QLabel* label) {
    const QSize hint = label->sizeHint();
    label->resize(std::max(label->width(), hint.width()), std::max(label->height(), hint.height()));
}

} // namespace cpc::ui
