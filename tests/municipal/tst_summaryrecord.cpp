/*
 * Tests SummaryRecord, which turns the consolidated results, the strata's indices and the
 * municipality's identity into 28 texts. Those texts are stored as the one row of Kavel and laid
 * out as a file table. Each slot loads SQL into a SummaryFixture, then calls compute for the
 * texts, or store or generate to write Kavel. It reads the results back through ADOQueryKavel or
 * through raw SQL from f.sql. The cases pin the pooled indices, the risk-class counts and shares,
 * the container figures, empty and missing inputs, a failed store keeping the earlier row, and the
 * decimal comma in the file.
 */
#include "common/DataSet.h"
#include "common/StepError.h"
#include "municipal/summary/SummaryRecord.h"
#include "tests/municipal/SummaryFixture.h"

#include <QTest>

namespace {

// A stratum's row of `Consolidado` with the four numerators of the pooled indices.
QString stratum(int estrato, const QString &aeg, const QString &alb, const QString &depAeg, const QString &depAlb)
{
    // The values go in unquoted, so a text such as "NULL" stores an SQL NULL.
    return QStringLiteral("insert into Consolidado (Estrato, ImoveisComAegTotal, ImoveisComAlbTotal, "
                          "DepositoAegTotal, DepositoAlbTotal) values (%1, %2, %3, %4, %5);")
        .arg(estrato)
        .arg(aeg, alb, depAeg, depAlb);
}

QString inspected(const QString &total)
{
    // Passing "NULL" stores a totals row with an empty total, which differs from leaving the row
    // out.
    return QStringLiteral("insert into TotaisDoConsolidado (TotalImoveisInspecionados) values (%1);").arg(total);
}

QString text(const QStringList &texts, const QString &field)
{
    // The text sits at the field's position in SummaryRecord::fields(); an unknown field gives
    // index -1, and value() then returns an empty string.
    return texts.value(int(SummaryRecord::fields().indexOf(field)));
}

} // namespace

class TestSummaryRecord : public QObject
{
    Q_OBJECT

private slots:
    void indices_data();
    void indices();
    void riskClasses_data();
    void riskClasses();
    void identityAndContainerFigures();
    void unregisteredMunicipalityLeavesIdentityEmpty();
    void generatingTwiceLeavesOneRow();
    void textsAreShownAsComputed();
    void textTooLongForItsColumnKeepsEarlierRecord();
    void fileTableHasThirtyRows();
    void fileTableWritesTheDecimalComma();
};

void TestSummaryRecord::indices_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("computed"); // IIP, IIPalb, IB, IBalb with '.'
    QTest::addColumn<QStringList>("stored");   // the same as the boxes show them after storing
    // Pooled over both strata, dwellings 2+3 = 5 of 200 give 2.5 and albopictus 1 gives 0.5.
    // Containers 7+3 = 10 give 5.0, which reads back from Kavel as "5".
    QTest::newRow("5 of 200 gives 2.5") << stratum(1, "2", "1", "7", "0") + stratum(2, "3", "0", "3", "1")
                                               + inspected("200")
                                        << QStringList{"2.5", "0.5", "5.0", "0.5"}
                                        << QStringList{"2.5", "0.5", "5", "0.5"};
    // With 3 inspected, the ratios 1/3, 2/3, 3/3 and 4/3 round to one decimal as 33.3, 66.7, 100.0
    // and 133.3.
    QTest::newRow("1 of 3 gives 33.3") << stratum(1, "1", "2", "3", "4") + inspected("3")
                                       << QStringList{"33.3", "66.7", "100.0", "133.3"}
                                       << QStringList{"33.3", "66.7", "100", "133.3"};
    QTest::newRow("4 of 200 gives 2.0, stored 2")
        << stratum(1, "4", "0", "0", "0") + inspected("200") << QStringList{"2.0", "0.0", "0.0", "0.0"}
        << QStringList{"2", "0", "0", "0"};
    // Empty counts add nothing to the sums: aegypti dwellings NULL+1 = 1 and containers 1+NULL =
    // 1, each over 8, give 12.5.
    QTest::newRow("an empty numerator counts 0")
        << stratum(1, "NULL", "NULL", "1", "NULL") + stratum(2, "1", "NULL", "NULL", "NULL") + inspected("8")
        << QStringList{"12.5", "0.0", "12.5", "0.0"} << QStringList{"12.5", "0", "12.5", "0"};
    // Without a totals row, with 0 inspected or with an empty total, every index is "0" both
    // computed and stored.
    QTest::newRow("no results calculated")
        << stratum(1, "1", "1", "1", "1") << QStringList{"0", "0", "0", "0"} << QStringList{"0", "0", "0", "0"};
    QTest::newRow("no dwelling inspected") << stratum(1, "1", "1", "1", "1") + inspected("0")
                                           << QStringList{"0", "0", "0", "0"} << QStringList{"0", "0", "0", "0"};
    QTest::newRow("empty total of inspected") << stratum(1, "1", "1", "1", "1") + inspected("NULL")
                                              << QStringList{"0", "0", "0", "0"} << QStringList{"0", "0", "0", "0"};
}

void TestSummaryRecord::indices()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, computed);
    QFETCH(QStringList, stored);
    SummaryFixture f(setup);
    const QStringList texts = SummaryRecord::compute(*f.dm);
    const QStringList names{"IIP", "IIPalb", "IB", "IBalb"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(text(texts, names[i]), TestSupport::local(computed[i]));

    // store writes the texts as Kavel's one row, and read back through ADOQueryKavel the numbers
    // lose a trailing ".0".
    SummaryRecord::store(*f.dm, texts);
    const DataSet &kavel = *f.dm->ADOQueryKavel;
    QCOMPARE(kavel.recordCount(), 1);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(kavel.asText(names[i]), TestSupport::local(stored[i]));
    // The database holds numbers, whatever the separator of the texts.
    QCOMPARE(
        f.sql(QStringLiteral("select typeof(IIP), typeof(IB), typeof(IIPalb), typeof(IBalb) from Kavel;")).trimmed(),
        QStringLiteral("real|real|real|real"));
}

void TestSummaryRecord::riskClasses_data()
{
    QTest::addColumn<QString>("iipaeg");       // the strata's IIPaeg values
    QTest::addColumn<QStringList>("computed"); // count and share of Baixo, Médio, Alto, shares with '.'
    QTest::addColumn<QStringList>("stored");
    // Five strata, one with no IIPaeg: 0.9 is low, 1 and 3.9 medium, 4 high. Each share is taken
    // over all five, so 1/5 = 20.00 and 2/5 = 40.00.
    QTest::newRow("bounds belong to their classes; an empty IIPaeg counts only in all")
        << "0.9, 1, 3.9, 4, NULL" << QStringList{"1", "20.00", "2", "40.00", "1", "20.00"}
        << QStringList{"1", "20", "2", "40", "1", "20"};
    // 1 of 3 strata rounds to 33.33 and 2 of 3 to 66.67. Once stored, the shares lose trailing
    // zeros, so 0.00 reads back as 0.
    QTest::newRow("1 of 3 gives 33.33, 2 of 3 gives 66.67")
        << "0, 2.5, 3.9" << QStringList{"1", "33.33", "2", "66.67", "0", "0.00"}
        << QStringList{"1", "33.33", "2", "66.67", "0", "0"};
    QTest::newRow("3 of 3 gives 100.00") << "4, 12.5, 100" << QStringList{"0", "0.00", "0", "0.00", "3", "100.00"}
                                         << QStringList{"0", "0", "0", "0", "3", "100"};
    // 0.95 and 3.95 fall in the gaps between the bounds, so no class counts them.
    QTest::newRow("values between the classes count in none")
        << "0.95, 3.95" << QStringList{"0", "0.00", "0", "0.00", "0", "0.00"}
        << QStringList{"0", "0", "0", "0", "0", "0"};
    // An empty list inserts no strata, and every count and share is "0" rather than "0.00".
    QTest::newRow("no strata") << "" << QStringList{"0", "0", "0", "0", "0", "0"}
                               << QStringList{"0", "0", "0", "0", "0", "0"};
}

void TestSummaryRecord::riskClasses()
{
    QFETCH(QString, iipaeg);
    QFETCH(QStringList, computed);
    QFETCH(QStringList, stored);
    QString setup;
    int estrato = 0;
    // SkipEmptyParts turns an empty list into no rows; the space after each comma stays in the
    // SQL, where it is ignored.
    for (const QString &value : iipaeg.split(QLatin1Char(','), Qt::SkipEmptyParts))
        setup += QStringLiteral("insert into Indices (Estrato, IIPaeg) values (%1, %2);").arg(++estrato).arg(value);
    SummaryFixture f(setup);
    // A risk filter chosen on the indices page.
    f.dm->ADOQueryIndices->setStatement(QStringLiteral("Select * from Indices where IIPaeg>=4.0"));
    f.dm->ADOQueryIndices->open();

    // generate must count every stratum despite the filter. Afterwards the query is back on
    // allIndices, open, with all the strata inserted.
    SummaryRecord::generate(*f.dm);
    const QStringList names{"E<0,9_N°", "E<0,9_%", "1<E<3,9_N°", "1<E<3,9_%", "E>4_N°", "E>4_%"};
    const DataSet &kavel = *f.dm->ADOQueryKavel;
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(kavel.asText(names[i]), TestSupport::local(stored[i]));
    QCOMPARE(f.dm->ADOQueryIndices->statement(), TDataModule1::allIndices);
    QVERIFY(f.dm->ADOQueryIndices->isActive());
    QCOMPARE(f.dm->ADOQueryIndices->recordCount(), estrato);

    // compute after generate still gives the texts in their computed form, with counts and
    // two-decimal shares.
    const QStringList texts = SummaryRecord::compute(*f.dm);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(text(texts, names[i]), TestSupport::local(computed[i]));
}

void TestSummaryRecord::identityAndContainerFigures()
{
    // Counts come from TotaisDoConsolidado and shares come straight from PercentuaisCriadouros.
    // They are not derived from each other: 4 of 40 would be 10, yet A1 shows 10.5.
    SummaryFixture f(
        QStringLiteral("insert into TotaisDoConsolidado (TotalImoveisInspecionados, TotalDepositoA1, "
                       "TotalDepositoA2, TotalDepositoB, TotalDepositoC, TotalDepositoD1, "
                       "TotalDepositoD2, TotalDepositoE) values (40, 4, 1, 7, 3, 9, 2, 12);"
                       "insert into PercentuaisCriadouros values (10.5, 2.6, 18.4, 7.9, 23.7, 5.3, 31.6);"));
    const QStringList texts = SummaryRecord::compute(*f.dm);
    // In field order. With no Consolidado rows the indices are 0.0 over 40 inspected, and with no
    // strata the risk classes are all 0. Municipality, UF, period and code come from the fixture.
    const QStringList expected{"São Gonçalo", "RJ",   "0.0", "0.0",  "0",        "0",       "0",   "0",   "0", "0",
                               "4",           "10.5", "1",   "2.6",  "7",        "18.4",    "3",   "7.9", "9", "23.7",
                               "2",           "5.3",  "12",  "31.6", "Jan/2026", "2611606", "0.0", "0.0"};
    QStringList localExpected;
    for (const QString &e : expected)
        localExpected << TestSupport::local(e);
    QCOMPARE(texts, localExpected);

    SummaryRecord::store(*f.dm, texts);
    // Reading Kavel directly checks that the identity texts and container figures land in their
    // own columns.
    QCOMPARE(f.sql(QStringLiteral("select Municipio, UF, Periodo, CodMun, \"A1_N°\", \"E_%\", \"D2_%\" from Kavel;"))
                 .trimmed(),
             QStringLiteral("São Gonçalo|RJ|Jan/2026|2611606|4|31.6|5.3"));
}

void TestSummaryRecord::unregisteredMunicipalityLeavesIdentityEmpty()
{
    SummaryFixture f(QString(), false);
    SummaryRecord::generate(*f.dm);
    // generate still writes one row. Municipio and CodMun are SQL NULL rather than empty text, as
    // quote() shows, with index 0.0 and high-risk count 0.
    QCOMPARE(f.sql(QStringLiteral("select count(*), quote(Municipio), quote(CodMun), IIP, \"E>4_N°\" from Kavel;"))
                 .trimmed(),
             QStringLiteral("1|NULL|NULL|0.0|0"));
    // With no municipality or UF, the proposed name is only the "-" that joins them.
    QCOMPARE(SummaryRecord::proposedFileName(*f.dm), QStringLiteral("-.nubrel"));
}

void TestSummaryRecord::generatingTwiceLeavesOneRow()
{
    // Two older Kavel rows exist before generate and must not survive it.
    SummaryFixture f(stratum(1, "4", "0", "0", "0") + inspected("200")
                     + QStringLiteral("insert into Kavel (Municipio) values ('Antigo');"
                                      "insert into Kavel (Municipio) values ('Mais antigo');"));
    SummaryRecord::generate(*f.dm);
    const QString first = f.sql(QStringLiteral("select * from Kavel;"));
    // A second generate replaces the row with an identical one instead of adding another.
    SummaryRecord::generate(*f.dm);
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel;")).trimmed(), QStringLiteral("1"));
    QCOMPARE(f.sql(QStringLiteral("select * from Kavel;")), first);
    // 4 of 200 is stored as 2.0 in the third column, after municipality and UF.
    QVERIFY(first.startsWith(QStringLiteral("São Gonçalo|RJ|2.0|")));
    QCOMPARE(SummaryRecord::proposedFileName(*f.dm), QStringLiteral("São Gonçalo-RJ.nubrel"));
}

void TestSummaryRecord::textsAreShownAsComputed()
{
    SummaryFixture f(stratum(1, "4", "0", "0", "0") + inspected("200")
                     + QStringLiteral("insert into Indices (Estrato, IIPaeg) values (1, 2.0);"));
    QStringList order;
    QStringList shownTexts(SummaryRecord::fields().size());
    // The callback receives each field's index and text as it is computed. order records the
    // sequence of calls, which differs from the order of fields().
    SummaryRecord::compute(*f.dm, [&](int field, const QString &text) {
        order << SummaryRecord::fields()[field];
        shownTexts[field] = text;
    });
    // Only the first ten calls are pinned, while all 28 fields must be reported.
    QCOMPARE(order.mid(0, 10), (QStringList{"Municipio", "CodMun", "UF", "Periodo", "IIP", "IIPalb", "IB", "IBalb",
                                            "E<0,9_N°", "E<0,9_%"}));
    QCOMPARE(order.size(), 28);
    // Field 2 holds IIP, 4 of 200 = 2.0. Field 7 holds the medium-class share of the single
    // stratum with IIPaeg 2.0, which is 100.00.
    QCOMPARE(shownTexts[2], TestSupport::local("2.0"));
    QCOMPARE(shownTexts[7], TestSupport::local("100.00"));
}

void TestSummaryRecord::textTooLongForItsColumnKeepsEarlierRecord()
{
    // An earlier row that must survive the failed store.
    SummaryFixture f(QStringLiteral("insert into Kavel (Municipio) values ('Antigo');"));
    QStringList texts = SummaryRecord::compute(*f.dm);
    // 33 characters are more than the Municipio column accepts, so store throws StepError.
    texts[0] = QString(33, QLatin1Char('x'));
    QVERIFY_THROWS_EXCEPTION(StepError, SummaryRecord::store(*f.dm, texts));
    // The failure leaves both the table and ADOQueryKavel on the earlier row.
    QCOMPARE(f.sql(QStringLiteral("select Municipio from Kavel;")).trimmed(), QStringLiteral("Antigo"));
    QCOMPARE(f.dm->ADOQueryKavel->asText(QStringLiteral("Municipio")), QStringLiteral("Antigo"));
}

void TestSummaryRecord::fileTableHasThirtyRows()
{
    QStringList texts;
    for (int i = 0; i < 28; ++i)
        texts << QString::number(i);
    // The table is one column of 30 rows: the 28 texts followed by two empty cells.
    const SummaryFile::Table table = SummaryRecord::fileTable(texts);
    QCOMPARE(table.columns, 1);
    QCOMPARE(table.rows, 30);
    QCOMPARE(table.cells.value(0), texts + QStringList(2, QString()));
}

void TestSummaryRecord::fileTableWritesTheDecimalComma()
{
    QStringList texts;
    for (int i = 0; i < 28; ++i)
        texts << QString::number(i);
    // Texts that are not numbers, such as the municipality and the period, keep their dots.
    // Numbers formatted by local get a decimal comma, and whole numbers stay as they are.
    texts[0] = QStringLiteral("S. João");
    texts[2] = TestSupport::local(QStringLiteral("2.5"));
    texts[5] = TestSupport::local(QStringLiteral("33.33"));
    texts[24] = QStringLiteral("Jan.2012");
    texts[27] = TestSupport::local(QStringLiteral("0.5"));
    const QStringList cells = SummaryRecord::fileTable(texts).cells.value(0);
    QCOMPARE(cells[0], QStringLiteral("S. João"));
    QCOMPARE(cells[2], QStringLiteral("2,5"));
    QCOMPARE(cells[3], QStringLiteral("3"));
    QCOMPARE(cells[4], QStringLiteral("4"));
    QCOMPARE(cells[5], QStringLiteral("33,33"));
    QCOMPARE(cells[24], QStringLiteral("Jan.2012"));
    QCOMPARE(cells[27], QStringLiteral("0,5"));
}

// No GUI is needed, so QTEST_GUILESS_MAIN runs the slots under a QCoreApplication.
QTEST_GUILESS_MAIN(TestSummaryRecord)
#include "tst_summaryrecord.moc"
