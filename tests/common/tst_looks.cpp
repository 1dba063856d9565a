#include "common/Looks.h"

#include <QTest>

#include <algorithm>

namespace {

// The dark pixels of a widget drawn black on white: their bounds and, for
// the top and bottom quarter of those bounds, the mean column.
struct Ink
{
    QRect bounds;
    double topColumn = 0;
    double bottomColumn = 0;
};

Ink inkOf(QLabel &label, int widths = 1)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.resize(label.sizeHint().width() * widths, label.sizeHint().height());
    const QImage image = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(x, y))
                ink.bounds |= QRect(x, y, 1, 1);
    const auto meanColumn = [&](int fromRow, int toRow) {
        double sum = 0;
        int count = 0;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (dark(x, y)) {
                    sum += x;
                    ++count;
                }
        return count ? sum / count : 0.0;
    };
    const int quarter = std::max(1, ink.bounds.height() / 4);
    ink.topColumn = meanColumn(ink.bounds.top(), ink.bounds.top() + quarter);
    ink.bottomColumn = meanColumn(ink.bounds.bottom() + 1 - quarter, ink.bounds.bottom() + 1);
    return ink;
}

QFont boldAt(qreal points)
{
    QFont font;
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

} // namespace

// Labels drawn from their own font, enlarged or slanted by the painter:
// what shows on screen, read back from the drawn pixels.
class TestLooks : public QObject
{
    Q_OBJECT

private slots:
    void anEnlargedLabelIsDrawnWholeAtTheGivenSize()
    {
        QLabel plain(QStringLiteral("Módulo do Estado"));
        plain.setFont(boldAt(18));
        DrawnLabel drawn(QStringLiteral("Módulo do Estado"), 18, 0);
        drawn.setFont(boldAt(9));
        const Ink expected = inkOf(plain);
        const Ink ink = inkOf(drawn);
        QVERIFY(!expected.bounds.isEmpty());
        // Within a few pixels of the text set in the larger size: nothing cut off at either end.
        QVERIFY2(qAbs(ink.bounds.width() - expected.bounds.width()) <= expected.bounds.width() / 20,
                 qPrintable(QStringLiteral("%1 against %2").arg(ink.bounds.width()).arg(expected.bounds.width())));
        QVERIFY2(qAbs(ink.bounds.height() - expected.bounds.height()) <= 2,
                 qPrintable(QStringLiteral("%1 against %2").arg(ink.bounds.height()).arg(expected.bounds.height())));
        const QRect inside = drawn.rect().adjusted(0, 0, -1, -1);
        QVERIFY(inside.contains(ink.bounds));
        QVERIFY(ink.bounds.left() > 0 && ink.bounds.right() < drawn.width() - 1);
    }

    void aCentredLabelIsDrawnInTheMiddle()
    {
        DrawnLabel drawn(QStringLiteral("Recife - PE"), 14, 0);
        drawn.setFont(boldAt(9));
        drawn.setAlignment(Qt::AlignCenter);
        const Ink ink = inkOf(drawn, 3);
        QVERIFY2(qAbs(ink.bounds.center().x() - drawn.width() / 2) <= 2,
                 qPrintable(QStringLiteral("%1 in %2").arg(ink.bounds.center().x()).arg(drawn.width())));
    }

    void aSlantedLabelLeansForward_data()
    {
        QTest::addColumn<qreal>("slant");
        QTest::newRow("upright") << 0.0;
        QTest::newRow("italic") << 0.2;
    }

    void aSlantedLabelLeansForward()
    {
        QFETCH(qreal, slant);
        DrawnLabel drawn(QStringLiteral("l"), 0, slant);
        drawn.setFont(boldAt(48));
        const Ink ink = inkOf(drawn);
        // The stroke's top and bottom quarters' centres are three quarters of its height apart.
        const double rise = ink.bounds.height() * 0.75;
        const double lean = (ink.topColumn - ink.bottomColumn) / rise;
        QVERIFY2(qAbs(lean - slant) < 0.06, qPrintable(QString::number(lean)));
        QVERIFY(drawn.rect().adjusted(0, 0, -1, -1).contains(ink.bounds));
    }
};

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
