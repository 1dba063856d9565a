#include "state/MunicipalRisk.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTest>

namespace {

const QDir pictures(QStringLiteral(NUBREL_GUIDE_DIR "/imagens"));

int pixelsOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += qRed(line[x]) == qRed(colour) && qGreen(line[x]) == qGreen(colour) && qBlue(line[x]) == qBlue(colour);
    }
    return n;
}

} // namespace

// The user guide's pictures as the build took them, read back as images:
// each is a window with something drawn in it, and the windows of risk show
// the colours that the guide's text explains.
class TestGuidePictures : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureShowsAWindow();
    void showsTheColoursTheTextNames_data();
    void showsTheColoursTheTextNames();
};

void TestGuidePictures::everyPictureShowsAWindow()
{
    const QStringList names = pictures.entryList({QStringLiteral("*.png")}, QDir::Files);
    QVERIFY2(names.size() >= 18, qPrintable(names.join(QLatin1Char(' '))));
    for (const QString &name : names) {
        const QImage image = QImage(pictures.filePath(name)).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(image.width() >= 300 && image.height() >= 200, qPrintable(name));
        // Captions, boxes and their shading: a blank or half-drawn window has a handful of colours.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() >= 40, qPrintable(QStringLiteral("%1: %2 cores").arg(name).arg(colours.size())));
    }
}

void TestGuidePictures::showsTheColoursTheTextNames_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("atLeast"); // pixels: more than a legend's swatch
    using MunicipalRisk::Class;
    const std::pair<const char *, Class> mapped[] = {
        {"Baixo", Class::Low}, {"Médio", Class::Medium}, {"Alto", Class::High}, {"Sem levantamento", Class::NoSurvey}};
    for (const auto &[label, c] : mapped)
        QTest::addRow("mapa, %s", label) << QStringLiteral("estadual-mapa") << MunicipalRisk::colour(c) << 3000;
    for (const auto &[label, c] : mapped)
        if (c != Class::NoSurvey)
            QTest::addRow("evolução, %s", label)
                << QStringLiteral("estadual-evolucao") << MunicipalRisk::colour(c) << 1500;
    // The sample survey's 28 dwellings with larvae in 813 give the IIP 3,4: "Médio Risco" in yellow.
    QTest::newRow("situação de risco") << QStringLiteral("municipal-estatistica") << QColor(255, 255, 0) << 10000;
}

void TestGuidePictures::showsTheColoursTheTextNames()
{
    QFETCH(QString, picture);
    QFETCH(QColor, colour);
    QFETCH(int, atLeast);
    const QImage image =
        QImage(pictures.filePath(picture + QStringLiteral(".png"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    const int found = pixelsOf(image, colour.rgb());
    QVERIFY2(found >= atLeast, qPrintable(QStringLiteral("%1 pixels de %2").arg(found).arg(colour.name())));
}

QTEST_MAIN(TestGuidePictures)
#include "tst_guidepictures.moc"
