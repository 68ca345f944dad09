// The four shape pictures, compiled in as resources and found by name whatever its case.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

/// Reads an image in one of Qt's built-in formats ("BMP", "PNG") without asking the image
/// plugins first, which would load every one of them.
QImage ReadBuiltInImage(const QString& path, const char* format);

/// The bitmap resource of that name ("o" finds O); a null pixmap when there is none.
QPixmap LoadPictureResource(const QString& name);

/// The picture with every pixel in the colour of its bottom-left pixel left undrawn.
QPixmap WithTransparentBackground(const QPixmap& picture);
