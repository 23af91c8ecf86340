#include "huefold_window.h"

#include "platform/desktop.h"

namespace huefold::ui {

namespace {

const cpc::ui::PaletteWindowVariant& huefoldVariant() {
    using Action = cpc::ui::PaletteWindowVariant::Action;
    static const cpc::ui::PaletteWindowVariant variant{
        "Huefold by Tolvane",
        "All Huefold",
        990,
        "Used colors",
        840,
        {{"Command1", "Reset", 120, 1095, Action::Reset},
         {"Command2", "Load Colors", 1320, 1095, Action::LoadColors},
         {"Command3", "Save Colors", 2520, 1095, Action::SaveColors},
         {"Command5", "Help", 3720, 975, Action::Help},
         {"Command4", "Gen. Basic", 4800, 1095, Action::GenBasic}},
        {"Generate a .BAS File", "Basic Files|*.bas", "*.bas", "Basic Code Generated",
         "The BASIC file was not written: the file could not be created."}};
    return variant;
}

} // namespace

HuefoldWindow::HuefoldWindow(platform::Desktop& desktop)
    : PaletteWindow(huefoldVariant(), cpc::Default_Inks, desktop), desktop_(desktop) {
    connect(this, &PaletteWindow::helpRequested, this, &HuefoldWindow::showAbout);
}

void HuefoldWindow::showAbout() {
    desktop_.showMessage(this, {},
                         "..--== Huefold ==--..\nCode by Tolvane\n \nPalettes for the Amstrad CPC",
                         platform::MessageIcon::None);
}

} // namespace huefold::ui
