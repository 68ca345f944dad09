/*
 * Reads the compiled-in shape bitmaps by name and makes their background transparent. The caller
 * chains the two steps, and a missing name passes through both as a null pixmap.
 */
#include "ShapePictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

QImage ReadBuiltInImage(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap LoadPictureResource(const QString& name) {
    const QDir folder(QStringLiteral(":/pictures"));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files)) {
        if (entry.completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return QPixmap::fromImage(ReadBuiltInImage(entry.filePath(), "BMP"));
    }
    return {};
}

QPixmap WithTransparentBackground(const QPixmap& picture) {
    if (picture.isNull()) return picture;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // Scan lines run from top to bottom, so height - 1 is the bottom row. The match is exact,
    // alpha included: a pixel one shade off stays drawn.
    const QRgb background = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == background) line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}
