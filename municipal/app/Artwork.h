#pragma once

#include <QPixmap>

class QPainter;

// The pictures of the main and credits windows, drawn by the program.
namespace Artwork {
// The logo in a square of `size` from the painter's origin; also the desktop icon.
void paintLogo(QPainter &p, qreal size);
QPixmap logo(int size);
QPixmap banner(int width, int height);
} // namespace Artwork
