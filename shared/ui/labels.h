#pragma once

class QLabel;

namespace cpc::ui {

// Layouts were drawn for narrower fonts than most desktops have: a label keeps its place and
// at least its drawn size, and grows where its text would be cut.
void growToText(QLabel* label);

} // namespace cpc::ui
