#include "region_clipboard.h"

#include "platform/desktop.h"
#include "sprite_sheet_png.h"

namespace quill::ui {

QImage regionImage(const BlockPicture& pens, const Palette& palette) {
    PenPicture picture{pens.width, pens.height, {}};
    picture.pens.reserve(pens.pens.size());
    for (const std::optional<Pen> pen : pens.pens)
        picture.pens.push_back(static_cast<std::uint8_t>(pen.value_or(Pen(0)).number()));
    return indexedImage(picture, palette);
}

std::variant<BlockPicture, QString> imagePens(const QImage& image, const Palette& palette,
                                              cpc::GridSize most) {
    // The size first: a screenshot's millions of pixels are not worth reading.
    if (image.width() > most.columns || image.height() > most.rows)
        return QString("L'image du presse-papiers mesure %1 × %2 pixels : plus que la figure en "
                       "cours (%3 × %4).")
            .arg(image.width())
            .arg(image.height())
            .arg(most.columns)
            .arg(most.rows);
    auto pens = picturePens(sheetPixels(image), palette);
    if (const auto* refusal = std::get_if<SheetRefusal>(&pens)) return sheetRefusalText(*refusal);
    return std::get<BlockPicture>(std::move(pens));
}

void RegionClipboard::put(const BlockPicture& pens, const Palette& palette) {
    put_ = regionImage(pens, palette);
    desktop_.setClipboardImage(put_);
}

// The desktop may hand our picture back in another format: the colours tell.
std::optional<QImage> RegionClipboard::newerImage() const {
    const QImage image = desktop_.clipboardImage();
    if (image.isNull()) return std::nullopt;
    if (!put_.isNull() && image.size() == put_.size() &&
        image.convertToFormat(QImage::Format_RGB32) == put_.convertToFormat(QImage::Format_RGB32))
        return std::nullopt;
    return image;
}

} // namespace quill::ui
