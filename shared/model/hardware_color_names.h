#pragma once

#include "hardware_colors.h"

#include <array>
#include <string_view>

namespace cpc {

// The names the CPC's manuals give the 27 colours, by firmware colour number.
using ColorNames = std::array<std::string_view, FirmwareColor::Count>;

inline constexpr ColorNames English_Color_Names{
    "Black",         "Blue",          "Bright Blue",    "Red",    "Magenta",      "Mauve",
    "Bright Red",    "Purple",        "Bright Magenta", "Green",  "Cyan",         "Sky Blue",
    "Yellow",        "White",         "Pastel Blue",    "Orange", "Pink",         "Pastel Magenta",
    "Bright Green",  "Sea Green",     "Bright Cyan",    "Lime",   "Pastel Green", "Pastel Cyan",
    "Bright Yellow", "Pastel Yellow", "Bright White"};

inline constexpr ColorNames French_Color_Names{
    "Noir",      "Bleu",         "Bleu vif",      "Rouge",       "Magenta",     "Mauve",
    "Rouge vif", "Violet",       "Magenta vif",   "Vert",        "Turquoise",   "Bleu ciel",
    "Jaune",     "Blanc",        "Bleu pastel",   "Orange",      "Rose",        "Magenta pastel",
    "Vert vif",  "Vert marin",   "Turquoise vif", "Vert citron", "Vert pastel", "Turquoise pastel",
    "Jaune vif", "Jaune pastel", "Blanc brillant"};

} // namespace cpc
