#include "tests/state/MapPixels.h"
#include "tests/state/SurveyFixture.h"

#include <QFileInfo>
#include <QImage>
#include <QTest>

namespace {

int mapa(const StateFolder &folder, const QStringList &args, QString *err = nullptr)
{
    return TestSupport::run(QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados"), QStringList{"mapa"} + args,
                            folder.folder.path(), nullptr, err);
}

} // namespace

class TestMapCommand : public QObject
{
    Q_OBJECT

private slots:
    void pdfOfTheOnlyState();
    void pngOfAChosenPeriod();
    void wholeCountryAndClass();
    void refusals_data();
    void refusals();
};

void TestMapCommand::pdfOfTheOnlyState()
{
    StateFolder folder;
    insertSurveyRows(folder, {
                                 {"Rio Branco", "AC", 1200401, "4.5", "6.2", "Março 2026"},
                                 {"Cruzeiro do Sul", "AC", 1200203, "2.1", "3.0", "Março 2026"},
                                 {"Sena Madureira", "AC", 1200500, "0.4", "0.5", "1º ciclo 2026"},
                             });
    QString err;
    QCOMPARE(mapa(folder, {"mapa.pdf"}, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    // The rows' one UF and their latest period.
    const QString text = TestSupport::pdfText(folder.folder.file(QStringLiteral("mapa.pdf")));
    QVERIFY2(text.contains(QStringLiteral("Classificação de risco pelo IIP – AC – Março 2026")), qPrintable(text));
    for (const char *s : {"Legenda", "Baixo: 0", "Médio: 1", "Alto: 1", "Sem levantamento: 20",
                          "Malha municipal: IBGE"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    QVERIFY(!text.contains(QStringLiteral("Sem classificação")));
    QVERIFY(!text.contains(QStringLiteral("Sem contorno")));

    // An existing file is replaced only when asked.
    QCOMPARE(mapa(folder, {"mapa.pdf", "--periodo", "1º ciclo 2026"}, &err), 1);
    QVERIFY(err.contains(QStringLiteral("--substituir")));
    QCOMPARE(mapa(folder, {"mapa.pdf", "--periodo", "1º ciclo 2026", "--substituir"}), 0);
    const QString again = TestSupport::pdfText(folder.folder.file(QStringLiteral("mapa.pdf")));
    QVERIFY(again.contains(QStringLiteral("– AC – 1º ciclo 2026")));
    QVERIFY(again.contains(QStringLiteral("Baixo: 1")));
}

void TestMapCommand::pngOfAChosenPeriod()
{
    StateFolder folder;
    insertAcre(folder);
    QString err;
    QCOMPARE(mapa(folder, {"mapa.png", "--uf", "ac", "--periodo", "Março 2026"}, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QImage image(folder.folder.file(QStringLiteral("mapa.png")));
    QCOMPARE(image.size(), QSize(1754, 1240));
    // One red municipality, one yellow, two lime, one between the bands, 17 grey.
    const int red = pixelsOf(image, QColor(255, 0, 0));
    const int yellow = pixelsOf(image, QColor(255, 255, 0));
    const int lime = pixelsOf(image, QColor(0, 255, 0));
    const int grey = pixelsOf(image, QColor(221, 221, 221));
    const int between = pixelsOf(image, QColor(150, 150, 150));
    QVERIFY(red > 1000 && yellow > 1000 && lime > 1000 && between > 1000);
    QVERIFY(grey > red + yellow + lime + between);

    // A period in which Rio Branco and Xapuri are medium, Brasiléia unclassified: no red, no lime on the map.
    QCOMPARE(mapa(folder, {"janeiro.png", "--uf", "AC", "--periodo", "Jan/2026"}), 0);
    const QImage january(folder.folder.file(QStringLiteral("janeiro.png")));
    QVERIFY(pixelsOf(january, QColor(255, 255, 0)) > 1000);
    // Only the legend's swatches carry red and lime.
    QVERIFY(pixelsOf(january, QColor(255, 0, 0)) < 1000);
    QVERIFY(pixelsOf(january, QColor(0, 255, 0)) < 1000);
}

void TestMapCommand::wholeCountryAndClass()
{
    StateFolder folder;
    insertAcre(folder);
    insertSurveyRows(folder, {{"Pinto Bandeira", "RS", 4314548, "4.1", "5.0", "Março 2026"}});
    QString err;
    QCOMPARE(mapa(folder, {"brasil.pdf", "--classe", "IIP>=4"}, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QString text = TestSupport::pdfText(folder.folder.file(QStringLiteral("brasil.pdf")));
    QVERIFY2(text.contains(QStringLiteral("– Brasil – Março 2026")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Alto: 3"))); // Rio Branco, Niterói, Pinto Bandeira
    QVERIFY(text.contains(QStringLiteral("Médio: 0")));
    QVERIFY(text.contains(QStringLiteral("Pinto Bandeira (4314548): Alto")));
}

void TestMapCommand::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no output") << QStringList{} << 2 << "Indique um arquivo de saída .pdf ou .png.";
    QTest::newRow("other extension") << QStringList{"mapa.jpg"} << 2 << "Indique um arquivo de saída .pdf ou .png.";
    QTest::newRow("unknown UF") << QStringList{"mapa.pdf", "--uf", "XX"} << 2 << "UF desconhecida: XX";
    QTest::newRow("UF without value") << QStringList{"mapa.pdf", "--uf"} << 2 << "Falta o valor de --uf.";
    QTest::newRow("unknown period") << QStringList{"mapa.pdf", "--periodo", "Maio 2020"} << 1
                                    << "Período não encontrado: Maio 2020. Períodos: Jan/2026, Março 2026";
    QTest::newRow("class and statement") << QStringList{"mapa.pdf", "--classe", "Todos", "--sql", "x"} << 2
                                         << "Use só um de --classe e --sql.";
}

void TestMapCommand::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    StateFolder folder;
    insertAcre(folder);
    QString err;
    QCOMPARE(mapa(folder, args, &err), status);
    QVERIFY2(err.startsWith(message), qPrintable(err));
    QVERIFY(!QFileInfo::exists(folder.folder.file(QStringLiteral("mapa.pdf"))));
}

QTEST_GUILESS_MAIN(TestMapCommand)
#include "tst_mapcommand.moc"
