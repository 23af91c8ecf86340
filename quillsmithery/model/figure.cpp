#include "figure.h"

#include <algorithm>

namespace quill {

std::optional<int> Figure::cellOf(BankPixel at) const {
    const int k = at.slot - first_;
    if (k < 0 || k >= shape_.sprites() || at.pixel < 0 || at.pixel >= Sprite_Pixels)
        return std::nullopt;
    const int x = k % shape_.across * Sprite_Columns + at.pixel % Sprite_Columns;
    const int y = k / shape_.across * Sprite_Rows + at.pixel / Sprite_Columns;
    return y * width() + x;
}

std::vector<int> Figure::heldSprites() const {
    std::vector<int> held;
    for (int slot = first_; slot < first_ + shape_.sprites(); ++slot)
        if (isEditableSprite(slot)) held.push_back(slot);
    return held;
}

std::optional<Pen> penAt(const SpriteBank& bank, const Figure& figure, int cell) {
    if (!figure.holdsSprite(cell)) return std::nullopt;
    const BankPixel at = figure.place(cell);
    return bank[at.slot][at.pixel];
}

BlockPicture figurePicture(const SpriteBank& bank, const Figure& figure) {
    BlockPicture picture{figure.width(), figure.height(), {}};
    picture.pens.resize(figure.cells());
    for (int cell = 0; cell < figure.cells(); ++cell)
        picture.pens[cell] = penAt(bank, figure, cell);
    return picture;
}

namespace {

// The change of each sprite `edit` alters, `edit` painting into a copy of the figure's sprites
// through a function that writes one cell.
template <typename Edit>
SpriteChanges changed(const SpriteBank& bank, const Figure& figure, const Edit& edit) {
    const int first = figure.first();
    std::vector<Sprite> sprites(figure.shape().sprites());
    for (int slot : figure.heldSprites())
        sprites[slot - first] = bank[slot];
    edit([&](int cell, Pen pen) {
        if (!figure.holdsSprite(cell)) return;
        const BankPixel at = figure.place(cell);
        sprites[at.slot - first][at.pixel] = pen;
    });
    SpriteChanges changes;
    for (int slot : figure.heldSprites())
        if (sprites[slot - first] != bank[slot])
            changes.push_back({slot, bank[slot], sprites[slot - first]});
    return changes;
}

} // namespace

SpriteChanges setPens(const SpriteBank& bank, const Figure& figure, const std::vector<int>& cells,
                      Pen pen) {
    return changed(bank, figure, [&](const auto& write) {
        for (int cell : cells)
            write(cell, pen);
    });
}

SpriteChanges setPicture(const SpriteBank& bank, const Figure& figure,
                         const BlockPicture& picture) {
    return changed(bank, figure, [&](const auto& write) {
        for (int cell = 0; cell < figure.cells(); ++cell)
            write(cell, picture.pens[cell].value_or(Pen(0)));
    });
}

void fold(SpriteChanges& step, const SpriteChanges& later) {
    for (const SpriteChange& change : later) {
        const auto earlier = std::find_if(
            step.begin(), step.end(), [&](const SpriteChange& c) { return c.slot == change.slot; });
        if (earlier == step.end())
            step.push_back(change);
        else
            earlier->after = change.after;
    }
    std::erase_if(step, [](const SpriteChange& c) { return c.before == c.after; });
}

const Animation* animationHolding(const std::vector<Animation>& animations, int sprite) {
    const auto holding = std::find_if(animations.begin(), animations.end(),
                                      [&](const Animation& a) { return a.frameHolding(sprite); });
    return holding == animations.end() ? nullptr : &*holding;
}

Figure figureHolding(const Animation* animation, int sprite) {
    const auto frame = animation ? animation->frameHolding(sprite) : std::nullopt;
    return frame ? frameFigure(*animation, *frame) : Figure(sprite);
}

std::optional<Figure> onionSkin(const Animation* animation, const Figure& figure, OnionSide side,
                                int distance) {
    const int direction = side == OnionSide::Previous ? -distance : distance;
    const auto frame = animation ? animation->frameHolding(figure.first()) : std::nullopt;
    if (frame) {
        const int other = *frame + direction;
        if (other < 0 || other >= animation->frames()) return std::nullopt;
        return Figure(figure.first() + direction * animation->shape.sprites(), figure.shape());
    }
    const Figure other(figure.first() + direction * figure.shape().sprites(), figure.shape());
    if (!isEditableSprite(other.first())) return std::nullopt;
    return other;
}

std::optional<FrameCopy> duplicateFrame(const SpriteBank& bank, const Animation& animation,
                                        int frame) {
    if (frame < 0 || frame >= animation.frames()) return std::nullopt;
    const Figure source = frameFigure(animation, frame);
    const Figure target = frameFigure(animation, frame + 1);
    if (!isEditableSprite(target.first() + target.shape().sprites() - 1)) return std::nullopt;
    FrameCopy copy{target, {}, setPicture(bank, target, figurePicture(bank, source)), animation};
    for (int slot : target.heldSprites())
        if (isUsed(bank[slot])) copy.overwritten.push_back(slot);
    if (frame + 1 == animation.frames()) copy.animation.durations.push_back(Default_Frame_Duration);
    return copy;
}

BlockPicture tiled(const BlockPicture& picture, int across, int down) {
    BlockPicture tiles{picture.width * across, picture.height * down, {}};
    tiles.pens.reserve(static_cast<std::size_t>(tiles.width) * tiles.height);
    for (int y = 0; y < tiles.height; ++y)
        for (int x = 0; x < tiles.width; ++x)
            tiles.pens.push_back(picture.at(x % picture.width, y % picture.height));
    return tiles;
}

std::optional<FrameMove> moveFrame(const SpriteBank& bank, const Animation& animation, int from,
                                   int to) {
    const int frames = animation.frames();
    if (from < 0 || from >= frames || to < 0 || to >= frames) return std::nullopt;
    FrameMove move{{}, animation};
    const int size = animation.shape.sprites();
    std::vector<Sprite> sprites(bank.begin() + animation.first,
                                bank.begin() + animation.first + frames * size);
    // A move down is a rotation of the frames from `from` to `to` one place left, a move up one
    // place right.
    const auto rotate = [from, to](auto& items, int per) {
        const auto at = [&](int frame) { return items.begin() + frame * per; };
        if (from < to)
            std::rotate(at(from), at(from + 1), at(to + 1));
        else if (to < from)
            std::rotate(at(to), at(from), at(from + 1));
    };
    rotate(sprites, size);
    rotate(move.animation.durations, 1);
    for (int k = 0; k < frames * size; ++k)
        if (const int slot = animation.first + k; bank[slot] != sprites[k])
            move.changes.push_back({slot, bank[slot], sprites[k]});
    return move;
}

} // namespace quill
