#pragma once

#include <QPixmap>

class QPainter;

// The state module's pictures, drawn by the program.
namespace StateArtwork {
// The logo in a square of `size` from the painter's origin; also the desktop icon.
void paintLogo(QPainter &p, qreal size);
// A map pin over a larva: the state gathering its municipalities' surveys.
QPixmap logo(int size);
} // namespace StateArtwork
