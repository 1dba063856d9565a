/*
 * Checks the consolidated-data report (Report3) and the indices report (Report4) by printing them
 * over a ResultsFixture database and parsing the text of the PDF. The print helper registers both
 * reports on a fresh ReportEngine for each call, sets the header parameters and returns one string
 * per page, so each test only seeds rows and parses pages. The pagination tests check the header
 * and the numbered footer on every page, and check that each stratum row appears once and in
 * order. The filter test applies RiskFilter to the indices query before printing. The layout test
 * reads word positions from the PDF to check that no two words overlap.
 */
#include "common/report/ReportEngine.h"
#include "municipal/reports/Report3.h"
#include "municipal/reports/Report4.h"
#include "municipal/results/RiskFilter.h"
#include "tests/municipal/ResultsFixture.h"
#include "tests/support/ReportAnswers.h"

#include <QRegularExpression>
#include <QTest>

// "Consolidação  de   dados" and "Índices" printed to PDF and read back with pdftotext.
class TestReport34 : public QObject
{
    Q_OBJECT

private slots:
    void consolidadoContinuesOnNewPages();
    void indicesContinueOnNewPages();
    void indicesListTheFilteredStrata_data();
    void indicesListTheFilteredStrata();
    void longValuesStayInTheirColumns();

private:
    QStringList print(ResultsFixture &f, const QString &report);
};

QStringList TestReport34::print(ResultsFixture &f, const QString &report)
{
    ReportEngine engine(
        {QStringLiteral("Opções de saída"), QStringLiteral("Status do relatório"), QStringLiteral("Visualização")});
    // Report3 is built over the Consolidado table and Report4 over the Indices query, so a filter
    // set on that query carries into the report.
    engine.addReport(QStringLiteral("Report3"), [&] { return std::make_unique<Report3>(*f.dm->ADOTableConsolidado); });
    engine.addReport(QStringLiteral("Report4"), [&] { return std::make_unique<Report4>(*f.dm->ADOQueryIndices); });
    engine.setParam(QStringLiteral("Municipio"), QStringLiteral("Recife"));
    engine.setParam(QStringLiteral("UF"), QStringLiteral("PE"));
    engine.setParam(QStringLiteral("Periodo"), QStringLiteral("Jan/2026"));
    // The PDF goes into the fixture's folder and is named after the report, e.g. Report4.pdf,
    // which longValuesStayInTheirColumns reads again by that name.
    return TestSupport::printPdfPages(engine, report, f.folder.file(report + QStringLiteral(".pdf")));
}

void TestReport34::consolidadoContinuesOnNewPages()
{
    QString rows;
    // Forty strata get distinct values per column: programmed 300+e, inspected 200+e, the four
    // house counts as remainders, A1 = 10+e and E = 50+e. Stratum 7, for example, gives 7 307 207
    // 0 2 1 1 17 57.
    for (int e = 1; e <= 40; ++e)
        rows += stratumSql(e, 300 + e,
                           QStringLiteral("ImoveisInspecionados=%1 ImoveisComAegTB=%2 ImoveisComAegOutros=%3 "
                                          "ImoveisComAlbTB=%4 ImoveisComAlbOutros=%5 DepositoAegA1=%6 DepositoAegE=%7 "
                                          "DepositoAegTotal=999 DepositoAlbTotal=888 Critica='OK'")
                               .arg(200 + e)
                               .arg(e % 7)
                               .arg(e % 5)
                               .arg(e % 3)
                               .arg(e % 2)
                               .arg(10 + e)
                               .arg(50 + e));
    ResultsFixture f(rows);
    const QStringList pages = print(f, QStringLiteral("Report3"));
    QVERIFY2(pages.size() >= 2, "forty strata do not fit on one landscape page");
    static const QRegularExpression header(
        QStringLiteral(R"(Kavel\s+-\s+Pelvane[\s\S]*Nubrel[\s\S]*Recife\s+PE\s+Jan/2026\s+Consolidação\s+de\s+dados\s+)"
                       R"(Imóveis\s+Ae.aegypti\s+Ae.albopictus\s+Criadouros de Ae. aegypti\s+)"
                       R"(Estrato\s+Prog.\s+Insp.\s+TB\s+Outros\s+TB\s+Outros\s+A1\s+A2\s+B\s+C\s+D1\s+D2\s+E\n)"));
    static const QRegularExpression footer(QStringLiteral(R"(Kavel\s+-\s+Pelvane\s+(\d+)\s*$)"));
    // A data line starts with three whole numbers, and the rest of the line is captured whole to
    // be compared after simplified().
    static const QRegularExpression line(QStringLiteral(R"(^ *(\d+) +(\d+) +(\d+) +(.*)$)"),
                                         QRegularExpression::MultilineOption);
    QStringList seen;
    for (int p = 0; p < pages.size(); ++p) {
        QVERIFY2(header.match(pages[p]).hasMatch(), qPrintable(pages[p].left(800)));
        const QRegularExpressionMatch m = footer.match(pages[p].trimmed());
        QVERIFY2(m.hasMatch(), qPrintable(pages[p].right(200)));
        QCOMPARE(m.captured(1).toInt(), p + 1);
        // Only rows whose second number exceeds 300 are kept, which every seeded row has (301 to
        // 340); other lines that start with three numbers are skipped.
        for (const QRegularExpressionMatch &row : line.globalMatch(pages[p]))
            if (row.captured(2).toInt() > 300)
                seen << row.captured(0).simplified();
    }
    QCOMPARE(seen.size(), 40);
    // The columns left empty in the seed print nothing, so after simplified() each line holds nine
    // values.
    for (int e = 1; e <= 40; ++e)
        QCOMPARE(seen[e - 1], QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                                  .arg(e)
                                  .arg(300 + e)
                                  .arg(200 + e)
                                  .arg(e % 7)
                                  .arg(e % 5)
                                  .arg(e % 3)
                                  .arg(e % 2)
                                  .arg(10 + e)
                                  .arg(50 + e));
    // The totals and the verdict are not printed.
    const QString all = pages.join(QLatin1Char('\n'));
    // 999 and 888 can come only from the total columns, because the largest other seeded value is
    // 340.
    QVERIFY(!all.contains(QStringLiteral("999")));
    QVERIFY(!all.contains(QStringLiteral("888")));
    QVERIFY(!all.contains(QStringLiteral("OK")));
}

void TestReport34::indicesContinueOnNewPages()
{
    QString rows;
    // Only Estrato, the two dwelling counts and IIPaeg are set. IIPaeg is e%10, so it is 0 for
    // strata 10, 20, 30 and 40.
    for (int e = 1; e <= 45; ++e)
        rows += QStringLiteral("insert into Indices (Estrato, ImoveisProgramados, ImoveisInspecionados, IIPaeg) "
                               "values (%1, %2, %3, %4);")
                    .arg(e)
                    .arg(500 + e)
                    .arg(400 + e)
                    .arg(e % 10);
    ResultsFixture f(rows);
    const QStringList pages = print(f, QStringLiteral("Report4"));
    QVERIFY2(pages.size() >= 2, "forty-five strata do not fit on one landscape page");
    static const QRegularExpression header(QStringLiteral(
        R"(Kavel\s+-\s+Pelvane[\s\S]*Nubrel[\s\S]*Recife\s+PE\s+Jan/2026\s+Índices\s+Imóveis\s+Ae.aegypti \(%\)[\s\S]*)"
        R"(Estrato\s+Prog.\s+Insp.\s+TB\s+Outros\s+TB\s+Outros\s+%\s+de\s+Perda\s+aeg.\s+alb.\s+aeg.\s+alb.\s+A1\s+A2\s+B\s+C\s+D1\s+D2\s+E\n)"));
    static const QRegularExpression footer(QStringLiteral(R"(Kavel\s+-\s+Pelvane\s+(\d+)\s*$)"));
    // A line must hold exactly four numbers, so the columns left null must print as blanks for the
    // line to match.
    static const QRegularExpression line(QStringLiteral(R"(^ *(\d+) +(\d+) +(\d+) +(\d+) *$)"),
                                         QRegularExpression::MultilineOption);
    QList<int> strataSeen;
    for (int p = 0; p < pages.size(); ++p) {
        QVERIFY2(header.match(pages[p]).hasMatch(), qPrintable(pages[p].left(800)));
        const QRegularExpressionMatch m = footer.match(pages[p].trimmed());
        QVERIFY2(m.hasMatch(), qPrintable(pages[p].right(200)));
        QCOMPARE(m.captured(1).toInt(), p + 1);
        for (const QRegularExpressionMatch &row : line.globalMatch(pages[p])) {
            const int e = row.captured(1).toInt();
            // Each matched line must carry its own stratum's counts, 500+e and 400+e, so values
            // from different rows cannot be mixed.
            QCOMPARE(row.captured(2).toInt(), 500 + e);
            QCOMPARE(row.captured(3).toInt(), 400 + e);
            strataSeen << e;
        }
    }
    QList<int> all;
    for (int e = 1; e <= 45; ++e)
        all << e;
    // All 45 strata must appear, each once and in order.
    QCOMPARE(strataSeen, all);
}

// Values far wider than their columns are shrunk and cut, never printed
// over their neighbours.
void TestReport34::longValuesStayInTheirColumns()
{
    QString rows;
    QStringList columns{QStringLiteral("Estrato"), QStringLiteral("ImoveisProgramados")};
    // Estrato and programmed dwellings get ten-digit integers (2147483647 is the largest 32-bit
    // signed int), and every other column gets a long decimal.
    QStringList values{QStringLiteral("1234567890"), QStringLiteral("2147483647")};
    for (const char *field :
         {"ImoveisInspecionados", "ImoveisComAegTB", "ImoveisComAegOutros", "ImoveisComAlbTB", "ImoveisComAlbOutros",
          "PerdaNaAmostra", "IIPaeg", "IIPalb", "IBaeg", "IBalb", "A1", "A2", "B", "C", "D1", "D2", "E"}) {
        columns << QString::fromLatin1(field);
        values << QStringLiteral("33333.3333333333");
    }
    ResultsFixture f(
        QStringLiteral("insert into Indices (%1) values (%2);").arg(columns.join(u','), values.join(u',')));
    print(f, QStringLiteral("Report4"));
    // pdfWords gives, for each page, the words with their positions, which overlappingWords
    // compares.
    const auto pages = TestSupport::pdfWords(f.folder.file(QStringLiteral("Report4.pdf")));
    QCOMPARE(pages.size(), 1);
    // An empty list means that no two printed words share space.
    QCOMPARE(TestSupport::overlappingWords(pages), QStringList());
    int cut = 0;
    for (const TestSupport::PdfWord &w : pages[0])
        cut += w.text.endsWith(QChar(0x2026));
    // Sixteen of the columns set here are FLOAT in Indices, ImoveisComAegTB through E;
    // ImoveisInspecionados is INTEGER.
    QVERIFY(cut >= 16); // every decimal column
}

void TestReport34::indicesListTheFilteredStrata_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("lines");
    // The expected lines are the two inserted rows' values in column order, written with a point
    // as the decimal separator.
    QTest::newRow("all") << "Todos os registros"
                         << QStringList{"1 200 190 2.5 1.1 0 0 5 2.1 0 3 0 50 0 50 0 0 0 0",
                                        "2 100 100 10 0 1 0 0 12.5 1 140.5 1 16.7 16.7 0 0 0 33.3 33.3"};
    // Stratum 1 has IIPaeg 2.1 and stratum 2 has 12.5, so only stratum 2 passes.
    QTest::newRow("high risk") << "IIP >= 4%"
                               << QStringList{"2 100 100 10 0 1 0 0 12.5 1 140.5 1 16.7 16.7 0 0 0 33.3 33.3"};
    // Neither stratum's IIPaeg falls in this class, so the page has the header but no data line.
    QTest::newRow("empty class") << "0% =< IIP <= 0,9%" << QStringList{};
}

void TestReport34::indicesListTheFilteredStrata()
{
    QFETCH(QString, item);
    QFETCH(QStringList, lines);
    ResultsFixture f(QStringLiteral("insert into Indices values (1, 200, 190, 2.5, 1.1, 0, 0, 5, 2.1, 0, 3, 0, 50, 0, "
                                    "50, 0, 0, 0, 0);"
                                    "insert into Indices values (2, 100, 100, 10, 0, 1, 0, 0, 12.5, 1, 140.5, 1, 16.7, "
                                    "16.7, 0, 0, 0, 33.3, 33.3);"));
    // The filter is applied to the same query object that the Report4 factory dereferences, so the
    // report prints only the rows it keeps.
    RiskFilter::choose(*f.dm->ADOQueryIndices, RiskFilter::Index::IIP, item);
    const QStringList pages = print(f, QStringLiteral("Report4"));
    QCOMPARE(pages.size(), 1);
    static const QRegularExpression header(QStringLiteral(
        R"(Recife\s+PE\s+Jan/2026\s+Índices\s+Imóveis\s+Ae.aegypti \(%\)\s+Ae.albopictus \(%\)\s+IIP \(%\)\s+IB \(%\)\s+)"
        R"(ITR \(Ae.aegypti \[%\]\)\s+Estrato\s+Prog.\s+Insp.\s+TB\s+Outros\s+TB\s+Outros\s+%\s+de\s+Perda\s+aeg.\s+alb.\s+)"
        R"(aeg.\s+alb.\s+A1\s+A2\s+B\s+C\s+D1\s+D2\s+E\n)"));
    QVERIFY2(header.match(pages[0]).hasMatch(), qPrintable(pages[0]));
    // A data line starts with three space-separated numbers; header lines start with words, so
    // they never match.
    static const QRegularExpression line(QStringLiteral(R"(^ *\d+ +\d+ +\d+ .*$)"),
                                         QRegularExpression::MultilineOption);
    QStringList seen;
    for (const QRegularExpressionMatch &row : line.globalMatch(pages[0]))
        seen << row.captured(0).simplified();
    QStringList expected;
    for (const QString &l : lines)
        expected << QString(l).replace(QLatin1Char('.'), TestSupport::decimalPoint());
    QCOMPARE(seen, expected);
}

QTEST_MAIN(TestReport34)
#include "tst_report34.moc"
