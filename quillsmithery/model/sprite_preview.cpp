#include "sprite_preview.h"

#include <algorithm>

namespace quill {

BlockPicture composeBlock(const SpriteBank& bank, int first, BlockShape shape) {
    BlockPicture picture{Sprite_Columns * shape.across, Sprite_Rows * shape.down, {}};
    picture.pens.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int k = 0; k < shape.sprites(); ++k) {
        const int slot = first + k;
        if (!isEditableSprite(slot)) continue;
        const int left = Sprite_Columns * (k % shape.across);
        const int top = Sprite_Rows * (k / shape.across);
        for (int p = 0; p < Sprite_Pixels; ++p)
            picture.pens[(top + p / Sprite_Columns) * picture.width + left + p % Sprite_Columns] =
                bank[slot][p];
    }
    return picture;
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
