/*
 * Checks PeriodOrder: dateKey turns a free-text survey period into a number yyyymm (month 00 when
 * only a year is found, no value when no year is found), and ordered sorts a list of periods by
 * that key.
 */
#include "state/PeriodOrder.h"

#include <QTest>

class TestPeriodOrder : public QObject
{
    Q_OBJECT

private slots:
    void dateKey_data();
    void dateKey();
    void ordered();
};

void TestPeriodOrder::dateKey_data()
{
    QTest::addColumn<QString>("period");
    // The test reads an empty optional as 0 through value_or, so 0 in this table means no key at
    // all.
    QTest::addColumn<int>("key"); // 0: names no date

    QTest::newRow("month name") << "Março 2026" << 202603;
    QTest::newRow("month name without accent") << "marco de 2026" << 202603;
    QTest::newRow("upper case") << "DEZEMBRO/2025" << 202512;
    QTest::newRow("abbreviation") << "Jan/2012" << 201201;
    // A two-digit year is read as 20xx: "Set/12" gives 2012.
    QTest::newRow("abbreviation, two-digit year") << "Set/12" << 201209;
    QTest::newRow("abbreviation with dot") << "fev. 2026" << 202602;
    QTest::newRow("month number") << "03/2026" << 202603;
    QTest::newRow("month number, one digit") << "3-2026" << 202603;
    QTest::newRow("month number, two-digit year") << "11/25" << 202511;
    QTest::newRow("day month year") << "15/04/2026" << 202604;
    QTest::newRow("year month") << "2026-07" << 202607;
    QTest::newRow("first cycle") << "1º ciclo 2026" << 202601;
    // Cycle n maps to month 3n−2: cycle 1 to 01, 2 to 04, 3 to 07 and 4 to 10.
    QTest::newRow("second cycle") << "2º Ciclo/2026" << 202604;
    QTest::newRow("fourth LIRAa") << "4º LIRAa 2025" << 202510;
    QTest::newRow("cycle after the word") << "Ciclo 3 - 2026" << 202607;
    // The second half starts at month 07.
    QTest::newRow("second half") << "2º semestre de 2025" << 202507;
    // A range of months takes its first month.
    QTest::newRow("range of months") << "Janeiro a Março 2026" << 202601;
    QTest::newRow("year only") << "2026" << 202600;
    QTest::newRow("words and a year") << "Levantamento anual 2024" << 202400;
    QTest::newRow("no date") << "Levantamento de verão" << 0;
    QTest::newRow("empty") << "" << 0;
    // A lone two-digit number is not taken as a year.
    QTest::newRow("a number that is no year") << "Lote 12" << 0;
    // An invalid month number falls back to the year alone, giving 202600 instead of no key.
    QTest::newRow("month number out of range") << "13/2026" << 202600;
}

void TestPeriodOrder::dateKey()
{
    QFETCH(QString, period);
    QFETCH(int, key);
    const std::optional<int> got = PeriodOrder::dateKey(period);
    QCOMPARE(got.value_or(0), key);
}

void TestPeriodOrder::ordered()
{
    // In the order first imported, with repeats and a blank.
    const QStringList imported = {"Março 2026", "Verão",  "Jan/2012", "03/2026", "1º ciclo 2026", "Jan/2012",
                                  "",           "Outono", "Dez/25",   "2025",    "Verão"};
    const QStringList expected = {"Jan/2012",   "2025",    "Dez/25", "1º ciclo 2026",
                                  "Março 2026", "03/2026", "Verão",  "Outono"};
    // Repeats collapse to their first occurrence and the blank is dropped. Dated periods go up by
    // key (2025 as 202500 before Dez/25 as 202512), equal keys such as Março 2026 and 03/2026 keep
    // their import order, and undated periods follow in import order.
    QCOMPARE(PeriodOrder::ordered(imported), expected);
}

QTEST_APPLESS_MAIN(TestPeriodOrder)
#include "tst_periodorder.moc"
