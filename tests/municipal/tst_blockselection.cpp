/*
 * Drives BlockSelection's steps as the block-plan page would. newItem opens an item, the test
 * types its neighbourhood and block count, blockCountTyped reacts, and calculate picks blocks
 * systematically from the plan's interval and a position that carries from one neighbourhood to
 * the next. Results are read back from the database file with SQL and from the WorkingValues
 * object, which follows the plan's current row. The data-driven rows trace the picking arithmetic;
 * further tests cover the announced-count check, failures that stop the calculation, the stratum
 * total, and adding and deleting items.
 */
#include "common/StepError.h"
#include "municipal/sampling/BlockSelection.h"
#include "tests/municipal/SamplingFixture.h"

#include <QTest>

namespace {

// A stratum whose plan gives the interval and start of the test; the work
// window's values as the block-plan step leaves them.
QString planSql(const QString &interval, const QString &start, int blocks = 100, int sampled = 40)
{
    // The start is put into the SQL unquoted, so a row can pass NULL to store no start at all; the
    // block and sample counts default to 100 and 40.
    return QStringLiteral(
               "insert into PlanoAmostral (CodigoMunicipio, Estrato, NumeroDeImoveisNoEstrato, TamanhoDaAmostra, "
               "NumeroDeQuarteiroesNoEstrato, QuartQueComporaoAmostra, IntervaloDeQuart, QuartInicial) "
               "values (2611606, 1, 10000, 431, %1, %2, %3, %4);")
        .arg(blocks)
        .arg(sampled)
        .arg(interval, start);
}

void announce(SamplingFixture &f, const QString &neighbourhoods)
{
    // The page's count of announced neighbourhoods, with the calculated neighbourhoods and their
    // block sum reset to zero, as before a stratum's first item.
    f.values->BairrosAnunciados = neighbourhoods;
    f.values->BairrosCalculados = QStringLiteral("0");
    f.values->QuartBairrosCalculados = QStringLiteral("0");
}

// "Novo item", the item typed, "Cálculo".
void neighbourhood(SamplingFixture &f, int item, const QString &name, const QString &blocks,
                   const QString &typedStart = QString())
{
    BlockSelection::newItem(*f.dm, f.questions);
    f.items().setInteger(QStringLiteral("Item"), item);
    f.items().setText(QStringLiteral("Bairro"), name);
    f.items().setText(QStringLiteral("Quarteirao"), blocks);
    BlockSelection::blockCountTyped(*f.dm);
    // A typed start is written into the block list after blockCountTyped, so calculate begins from
    // it instead of the carried position; the rows show that the carried position then stays as it
    // was.
    if (!typedStart.isEmpty())
        f.items().setText(QStringLiteral("QuarteiroesATrabalhar"), typedStart);
    BlockSelection::calculate(*f.dm, *f.values, f.questions);
}

} // namespace

class TestBlockSelection : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the plan's interval and start, the item's block count and an optional typed
    // start, then the stored list, pick count, observation and next neighbourhood's start. Picks
    // are the start plus multiples of the interval, truncated to whole blocks while they stay
    // within the block count.
    void selection_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("blocks");
        QTest::addColumn<QString>("typedStart");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("observation");
        QTest::addColumn<QString>("next");
        // 3, 5.5 and 8 truncate to 3, 5 and 8. 10.5 passes the 10 blocks, and 10.5 − 10 = 0.5
        // rounds to 1, the next neighbourhood's start.
        QTest::newRow("worked example") << "2.5"
                                        << "3"
                                        << "10"
                                        << ""
                                        << "3  -  5  -  8"
                                        << "3"
                                        << "Quarteirões a trabalhar"
                                        << "1";
        // Start 7 is past all 5 blocks. There is no pick: the list is empty, the total is 0, the
        // observation is Não levantar, and the next start stays 7.
        QTest::newRow("start beyond the blocks") << "2.5"
                                                 << "7"
                                                 << "5"
                                                 << ""
                                                 << ""
                                                 << "0"
                                                 << "       Não levantar"
                                                 << "7";
        // Only 3 fits in 3 blocks; 3 + 4 = 7, and 7 − 3 = 4 is the next start.
        QTest::newRow("one block only") << "4"
                                        << "3"
                                        << "3"
                                        << ""
                                        << "3"
                                        << "1"
                                        << "Quarteirões a trabalhar"
                                        << "4";
        // The picks are 2, 6 and 10, the last landing exactly on block 10, which still counts; 14
        // − 10 = 4 carries on.
        QTest::newRow("pick on the last block") << "4"
                                                << "2"
                                                << "10"
                                                << ""
                                                << "2  -  6  -  10"
                                                << "3"
                                                << "Quarteirões a trabalhar"
                                                << "4";
        // 1, 4.33333, 7.66666 and 10.99999 truncate to 1, 4, 7 and 10; 14.33332 − 11 rounds to 3.
        QTest::newRow("thirds truncate") << "3.33333"
                                         << "1"
                                         << "11"
                                         << ""
                                         << "1  -  4  -  7  -  10"
                                         << "4"
                                         << "Quarteirões a trabalhar"
                                         << "3";
        // each step adds the extended interval to the double position: the
        // sixth pick falls just below 13
        QTest::newRow("extended interval") << "2.2"
                                           << "2"
                                           << "22"
                                           << ""
                                           << "2  -  4  -  6  -  8  -  10  -  12  -  15  -  17  -  19  -  21"
                                           << "10"
                                           << "Quarteirões a trabalhar"
                                           << "2";
        // The same 22 blocks as the row before, but the typed 2 is used instead of the plan's 9.
        // The list is the same, and the next start stays at 9.
        QTest::newRow("extended interval, typed start")
            << "2.2"
            << "9"
            << "22"
            << "2"
            << "2  -  4  -  6  -  8  -  10  -  12  -  15  -  17  -  19  -  21"
            << "10"
            << "Quarteirões a trabalhar"
            << "9";
        // The typed 5 replaces the start 3: 5, 7.5 and 10 give 5, 7 and 10, and the next start
        // stays 3.
        QTest::newRow("typed start") << "2.5"
                                     << "3"
                                     << "12"
                                     << "5"
                                     << "5  -  7  -  10"
                                     << "3"
                                     << "Quarteirões a trabalhar"
                                     << "3";
    }

    void selection()
    {
        QFETCH(QString, interval);
        QFETCH(QString, start);
        QFETCH(QString, blocks);
        QFETCH(QString, typedStart);
        QFETCH(QString, list);
        QFETCH(QString, total);
        QFETCH(QString, observation);
        SamplingFixture f(planSql(interval, start));
        // Opening the fixture already loads the plan's start into the working values, before any
        // step runs.
        QCOMPARE(f.values->PosicaoProximoBairro, start);
        announce(f, QStringLiteral("5"));
        neighbourhood(f, 1, QStringLiteral("Centro"), blocks, typedStart);
        // Estrato is copied from the plan into the new item, and a missing list reads as an empty
        // text through ifnull.
        QCOMPARE(
            f.sql(QStringLiteral("select Estrato, ifnull(QuarteiroesATrabalhar, ''), TotalQuartBairro, \"Observação\" "
                                 "from DefinicaoQuart")),
            QStringLiteral("1|%1|%2|%3").arg(list, total, observation));
        QTEST(f.values->PosicaoProximoBairro, "next");
        // With a single neighbourhood, the stratum total equals that item's pick count.
        QCOMPARE(f.values->TotalQuartEstrato, total);
    }

    void positionCarriesOverNeighbourhoods()
    {
        SamplingFixture f(planSql(QStringLiteral("2.5"), QStringLiteral("3")));
        announce(f, QStringLiteral("5"));
        neighbourhood(f, 1, QStringLiteral("Centro"), QStringLiteral("10")); // 3, 5.5, 8, 10.5: next 0.5 -> 1
        neighbourhood(f, 2, QStringLiteral("Várzea"), QStringLiteral("4"));  // 1, 3.5, 6: next 2
        neighbourhood(f, 3, QStringLiteral("Graças"), QStringLiteral("6"));  // 2, 4.5, 7: next 1
        QCOMPARE(f.sql(QStringLiteral(
                     "select Bairro, QuarteiroesATrabalhar, TotalQuartBairro from DefinicaoQuart order by Item")),
                 QStringLiteral("Centro|3  -  5  -  8|3\nVárzea|1  -  3|2\nGraças|2  -  4|2"));
        // The totals add up across the items: 3 + 2 + 2 picks, and 10 + 4 + 6 = 20 blocks.
        QCOMPARE(f.values->TotalQuartEstrato, QStringLiteral("7"));
        QCOMPARE(f.values->PosicaoProximoBairro, QStringLiteral("1"));
        QCOMPARE(f.values->BairrosCalculados, QStringLiteral("3"));
        QCOMPARE(f.values->QuartBairrosCalculados, QStringLiteral("20"));
        // the page shows the stratum's last item
        QCOMPARE(f.items().asText(QStringLiteral("Bairro")), QStringLiteral("Graças"));

        // recomputing an earlier neighbourhood starts from the carried position
        f.items().first();
        f.items().edit();
        f.items().setText(QStringLiteral("Quarteirao"), QStringLiteral("10"));
        BlockSelection::blockCountTyped(*f.dm);
        BlockSelection::calculate(*f.dm, *f.values, f.questions);
        // From the carried 1 with 10 blocks, 1, 3.5, 6 and 8.5 give four picks, where the first
        // calculation from 3 gave three.
        QCOMPARE(f.sql(QStringLiteral("select QuarteiroesATrabalhar from DefinicaoQuart where Item = 1")),
                 QStringLiteral("1  -  3  -  6  -  8"));

        // another stratum brings its own start back
        f.sql(QStringLiteral("insert into PlanoAmostral (CodigoMunicipio, Estrato, IntervaloDeQuart, QuartInicial) "
                             "values (2611606, 2, 3, 2)"));
        // Re-reading makes the new stratum 2 row visible. Moving the plan to it loads its own
        // start 2 and an empty item list; moving back brings stratum 1's start 3 and its three
        // items.
        f.plan().postAndReread();
        f.plan().last();
        QCOMPARE(f.values->PosicaoProximoBairro, QStringLiteral("2"));
        QCOMPARE(f.items().recordCount(), 0);
        f.plan().first();
        QCOMPARE(f.values->PosicaoProximoBairro, QStringLiteral("3"));
        QCOMPARE(f.items().recordCount(), 3);
    }

    void announcedNeighbourhoodsAreChecked_data()
    {
        QTest::addColumn<QString>("secondBlocks");
        QTest::addColumn<int>("sampled"); // the plan's blocks to sample
        QTest::addColumn<bool>("message");
        // the plan has 20 blocks; the first neighbourhood 10 (3 picks), the second ...
        QTest::newRow("blocks differ, total over the plan") << "4" << 3 << true;
        // The same 14 blocks, but with 10 sampled: the total of 5 stays within it and no message
        // is shown.
        QTest::newRow("blocks differ, total within the plan") << "4" << 10 << false;
        // 10 blocks from 1 give 1, 3, 6 and 8, a total of 7 over the 3 sampled. But 10 + 10
        // matches the plan's 20, so no message appears.
        QTest::newRow("blocks add up, total over the plan") << "10" << 3 << false;
    }

    void announcedNeighbourhoodsAreChecked()
    {
        QFETCH(QString, secondBlocks);
        QFETCH(int, sampled);
        QFETCH(bool, message);
        SamplingFixture f(planSql(QStringLiteral("2.5"), QStringLiteral("3"), 20, sampled));
        announce(f, QStringLiteral("2"));
        neighbourhood(f, 1, QStringLiteral("Centro"), QStringLiteral("10"));
        QCOMPARE(f.values->BairrosCalculados, QStringLiteral("1"));
        QVERIFY(f.questions.shown().isEmpty()); // fewer than announced: no check yet
        neighbourhood(f, 2, QStringLiteral("Várzea"), secondBlocks);
        const bool shown = f.lastShown().startsWith(QStringLiteral(
            "Total de quarteirões a inspecionar no estrato é diferente do n° de quarteirões que comporão a "
            "amostra. Redigite os bairros"));
        QCOMPARE(shown, message);
        // Whenever the blocks differ, the counter goes back to 0, with or without the message;
        // only the matching case keeps 2.
        QCOMPARE(f.values->BairrosCalculados,
                 secondBlocks == QLatin1String("10") ? QStringLiteral("2") : QStringLiteral("0"));
        QCOMPARE(f.items().state(), DataSet::State::Browse);
        // Either way both items stay stored and the item set is left browsing.
        QCOMPARE(f.sql(QStringLiteral("select count(*) from DefinicaoQuart")), QStringLiteral("2"));
    }

    void browsedItemIsNotCalculated()
    {
        SamplingFixture f(
            planSql(QStringLiteral("2.5"), QStringLiteral("3"))
            + QStringLiteral(
                "insert into DefinicaoQuart (Estrato, Item, Bairro, Quarteirao) values (1, 1, 'Centro', '10');"));
        f.plan().first();
        QCOMPARE(f.items().recordCount(), 1);
        announce(f, QStringLiteral("1"));
        // The only item is browsed as read from the file, not inserted or edited, so calculate
        // leaves its list NULL and counts nothing.
        BlockSelection::calculate(*f.dm, *f.values, f.questions);
        QCOMPARE(f.sql(QStringLiteral("select quote(QuarteiroesATrabalhar) from DefinicaoQuart")),
                 QStringLiteral("NULL"));
        QCOMPARE(f.values->BairrosCalculados, QStringLiteral("0"));
    }

    void failuresStopCalculo_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("blocks");
        QTest::addColumn<QString>("announced");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // the item's block list in the file afterwards
        // A NULL start reaches the calculation as an empty text, and converting it fails before
        // any list is stored.
        QTest::newRow("no random start") << "NULL"
                                         << "10"
                                         << "1"
                                         << "'' is not a valid floating point value"
                                         << "NULL";
        // The non-numeric block count fails, but the stored list keeps the single pick 3 made
        // before the failure.
        QTest::newRow("block count not whole") << "3"
                                               << "1a"
                                               << "1"
                                               << "'1a' is not a valid integer value"
                                               << "'3'";
        // The empty announced count fails only after the full list 3, 5 and 8 has been made, so
        // that count is read after the picks.
        QTest::newRow("question left empty") << "3"
                                             << "10"
                                             << ""
                                             << "'' is not a valid integer value"
                                             << "'3  -  5  -  8'";
    }

    void failuresStopCalculo()
    {
        QFETCH(QString, start);
        QFETCH(QString, blocks);
        QFETCH(QString, announced);
        QFETCH(QString, message);
        SamplingFixture f(planSql(QStringLiteral("2.5"), start));
        announce(f, announced);
        // StepError carries the conversion message; any other outcome, success included, fails the
        // test.
        try {
            neighbourhood(f, 1, QStringLiteral("Centro"), blocks);
            QFAIL("Cálculo went through");
        } catch (const StepError &e) {
            QCOMPARE(e.message(), message);
        }
        // the list computed before the failure stays, saved or pending
        f.items().checkBrowseMode();
        // The union returns 'NULL' both when the list is null and when no item row was stored at
        // all, so each row compares against one value.
        QTEST(f.sql(QStringLiteral("select ifnull(quote(QuarteiroesATrabalhar), 'NULL') from DefinicaoQuart union all "
                                   "select 'NULL' where not exists (select 1 from DefinicaoQuart)")),
              "stored");
    }

    void pageShownRecomputesTheTotal()
    {
        // Stratum 1's items total 3 + 4 = 7; the 50 of stratum 2 must not count.
        SamplingFixture f(
            planSql(QStringLiteral("2.5"), QStringLiteral("3"))
            + QStringLiteral("insert into DefinicaoQuart (Estrato, Item, Bairro, TotalQuartBairro) values "
                             "(1, 1, 'A', 3), (1, 2, 'B', 4), (2, 1, 'C', 50);"));
        f.plan().first();
        f.items().last();
        BlockSelection::recomputeStratumTotal(*f.dm, *f.values);
        QCOMPARE(f.values->TotalQuartEstrato, QStringLiteral("7"));
        QCOMPARE(f.items().recNo(), 1);
        // not while an item is being edited
        f.items().edit();
        f.items().setInteger(QStringLiteral("TotalQuartBairro"), 10);
        BlockSelection::recomputeStratumTotal(*f.dm, *f.values);
        // During an edit, recomputing leaves the total at 7 rather than taking the unposted 10.
        QCOMPARE(f.values->TotalQuartEstrato, QStringLiteral("7"));
    }

    void workingValuesThrowNothingFromSignals()
    {
        // a data set without the start column: following it raises no error inside its signals
        SamplingFixture f;
        DataSet other(f.dm->ADOConnection1);
        other.setTable(QStringLiteral("Cadastro"));
        other.open();
        try {
            // WorkingValues follows the Cadastro table, which lacks the start column. Moving and
            // re-reading fire its signals, yet the start must read empty and no StepError may
            // escape.
            WorkingValues values(other);
            other.first();
            other.postAndReread();
            QCOMPARE(values.PosicaoProximoBairro, QString());
        } catch (const StepError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void newItemTakesTheStratumAndAsksToSave()
    {
        SamplingFixture f(planSql(QStringLiteral("2.5"), QStringLiteral("3"))
                          + QStringLiteral("insert into DefinicaoQuart (Estrato, Item, Bairro) values (1, 1, 'A');"));
        f.plan().first();
        f.items().edit();
        f.items().setText(QStringLiteral("Bairro"), QStringLiteral("Alterado"));
        // The item was changed without posting, so newItem asks whether to save; the scripted
        // answer is No.
        f.questions.answerNext(false);
        BlockSelection::newItem(*f.dm, f.questions);
        QCOMPARE(f.questions.shown().last().text, QStringLiteral("Deseja gravar o registro ?"));
        QCOMPARE(f.items().state(), DataSet::State::Insert);
        // The new item is being inserted with the plan's stratum already filled in.
        QCOMPARE(f.items().asInteger(QStringLiteral("Estrato")), 1);
        // "No" saves nothing explicitly, but the move to the new item posts the change
        QCOMPARE(f.sql(QStringLiteral("select Bairro from DefinicaoQuart")), QStringLiteral("Alterado"));
        f.questions.answerNext(true);
        // The first delete, answered Yes, drops the unposted new item and leaves the one stored
        // row; the second removes that row from the file.
        BlockSelection::deleteItem(*f.dm, f.questions);
        QCOMPARE(f.items().recordCount(), 1);
        f.questions.answerNext(true);
        BlockSelection::deleteItem(*f.dm, f.questions);
        QCOMPARE(f.sql(QStringLiteral("select count(*) from DefinicaoQuart")), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestBlockSelection)
#include "tst_blockselection.moc"
