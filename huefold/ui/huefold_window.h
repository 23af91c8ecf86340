#pragma once

#include "shared/ui/palette_window.h"

#include <cstdint>
#include <vector>

namespace platform {
class DocumentHistory;
class Recovery;
} // namespace platform

namespace huefold::ui {

// The palette tool is the palette window on its own, starting from the default pens, with a
// history of its changes: Ctrl+Z and Ctrl+Y, or the window's context menu.
class HuefoldWindow : public cpc::ui::PaletteWindow {
    Q_OBJECT
public:
    explicit HuefoldWindow(platform::Desktop& desktop);

    // The palette named on the command line, read as Load Colors reads it: the window's
    // history starts from it, with nothing to save.
    void openPaletteFile(const QString& path);
    void showAbout(); // what the Help button shows
    void openGuide(); // F1
    // The pens in both numberings as assembler or C source, from the context menu.
    void exportSource();
    // At start: unsaved work a killed or crashed Huefold left, offered back.
    void offerRecovery();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showCaption();
    // A recovery copy's one part, a palette file's bytes, as unsaved changes of `file`.
    bool takeRecoveredPalette(const QString& file,
                              const std::vector<std::vector<std::uint8_t>>& parts);

    platform::Desktop& desktop_;
    platform::DocumentHistory* history_;
    platform::Recovery* recovery_;
    QAction* packedItem_ = nullptr; // "Compressed (ZX0)", followed by the source export
};

} // namespace huefold::ui
