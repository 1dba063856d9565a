#include "common/QuotedText.h"

namespace QuotedText {

QString shortened(const QString &value)
{
    const bool cut = value.size() > maximumLength;
    QString text = cut ? value.left(maximumLength - 1) : value;
    // A character outside the basic plane is not cut in half.
    if (cut && text.back().isHighSurrogate())
        text.chop(1);
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    if (cut)
        text += QChar(0x2026);
    return text;
}

} // namespace QuotedText
