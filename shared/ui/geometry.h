#pragma once

#include <QRect>

namespace cpc::ui {

// Window layouts are drawn up in twips; 15 twips are one pixel at 96 dpi, and Qt's
// high-dpi scaling takes it from there.
constexpr int twips(int value) {
    return value / 15;
}

constexpr QPoint twipsPoint(int left, int top) {
    return {twips(left), twips(top)};
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

} // namespace cpc::ui
