#pragma once

#include "shared/ui/palette_window.h"

namespace huefold::ui {

// The palette tool is the palette window on its own, starting from the default pens.
class HuefoldWindow : public cpc::ui::PaletteWindow {
    Q_OBJECT
public:
    explicit HuefoldWindow(platform::Desktop& desktop);

    void showAbout(); // what the Help button shows
    void openGuide(); // F1

private:
    platform::Desktop& desktop_;
};

} // namespace huefold::ui
