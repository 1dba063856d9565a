#include "common/DataSet.h"
#include "common/NumberText.h"
#include "state/StateData.h"
#include "state/StateTrend.h"
#include "state/StateWorkbook.h"
#include "state/SurveyRows.h"
#include "state/app/TFormEvolucao.h"
#include "tests/state/StateAppFixture.h"

using namespace StateWindows;
#include "tests/state/SurveyFixture.h"
#include "tests/state/XlsxSheet.h"
#include "tests/support/ReportAnswers.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

namespace {

// What the table of the trend must show for a UF, summed by sqlite from the
// rows themselves: one line per period, in the periods' date order.
QList<QStringList> expectedTable(const StateFolder &folder, const QString &uf, const QStringList &periods)
{
    QList<QStringList> lines;
    for (const QString &period : periods) {
        const QStringList sums =
            folder
                .sql(QStringLiteral("SELECT SUM(IIP>=0 AND IIP<=0.9), SUM(IIP>=1 AND IIP<=3.9), SUM(IIP>=4), "
                                    "SUM(IIP IS NULL OR (IIP>0.9 AND IIP<1) OR (IIP>3.9 AND IIP<4)), COUNT(*), "
                                    "AVG(IIP) FROM Kavel WHERE UF='%1' AND Periodo='%2';")
                         .arg(uf, period))
                .trimmed()
                .split(QLatin1Char('|'));
        const double total = sums[4].toDouble();
        QStringList line{period};
        for (int k = 0; k < 4; ++k)
            line << sums[k] << NumberText::fixed(100.0L * sums[k].toInt() / total, 1);
        line << sums[4] << (sums[5].isEmpty() ? QString() : NumberText::fixed(sums[5].toDouble(), 2));
        lines << line;
    }
    return lines;
}

} // namespace

class TestStateTrend : public QObject
{
    Q_OBJECT

private slots:
    void figuresOfAState();
    void lastRowOfAMunicipalityCounts();
    void municipalityOverItsPeriods();
    void windowShowsTheTable();
    void valuesKeepClearOfEachOther();
    void workbookSheet();
};

void TestStateTrend::figuresOfAState()
{
    StateFolder folder;
    insertAcre(folder);
    StateData data;
    const auto rows = SurveyRows::read(*data.ADOQueryKavel);
    const QVector<StateTrend::Period> trend = StateTrend::ofState(rows, QStringLiteral("AC"));
    const QStringList periods{QStringLiteral("Jan/2026"), QStringLiteral("Março 2026")};
    const QList<QStringList> expected = expectedTable(folder, QStringLiteral("AC"), periods);
    QCOMPARE(trend.size(), 2);
    for (int i = 0; i < trend.size(); ++i)
        QCOMPARE(StateTrend::tableRow(trend[i]), expected[i]);
    // Niterói (RJ) counts for RJ only; every UF together for the whole country.
    QCOMPARE(StateTrend::ofState(rows, QStringLiteral("RJ")).value(0).municipalities, 1);
    QCOMPARE(StateTrend::ofState(rows, QString()).last().municipalities, 6);
    QCOMPARE(StateTrend::states(rows), (QStringList{QStringLiteral("AC"), QStringLiteral("RJ")}));
}

void TestStateTrend::lastRowOfAMunicipalityCounts()
{
    StateFolder folder;
    insertSurveyRows(folder, {
                                 {"Rio Branco", "AC", 1200401, "4.5", "6.2", "Março 2026"},
                                 {"Xapuri", "AC", 0, "2.0", "2.0", "Março 2026"},
                                 {"Rio Branco", "AC", 1200401, "0.5", "0.7", "Março 2026"}, // imported again
                                 {"XAPURI", "AC", 0, "0.2", "0.2", "Março 2026"},
                             });
    StateData data;
    const auto trend = StateTrend::ofState(SurveyRows::read(*data.ADOQueryKavel), QStringLiteral("AC"));
    QCOMPARE(trend.size(), 1);
    QCOMPARE(trend[0].municipalities, 2);
    QCOMPARE(trend[0].counts[0], 2); // both now low
    QCOMPARE(*trend[0].meanIip, 0.35);
}

void TestStateTrend::municipalityOverItsPeriods()
{
    StateFolder folder;
    insertAcre(folder);
    StateData data;
    const auto rows = SurveyRows::read(*data.ADOQueryKavel);
    const QVector<StateTrend::Point> points = StateTrend::ofMunicipality(rows, 0); // Rio Branco, Março 2026
    QCOMPARE(points.size(), 2);
    QCOMPARE(points[0].period, QStringLiteral("Jan/2026"));
    QCOMPARE(*points[0].iip, 3.2);
    QCOMPARE(*points[0].ib, 4.0);
    QCOMPARE(points[1].period, QStringLiteral("Março 2026"));
    QCOMPARE(*points[1].iip, 4.5);
    // Brasiléia has no IIP: its one period is there, without values.
    const auto brasileia = StateTrend::ofMunicipality(rows, 7);
    QCOMPARE(brasileia.size(), 1);
    QVERIFY(!brasileia[0].iip);
}

void TestStateTrend::windowShowsTheTable()
{
    StateAppFixture f;
    insertAcre(f.state);
    f.app->Data()->ADOQueryKavel->postAndReread();
    f.app->Data()->ADOQueryKavel->moveTo(7); // Rio Branco, Jan/2026
    click(f, QStringLiteral("Evolução"));
    TFormEvolucao *window = f.app->FormEvolucao();
    QVERIFY(window->isVisible());
    QCOMPARE(window->findChild<QComboBox *>()->currentText(), QStringLiteral("AC"));
    const QList<QStringList> expected =
        expectedTable(f.state, QStringLiteral("AC"), {QStringLiteral("Jan/2026"), QStringLiteral("Março 2026")});
    QTableWidget *table = window->table();
    QCOMPARE(table->rowCount(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        for (int c = 0; c < expected[r].size(); ++c)
            QCOMPARE(table->item(r, c)->text(), expected[r][c]);
    QCOMPARE(window->content().municipality, QStringLiteral("Rio Branco"));
    QCOMPARE(window->content().points.size(), 2);

    // The current row follows the record view.
    f.app->Data()->ADOQueryKavel->moveTo(6); // Xapuri
    QCOMPARE(window->content().municipality, QStringLiteral("Xapuri"));
    QCOMPARE(window->content().points.size(), 1);

    // Printed as one page through the report engine.
    const QString pdf = f.state.folder.file(QStringLiteral("evolucao.pdf"));
    const QStringList pages = TestSupport::printPdfPages(*f.app->RvSystem1(), TFormEvolucao::reportName(), pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("Evolução da classificação de risco pelo IIP – AC")));
    QVERIFY(pages[0].contains(QStringLiteral("Xapuri: IIP e IB por período")));
}

void TestStateTrend::valuesKeepClearOfEachOther()
{
    // One municipality in "Médio": its count is written at the middle of the bar, where the
    // state's mean IIP of 2,5 falls on an axis up to 5; its IIP and IB share one point.
    StateAppFixture f;
    f.sql(QStringLiteral("insert into Kavel (Municipio, UF, Periodo, CodMun, IIP, IB) "
                         "values ('Palmas','TO','Jan/2026',1721000,2.5,2.5)"));
    f.app->Data()->ADOQueryKavel->postAndReread();
    click(f, QStringLiteral("Evolução"));
    const QString pdf = f.state.folder.file(QStringLiteral("evolucao.pdf"));
    const QStringList pages = TestSupport::printPdfPages(*f.app->RvSystem1(), TFormEvolucao::reportName(), pdf);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0].count(TestSupport::local(QStringLiteral("2.50"))), 4); // the mean, IIP, IB, the table
    const QStringList overlaps = TestSupport::overlappingWords(TestSupport::pdfWords(pdf));
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
}

void TestStateTrend::workbookSheet()
{
    StateFolder folder;
    insertAcre(folder);
    StateData data;
    const QString path = folder.folder.file(QStringLiteral("consolidado.xlsx"));
    StateWorkbook::write(*data.ADOQueryKavel, path, QDate(2026, 4, 1), true);
    const XlsxSheet sheet(path, 2);
    QCOMPARE(sheet.cells.value(QStringLiteral("A3")).text, QStringLiteral("UF"));
    QCOMPARE(sheet.cells.value(QStringLiteral("B3")).text, QStringLiteral("Período"));
    QCOMPARE(sheet.cells.value(QStringLiteral("C3")).text, QStringLiteral("Baixo N°"));
    const QList<QStringList> ac =
        expectedTable(folder, QStringLiteral("AC"), {QStringLiteral("Jan/2026"), QStringLiteral("Março 2026")});
    const QList<QStringList> rj = expectedTable(folder, QStringLiteral("RJ"), {QStringLiteral("Março 2026")});
    const QList<QStringList> lines = ac + rj;
    for (int r = 0; r < lines.size(); ++r) {
        const QString row = QString::number(4 + r);
        QCOMPARE(sheet.cells.value(QStringLiteral("A") + row).text,
                 r < 2 ? QStringLiteral("AC") : QStringLiteral("RJ"));
        QCOMPARE(sheet.cells.value(QStringLiteral("B") + row).text, lines[r][0]);
        for (int c = 1; c < lines[r].size(); ++c) {
            const XlsxSheet::Cell &cell = sheet.cells.value(XlsxSheet::column(c + 2) + row);
            if (lines[r][c].isEmpty()) {
                QVERIFY(cell.text.isEmpty());
                continue;
            }
            QCOMPARE(cell.type, QStringLiteral("n"));
            // The sheet stores the unrounded number; the table shows it rounded.
            const int decimals = c == int(lines[r].size()) - 1 ? 2 : (c % 2 == 0 ? 1 : 0);
            QCOMPARE(NumberText::fixed(cell.text.toDouble(), decimals), lines[r][c]);
        }
    }
    QVERIFY(!sheet.cells.contains(QStringLiteral("A7")));
    // Without asking for it, the workbook has one sheet.
    StateWorkbook::write(*data.ADOQueryKavel, path, QDate(2026, 4, 1));
    QVERIFY(XlsxSheet(path, 2).cells.isEmpty());
}

QTEST_MAIN(TestStateTrend)
#include "tst_statetrend.moc"
