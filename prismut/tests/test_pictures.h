#pragma once

#include "prismut/model/conversion_names.h"

#include <string>
#include <vector>

namespace prism::testing {

using Picture = std::vector<DisplayColor>;

// Photo-like pictures of `width` x 200 (Mode 0's 160 unless told) made from seeded formulas, the
// kinds a converter meets: smooth gradients, a noisy fractal, skin tones, a dark low-key scene and
// saturated colours.
struct NamedPicture {
    std::string name;
    Picture pixels;
};
const std::vector<NamedPicture>& photoLikePictures(int width = Screen_Width);

// The mean CIELAB colour difference between two `width` x 200 pictures as the eye sees them from
// a viewing distance: both blurred over 3 x 3 pixels first, in linear light.
double perceivedError(const Picture& source, const Picture& result, int width = Screen_Width);

// The share, 0..1, of the 9 x 9 windows of a `width`-wide picture that hold one colour only: where
// a dither has left flat areas.
double flatShare(const Picture& picture, int width = Screen_Width);

// What a conversion shows: each pixel in its pen's colour (its Plus colour where it has one).
Picture shownPicture(const ConversionResult& result);

// The thresholds' reduction of every pixel, however many colours that makes: what "Seuils"
// shows when it does not refuse the picture.
Picture thresholdReduction(const Picture& source);

} // namespace prism::testing
