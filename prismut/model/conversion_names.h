#pragma once

#include "shared/model/picture_conversion.h"

// prismut is built on the shared conversion: its screens, layouts and results are named here as
// its own code names them.
namespace prism {

using cpc::DisplayColor;
using cpc::FirmwareColor;
using cpc::Palette;
using cpc::Pen;
using cpc::ScreenMode;

using cpc::bytesPerLine;
using cpc::componentLevel;
using cpc::ConversionChoices;
using cpc::ConversionMethod;
using cpc::ConversionResult;
using cpc::convertPicture;
using cpc::Level_Weights;
using cpc::methodName;
using cpc::methodNamed;
using cpc::Overscan_Height;
using cpc::PenPicture;
using cpc::progressText;
using cpc::reducedColor;
using cpc::Screen_Height;
using cpc::Screen_Pixels;
using cpc::Screen_Width;
using cpc::screenHeight;
using cpc::ScreenLayout;
using cpc::screenPixels;
using cpc::screenWidth;

} // namespace prism
