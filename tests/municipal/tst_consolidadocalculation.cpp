/*
 * Tests the consolidation step: each case builds a database with ResultsFixture from SQL, calls
 * ConsolidadoCalculation::run on the fixture's data module, and reads tables back through sql() as
 * text with fields joined by '|' and rows by newlines. The cases cover the one-decimal percentage
 * text, the derived totals, indices and Critica verdict, repeat runs, a filter on the Indices
 * query, rollback when a write fails, and how Indices rows are paired with the strata of
 * Consolidado when numbers or lengths differ.
 */
#include "common/StepError.h"
#include "municipal/results/ConsolidadoCalculation.h"
#include "municipal/results/MunicipalityStatistics.h"
#include "municipal/results/OneDecimalPercent.h"
#include "municipal/results/RiskFilter.h"
#include "tests/municipal/ResultsFixture.h"

#include <QTest>

// "Cálculo" over a real database file, read back with sqlite3.
class TestConsolidadoCalculation : public QObject
{
    Q_OBJECT

private slots:
    void percentage_data();
    void percentage();
    void calculation_data();
    void calculation();
    void secondRunGivesTheSameValues();
    void eachStratumKeepsItsOwnRowUnderAFilter();
    void failureMidwayLeavesThePreviousResults();
    void editedStratumNumberKeepsItsRow();
    void tablesOfDifferentLengths_data();
    void tablesOfDifferentLengths();
};

// Rows of numerator a, denominator b and the expected text written with '.', which percentage()
// converts before comparing.
void TestConsolidadoCalculation::percentage_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 of 3") << 1 << 3 << "33.3";
    QTest::newRow("2 of 3") << 2 << 3 << "66.7";
    // 1 of 16 is exactly 6.25, and the expected 6.3 shows a tie rounds upward.
    QTest::newRow("1 of 16") << 1 << 16 << "6.3";
    // 3 of 2000 is 0.15, expected as 0.2.
    QTest::newRow("3 of 2000") << 3 << 2000 << "0.2";
    // 26.25 is 26.2499999999999999983 in extended precision: the 18-digit step rounds it up
    QTest::newRow("21 of 80") << 21 << 80 << "26.3";
    // 53 of 400 is 13.25, another tie expected to round up to 13.3.
    QTest::newRow("53 of 400") << 53 << 400 << "13.3";
}

void TestConsolidadoCalculation::percentage()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, expected);
    // The expected text goes through TestSupport::local, so the comparison uses the same decimal
    // separator as that helper.
    QCOMPARE(OneDecimalPercent::text(a, b), TestSupport::local(expected));
}

void TestConsolidadoCalculation::calculation_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    // One stratum with 200 programmed and counts given as Field=value pairs; the cases named "200
    // inspected" and "totals and shares rows created" both use it.
    const QString sample = stratumSql(1, 200,
                                      QStringLiteral("ImoveisInspecionados=200 ImoveisComAegTB=3 ImoveisComAegOutros=2 "
                                                     "DepositoAegA1=1 DepositoAegB=3 DepositoAegE=2"));
    // Worked values: dwellings 3+2=5, containers 1+3+2=6; IIPaeg 5/200=2.5, IBaeg 6/200=3.0; A1
    // 1/6=16.7, B 3/6=50.0, E 2/6=33.3; six containers for five dwellings gives OK, padded to a
    // fixed width.
    QTest::newRow("200 inspected")
        << sample
        << "select c.ImoveisComAegTotal, c.ImoveisComAlbTotal, c.DepositoAegTotal, '[' || c.Critica || ']', "
           "i.ImoveisInspecionados, i.ImoveisComAegTB, i.ImoveisComAegOutros, i.PerdaNaAmostra, i.IIPaeg, i.IIPalb, "
           "i.IBaeg, i.IBalb, i.A1, i.A2, i.B, i.C, i.D1, i.D2, i.E from Consolidado c, Indices i"
        << "5|0|6|[                 OK !]|200|1.5|1.0|0.0|2.5|0.0|3.0|0.0|16.7|0.0|50.0|0.0|0.0|0.0|33.3";
    // Four containers for five dwellings gives the padded "Verifique !" verdict.
    QTest::newRow("fewer containers than dwellings")
        << stratumSql(1, 200,
                      QStringLiteral("ImoveisInspecionados=200 ImoveisComAegTB=3 ImoveisComAegOutros=2 "
                                     "DepositoAegA1=1 DepositoAegB=3"))
        << "select '[' || Critica || ']', DepositoAegTotal from Consolidado"
        << "[              Verifique !]|4";
    // Two containers for two dwellings still counts as OK.
    QTest::newRow("as many containers as dwellings")
        << stratumSql(1, 10, QStringLiteral("ImoveisInspecionados=10 ImoveisComAlbTB=2 DepositoAlbTotal=2"))
        << "select '[' || Critica || ']' from Consolidado"
        << "[                 OK !]";
    // Loss is (220-200)/220 = 9.09, shown as 9.1.
    QTest::newRow("loss 9.1") << stratumSql(1, 220, QStringLiteral("ImoveisInspecionados=200"))
                              << "select PerdaNaAmostra from Indices"
                              << "9.1";
    // Inspecting more than programmed yields a loss of 0.0, not a negative share.
    QTest::newRow("more inspected than programmed")
        << stratumSql(1, 200, QStringLiteral("ImoveisInspecionados=210")) << "select PerdaNaAmostra from Indices"
        << "0.0";
    // With nothing inspected every share is 0.0 instead of a division by zero, and the loss is the
    // full 100.0.
    QTest::newRow("none inspected")
        << stratumSql(1, 50)
        << "select ImoveisInspecionados, ImoveisComAegTB, ImoveisComAegOutros, ImoveisComAlbTB, ImoveisComAlbOutros, "
           "IIPaeg, IIPalb, IBaeg, IBalb, PerdaNaAmostra from Indices"
        << "0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|100.0";
    // quote() shows that counts never entered remain NULL in Consolidado rather than becoming
    // zero.
    QTest::newRow("empty counts stay empty")
        << stratumSql(1, 50) << "select quote(ImoveisInspecionados), quote(DepositoAegA1) from Consolidado"
        << "NULL|NULL";
    QTest::newRow("totals and shares rows created")
        << sample
        << "select (select count(*) from TotaisDoConsolidado), (select count(*) from PercentuaisCriadouros), "
           "(select TotalDepositos from TotaisDoConsolidado)"
        << "1|1|6";
    // Totals over three strata: 200 programmed (60+60+80), 180 inspected (50+60+70), A1 6 (1+2+3),
    // D2 4 and a container total of 10.
    QTest::newRow("three strata") << stratumSql(1, 60, QStringLiteral("ImoveisInspecionados=50 DepositoAegA1=1"))
                                         + stratumSql(
                                             2, 60,
                                             QStringLiteral("ImoveisInspecionados=60 DepositoAegA1=2 DepositoAegD2=4"))
                                         + stratumSql(3, 80, QStringLiteral("ImoveisInspecionados=70 DepositoAegA1=3"))
                                  << "select * from TotaisDoConsolidado"
                                  << "3|200|180|6|0|0|0|0|4|0|10";
    // All five containers are of class B, so the third share is 100.0 and the others 0.0.
    QTest::newRow("one class holds every container")
        << stratumSql(1, 60, QStringLiteral("ImoveisInspecionados=50 DepositoAegB=3"))
               + stratumSql(2, 60, QStringLiteral("ImoveisInspecionados=60 DepositoAegB=2"))
        << "select * from PercentuaisCriadouros"
        << "0.0|0.0|100.0|0.0|0.0|0.0|0.0";
    // One A1 and two C containers give 1/3=33.3 and 2/3=66.7.
    QTest::newRow("shares of the municipality")
        << stratumSql(1, 60, QStringLiteral("ImoveisInspecionados=50 DepositoAegA1=1 DepositoAegC=2"))
        << "select PercentDepA1, PercentDepC from PercentuaisCriadouros"
        << "33.3|66.7";
    // 21 of 80 is 26.25; both the dwelling share and IIPaeg come out as 26.3.
    QTest::newRow("extended rounding decides")
        << stratumSql(1, 80, QStringLiteral("ImoveisInspecionados=80 ImoveisComAegTB=21"))
        << "select ImoveisComAegTB, IIPaeg from Indices"
        << "26.3|26.3";
    // With no strata the totals row keeps its first column (4) and zeros the rest, while the
    // shares row is left as it was.
    QTest::newRow("no strata") << QString("insert into TotaisDoConsolidado values (4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);"
                                          "insert into PercentuaisCriadouros values (1, 2, 3, 4, 5, 6, 7);")
                               << "select * from TotaisDoConsolidado; select * from PercentuaisCriadouros"
                               << "4|0|0|0|0|0|0|0|0|0|0\n1.0|2.0|3.0|4.0|5.0|6.0|7.0";
}

void TestConsolidadoCalculation::calculation()
{
    QFETCH(QString, setup);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    // The fixture runs the row's setup SQL before the calculation.
    ResultsFixture f(setup);
    ConsolidadoCalculation::run(*f.dm);
    QCOMPARE(f.sql(check), expected);
}

// Running twice must change nothing and must not add Indices rows.
void TestConsolidadoCalculation::secondRunGivesTheSameValues()
{
    ResultsFixture f(stratumSql(1, 60, QStringLiteral("ImoveisInspecionados=55 ImoveisComAegTB=2 DepositoAegA2=3"))
                     + stratumSql(2, 90, QStringLiteral("ImoveisInspecionados=90 ImoveisComAlbOutros=7")));
    ConsolidadoCalculation::run(*f.dm);
    const QString all = QStringLiteral("select * from Consolidado; select * from Indices; "
                                       "select * from TotaisDoConsolidado; select * from PercentuaisCriadouros");
    const QString first = f.sql(all);
    ConsolidadoCalculation::run(*f.dm);
    QCOMPARE(f.sql(all), first);
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Indices")), QStringLiteral("2"));
}

void TestConsolidadoCalculation::eachStratumKeepsItsOwnRowUnderAFilter()
{
    // Indices lists the strata in another order than Consolidado, and a
    // filter shows only one of them.
    ResultsFixture f(QStringLiteral("insert into Consolidado (Estrato, ImoveisProgramados, ImoveisInspecionados, "
                                    "ImoveisComAegTB) values (1, 100, 100, 5), (2, 100, 100, 1), (3, 100, 50, 4);"
                                    "insert into Indices (Estrato, ImoveisProgramados, IIPaeg) values "
                                    "(3, 100, 9), (1, 100, 0), (2, 100, 0);"));
    // Before the run only stratum 3 has a stored IIPaeg of at least 4, and choose is expected to
    // return 1.
    QCOMPARE(RiskFilter::choose(*f.dm->ADOQueryIndices, RiskFilter::Index::IIP, QStringLiteral("IIP >= 4%")), 1);
    ConsolidadoCalculation::run(*f.dm);
    // Rows are paired by stratum despite the order: stratum 1 gets 5/100=5.0, stratum 3 gets
    // 4/50=8.0 with a loss of 50/100=50.0.
    QCOMPARE(f.sql(QStringLiteral("select Estrato, ImoveisInspecionados, IIPaeg, PerdaNaAmostra from Indices "
                                  "order by Estrato")),
             QStringLiteral("1|100|5.0|0.0\n2|100|1.0|0.0\n3|50|8.0|50.0"));
    // The filter stays in force over the new values: strata 1 and 3 are high now.
    QCOMPARE(f.dm->ADOQueryIndices->statement(), QStringLiteral("Select * from Indices where IIPaeg>=4"));
    // After the run strata 1 (5.0) and 3 (8.0) pass the same filter.
    QCOMPARE(f.dm->ADOQueryIndices->recordCount(), 2);
}

void TestConsolidadoCalculation::failureMidwayLeavesThePreviousResults()
{
    ResultsFixture f(stratumSql(1, 60, QStringLiteral("ImoveisInspecionados=50 ImoveisComAegTB=2 DepositoAegA1=1"))
                     + stratumSql(2, 60, QStringLiteral("ImoveisInspecionados=60 DepositoAegB=2"))
                     + stratumSql(3, 60, QStringLiteral("ImoveisInspecionados=40")));
    // The first run stores results from the original counts; those are what must survive the
    // failure.
    ConsolidadoCalculation::run(*f.dm);
    // New counts typed, then the engine fails on the second stratum's indices.
    f.sql(QStringLiteral("update Consolidado set ImoveisInspecionados = 30, DepositoAegC = 9;"
                         "create trigger falha before update on Indices when new.Estrato = 2 "
                         "begin select raise(abort, 'disco cheio'); end;"));
    // The data set is reread so it reflects the counts typed directly into the table.
    f.dm->ADOTableConsolidado->postAndReread();
    const QString all = QStringLiteral("select * from Consolidado; select * from Indices; "
                                       "select * from TotaisDoConsolidado; select * from PercentuaisCriadouros");
    const QString before = f.sql(all);
    // The trigger aborts the update for stratum 2, so run throws StepError and all four tables
    // must stay as captured before it.
    QVERIFY_THROWS_EXCEPTION(StepError, ConsolidadoCalculation::run(*f.dm));
    QCOMPARE(f.sql(all), before);
    // The data sets show the stored rows again, not the abandoned ones.
    DataSet &consolidado = *f.dm->ADOTableConsolidado;
    QVERIFY(!consolidado.isEditing());
    // The total is still 1 from the first run, not the 1+9 the new counts would give.
    QCOMPARE(consolidado.integerAt(0, consolidado.fieldIndex(QStringLiteral("DepositoAegTotal"))), 1);
    DataSet &totais = *f.dm->ADOTableTotalConsolidado;
    // 150 is the earlier 50+60+40 inspected.
    QCOMPARE(totais.asInteger(QStringLiteral("TotalImoveisInspecionados")), 150);
    // Without the fault the new values go in together.
    f.sql(QStringLiteral("drop trigger falha"));
    // With the fault gone: 3×30=90 inspected, 3×9=27 C containers; IBaeg is (1+9)/30=33.3,
    // (2+9)/30=36.7 and 9/30=30.0.
    ConsolidadoCalculation::run(*f.dm);
    QCOMPARE(f.sql(QStringLiteral("select TotalImoveisInspecionados, TotalDepositoC from TotaisDoConsolidado; "
                                  "select group_concat(IBaeg, ' ') from Indices")),
             QStringLiteral("90|27\n33.3 36.7 30.0"));
}

void TestConsolidadoCalculation::editedStratumNumberKeepsItsRow()
{
    ResultsFixture f(stratumSql(1, 100, QStringLiteral("ImoveisInspecionados=100 ImoveisComAegTB=1"))
                     + stratumSql(2, 100, QStringLiteral("ImoveisInspecionados=100 ImoveisComAegTB=2"))
                     + stratumSql(3, 100, QStringLiteral("ImoveisInspecionados=100 ImoveisComAegTB=5")));
    ConsolidadoCalculation::run(*f.dm);
    // One, two and five positive dwellings out of 100 give IIPaeg 1.0, 2.0 and 5.0.
    QCOMPARE(f.sql(QStringLiteral("select group_concat(Estrato || ':' || IIPaeg, ' ') from Indices")),
             QStringLiteral("1:1.0 2:2.0 3:5.0"));
    // The second stratum's number is typed over in the grid, with new counts.
    f.sql(QStringLiteral("update Consolidado set Estrato = 7, ImoveisComAegTB = 6 where Estrato = 2;"));
    f.dm->ADOTableConsolidado->postAndReread();
    // Consolidado now holds strata 1, 7 and 3 while Indices still holds 1, 2 and 3.
    ConsolidadoCalculation::run(*f.dm);
    // The row stays the plan's second stratum and takes the new indices; no row is added.
    QCOMPARE(f.sql(QStringLiteral("select group_concat(Estrato || ':' || IIPaeg, ' ') from Indices")),
             QStringLiteral("1:1.0 2:6.0 3:5.0"));
    // The statistics are read after the run, over IIP values 1.0, 6.0 and 5.0, whose mean is
    // (1+6+5)/3 = 4.0.
    const MunicipalityStatistics::Figures figures = MunicipalityStatistics::compute(*f.dm);
    QCOMPARE((QStringList{figures.lowRiskStrata, figures.mediumRiskStrata, figures.highRiskStrata}),
             (QStringList{"0", "1", "2"}));
    QCOMPARE(figures.iip.mean, TestSupport::local(QStringLiteral("4.0")));
}

void TestConsolidadoCalculation::tablesOfDifferentLengths_data()
{
    QTest::addColumn<QString>("indices");
    QTest::addColumn<QString>("expected");
    // Consolidado holds strata 1, 2 and 3 with IIP 1.0, 2.0 and 3.0.
    QTest::newRow("a row of Indices missing: the stratum gets one, no other row takes its indices")
        << "insert into Indices (Estrato, ImoveisProgramados, IIPaeg) values (1, 100, 9), (3, 100, 9);"
        << "1:1.0 3:3.0 2:2.0";
    // Row 4 has no stratum in Consolidado and keeps its stored 9.0, while the others are matched
    // by number.
    QTest::newRow("a row of Indices more: left as it was")
        << "insert into Indices (Estrato, ImoveisProgramados, IIPaeg) values (1, 100, 9), (4, 100, 9), "
           "(2, 100, 9), (3, 100, 9);"
        << "1:1.0 4:9.0 2:2.0 3:3.0";
    // Row 8 keeps 9.0 instead of taking stratum 2's values, and strata 2 and 3 are appended.
    QTest::newRow("another number and a row fewer: never given another stratum's indices")
        << "insert into Indices (Estrato, ImoveisProgramados, IIPaeg) values (1, 100, 9), (8, 100, 9);"
        << "1:1.0 8:9.0 2:2.0 3:3.0";
}

void TestConsolidadoCalculation::tablesOfDifferentLengths()
{
    QFETCH(QString, indices);
    // Consolidado always holds strata 1 to 3, with 1, 2 and 3 positive dwellings out of 100; only
    // the Indices rows vary.
    ResultsFixture f(QStringLiteral("insert into Consolidado (Estrato, ImoveisProgramados, ImoveisInspecionados, "
                                    "ImoveisComAegTB) values (1, 100, 100, 1), (2, 100, 100, 2), (3, 100, 100, 3);")
                     + indices);
    ConsolidadoCalculation::run(*f.dm);
    // group_concat lists rows in table order here, so the expected text also shows where the new
    // rows are placed.
    QTEST(f.sql(QStringLiteral("select group_concat(Estrato || ':' || IIPaeg, ' ') from Indices")), "expected");
}

QTEST_MAIN(TestConsolidadoCalculation)
#include "tst_consolidadocalculation.moc"
