#include "sprite_sheet_png.h"

#include "shared/model/picture_header.h"
#include "shared/ui/quiet_decoding.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace quill::ui {

namespace {

constexpr int Dots_Per_Meter = 3780; // 96 dpi

} // namespace

QImage indexedImage(const PenPicture& pens, const Palette& palette) {
    QImage image(pens.width, pens.height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const FirmwareColor ink : palette) {
        const auto color = cpc::displayColorOf(ink);
        table.append(qRgb(color.red, color.green, color.blue));
    }
    image.setColorTable(table);
    // Qt takes the screen's resolution otherwise: the window and the command line would differ.
    image.setDotsPerMeterX(Dots_Per_Meter);
    image.setDotsPerMeterY(Dots_Per_Meter);
    for (int y = 0; y < pens.height; ++y)
        std::copy_n(pens.pens.begin() + static_cast<std::ptrdiff_t>(y) * pens.width, pens.width,
                    image.scanLine(y));
    return image;
}

std::vector<std::uint8_t> indexedPng(const PenPicture& pens, const Palette& palette) {
    const QImage image = indexedImage(pens, palette);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> sheetPng(const SpriteBank& bank, const Palette& palette,
                                   SheetLayout layout) {
    const auto sprites = sheetSprites(bank);
    if (sprites.empty()) return {};
    return indexedPng(sheetPicture(sprites, layout), palette);
}

std::variant<SheetPixels, QString> decodeSheetPng(std::span<const std::uint8_t> file) {
    const auto header = cpc::readPictureHeader(file);
    if (header.format != cpc::PictureFormat::Png || !header.readable)
        return QString("Ce fichier n'est pas une image PNG.");
    // The size is in the first bytes, whatever follows.
    if (std::uint64_t{header.width} * header.height > Max_Sheet_Pixels)
        return QString("La planche mesure %1 × %2 pixels : plus que %3 sprites.")
            .arg(header.width)
            .arg(header.height)
            .arg(Max_Sheet_Cells);
    if (file.size() > Longest_Sheet_File)
        return QString("Le fichier PNG est trop gros pour une planche : plus de %1 Ko.")
            .arg(Longest_Sheet_File >> 10);
    if (header.cutShort) return QString("L'image PNG est incomplète.");

    QByteArray bytes(reinterpret_cast<const char*>(file.data()),
                     static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QImage image = [&] {
        const cpc::ui::QuietDecoding quiet;
        return reader.read();
    }();
    if (image.isNull() || image.width() != static_cast<int>(header.width) ||
        image.height() != static_cast<int>(header.height))
        return QString("L'image PNG n'a pas pu être lue.");
    return sheetPixels(image);
}

SheetPixels sheetPixels(QImage image) {
    // A 1-bit picture comes as Mono: its two colours are a colour table all the same.
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(QImage::Format_Indexed8);
    SheetPixels sheet{
        image.width(), image.height(), image.format() == QImage::Format_Indexed8, {}, {}};
    if (!sheet.indexed)
        image = image.convertToFormat(QImage::Format_ARGB32);
    else
        for (const QRgb color : image.colorTable())
            sheet.colorTable.push_back(color);
    sheet.pixels.reserve(static_cast<std::size_t>(sheet.width) * sheet.height);
    for (int y = 0; y < sheet.height; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < sheet.width; ++x)
            sheet.pixels.push_back(sheet.indexed ? line[x]
                                                 : reinterpret_cast<const QRgb*>(line)[x]);
    }
    return sheet;
}

QString sheetRefusalText(const SheetRefusal& refusal) {
    using Kind = SheetRefusal::Kind;
    switch (refusal.kind) {
    case Kind::NotWholeCells:
        return QString("La planche mesure %1 × %2 pixels : ce n'est pas un nombre entier de cases "
                       "de 8 × 16 pixels (16 × 16 en double largeur).")
            .arg(refusal.width)
            .arg(refusal.height);
    case Kind::UnequalPairs:
        return QString("La planche n'est pas en double largeur : dans la case %1, les deux moitiés "
                       "d'un pixel diffèrent.")
            .arg(refusal.cell);
    case Kind::IndexTooLarge:
        return QString("La planche utilise l'indice de couleur %1 (case %2) : les encres vont de 0 "
                       "à 15.")
            .arg(refusal.count)
            .arg(refusal.cell);
    case Kind::MissingColors:
    case Kind::NotCpcColors: {
        QString text = refusal.kind == Kind::MissingColors
                           ? "Couleurs de la planche absentes de la palette :"
                           : "Couleurs de la planche qui ne sont pas des couleurs du CPC :";
        for (std::size_t k = 0; k < refusal.colors.size(); ++k) {
            const std::uint32_t value = refusal.colors[k];
            // Not opaque: its alpha after the colour.
            const QString color =
                value > 0xFFFFFF ? QString::asprintf("#%06X%02X", value & 0xFFFFFF, value >> 24)
                                 : QString::asprintf("#%06X", value);
            text += QString("%1%2 (case %3)").arg(k ? ", " : " ", color).arg(refusal.cells[k]);
        }
        return text + ".";
    }
    case Kind::TooManyColors:
        return QString("La planche a %1 couleurs : une palette n'en a que 16.").arg(refusal.count);
    case Kind::TooManySprites:
        return QString(
                   "La planche a %1 sprites : depuis le sprite %2, ils ne tiennent pas jusqu'au "
                   "sprite 127.")
            .arg(refusal.count)
            .arg(refusal.firstSprite);
    }
    return {};
}

std::variant<CutSheet, QString> readSheetPng(std::span<const std::uint8_t> file,
                                             SheetReading reading, const Palette& palette,
                                             const std::function<bool()>& readWide) {
    auto pixels = decodeSheetPng(file);
    if (const auto* reason = std::get_if<QString>(&pixels)) return *reason;
    const SheetPixels& sheet = std::get<SheetPixels>(pixels);
    if (!reading.wide && readWide && looksWide(sheet)) reading.wide = readWide();
    auto cut = cutSheet(sheet, reading, palette);
    if (const auto* refusal = std::get_if<SheetRefusal>(&cut)) return sheetRefusalText(*refusal);
    return std::get<CutSheet>(std::move(cut));
}

} // namespace quill::ui
