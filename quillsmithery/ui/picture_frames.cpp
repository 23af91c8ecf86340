#include "picture_frames.h"

#include "quillsmithery/model/figure.h"
#include "shared/ui/picture_reading.h"
#include "sprite_sheet_png.h"

namespace quill::ui {

ImportedPicture importedPicture(QImage picture) {
    return {sheetPixels(std::move(picture).convertToFormat(QImage::Format_ARGB32))};
}

QImage ImportedPicture::image() const {
    return QImage(reinterpret_cast<const uchar*>(pixels.pixels.data()), pixels.width, pixels.height,
                  qsizetype(pixels.width) * 4, QImage::Format_ARGB32);
}

BlockShape importedFigure(const GridCut& cut, const PictureImportChoices& choices) {
    if (choices.figure) return *choices.figure;
    return smallestFigure(modeWidth(cut.first.width, choices.reading), cut.first.height,
                          choices.reading);
}

PictureImport pictureFrames(const ImportedPicture& picture, const GridCut& cut, BlockShape figure,
                            const PictureImportChoices& choices, const Palette& inks, int limit) {
    std::vector<SheetPixels> frames;
    const Figure place(0, figure);
    for (int k = 0; k < std::min<long long>(cut.frames(), limit); ++k) {
        const PictureRect rect = cut.frame(k);
        if (choices.reading != PixelReading::Fitted) {
            frames.push_back(framePixels(picture.pixels, rect, choices.reading));
            continue;
        }
        // In proportion as the CPC shows it, Mode 0's pixels twice as wide as high.
        const QImage fitted = cpc::ui::fitPictureInto(
            picture.image().copy(rect.x, rect.y, rect.width, rect.height),
            {place.width(), place.height()}, 2 * place.width(), {true, false, {}}, Qt::transparent);
        frames.push_back(sheetPixels(fitted));
    }
    return importFrames(frames, figure, choices.first, inks, choices.colours);
}

std::variant<PictureImport, PictureRefusal> importPicture(const ImportedPicture& picture,
                                                          const PictureImportChoices& choices,
                                                          const Palette& inks) {
    const GridCut cut = cutGrid(picture.pixels.width, picture.pixels.height, choices.grid);
    const BlockShape figure = importedFigure(cut, choices);
    if (const auto refusal = placementRefusal(cut.frames(), figure, choices.first)) return *refusal;
    return pictureFrames(picture, cut, figure, choices, inks, int(cut.frames()));
}

QString pictureRefusalText(const PictureRefusal& refusal) {
    using Kind = PictureRefusal::Kind;
    switch (refusal.kind) {
    case Kind::NoFrame:
        return "La grille ne découpe aucune image dans le dessin : la taille des images, le "
               "décalage ou l'espacement le dépassent.";
    case Kind::FigureTooLarge:
        return QString("Une figure de %1 × %2 sprites est trop grande : %3 × %3 au plus.")
            .arg(refusal.across)
            .arg(refusal.down)
            .arg(BlockShape::Max_Side);
    case Kind::TooManySprites:
        return QString("Les images prennent %1 sprites : depuis le sprite %2, elles ne tiennent "
                       "pas jusqu'au sprite %3.")
            .arg(refusal.count)
            .arg(refusal.first)
            .arg(Last_Editable_Sprite);
    }
    return {};
}

} // namespace quill::ui
