#pragma once

#include "quillsmithery/model/region.h"

#include <QImage>
#include <QString>
#include <optional>
#include <variant>

namespace platform {
class Desktop;
}

// What a copied region or sprite is to other programs: a picture on the system clipboard, one
// pixel a cell (not Mode 0's two wide), each pen in its ink's display colour.
namespace quill::ui {

QImage regionImage(const BlockPicture& pens, const Palette& palette);

// A picture another program put on the clipboard, as pens by the rules of a sheet: an indexed
// one's indices, a colour one's inks of `palette`. Refused with the sheet's reasons, or when it
// is larger than `most` cells (the figure it would float over).
std::variant<BlockPicture, QString> imagePens(const QImage& image, const Palette& palette,
                                              cpc::GridSize most);

// The system clipboard as the editor uses it: what it copies goes there too, and a picture
// another program put there since is what Coller takes.
class RegionClipboard {
public:
    explicit RegionClipboard(platform::Desktop& desktop) : desktop_(desktop) {}

    void put(const BlockPicture& pens, const Palette& palette);
    // The clipboard's picture when it is not the one put there last; nothing otherwise.
    std::optional<QImage> newerImage() const;

private:
    platform::Desktop& desktop_;
    QImage put_;
};

} // namespace quill::ui
