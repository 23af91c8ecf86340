#pragma once

class QAbstractSlider;
class QWidget;

namespace platform {

// The mouse wheel over `area` turns `slider`, as over a scrolled list: for a list that draws
// its items itself beside its scroll bar.
void forwardWheel(QWidget* area, QAbstractSlider* slider);

} // namespace platform
