/*
 * Runs the state program's "mapa" command as a separate process on a test folder of survey rows,
 * then checks what it leaves: the text of a PDF, the pixel colours of a PNG, or its exit status
 * and stderr message when it refuses. Each test builds its own StateFolder, fills it through
 * insertSurveyRows or insertAcre, and runs the command with that folder as working directory, so
 * it reads that folder's rows and writes the map file there.
 */
#include "tests/state/MapPixels.h"
#include "tests/state/SurveyFixture.h"

#include <QFileInfo>
#include <QImage>
#include <QTest>

namespace {

// Runs "mapa"; `err` gets what it wrote on stderr, without the platform's
// notice about a missing runtime folder.
int mapa(const StateFolder &folder, const QStringList &args, QString *err = nullptr)
{
    // Receives the stderr text that the helper's comment promises to `err`; stdout is not
    // collected.
    QString all;
    const int status = TestSupport::run(QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados"), QStringList{"mapa"} + args,
                                        folder.folder.path(), nullptr, &all);
    if (err) {
        QStringList lines = all.split(QLatin1Char('\n'));
        // Dropping the "QStandardPaths:" lines lets a good run yield an empty `err` even on a
        // machine with no runtime folder, so the tests can demand err.isEmpty().
        lines.removeIf([](const QString &l) { return l.startsWith(QLatin1String("QStandardPaths:")); });
        *err = lines.join(QLatin1Char('\n')).trimmed();
    }
    // The exit status as the tests expect it: 0 on success, 2 for bad arguments, 1 when the
    // arguments are valid but the data or the existing file stops the run.
    return status;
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
    // Without --uf or --periodo the title takes the rows' single UF and their latest period:
    // "Março 2026" has key 202603, which beats "1º ciclo 2026" at 202601.
    QCOMPARE(mapa(folder, {"mapa.pdf"}, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    // The rows' one UF and their latest period.
    const QString text = TestSupport::pdfText(folder.folder.file(QStringLiteral("mapa.pdf")));
    QVERIFY2(text.contains(QStringLiteral("Classificação de risco pelo IIP – AC – Março 2026")), qPrintable(text));
    // Only Rio Branco (4.5) and Cruzeiro do Sul (2.1) have a March row, so 20 of Acre's 22
    // outlines count as without survey and none as low.
    for (const char *s :
         {"Legenda", "Baixo: 0", "Médio: 1", "Alto: 1", "Sem levantamento: 20", "Malha municipal: IBGE"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    // Every row here has an IIP and a code found in the mesh, so neither of these lines may
    // appear.
    QVERIFY(!text.contains(QStringLiteral("Sem classificação")));
    QVERIFY(!text.contains(QStringLiteral("Sem contorno")));

    // An existing file is replaced only when asked.
    QCOMPARE(mapa(folder, {"mapa.pdf", "--periodo", "1º ciclo 2026"}, &err), 1);
    // Refusing an existing output gives status 1, and the message names the option that allows the
    // replacement.
    QVERIFY(err.contains(QStringLiteral("--substituir")));
    QCOMPARE(mapa(folder, {"mapa.pdf", "--periodo", "1º ciclo 2026", "--substituir"}), 0);
    const QString again = TestSupport::pdfText(folder.folder.file(QStringLiteral("mapa.pdf")));
    QVERIFY(again.contains(QStringLiteral("– AC – 1º ciclo 2026")));
    // In "1º ciclo 2026" only Sena Madureira (0.4) has a row, so the low class now counts 1.
    QVERIFY(again.contains(QStringLiteral("Baixo: 1")));
}

void TestMapCommand::pngOfAChosenPeriod()
{
    StateFolder folder;
    insertAcre(folder);
    QString err;
    // The UF is given in lower case here and in upper case below; both are accepted.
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
    // A legend swatch holds about 1,000 pixels; each class's municipalities many more.
    QVERIFY(red > 3000 && yellow > 3000 && lime > 3000 && between > 3000 && grey > 3000);

    // A period in which Rio Branco and Xapuri are medium, Brasiléia unclassified: no red, no lime on the map.
    QCOMPARE(mapa(folder, {"janeiro.png", "--uf", "AC", "--periodo", "Jan/2026"}), 0);
    const QImage january(folder.folder.file(QStringLiteral("janeiro.png")));
    QVERIFY(pixelsOf(january, QColor(255, 255, 0)) > 3000);
    // Only the legend's swatches carry red and lime.
    QVERIFY(pixelsOf(january, QColor(255, 0, 0)) < 1100);
    // The 1100 bound admits the legend swatch alone, so no municipality is drawn red or lime in
    // this period.
    QVERIFY(pixelsOf(january, QColor(0, 255, 0)) < 1100);
}

void TestMapCommand::wholeCountryAndClass()
{
    StateFolder folder;
    insertAcre(folder);
    insertSurveyRows(folder, {{"Pinto Bandeira", "RS", 4314548, "4.1", "5.0", "Março 2026"}});
    QString err;
    // Rows of two UFs and no --uf give the whole-country title; with --classe "IIP>=4" the legend
    // counts the three high rows and no medium one.
    QCOMPARE(mapa(folder, {"brasil.pdf", "--classe", "IIP>=4"}, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QString text = TestSupport::pdfText(folder.folder.file(QStringLiteral("brasil.pdf")));
    QVERIFY2(text.contains(QStringLiteral("– Brasil – Março 2026")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Alto: 3"))); // Rio Branco, Niterói, Pinto Bandeira
    QVERIFY(text.contains(QStringLiteral("Médio: 0")));
    // Pinto Bandeira has no outline in the mesh, so the PDF lists it by name, code and class.
    QVERIFY(text.contains(QStringLiteral("Pinto Bandeira (4314548): Alto")));
}

void TestMapCommand::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Argument errors give status 2 and are found before any data is read.
    QTest::newRow("no output") << QStringList{} << 2 << "Indique um arquivo de saída .pdf ou .png.";
    QTest::newRow("other extension") << QStringList{"mapa.jpg"} << 2 << "Indique um arquivo de saída .pdf ou .png.";
    QTest::newRow("unknown UF") << QStringList{"mapa.pdf", "--uf", "XX"} << 2 << "UF desconhecida: XX";
    QTest::newRow("UF without value") << QStringList{"mapa.pdf", "--uf"} << 2 << "Falta o valor de --uf.";
    // A period absent from the rows gives status 1, and the message lists the periods present in
    // date order, Jan/2026 before Março 2026.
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
    // Only the start of stderr is compared, so any text after the message does not matter.
    QVERIFY2(err.startsWith(message), qPrintable(err));
    // No refusal may leave a map file behind.
    QVERIFY(!QFileInfo::exists(folder.folder.file(QStringLiteral("mapa.pdf"))));
}

QTEST_GUILESS_MAIN(TestMapCommand)
#include "tst_mapcommand.moc"
