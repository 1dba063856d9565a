#pragma once

#include <QIcon>

class QWidget;

// The small pictures of the record navigator and the help button, drawn
// rather than read: reading the style's pictures made the image reader load
// every image-format plugin (JPEG, SVG, GIF, ICO) while the first window was
// being built.
namespace Glyphs {

enum class Glyph { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, Help };

// The glyph at 16 pixels, sharp on the widget's screen.
QIcon icon(Glyph glyph, const QWidget *widget);

} // namespace Glyphs
