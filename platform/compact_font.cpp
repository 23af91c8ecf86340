#include "compact_font.h"

#include <QApplication>
#include <QFont>

namespace platform {

void useCompactFont() {
    QFont font = QApplication::font();
    font.setFamilies({"MS Sans Serif", "Arial", "Liberation Sans"});
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

} // namespace platform
