/*
 * Drives the SamplePlan steps that a user's edits on the sampling plan would trigger, over a
 * SamplingFixture database. It checks both the record the steps leave on the plan data set and
 * what sqlite3 reads from the file. The steps share the fixture's data module, its carried values
 * and a scripted question queue: answerNext queues the reply to the next question, and shown()
 * records every question asked. A stratum normally runs newStratum, then sampleSize after the
 * dwellings are typed, then blockPlan after the blocks are typed; blockPlan takes a seed source so
 * the drawn start is repeatable. Other tests cover the errors that stop blockPlan, the rebuild of
 * Consolidado, Indices and Necessidades when a changed plan is confirmed, and how strata are
 * numbered and deleted.
 */
#include "common/StepError.h"
#include "municipal/sampling/SamplePlan.h"
#include "tests/municipal/SamplingFixture.h"

#include <QTest>

using TestSupport::local;

class TestSamplePlan : public QObject
{
    Q_OBJECT

    static SamplePlan::SeedSource seed(quint32 s)
    {
        // The draw always receives s, so the same seed gives the same start on every run.
        return [s] { return s; };
    }

    // A stratum typed as the user does: a new row, the dwellings, then the blocks.
    static void typeStratum(SamplingFixture &f, const QString &dwellings, const QString &blocks, quint32 seedValue,
                            const QString &neighbourhoods = QStringLiteral("3"))
    {
        // The order matters: sampleSize needs the typed dwellings, and the neighbourhoods answer
        // must be queued before blockPlan asks for it.
        SamplePlan::newStratum(*f.dm, *f.values, f.questions);
        f.plan().setText(QStringLiteral("NumeroDeImoveisNoEstrato"), dwellings);
        SamplePlan::sampleSize(f.plan());
        f.plan().setText(QStringLiteral("NumeroDeQuarteiroesNoEstrato"), blocks);
        // Answers the required question on the number of neighbourhoods. The default is 3, which
        // blockPlan checks through BairrosAnunciados.
        f.questions.answerNext(neighbourhoods);
        SamplePlan::blockPlan(*f.dm, *f.values, seed(seedValue), f.questions);
    }

private slots:
    void sampleSize_data()
    {
        QTest::addColumn<QString>("dwellings");
        QTest::addColumn<QString>("size");
        // The expected sizes agree with base / (1 + base / dwellings) rounded to the nearest whole
        // number: 450 / (1 + 450/10000) = 430.6 gives 431, and 250 / (1 + 250/3000) = 230.8 gives
        // 231.
        QTest::newRow("10000") << "10000"
                               << "431";
        QTest::newRow("3000") << "3000"
                              << "231";
        // At the threshold, 250 / (1 + 250/8099) = 242.5 gives 243, while 450 / (1 + 450/8100) =
        // 426.3 gives 426.
        QTest::newRow("8099 takes base 250") << "8099"
                                             << "243";
        QTest::newRow("8100 takes base 450") << "8100"
                                             << "426";
        // With no dwellings typed, the size stays empty instead of failing.
        QTest::newRow("empty computes nothing") << ""
                                                << "";
    }

    void sampleSize()
    {
        QFETCH(QString, dwellings);
        SamplingFixture f;
        SamplePlan::newStratum(*f.dm, *f.values, f.questions);
        f.plan().setText(QStringLiteral("NumeroDeImoveisNoEstrato"), dwellings);
        SamplePlan::sampleSize(f.plan());
        // QTEST compares the field against the data row's "size" column.
        QTEST(f.plan().asText(QStringLiteral("TamanhoDaAmostra")), "size");
    }

    void blockPlan_data()
    {
        QTest::addColumn<QString>("dwellings");
        QTest::addColumn<QString>("blocks");
        QTest::addColumn<quint32>("seed");
        // the texts as the boxes show them, "." for the user's separator
        QTest::addColumn<QStringList>("expected"); // estimate, blocks sampled, share, interval, start
        // The estimate 8099 / 100 = 80.99 becomes 81, the share is 6 of 100 = 6%, and the interval
        // is 100 / 6 = 16.66667.
        QTest::newRow("8099: step 2") << "8099"
                                      << "100" << 99999u << QStringList{"81", "6", "6", "16.66667", "16"};
        QTest::newRow("8100: step 5") << "8100"
                                      << "100" << 99999u << QStringList{"81", "26", "26", "3.84615", "3"};
        // 10000 / 123 = 81.3 is raised to 82; 26 blocks of 123 give a share of 21.1 and an
        // interval of 123 / 26 = 4.73077.
        QTest::newRow("estimate raised to next whole")
            << "10000"
            << "123" << 99999u << QStringList{"82", "26", "21.1", "4.73077", "4"};
        // 3000 / 77 = 38.96 gives 39; 12 of 77 blocks is 15.6%, and 77 / 12 = 6.41667.
        QTest::newRow("another seed") << "3000"
                                      << "77" << 2024u << QStringList{"39", "12", "15.6", "6.41667", "3"};
    }

    void blockPlan()
    {
        QFETCH(QString, dwellings);
        QFETCH(QString, blocks);
        QFETCH(quint32, seed);
        QFETCH(QStringList, expected);
        SamplingFixture f;
        typeStratum(f, dwellings, blocks, seed);
        // blockPlan must leave the row in Browse, and the stored values read back below confirm it
        // was saved.
        QCOMPARE(f.plan().state(), DataSet::State::Browse);
        const QStringList fields = {"EstimativaDeImoveisPorQuart", "QuartQueComporaoAmostra",
                                    "PercentualDeQuartAmostrado", "IntervaloDeQuart", "QuartInicial"};
        QStringList stored;
        for (const QString &field : fields)
            stored << f.sql(QStringLiteral("select \"%1\" from PlanoAmostral").arg(field));
        // sqlite3 prints floats with a point and drops trailing zeros
        QStringList wanted;
        // Decimal expectations go through %.15g, so "16.66667" keeps its text as sqlite3 would
        // print it; whole values are left as typed.
        for (const QString &e : std::as_const(expected))
            wanted << (e.contains(QLatin1Char('.')) ? QString::number(e.toDouble(), 'g', 15) : e);
        // a whole float column prints as "81.0"
        for (int i : {0, 2})
            if (!wanted[i].contains(QLatin1Char('.')))
                wanted[i] += QStringLiteral(".0");
        QCOMPARE(stored, wanted);
        // the carried position starts at the drawn start
        QCOMPARE(f.values->PosicaoProximoBairro, expected[4]);
        // The announced neighbourhoods are the queued answer, and the two computed counters
        // restart at zero for a new plan.
        QCOMPARE(f.values->BairrosAnunciados, QStringLiteral("3"));
        QCOMPARE(f.values->BairrosCalculados, QStringLiteral("0"));
        QCOMPARE(f.values->QuartBairrosCalculados, QStringLiteral("0"));
        // The last question asked must be the required neighbourhoods prompt.
        QCOMPARE(f.questions.shown().last().title, QStringLiteral("Obrigatório"));
        QCOMPARE(f.questions.shown().last().text,
                 QStringLiteral("Informe o número de bairros a serem computados neste estrato"));
    }

    void intervalBelowHalfStartsAtOne()
    {
        // A sample size stored before (431) against few dwellings per block
        // gives the interval 10 / 86 = 0.11628, so R = 0: the start is 0 + a
        // draw below 2, and "0" becomes "1".
        for (quint32 s : {1u, 7u, 12345u, 99999u}) {
            // sampleSize is not called here, so blockPlan works from the stored size 431 against
            // 100 dwellings in 10 blocks.
            SamplingFixture f(
                QStringLiteral("insert into PlanoAmostral (CodigoMunicipio, Estrato, NumeroDeImoveisNoEstrato, "
                               "TamanhoDaAmostra, NumeroDeQuarteiroesNoEstrato) values (2611606, 1, 100, 431, 10)"));
            f.questions.answerNext(QStringLiteral("1"));
            // Runs once for each of four seeds; every draw must give the start 1.
            SamplePlan::blockPlan(*f.dm, *f.values, seed(s), f.questions);
            QCOMPARE(f.plan().asText(QStringLiteral("IntervaloDeQuart")), local(QStringLiteral("0.11628")));
            QCOMPARE(f.sql(QStringLiteral("select QuartInicial from PlanoAmostral")), QStringLiteral("1"));
        }
    }

    void failuresStopTheStep_data()
    {
        QTest::addColumn<QString>("dwellings");
        QTest::addColumn<QString>("blocks");
        QTest::addColumn<QString>("message");
        // An empty dwellings box fails the text-to-float conversion.
        QTest::newRow("dwellings empty") << ""
                                         << "10"
                                         << "'' is not a valid floating point value";
        // Dwellings divided over zero blocks give a division by zero.
        QTest::newRow("no blocks") << "1000"
                                   << "0"
                                   << "Floating point division by zero";
        // 0 / 0 is reported as an invalid operation rather than as a division by zero.
        QTest::newRow("no dwellings, no blocks") << "0"
                                                 << "0"
                                                 << "Invalid floating point operation";
    }

    void failuresStopTheStep()
    {
        QFETCH(QString, dwellings);
        QFETCH(QString, blocks);
        QFETCH(QString, message);
        // stratum 1 planned before, with results typed for it
        SamplingFixture f;
        // The planned stratum creates the Consolidado row that the next update fills.
        typeStratum(f, QStringLiteral("10000"), QStringLiteral("100"), 1);
        f.sql(QStringLiteral("update Consolidado set ImoveisInspecionados = 400"));
        SamplePlan::newStratum(*f.dm, *f.values, f.questions);
        f.plan().setText(QStringLiteral("NumeroDeImoveisNoEstrato"), dwellings);
        f.plan().setText(QStringLiteral("NumeroDeQuarteiroesNoEstrato"), blocks);
        // StepError carries the message shown to the user; any other exception type escapes the
        // catch and fails the test.
        try {
            SamplePlan::blockPlan(*f.dm, *f.values, seed(1), f.questions);
            QFAIL("the step went through");
        } catch (const StepError &e) {
            QCOMPARE(e.message(), message);
        }
        // The failed stratum stays in edit so the user can correct the boxes.
        QVERIFY(f.plan().isEditing());
        QCOMPARE(f.questions.shown().size(), 1); // the question was not asked again
        // what was stored before stays
        QCOMPARE(f.sql(QStringLiteral("select count(*) from PlanoAmostral")), QStringLiteral("1"));
        // Stratum 1's typed result survives, so a failed step does not rebuild Consolidado.
        QCOMPARE(f.sql(QStringLiteral("select ImoveisInspecionados from Consolidado")), QStringLiteral("400"));
    }

    void confirmingRebuildsNeedsResultsAndIndices()
    {
        SamplingFixture f;
        // Three strata with sample sizes 431, 231 and 426, the sizes the rebuilt tables show
        // below.
        typeStratum(f, QStringLiteral("10000"), QStringLiteral("100"), 1);
        typeStratum(f, QStringLiteral("3000"), QStringLiteral("77"), 1);
        typeStratum(f, QStringLiteral("8100"), QStringLiteral("100"), 1);
        // results, indices and needs rates typed after the plan
        f.sql(QStringLiteral("update Consolidado set ImoveisInspecionados = 200, Critica = 'x';"
                             "update Indices set IIPaeg = 2.5; insert into Indices (Estrato) values (99);"
                             "update Necessidades set RendImoveisHomenDia = 25, HorasDeTrabalho = 8;"));
        // Sets a filtered statement on the indices query, to check that the rebuild keeps the same
        // filter.
        f.dm->ADOQueryIndices->setStatement(QStringLiteral("Select * from Indices where IIPaeg>=1 and IIPaeg<=3.9"));
        f.dm->ADOQueryIndices->open();

        // an old stratum's blocks changed and confirmed, the loss of the typed results accepted
        f.plan().first();
        // first() followed by next() selects stratum 2.
        f.plan().next();
        f.plan().edit();
        f.plan().setText(QStringLiteral("NumeroDeQuarteiroesNoEstrato"), QStringLiteral("78"));
        // Two answers, in order: yes to losing the typed results, then 2 neighbourhoods.
        f.questions.answerNext(true);
        f.questions.answerNext(QStringLiteral("2"));
        SamplePlan::blockPlan(*f.dm, *f.values, seed(1), f.questions);
        // The confirmation is the second-to-last question, because the neighbourhoods prompt
        // follows it.
        QCOMPARE(f.questions.shown().at(f.questions.shown().size() - 2).text,
                 QStringLiteral("Os resultados digitados em Consolidado serão apagados. Deseja continuar?"));

        QCOMPARE(f.plan().asInteger(QStringLiteral("Estrato")), 2); // still on the stratum confirmed
        // Necessidades is rebuilt from the plan: 3 strata and 431 + 231 + 426 = 1088 dwellings,
        // and the typed rates 25 and 8 are gone.
        QCOMPARE(f.sql(QStringLiteral("select * from Necessidades")), QStringLiteral("|3.0|1088.0||||||||||||"));
        // One row per stratum, with its sample size as programmed dwellings; everything typed,
        // including Critica, is cleared.
        QCOMPARE(f.sql(QStringLiteral("select * from Consolidado")),
                 QStringLiteral("1|431|||||||||||||||||\n2|231|||||||||||||||||\n3|426|||||||||||||||||"));
        // The extra stratum 99 is dropped and IIPaeg is null again.
        QCOMPARE(f.sql(QStringLiteral("select Estrato, ImoveisProgramados, quote(IIPaeg) from Indices")),
                 QStringLiteral("1|431|NULL\n2|231|NULL\n3|426|NULL"));
        // the stratum query keeps its filter
        QCOMPARE(f.dm->ADOQueryIndices->statement(),
                 QStringLiteral("Select * from Indices where IIPaeg>=1 and IIPaeg<=3.9"));
        // With IIPaeg null, no row passes the filter.
        QCOMPARE(f.dm->ADOQueryIndices->recordCount(), 0);
    }

    void unchangedBlocksPlanNothing()
    {
        SamplingFixture f;
        typeStratum(f, QStringLiteral("10000"), QStringLiteral("100"), 1);
        f.sql(QStringLiteral("update Consolidado set ImoveisInspecionados = 400"));
        const QString before = f.sql(QStringLiteral("select * from PlanoAmostral"));
        const int asked = f.questions.shown().size();
        // the blocks confirmed again, unchanged: no question, no new start, the results stay
        SamplePlan::blockPlan(*f.dm, *f.values, seed(2), f.questions);
        // No question is asked and nothing stored changes, even with a different seed, so no new
        // start was drawn.
        QCOMPARE(f.questions.shown().size(), asked);
        QCOMPARE(f.sql(QStringLiteral("select * from PlanoAmostral")), before);
        QCOMPARE(f.sql(QStringLiteral("select ImoveisInspecionados from Consolidado")), QStringLiteral("400"));
        // changed, the user declines losing the results: the stored count comes back, nothing else changes
        f.plan().edit();
        f.plan().setText(QStringLiteral("NumeroDeQuarteiroesNoEstrato"), QStringLiteral("120"));
        // Declines the loss of the typed results.
        f.questions.answerNext(false);
        SamplePlan::blockPlan(*f.dm, *f.values, seed(2), f.questions);
        QCOMPARE(f.questions.shown().size(), asked + 1);
        QCOMPARE(f.questions.shown().last().text,
                 QStringLiteral("Os resultados digitados em Consolidado serão apagados. Deseja continuar?"));
        // The blocks box goes back to the stored 100.
        QCOMPARE(f.plan().asText(QStringLiteral("NumeroDeQuarteiroesNoEstrato")), QStringLiteral("100"));
        QCOMPARE(f.sql(QStringLiteral("select * from PlanoAmostral")), before);
        QCOMPARE(f.sql(QStringLiteral("select ImoveisInspecionados from Consolidado")), QStringLiteral("400"));
        // a stored count that no plan was computed from is planned, and without results nothing is asked
        f.plan().post();
        f.sql(QStringLiteral("update Consolidado set ImoveisInspecionados = null"));
        f.dm->ADOTableConsolidado->postAndReread();
        // The stored count now differs from the 100 the plan was computed from, and there are no
        // results left to lose.
        f.sql(QStringLiteral("update PlanoAmostral set NumeroDeQuarteiroesNoEstrato = 123"));
        f.plan().postAndReread();
        f.questions.answerNext(QStringLiteral("2"));
        SamplePlan::blockPlan(*f.dm, *f.values, seed(2), f.questions);
        QCOMPARE(f.questions.shown().last().title, QStringLiteral("Obrigatório"));
        // 10000 / 123 gives the estimate 82, computed from the count read back from the file.
        QCOMPARE(f.sql(QStringLiteral("select NumeroDeQuarteiroesNoEstrato, EstimativaDeImoveisPorQuart from "
                                      "PlanoAmostral")),
                 QStringLiteral("123|82.0"));
    }

    void failedRebuildLeavesEverythingAsBefore()
    {
        // stratum 1 planned, results typed; the engine then refuses new Indices rows
        SamplingFixture f;
        typeStratum(f, QStringLiteral("10000"), QStringLiteral("100"), 1);
        // The trigger makes any insert into Indices abort with a known message, so a step that
        // rebuilds Indices fails there.
        f.sql(QStringLiteral("update Consolidado set ImoveisInspecionados = 400; update Necessidades set "
                             "HorasDeTrabalho = 8; update Indices set IIPaeg = 2.5;"
                             "create trigger refuse before insert on Indices begin select raise(abort, 'Indices "
                             "recusou'); end;"));
        f.dm->ADOTableConsolidado->postAndReread();
        const QString tables = QStringLiteral("select * from PlanoAmostral; select * from Necessidades; select * from "
                                              "Consolidado; select * from Indices");
        // A snapshot of all four tables, compared after each failed run.
        const QString before = f.sql(tables);
        // Two runs, both with 77 blocks: first a new stratum of 3000 dwellings, then stratum 1
        // edited to 12000.
        for (const char *dwellings : {"3000", "12000"}) {
            // a new stratum, and stratum 1 with new blocks
            if (QByteArray(dwellings) == "3000")
                SamplePlan::newStratum(*f.dm, *f.values, f.questions);
            else {
                f.plan().first();
                f.plan().edit();
            }
            f.plan().setText(QStringLiteral("NumeroDeImoveisNoEstrato"), QString::fromLatin1(dwellings));
            SamplePlan::sampleSize(f.plan());
            f.plan().setText(QStringLiteral("NumeroDeQuarteiroesNoEstrato"), QStringLiteral("77"));
            // The state is Insert for the new stratum and Edit for stratum 1, and it is compared
            // after the failure.
            const DataSet::State state = f.plan().state();
            // Yes to losing the results, then 2 neighbourhoods.
            f.questions.answerNext(true);
            f.questions.answerNext(QStringLiteral("2"));
            try {
                SamplePlan::blockPlan(*f.dm, *f.values, seed(1), f.questions);
                QFAIL("the step went through");
            } catch (const StepError &e) {
                QVERIFY2(e.message().contains(QStringLiteral("Indices recusou")), qPrintable(e.message()));
            }
            // Nothing reaches the file: the plan, Necessidades, Consolidado and Indices all read
            // as before.
            QCOMPARE(f.sql(tables), before);
            // the row stays in edit with what the step computed, as before the step stored it
            QCOMPARE(f.plan().state(), state);
            QCOMPARE(f.plan().asText(QStringLiteral("NumeroDeImoveisNoEstrato")), QString::fromLatin1(dwellings));
            QCOMPARE(f.plan().asText(QStringLiteral("NumeroDeQuarteiroesNoEstrato")), QStringLiteral("77"));
            QVERIFY(!f.plan().asText(QStringLiteral("QuartInicial")).isEmpty());
            // The open data sets also keep their rows: one Consolidado row with its 400,
            // Necessidades with its 8 hours and one Indices row.
            QCOMPARE(f.dm->ADOTableConsolidado->recordCount(), 1);
            QCOMPARE(f.dm->ADOTableConsolidado->asText(QStringLiteral("ImoveisInspecionados")), QStringLiteral("400"));
            QCOMPARE(f.dm->ADOTableNecessidades->asText(QStringLiteral("HorasDeTrabalho")), QStringLiteral("8"));
            QCOMPARE(f.dm->ADOQueryIndices->recordCount(), 1);
            // Cancel drops the pending row so the next run starts from the stored plan.
            f.plan().cancel();
        }
    }

    void cancelledQuestionStillCompletes()
    {
        SamplingFixture f;
        SamplePlan::newStratum(*f.dm, *f.values, f.questions);
        f.plan().setText(QStringLiteral("NumeroDeImoveisNoEstrato"), QStringLiteral("3000"));
        SamplePlan::sampleSize(f.plan());
        f.plan().setText(QStringLiteral("NumeroDeQuarteiroesNoEstrato"), QStringLiteral("77"));
        // An empty QVariant answers the question as cancelled.
        f.questions.answerNext(QVariant()); // cancelled
        SamplePlan::blockPlan(*f.dm, *f.values, seed(1), f.questions);
        // No neighbourhood count is recorded, yet Consolidado is still rebuilt with stratum 1's
        // size 231.
        QCOMPARE(f.values->BairrosAnunciados, QString());
        QCOMPARE(f.sql(QStringLiteral("select Estrato, ImoveisProgramados from Consolidado")), QStringLiteral("1|231"));
    }

    void emptyBlocksBoxSkipsThePlanOnly()
    {
        SamplingFixture f;
        SamplePlan::newStratum(*f.dm, *f.values, f.questions);
        f.plan().setText(QStringLiteral("NumeroDeImoveisNoEstrato"), QStringLiteral("3000"));
        SamplePlan::sampleSize(f.plan());
        // Only the neighbourhoods answer is queued, and no blocks are typed.
        f.questions.answerNext(QStringLiteral("1"));
        SamplePlan::blockPlan(*f.dm, *f.values, seed(1), f.questions);
        // quote() shows the block fields as NULL, while the size 231 computed by sampleSize is
        // stored.
        QCOMPARE(
            f.sql(QStringLiteral("select quote(NumeroDeQuarteiroesNoEstrato), quote(QuartInicial), TamanhoDaAmostra "
                                 "from PlanoAmostral")),
            QStringLiteral("NULL|NULL|231.0"));
        QCOMPARE(f.sql(QStringLiteral("select Estrato, ImoveisProgramados from Consolidado")), QStringLiteral("1|231"));
    }

    void newStrataFollowTheLastNumber()
    {
        SamplingFixture f;
        // The fixture starts with no strata.
        QCOMPARE(f.plan().recordCount(), 0);
        for (int i = 0; i < 3; ++i) {
            // Each newStratum call leaves the previous stratum with its typed dwellings, and the
            // query below shows all three stored.
            SamplePlan::newStratum(*f.dm, *f.values, f.questions);
            f.plan().setText(QStringLiteral("NumeroDeImoveisNoEstrato"), QStringLiteral("1000"));
        }
        f.plan().first();
        QCOMPARE(
            f.sql(QStringLiteral("select group_concat(Estrato) from PlanoAmostral where CodigoMunicipio = 2611606")),
            QStringLiteral("1,2,3"));
        // Moves to stratum 2, and the yes to deleting it is queued before the call.
        f.plan().next();
        f.questions.answerNext(true);
        SamplePlan::deleteStratum(*f.dm, f.questions);
        QCOMPARE(f.questions.shown().last().text, QStringLiteral("Deletar este registro?"));
        SamplePlan::newStratum(*f.dm, *f.values, f.questions);
        // The new stratum gets number 4, one past the highest stored, not the freed number 2.
        QCOMPARE(f.plan().asInteger(QStringLiteral("Estrato")), 4);
        // The computed-blocks counter is cleared for the new stratum.
        QCOMPARE(f.values->QuartBairrosCalculados, QString());
        // the new stratum carries its number, so it is kept; an edited one asks to be saved
        f.plan().first();
        QCOMPARE(f.sql(QStringLiteral("select group_concat(Estrato) from PlanoAmostral")), QStringLiteral("1,3,4"));
        f.plan().edit();
        f.plan().setText(QStringLiteral("NumeroDeImoveisNoEstrato"), QStringLiteral("2000"));
        f.questions.answerNext(true);
        // With stratum 1 edited, newStratum first asks to save it, and the queued yes stores 2000.
        SamplePlan::newStratum(*f.dm, *f.values, f.questions);
        QCOMPARE(f.questions.shown().last().title, QStringLiteral("Atenção!"));
        QCOMPARE(f.questions.shown().last().text, QStringLiteral("Deseja gravar o registro ?"));
        QCOMPARE(f.sql(QStringLiteral("select NumeroDeImoveisNoEstrato from PlanoAmostral where Estrato = 1")),
                 QStringLiteral("2000"));
        // declining deletion keeps the stratum
        f.questions.answerNext(false);
        // Deleting the unsaved stratum 5 is declined, so the data set holds four rows while the
        // file holds three.
        SamplePlan::deleteStratum(*f.dm, f.questions);
        QCOMPARE(f.plan().recordCount(), 4);
        QCOMPARE(f.plan().state(), DataSet::State::Insert); // stratum 5, not saved yet
        QCOMPARE(f.sql(QStringLiteral("select count(*) from PlanoAmostral")), QStringLiteral("3"));
    }
};

QTEST_GUILESS_MAIN(TestSamplePlan)
#include "tst_sampleplan.moc"
