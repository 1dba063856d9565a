#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

namespace StyleIcons {

// A standard icon of the widget's style read from one of its pictures. The
// style's own icon reads every size it has (up to 128 pixels) when it is
// made, which costs more than building the rest of a small window; buttons
// show these at one small size.
QIcon small(const QWidget *widget, QStyle::StandardPixmap which);

} // namespace StyleIcons
