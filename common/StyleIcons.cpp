/*
 * Builds a button icon from one pixmap of the widget's style, at a single small size.
 */
#include "common/StyleIcons.h"

#include <QWidget>

namespace StyleIcons {

QIcon small(const QWidget *widget, QStyle::StandardPixmap which)
{
    return QIcon(widget->style()->standardPixmap(which, nullptr, widget));
}

} // namespace StyleIcons
