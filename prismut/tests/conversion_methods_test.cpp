#include "prismut/model/conversion_names.h"
#include "shared/model/color_space.h"
#include "shared/model/dithering.h"
#include "shared/model/palette_choice.h"
#include "test_pictures.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <thread>

namespace prism {

using cpc::BlurredPicture;
using cpc::choosePalette;
using cpc::choosePaletteForDithering;
using cpc::Dithering;
using cpc::Hardware_Lab;
using cpc::Hardware_Linear;
using cpc::Lab;
using cpc::labOf;
using cpc::Linear_Of_Byte;
using cpc::linearOf;
using cpc::LinearRgb;
using cpc::mapToPalette;
using cpc::squaredDistance;
using cpc::srgbOf;
namespace {

using testing::Picture;

constexpr ConversionMethod Palette_Methods[] = {
    ConversionMethod::Nearest, ConversionMethod::FloydSteinberg, ConversionMethod::Atkinson,
    ConversionMethod::Bayer};

std::string nameOf(ConversionMethod method) {
    return std::string(methodName(method));
}

TEST(ConversionMethods, HaveTheNamesOfTheirSettings) {
    for (ConversionMethod method :
         {ConversionMethod::Thresholds, ConversionMethod::Nearest, ConversionMethod::FloydSteinberg,
          ConversionMethod::Atkinson, ConversionMethod::Bayer})
        EXPECT_EQ(methodNamed(methodName(method)), method) << nameOf(method);
    EXPECT_EQ(methodName(ConversionMethod::FloydSteinberg), "floyd");
    EXPECT_EQ(methodNamed("dither"), std::nullopt);
}

// Fewer colours, kept colours and no dithering strength, on pictures that need every colour.
TEST(ChosenPalette, HoldsItsCountItsFixedColoursAndItsNearestAtNoStrength) {
    const cpc::FirmwareColor fixed[] = {cpc::FirmwareColor(26), cpc::FirmwareColor(3)};
    for (const auto& [name, picture] : testing::photoLikePictures()) {
        SCOPED_TRACE(name);
        for (int colours : {2, 5, 16}) {
            const auto chosen = choosePalette(picture, colours, fixed);
            ASSERT_GE(chosen.size(), 2u);
            EXPECT_LE(chosen.size(), std::size_t(colours));
            EXPECT_EQ(chosen[0], fixed[0]);
            EXPECT_EQ(chosen[1], fixed[1]);
        }
        // A structured binding is no variable a lambda may capture (clang).
        const auto& source = picture;
        const auto nearest = [&](std::span<const cpc::FirmwareColor> palette) {
            return mapToPalette(source, Screen_Width, palette, Dithering::None);
        };
        for (Dithering dithering :
             {Dithering::FloydSteinberg, Dithering::Atkinson, Dithering::Bayer4}) {
            const auto palette = choosePaletteForDithering(picture, Screen_Width, dithering, 6);
            EXPECT_LE(palette.size(), 6u);
            EXPECT_EQ(mapToPalette(picture, Screen_Width, palette, dithering, 0), nearest(palette));
            EXPECT_NE(mapToPalette(picture, Screen_Width, palette, dithering, 0.5f),
                      nearest(palette));
        }
    }
}

// Seventeen bands of distinct hardware colours: "Seuils" refuses it, the others never do.
TEST(ChosenPalette, SeventeenColoursGiveSixteenPensOrFewer) {
    Picture picture(Screen_Pixels);
    for (int i = 0; i < Screen_Pixels; ++i)
        picture[i] = cpc::Hardware_Colors[(i % Screen_Width) * 17 / Screen_Width + 5];
    EXPECT_FALSE(convertPicture(picture).picture);
    for (ConversionMethod method : Palette_Methods) {
        const ConversionResult result = convertPicture(picture, method);
        ASSERT_TRUE(result.picture) << nameOf(method);
        EXPECT_GE(result.penCount, 15) << nameOf(method);
        EXPECT_LE(result.penCount, 16) << nameOf(method);
        EXPECT_EQ((*result.picture)[0], Pen(0)) << nameOf(method); // the top-left pixel's pen
    }
}

// Twelve CPC colours scattered over the picture: nothing needs mixing, so nothing is mixed.
TEST(ChosenPalette, PictureOfCpcColoursIsReproducedExactly) {
    std::mt19937 random(5);
    Picture picture(Screen_Pixels);
    for (int i = 0; i < Screen_Pixels; ++i)
        picture[i] = cpc::Hardware_Colors[(i / 7 + random() % 3) % 12 * 2];
    for (ConversionMethod method : Palette_Methods) {
        const ConversionResult result = convertPicture(picture, method);
        ASSERT_TRUE(result.picture) << nameOf(method);
        EXPECT_EQ(result.penCount, 12) << nameOf(method);
        EXPECT_EQ(testing::shownPicture(result), picture) << nameOf(method);
    }
}

// Grey from black on the left to white on the right: the dithers mix the two CPC greys around
// each column's grey, and the light of each band of columns is the light of its source.
TEST(ChosenPalette, GreyRampMixesTheNearestLevelsWithTheRightMean) {
    Picture ramp(Screen_Pixels);
    for (int i = 0; i < Screen_Pixels; ++i) {
        const auto grey = static_cast<std::uint8_t>((i % Screen_Width) * 255 / (Screen_Width - 1));
        ramp[i] = {grey, grey, grey};
    }
    const float levels[] = {Linear_Of_Byte[0], Linear_Of_Byte[0x84], Linear_Of_Byte[0xF4]};
    for (ConversionMethod method :
         {ConversionMethod::FloydSteinberg, ConversionMethod::Atkinson, ConversionMethod::Bayer}) {
        const Picture shown = testing::shownPicture(convertPicture(ramp, method));
        for (int band = 0; band < 8; ++band) {
            double wanted = 0, got = 0;
            for (int y = 0; y < Screen_Height; ++y) {
                for (int x = band * 20; x < band * 20 + 20; ++x) {
                    const int i = y * Screen_Width + x;
                    const float source = linearOf(ramp[i]).green;
                    const LinearRgb result = linearOf(shown[i]);
                    ASSERT_TRUE(result.red == result.green && result.green == result.blue)
                        << nameOf(method) << ": only greys";
                    const bool bracketing = (source <= levels[1] && result.green <= levels[1]) ||
                                            (source >= levels[1] && result.green >= levels[1]) ||
                                            source > levels[2] - 0.01f;
                    EXPECT_TRUE(bracketing) << nameOf(method) << " at " << x << ", " << y;
                    wanted += std::min(source, levels[2]); // no CPC white is brighter
                    got += result.green;
                }
            }
            // Atkinson passes on only three quarters of each error, by design.
            const double tolerance = method == ConversionMethod::Atkinson ? 0.06 : 0.02;
            EXPECT_NEAR(got / 4000, wanted / 4000, tolerance)
                << nameOf(method) << ", band " << band;
        }
    }
}

// A dark ramp, black to a dim blue-grey, over black and inks all far brighter: Atkinson lets a
// quarter of each error go, but no quarter of a shadow's light, so that each band of columns
// keeps the lightness of its source (that of the band's mean light), where it was black.
TEST(ChosenPalette, AtkinsonKeepsTheLightOfShadows) {
    constexpr int Width = 160, Height = 200, Band = 16;
    std::vector<cpc::DisplayColor> ramp(Width * Height);
    for (int i = 0; i < Width * Height; ++i) {
        const auto level = [&](int top) {
            return static_cast<std::uint8_t>(i % Width * top / (Width - 1));
        };
        ramp[i] = {level(0x30), level(0x30), level(0x70)};
    }
    const cpc::FirmwareColor palette[] = {cpc::FirmwareColor(0),  cpc::FirmwareColor(1),
                                          cpc::FirmwareColor(4),  cpc::FirmwareColor(2),
                                          cpc::FirmwareColor(13), cpc::FirmwareColor(26)};
    const auto indices = mapToPalette(ramp, Width, palette, Dithering::Atkinson);
    for (int band = 0; band < Width / Band; ++band) {
        LinearRgb wanted, got;
        const auto add = [](LinearRgb& sum, LinearRgb c) {
            constexpr float Share = 1.0f / (Band * Height);
            sum = {sum.red + c.red * Share, sum.green + c.green * Share, sum.blue + c.blue * Share};
        };
        for (int y = 0; y < Height; ++y) {
            for (int x = band * Band; x < (band + 1) * Band; ++x) {
                add(wanted, linearOf(ramp[y * Width + x]));
                add(got, Hardware_Linear[palette[indices[y * Width + x]].number()]);
            }
        }
        EXPECT_NEAR(labOf(got).lightness, labOf(wanted).lightness, 4) << "band " << band;
    }
}

// A circuit board: black chips, lines of white print on them and on the board, a grainy green
// board between. Two inks must span it, a dark one and a light one (the two that a dither over
// all 27 colours uses most are black and a middle green, which lose the print), and the picture
// as seen from afar stays close.
TEST(ChosenPalette, TwoInksKeepTheDarksAndTheLights) {
    Picture board(Screen_Pixels);
    std::mt19937 random(3);
    for (int y = 0; y < Screen_Height; ++y) {
        for (int x = 0; x < Screen_Width; ++x) {
            const int u = x % 80, v = y % 100;
            const bool chip = u >= 10 && u < 60 && v >= 20 && v < 70;
            const bool print = chip
                                   ? u >= 16 && u < 54 && v >= 40 && v < 50 && x % 4 != 0 && v != 44
                                   : v >= 80 && v < 90 && x % 3 != 0;
            const auto green = static_cast<std::uint8_t>(120 + random() % 60);
            board[y * Screen_Width + x] =
                print  ? DisplayColor{240, 240, 240}
                : chip ? DisplayColor{20, 20, 24}
                       : DisplayColor{std::uint8_t(green / 3), green, std::uint8_t(green / 2)};
        }
    }
    ConversionChoices choices;
    choices.colours = 2;
    for (ConversionMethod method :
         {ConversionMethod::FloydSteinberg, ConversionMethod::Atkinson, ConversionMethod::Bayer}) {
        const ConversionResult result = convertPicture(board, method, choices);
        ASSERT_EQ(result.penCount, 2) << nameOf(method);
        const float first = Hardware_Lab[result.penInks[0].number()].lightness,
                    second = Hardware_Lab[result.penInks[1].number()].lightness;
        EXPECT_GT(std::abs(first - second), 60) << nameOf(method);
        EXPECT_LT(testing::perceivedError(board, testing::shownPicture(result)), 22)
            << nameOf(method);
    }
}

// The perceived error of each method on photo-like pictures, against the thresholds' (counted
// however many colours they give, even where "Seuils" refuses the picture).
TEST(ChosenPalette, PhotosLookCloserThanByThresholds) {
    for (const auto& [name, picture] : testing::photoLikePictures()) {
        const double thresholds =
            testing::perceivedError(picture, testing::thresholdReduction(picture));
        double best = thresholds;
        std::string line = name + ": seuils " + std::to_string(thresholds);
        for (ConversionMethod method : Palette_Methods) {
            const double error = testing::perceivedError(
                picture, testing::shownPicture(convertPicture(picture, method)));
            EXPECT_LT(error, thresholds) << name << ", " << nameOf(method);
            best = std::min(best, error);
            line += ", " + nameOf(method) + " " + std::to_string(error);
        }
        EXPECT_LE(best, thresholds / 2) << name;
        ::testing::Test::RecordProperty(name, line);
        std::cout << line << "\n";
    }
}

} // namespace
} // namespace prism

namespace prism {
namespace {

// The mean light of each 16 x 20 block of two Mode 0 pictures, compared in CIELAB: how far apart
// their areas look, whatever the grain.
float worstAreaDifference(const Picture& source, const Picture& shown) {
    float worst = 0;
    for (int by = 0; by < Screen_Height; by += 20) {
        for (int bx = 0; bx < Screen_Width; bx += 16) {
            LinearRgb a, b;
            for (int y = by; y < by + 20; ++y) {
                for (int x = bx; x < bx + 16; ++x) {
                    const LinearRgb s = linearOf(source[y * Screen_Width + x]),
                                    d = linearOf(shown[y * Screen_Width + x]);
                    a = {a.red + s.red / 320, a.green + s.green / 320, a.blue + s.blue / 320};
                    b = {b.red + d.red / 320, b.green + d.green / 320, b.blue + d.blue / 320};
                }
            }
            worst = std::max(worst, std::sqrt(squaredDistance(labOf(a), labOf(b))));
        }
    }
    return worst;
}

// A game's 16 inks without cyan (firmware numbers): a pale cyan can only be mixed of its green,
// blue and white. Floyd-Steinberg, which passes on all of each error, keeps its areas' colour.
TEST(FixedInks, ACyanMixedOfGreenBlueAndWhiteKeepsItsAreasColour) {
    constexpr int Numbers[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 12, 13, 15, 18, 21, 24, 26};
    ConversionChoices choices;
    choices.inks.emplace();
    for (int pen = 0; pen < Pen::Count; ++pen)
        (*choices.inks)[pen] = FirmwareColor(Numbers[pen]);
    const LinearRgb green = Hardware_Linear[18], blue = Hardware_Linear[2],
                    white = Hardware_Linear[26];
    const Picture cyan(Screen_Pixels, srgbOf({(green.red + blue.red + white.red) / 3,
                                              (green.green + blue.green + white.green) / 3,
                                              (green.blue + blue.blue + white.blue) / 3}));
    const Picture shown =
        testing::shownPicture(convertPicture(cyan, ConversionMethod::FloydSteinberg, choices));
    EXPECT_LT(worstAreaDifference(cyan, shown), 3);
}

// Four inks chosen for a picture of detail everywhere: Floyd-Steinberg's error, carried without
// saturating, leaves almost no 9 x 9 window of one ink.
TEST(FewInks, FloydSteinbergLeavesNoFlatAreasInDetail) {
    ConversionChoices choices;
    choices.mode = ScreenMode(1);
    const Picture& fractal = testing::photoLikePictures(choices.mode.width())[1].pixels;
    const Picture shown =
        testing::shownPicture(convertPicture(fractal, ConversionMethod::FloydSteinberg, choices));
    EXPECT_LT(testing::flatShare(shown, choices.mode.width()), 0.06);
}

// The error diffusions try their ways of choosing inks on threads at once, and the palette's
// candidates too: the progress, which a window shows, is still told on the caller's thread, row
// after row, and the same picture gives the same pens every time.
TEST(ConversionMethods, TellTheirRowsOnTheCallersThreadAndRepeatThemselves) {
    ConversionChoices choices;
    choices.mode = ScreenMode(2);
    const Picture& photo = testing::photoLikePictures(choices.mode.width())[0].pixels;
    const std::thread::id caller = std::this_thread::get_id();
    for (ConversionMethod method : Palette_Methods) {
        std::vector<int> rows;
        bool elsewhere = false;
        const ConversionResult result = convertPicture(photo, method, choices, [&](int done) {
            rows.push_back(done);
            elsewhere |= std::this_thread::get_id() != caller;
        });
        std::vector<int> everyRow(200);
        std::iota(everyRow.begin(), everyRow.end(), 1);
        EXPECT_EQ(rows, everyRow) << nameOf(method);
        EXPECT_FALSE(elsewhere) << nameOf(method);
        EXPECT_EQ(*convertPicture(photo, method, choices).picture, *result.picture)
            << nameOf(method);
    }
}

// A dither onto two inks is measured from a table of the looks of their patterns, a dither onto
// more by blurring its pixels: the two give the same figure to the last bit (a third ink that no
// pixel takes changes nothing), at the edges and corners of pictures as narrow as a pixel too.
TEST(BlurredPicture, MeasuresTwoInksAsItMeasuresMore) {
    const FirmwareColor inks[] = {FirmwareColor(1), FirmwareColor(24), FirmwareColor(13)};
    std::mt19937 random(5);
    for (const auto& [width, height] : {std::pair{1, 1}, {2, 1}, {1, 3}, {2, 2}, {3, 5}, {9, 4}}) {
        Picture picture(width * height);
        std::vector<std::uint8_t> indices(picture.size());
        for (std::size_t i = 0; i < picture.size(); ++i) {
            picture[i] = DisplayColor{std::uint8_t(random()), std::uint8_t(random()),
                                      std::uint8_t(random())};
            indices[i] = random() % 2;
        }
        for (int step : {1, 3}) {
            const BlurredPicture seen(picture, width, step);
            EXPECT_EQ(seen.differenceOf(std::span(inks).first(2), indices),
                      seen.differenceOf(inks, indices))
                << width << " x " << height << ", step " << step;
        }
    }
}

// A Bayer trial with one ink moved redoes only the pixels the move may change: on every
// photo-like picture and palettes of 3 and 16 inks, each ink moved near and far (onto black, onto
// a neighbour's colour but one level off, a level off itself), it is the whole trial's dither.
TEST(OrderedTrials, AMovedInkDithersAsTheWholeTrialDoes) {
    std::mt19937 random(3);
    for (const auto& [name, picture] : testing::photoLikePictures())
        for (int count : {3, 16}) {
            std::vector<DisplayColor> palette;
            for (int k = 0; k < count; ++k)
                palette.push_back(cpc::displayColorOf(cpc::Default_Inks[k]));
            const cpc::OrderedTrials trials(picture, Screen_Width, palette);
            for (int slot = 0; slot < count; ++slot) {
                const auto off = [&](DisplayColor c) {
                    return DisplayColor{std::uint8_t(c.red ^ 16), c.green,
                                        std::uint8_t(c.blue + 1)};
                };
                const DisplayColor anyColor{std::uint8_t(random()), std::uint8_t(random()),
                                            std::uint8_t(random())};
                for (DisplayColor color : {DisplayColor{0, 0, 0}, off(palette[(slot + 1) % count]),
                                           off(palette[slot]), anyColor}) {
                    std::vector<DisplayColor> moved = palette;
                    moved[slot] = color;
                    EXPECT_EQ(
                        trials.moved(slot, color),
                        cpc::trialMapToPalette(picture, Screen_Width, moved, Dithering::Bayer4))
                        << name << ", " << count << " inks, ink " << slot;
                }
            }
        }
}

// Mode 2 on skin in shadow: the two inks must reach the picture's darks (a grey and an orange,
// the pair whose mixes look nearest the skin, are both lighter than a twentieth of it), and the
// pair that does, mixed in light, looks closer.
TEST(FewInks, TwoInksReachTheShadowsOfSkin) {
    ConversionChoices choices;
    choices.mode = ScreenMode(2);
    const int width = choices.mode.width();
    const Picture& skin = testing::photoLikePictures(width)[2].pixels;
    std::vector<float> lightness;
    for (DisplayColor c : skin)
        lightness.push_back(labOf(c).lightness);
    std::nth_element(lightness.begin(), lightness.begin() + lightness.size() / 20, lightness.end());
    const float shadows = lightness[lightness.size() / 20];
    for (ConversionMethod method : {ConversionMethod::Atkinson, ConversionMethod::Bayer}) {
        const ConversionResult result = convertPicture(skin, method, choices);
        ASSERT_EQ(result.penCount, 2) << nameOf(method);
        EXPECT_LT(std::min(Hardware_Lab[result.penInks[0].number()].lightness,
                           Hardware_Lab[result.penInks[1].number()].lightness),
                  shadows)
            << nameOf(method);
        EXPECT_LT(testing::perceivedError(skin, testing::shownPicture(result), width), 18.5)
            << nameOf(method);
    }
}

// Two inks and a colour off the line between them (a red between black and white, a green
// between blue and yellow): the best a dither can look is the mix nearest to it in CIELAB. Each
// method's area comes within 2 of that, instead of its error piling up towards what no mix
// reaches and its share of the inks drifting away from that mix.
TEST(FewInks, AColourNoMixReachesLooksLikeItsNearestMix) {
    struct Case {
        int first, second, colour;
    };
    constexpr Case Cases[] = {{0, 26, 6}, {1, 24, 18}, {0, 24, 2}, {3, 20, 10}};
    constexpr int Width = 64, Height = 64;
    for (const Case& c : Cases) {
        const FirmwareColor inks[] = {FirmwareColor(c.first), FirmwareColor(c.second)};
        const LinearRgb a = Hardware_Linear[c.first], b = Hardware_Linear[c.second];
        const Lab wanted = Hardware_Lab[c.colour];
        float best = std::numeric_limits<float>::max();
        for (int t = 0; t <= 1000; ++t) {
            const float u = t / 1000.0f;
            best = std::min(
                best, squaredDistance(wanted, labOf(LinearRgb{a.red + u * (b.red - a.red),
                                                              a.green + u * (b.green - a.green),
                                                              a.blue + u * (b.blue - a.blue)})));
        }
        const Picture flat(Width * Height, cpc::displayColorOf(FirmwareColor(c.colour)));
        for (Dithering dithering :
             {Dithering::FloydSteinberg, Dithering::Atkinson, Dithering::Bayer4}) {
            const auto indices = mapToPalette(flat, Width, inks, dithering);
            LinearRgb mean;
            for (std::uint8_t k : indices) {
                const LinearRgb ink = k == 0 ? a : b;
                mean = {mean.red + ink.red / indices.size(),
                        mean.green + ink.green / indices.size(),
                        mean.blue + ink.blue / indices.size()};
            }
            EXPECT_LT(std::sqrt(squaredDistance(wanted, labOf(mean))), std::sqrt(best) + 2)
                << c.first << " " << c.second << " " << c.colour << " "
                << static_cast<int>(dithering);
        }
    }
}

} // namespace
} // namespace prism
