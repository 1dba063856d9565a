/*
 * Checks MunicipalityStatistics::compute against small Indices and Consolidado tables. The helpers
 * below build these tables as SQL, and SamplingFixture loads them. Each slot builds its tables,
 * calls compute on the fixture's data module and compares the Figures texts with expected numbers.
 * Those numbers are written with '.' and passed through local first. The cases cover the spread of
 * the strata's IIP and IB, rounding at one decimal, the pooled indices with their risk caption and
 * colour, and the count of strata per risk class. They also check that a filter left on
 * ADOQueryIndices is replaced by the unfiltered statement and reopened, even when compute throws
 * StepError.
 */
#include "common/StepError.h"
#include "municipal/results/MunicipalityStatistics.h"
#include "tests/municipal/SamplingFixture.h"

#include <QTest>

using MunicipalityStatistics::Figures;
using TestSupport::local;

namespace {

// Strata of Indices with their Ae. aegypti IIP and IB, written with '.'.
QString strata(const QList<std::pair<QString, QString>> &iipAndIb)
{
    QString sql;
    // Estrato numbers start at 1 and follow the order of the pairs, so no two strata share a
    // number.
    int estrato = 0;
    // The texts go into the statement unquoted, so each must be a valid SQL literal; an empty list
    // gives an empty string and so no Indices rows.
    for (const auto &[iip, ib] : iipAndIb)
        sql += QStringLiteral("insert into Indices (Estrato, IIPaeg, IBaeg) values (%1, %2, %3);")
                   .arg(++estrato)
                   .arg(iip, ib);
    return sql;
}

// Consolidado rows with their dwellings and containers with larvae, and the
// totals row with the dwellings inspected.
QString results(const QList<QList<int>> &rows, const QString &inspected)
{
    QString sql;
    int estrato = 0;
    // Each row must hold four numbers, in the column order of the statement: ImoveisComAegTotal,
    // ImoveisComAlbTotal, DepositoAegTotal, DepositoAlbTotal.
    for (const QList<int> &r : rows)
        sql += QStringLiteral("insert into Consolidado (Estrato, ImoveisComAegTotal, ImoveisComAlbTotal, "
                              "DepositoAegTotal, DepositoAlbTotal) values (%1, %2, %3, %4, %5);")
                   .arg(++estrato)
                   .arg(r[0])
                   .arg(r[1])
                   .arg(r[2])
                   .arg(r[3]);
    // A null text leaves the totals row out altogether, unlike "0", which inserts a row with no
    // dwellings inspected.
    if (!inspected.isNull())
        sql +=
            QStringLiteral("insert into TotaisDoConsolidado (TotalImoveisInspecionados) values (%1);").arg(inspected);
    return sql;
}

QStringList spread(const MunicipalityStatistics::Spread &s)
{
    // The order matches the four expected texts of each data row: mean, variance, deviation,
    // coefficient of variation.
    return {s.mean, s.variance, s.deviation, s.variation};
}

QStringList locals(const QStringList &numbers)
{
    QStringList out;
    // Each expected number is written with '.' and turned by TestSupport::local into the form
    // compute produces.
    for (const QString &n : numbers)
        out << local(n);
    return out;
}

} // namespace

// Each slot with a _data partner runs once per row added there, and QFETCH and QTEST read that
// row's columns by name.
class TestStatistics : public QObject
{
    Q_OBJECT

private slots:
    // For IIP 1, 2, 4 the mean is 7/3 ≈ 2.3 and the variance over n−1 is (1.78+0.11+2.78)/2 ≈ 2.3.
    // The deviation is √2.33 ≈ 1.5 and the coefficient 1.5/2.3×100 = 65.2. IB 2, 3, 7 gives 4.0,
    // 14/2 = 7.0, 2.6 and 2.6/4.0 = 65.0.
    void spreadOfTheStrata_data()
    {
        QTest::addColumn<QString>("indices");
        QTest::addColumn<QStringList>("iip");
        QTest::addColumn<QStringList>("ib");
        // the deviation is the root of the variance shown, the coefficient from the figures shown
        QTest::newRow("three strata") << strata({{"1.0", "2.0"}, {"2.0", "3.0"}, {"4.0", "7.0"}})
                                      << QStringList{"2.3", "2.3", "1.5", "65.2"}
                                      << QStringList{"4.0", "7.0", "2.6", "65.0"};
        // Equal strata give no spread, and the texts differ in form: "0.0" for variance and
        // coefficient but "0" for the deviation.
        QTest::newRow("two equal strata")
            << strata({{"2.5", "3.0"}, {"2.5", "3.0"}}) << QStringList{"2.5", "0.0", "0", "0.0"}
            << QStringList{"3.0", "0.0", "0", "0.0"};
        // A single stratum shows variance and deviation as "0". With a zero mean the IIP
        // coefficient is "0" too, while IB with mean 12.0 gets "0.0".
        QTest::newRow("one stratum") << strata({{"0.0", "12.0"}}) << QStringList{"0.0", "0", "0", "0"}
                                     << QStringList{"12.0", "0", "0", "0.0"};
        // No Indices rows at all yield "0" for every figure.
        QTest::newRow("no strata") << QString() << QStringList{"0", "0", "0", "0"} << QStringList{"0", "0", "0", "0"};
        // The second stratum has no IIPaeg or IBaeg. IIP 3 and 0 give mean 1.5, variance 4.5,
        // deviation 2.1 and 2.1/1.5 = 140.0; IB 6 and 0 give 3.0, 18.0, 4.2 and 140.0.
        QTest::newRow("an empty index counts as 0")
            << strata({{"3.0", "6.0"}}) + QStringLiteral("insert into Indices (Estrato) values (2);")
            << QStringList{"1.5", "4.5", "2.1", "140.0"} << QStringList{"3.0", "18.0", "4.2", "140.0"};
    }
    void spreadOfTheStrata()
    {
        QFETCH(QString, indices);
        QFETCH(QStringList, iip);
        QFETCH(QStringList, ib);
        // The fixture runs the SQL before compute, so Indices holds exactly the rows of the data
        // row.
        SamplingFixture f(indices);
        const Figures figures = MunicipalityStatistics::compute(*f.dm);
        QCOMPARE(spread(figures.iip), locals(iip));
        QCOMPARE(spread(figures.ib), locals(ib));
    }

    // Values whose sums sit on a rounding boundary: the one-decimal mean or
    // variance depends on summing in double rather than in extended precision.
    void spreadAtRoundingBoundaries_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QString>("variance");
        // 29.3 and 14.6 sum to 43.9, whose half 21.95 lies on the boundary between 21.9 and 22.0;
        // the expected text is 21.9.
        QTest::newRow("29.3 14.6") << QStringList{"29.3", "14.6"} << "21.9"
                                   << "108.0";
        QTest::newRow("59.3 16.8 62.8") << QStringList{"59.3", "16.8", "62.8"} << "46.3"
                                        << "655.8";
        QTest::newRow("40.6 95.5") << QStringList{"40.6", "95.5"} << "68.0"
                                   << "1507.0";
        QTest::newRow("11.2 94.5") << QStringList{"11.2", "94.5"} << "52.9"
                                   << "3469.4";
        QTest::newRow("six values") << QStringList{"43.8", "91.6", "81.2", "33.4", "38.0", "20.1"} << "51.4"
                                    << "809.0";
        QTest::newRow("eight values") << QStringList{"93.4", "44.9", "73.2", "0.1", "71.6", "50.4", "85.9", "88.9"}
                                      << "63.5"
                                      << "962.5";
        QTest::newRow("variance 173.5") << QStringList{"37.8", "54.1", "27.0", "53.7"} << "43.2"
                                        << "173.5";
        QTest::newRow("variance 2100.3") << QStringList{"11.6", "84.6", "96.1"} << "64.1"
                                         << "2100.3";
        QTest::newRow("variance 1150.0") << QStringList{"74.9", "8.3", "48.5", "88.7", "87.6"} << "61.6"
                                         << "1150.0";
    }
    void spreadAtRoundingBoundaries()
    {
        QFETCH(QStringList, values);
        // Each value goes in as both IIPaeg and IBaeg, so the IIP and IB spreads must give the
        // same mean and variance texts.
        QList<std::pair<QString, QString>> rows;
        for (const QString &v : values)
            rows.append({v, v});
        SamplingFixture f(strata(rows));
        const Figures figures = MunicipalityStatistics::compute(*f.dm);
        QFETCH(QString, mean);
        QFETCH(QString, variance);
        QCOMPARE(figures.iip.mean, local(mean));
        QCOMPARE(figures.iip.variance, local(variance));
        QCOMPARE(figures.ib.mean, local(mean));
        QCOMPARE(figures.ib.variance, local(variance));
    }

    void municipalityIndicesAndRisk_data()
    {
        QTest::addColumn<QString>("setup");
        // Each text is a count summed over all Consolidado rows, times 100, over
        // TotalImoveisInspecionados. For "5 in 200", dwellings 3+2 = 5 give 2.5 and albopictus 1
        // gives 0.5. Containers 4+3 = 7 give 3.5 and 1 gives 0.5.
        QTest::addColumn<QStringList>("indices");
        QTest::addColumn<QString>("risk");
        QTest::addColumn<QColor>("colour");
        // dwellings and containers pooled over the strata, over all dwellings inspected
        QTest::newRow("5 in 200") << results({{3, 1, 4, 0}, {2, 0, 3, 1}}, "200")
                                  << QStringList{"2.5", "0.5", "3.5", "0.5"} << "Médio Risco" << QColor(255, 255, 0);
        // 8 of 200 gives exactly 4.0, which already counts as high risk.
        QTest::newRow("8 in 200") << results({{8, 2, 9, 3}}, "200") << QStringList{"4.0", "1.0", "4.5", "1.5"}
                                  << "Alto Risco" << QColor(255, 0, 0);
        // 9 of 1000 is 0.9, still low, although its container index of 1.0 would not be. So the
        // risk follows the aegypti dwelling index; 39 of 1000 in the next row is 3.9, still
        // medium.
        QTest::newRow("0.9 exactly") << results({{9, 0, 10, 0}}, "1000") << QStringList{"0.9", "0.0", "1.0", "0.0"}
                                     << "Baixo Risco" << QColor(0, 128, 0);
        QTest::newRow("3.9 exactly") << results({{39, 0, 40, 0}}, "1000") << QStringList{"3.9", "0.0", "4.0", "0.0"}
                                     << "Médio Risco" << QColor(255, 255, 0);
        // Without a totals row, or with none inspected in the next row, every index is "0" and the
        // risk is still present, as low in green.
        QTest::newRow("no totals row") << results({{8, 2, 9, 3}}, QString()) << QStringList{"0", "0", "0", "0"}
                                       << "Baixo Risco" << QColor(0, 128, 0);
        QTest::newRow("none inspected") << results({{8, 2, 9, 3}}, "0") << QStringList{"0", "0", "0", "0"}
                                        << "Baixo Risco" << QColor(0, 128, 0);
    }
    void municipalityIndicesAndRisk()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, indices);
        SamplingFixture f(setup);
        const Figures figures = MunicipalityStatistics::compute(*f.dm);
        QCOMPARE((QStringList{figures.iipAegypti, figures.iipAlbopictus, figures.ibAegypti, figures.ibAlbopictus}),
                 locals(indices));
        // A risk is expected in every row, including those with no dwellings inspected.
        QVERIFY(figures.risk.has_value());
        QTEST(figures.risk->caption, "risk");
        QTEST(figures.risk->colour, "colour");
    }

    void strataPerRiskClass()
    {
        // IIPaeg values on both sides of each bound: 0.0 and 0.9 low, 1.0 and 3.9 medium, 4.0, 7.5
        // and 12.0 high, hence 2, 2 and 3.
        SamplingFixture f(strata(
            {{"0.0", "0"}, {"0.9", "1"}, {"1.0", "1"}, {"3.9", "5"}, {"4.0", "6"}, {"7.5", "9"}, {"12.0", "15"}}));
        const Figures figures = MunicipalityStatistics::compute(*f.dm);
        QCOMPARE((QStringList{figures.lowRiskStrata, figures.mediumRiskStrata, figures.highRiskStrata}),
                 (QStringList{"2", "2", "3"}));
    }

    void filterLeftInForce()
    {
        // Only 4.0 and 6.0 pass IIPaeg>=4, so the filtered query opens with two of the four rows.
        SamplingFixture f(strata({{"0.5", "1.0"}, {"2.0", "3.0"}, {"4.0", "5.0"}, {"6.0", "9.0"}}));
        DataSet &query = *f.dm->ADOQueryIndices;
        query.setStatement(QStringLiteral("Select * from Indices where IIPaeg>=4"));
        query.open();
        QCOMPARE(query.recordCount(), 2);

        // compute runs while the filter is still set. IIP 4 and 6 give mean 5.0, variance 2.0,
        // deviation 1.4 and 1.4/5.0 = 28.0. IB 5 and 9 give 7.0, 8.0, 2.8 and 2.8/7.0 = 40.0.
        const Figures figures = MunicipalityStatistics::compute(*f.dm);
        // mean and spread of the high-risk strata alone
        QCOMPARE(spread(figures.iip), locals({"5.0", "2.0", "1.4", "28.0"}));
        QCOMPARE(spread(figures.ib), locals({"7.0", "8.0", "2.8", "40.0"}));
        // the classes count every stratum
        QCOMPARE((QStringList{figures.lowRiskStrata, figures.mediumRiskStrata, figures.highRiskStrata}),
                 (QStringList{"1", "1", "2"}));
        // and the page lists every stratum again
        QCOMPARE(query.statement(), QStringLiteral("Select * from Indices"));
        // Beyond the statement being reset, the query must be open again and hold all four rows.
        QVERIFY(query.isActive());
        QCOMPARE(query.recordCount(), 4);
    }

    void failingClassQueryStillListsAllStrata()
    {
        // One stratum on each side of the filter, so the filtered query holds one row and the
        // unfiltered one two.
        SamplingFixture f(strata({{"0.5", "1.0"}, {"4.0", "5.0"}}));
        DataSet &query = *f.dm->ADOQueryIndices;
        query.setStatement(QStringLiteral("Select * from Indices where IIPaeg>=4"));
        query.open();
        // another program takes the column away: the class queries fail, the plain one still reads
        f.sql(QStringLiteral("alter table Indices drop column IIPaeg;"));
        // compute must throw here; reaching QFAIL means a class query ran over the dropped column.
        try {
            MunicipalityStatistics::compute(*f.dm);
            QFAIL("a class query over a missing column succeeded");
        } catch (const StepError &e) {
            // The message must name the missing column, and it is printed if this check fails.
            QVERIFY2(e.message().contains(QStringLiteral("IIPaeg")), qPrintable(e.message()));
        }
        // Even after the failure the query is set back to the unfiltered statement and reopened,
        // and it reads both strata from the columns left.
        QCOMPARE(query.statement(), QStringLiteral("Select * from Indices"));
        QVERIFY(query.isActive());
        QCOMPARE(query.recordCount(), 2);
    }
};

// The class is declared in this .cpp, so its moc output is included right after QTEST_MAIN.
QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
