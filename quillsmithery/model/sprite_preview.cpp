#include "sprite_preview.h"

#include "figure.h"

#include <algorithm>

namespace quill {

BlockPicture composeBlock(const SpriteBank& bank, int first, BlockShape shape) {
    return figurePicture(bank, Figure(first, shape));
}

int frameCount(const SpriteRun& animation) {
    return std::max(1, (animation.last - animation.first + 1) / animation.shape.sprites());
}

int animationPeriod(const SpriteRun& animation) {
    const int frames = frameCount(animation);
    return animation.playback == Playback::Loop ? frames : std::max(1, 2 * (frames - 1));
}

int frameFirstSprite(const SpriteRun& animation, int tick) {
    const int period = animationPeriod(animation);
    const int step = tick % period;
    const int frame = step < frameCount(animation) ? step : period - step;
    return animation.first + frame * animation.shape.sprites();
}

} // namespace quill
