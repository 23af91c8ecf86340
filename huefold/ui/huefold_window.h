#pragma once

#include "shared/ui/palette_window.h"

namespace platform {
class DocumentHistory;
}

namespace huefold::ui {

// The palette tool is the palette window on its own, starting from the default pens, with a
// history of its changes: Ctrl+Z and Ctrl+Y, or the window's context menu.
class HuefoldWindow : public cpc::ui::PaletteWindow {
    Q_OBJECT
public:
    explicit HuefoldWindow(platform::Desktop& desktop);

    void showAbout(); // what the Help button shows
    void openGuide(); // F1
    // The pens in both numberings as assembler or C source, from the context menu.
    void exportSource();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showCaption();

    platform::Desktop& desktop_;
    platform::DocumentHistory* history_;
    QAction* packedItem_ = nullptr; // "Compressed (ZX0)", followed by the source export
};

} // namespace huefold::ui
