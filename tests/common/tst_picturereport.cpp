/*
 * Tests that PictureReport, run through ReportEngine, prints a picture of a given size onto a
 * single PDF page, turned landscape or portrait by the picture's shape and scaled up to the page
 * within its margins. Dialogs are scripted and TestSupport answers the file question with a PDF
 * path before the engine runs the report by name. The PDF is read back with the external tools
 * pdfinfo and pdftotext; if they cannot run, their output is empty and the checks fail.
 */
#include "common/Dialogs.h"
#include "common/report/PictureReport.h"
#include "common/report/ReportEngine.h"
#include "tests/support/ReportAnswers.h"
#include "tests/support/TestSupport.h"

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// Waits with the default timeout and returns only standard output.
QString pdfInfo(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    return QString::fromUtf8(info.readAllStandardOutput());
}

// Where pdftotext finds a word: its box in points.
QRectF wordBox(const QString &pdf, const QString &word)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpression box(
        QStringLiteral(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">%1<)re").arg(word));
    const QRegularExpressionMatch m = box.match(html);
    if (!m.hasMatch())
        return {};
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

} // namespace

class TestPictureReport : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Dialogs::setScripted(true);
        Dialogs::clearShownAndAnswers();
    }

    void pictureScaledToOnePage_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("pageSize");
        // 400 by 200 is wider than tall and expects an A4 landscape page of 842 by 595 points; the
        // tall picture expects portrait.
        QTest::newRow("wide") << QSizeF(400, 200) << QStringLiteral("842 x 595 pts");
        QTest::newRow("tall") << QSizeF(200, 400) << QStringLiteral("595 x 842 pts");
    }

    // A word drawn at the picture's right edge lands near the page's right
    // margin: the picture is scaled up to the page, keeping its proportions.
    void pictureScaledToOnePage()
    {
        QFETCH(QSizeF, size);
        QFETCH(QString, pageSize);
        TestSupport::WorkFolder folder;
        ReportEngine engine(
            {QStringLiteral("Opções de saída"), QStringLiteral("Status do relatório"), QStringLiteral("Visualização")});
        engine.addReport(QStringLiteral("Quadro"), [size] {
            return std::make_unique<PictureReport>(size, [size](QPainter &p) {
                // Right-aligned, the word ends at the picture's right edge, so its box shows where
                // that edge lands on the page.
                p.setFont(QFont(QStringLiteral("Liberation Sans"), 4));
                p.drawRect(QRectF(QPointF(0, 0), size));
                p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Direita"));
            });
        });
        const QString pdf = folder.file(QStringLiteral("quadro.pdf"));
        TestSupport::answerPdfFile(pdf);
        engine.executeReport(QStringLiteral("Quadro"));

        const QString info = pdfInfo(pdf);
        QVERIFY2(info.contains(QStringLiteral("Pages:           1")), qPrintable(info));
        QVERIFY2(info.contains(pageSize), qPrintable(info));
        const QRectF word = wordBox(pdf, QStringLiteral("Direita"));
        QVERIFY(!word.isNull());
        const qreal pageWidth = pageSize.startsWith(QLatin1String("842")) ? 842 : 595;
        // Ten millimetres in points: 10 × 72 / 25.4 ≈ 28.35.
        const qreal margin = 10 * 72 / 25.4;
        // Landscape, the word should end within 6 points of 842 − 28.35 ≈ 813.65; a tall picture
        // scaled to the page height is narrower than the page and centred, so its right edge stays
        // more than 50 points inside the margin.
        if (size.width() > size.height()) // fills the width: ends at the right margin
            QVERIFY2(qAbs(word.right() - (pageWidth - margin)) < 6, qPrintable(QString::number(word.right())));
        else // fills the height, centred across
            QVERIFY2(word.right() < pageWidth - margin - 50, qPrintable(QString::number(word.right())));
    }
};

QTEST_MAIN(TestPictureReport)
#include "tst_picturereport.moc"
