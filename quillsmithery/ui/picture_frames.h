#pragma once

#include "quillsmithery/model/picture_import.h"

#include <QImage>
#include <QString>
#include <optional>
#include <variant>

namespace quill::ui {

// A picture to cut into sprites: its pixels, held once, and a picture of them for Qt (the
// fitting, the dialog) that shares their memory.
struct ImportedPicture {
    SheetPixels pixels;
    QImage image() const;
};
// Taken by value, so that a caller that moves its picture in does not keep it while its
// pixels are copied.
ImportedPicture importedPicture(QImage picture);

// What "Importer une image…" and import-picture are asked for.
struct PictureImportChoices {
    PictureGrid grid;
    PixelReading reading = PixelReading::OneToOne;
    std::optional<BlockShape> figure; // the smallest that holds a frame when none
    int first = 1;
    PictureColours colours;
};

// The figure the frames are made: the one chosen, or the smallest that holds one.
BlockShape importedFigure(const GridCut& cut, const PictureImportChoices& choices);

// The first `limit` frames of the cut as sprites of `figure`, whether the bank holds them or
// not (for a preview); the figure must be 4 x 4 at most.
PictureImport pictureFrames(const ImportedPicture& picture, const GridCut& cut, BlockShape figure,
                            const PictureImportChoices& choices, const Palette& inks, int limit);

// The frames of the picture as sprites, or why they cannot go into the bank.
std::variant<PictureImport, PictureRefusal> importPicture(const ImportedPicture& picture,
                                                          const PictureImportChoices& choices,
                                                          const Palette& inks);

// A refusal in the editor's words.
QString pictureRefusalText(const PictureRefusal& refusal);

} // namespace quill::ui
