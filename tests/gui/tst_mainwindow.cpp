/*
 * Checks the application's start window: its municipality label, commands and status text, where
 * Entrar leads, the Limpar BD command and the credits. Most slots run with scripted dialogs.
 * Answers come from a queue filled by Dialogs::answerNext, and every shown dialog is recorded in
 * Dialogs::shown. One slot turns scripting off to inspect the real message box. The clearing tests
 * read table counts straight from the database with f.sql and compare them with the data module's
 * tables and the window labels, so both the stored rows and the open views are checked.
 */
#include "common/DataSet.h"
#include "municipal/app/TCreditos.h"
#include "municipal/app/TFormCadastro.h"
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/app/TFormPrincipal.h"
#include "municipal/data/MunicipalSchema.h"
#include "municipal/data/TDataModule1.h"
#include "tests/gui/AppFixture.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

using namespace MunicipalWindows;

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the SQL run on a fresh database before the app starts (or nothing) and the
    // label the start window must then show. With nothing registered, the label is " - ".
    void showsTheRegisteredMunicipality_data()
    {
        QTest::addColumn<QString>("registration"); // SQL run before start
        QTest::addColumn<QString>("label");
        QTest::newRow("nothing registered") << QString() << " - ";
        QTest::newRow("registered")
            << "insert into Cadastro values (2611606, 'Recife', 'PE', 500000, 'Jan/2026', '2026')"
            << "Recife - PE";
    }

    void showsTheRegisteredMunicipality()
    {
        QFETCH(QString, registration);
        // This slot builds its database by hand instead of through AppFixture, so the row is in
        // the file before MunicipalApp opens it.
        TestSupport::WorkFolder folder;
        folder.createDatabase(MunicipalSchema::fileName, MunicipalSchema::create);
        if (!registration.isEmpty())
            TestSupport::sqlite(folder.file(QStringLiteral("Nubrel2012Municipios.db")), registration);
        // Scripted dialogs are switched on before the app exists, so no real modal dialog can
        // block the test.
        Dialogs::setScripted(true);
        MunicipalApp app;
        TFormPrincipal *main = app.FormPrincipal();
        main->show();
        QCOMPARE(main->windowTitle(), QStringLiteral("Nubrel - Tarvessa"));
        QTEST(main->municipalityLabel(), "label");
        QVERIFY(TestSupport::findByCaption(main, QStringLiteral("Entrar")));
        QVERIFY(TestSupport::findByCaption(main, QStringLiteral("Limpar BD")));
        QVERIFY(TestSupport::findByCaption(main, QStringLiteral("Encerrar")));
        QVERIFY(TestSupport::findByCaption(main, QStringLiteral("Créditos")));
        QCOMPARE(main->statusBar()->findChild<QLabel *>()->text(), QStringLiteral("Nubrel - Versão 1.2"));
        // Every control of the window must carry a name; the list of unnamed ones must be empty.
        QCOMPARE(TestSupport::unnamedControls(main), QStringList());

        // "Entrar" leads to the registration, or to the work once registered
        clickCaption(main, QStringLiteral("Entrar"));
        // Exactly one of the two windows opens: the registration when nothing is registered, the
        // work window otherwise.
        QCOMPARE(app.FormCadastro()->isVisible(), registration.isEmpty());
        QCOMPARE(app.FormDadosGerais()->isVisible(), !registration.isEmpty());
    }

    void clearDatabaseEmptiesEverySurveyTable()
    {
        AppFixture f;
        // The rows go in after the fixture's app has started, one or two for each survey table.
        f.sql(QStringLiteral(
            "insert into Cadastro values (2611606, 'Recife', 'PE', 500000, 'Jan/2026', '2026');"
            "insert into PlanoAmostral (CodigoMunicipio, Estrato) values (2611606, 1), (2611606, 2);"
            "insert into DefinicaoQuart (Estrato, Item, Bairro) values (1, 1, 'Boa Viagem'), (2, 1, 'Graças');"
            "insert into Necessidades (QuantEstratosALevantar) values (2);"
            "insert into Consolidado (Estrato) values (1), (2); insert into TotaisDoConsolidado (TotalEstratos) values "
            "(2);"
            "insert into Indices (Estrato) values (1), (2); insert into PercentuaisCriadouros (PercentDepA1) values "
            "(1);"
            "insert into Kavel (Municipio) values ('Recife');"));
        // The first app is destroyed before a new one is made, so the new one starts on the
        // inserted rows.
        f.app.reset();
        f.app = std::make_unique<MunicipalApp>();
        TFormPrincipal *main = f.app->FormPrincipal();
        main->show();
        f.app->FormDadosGerais()->show();
        QCOMPARE(f.app->FormDadosGerais()->headerMunicipio(), QStringLiteral("Recife"));

        // The nine counts are concatenated in table order. With the rows above they are 1, 2, 2,
        // 1, 2, 1, 2, 1 and 1, which reads "122121211".
        const QString counts =
            QStringLiteral("select (select count(*) from Cadastro) || (select count(*) from PlanoAmostral) || "
                           "(select count(*) from DefinicaoQuart) || (select count(*) from Necessidades) || "
                           "(select count(*) from Consolidado) || (select count(*) from TotaisDoConsolidado) || "
                           "(select count(*) from Indices) || (select count(*) from PercentuaisCriadouros) || "
                           "(select count(*) from Kavel)");
        const QString question = QStringLiteral("Apagar todos os dados do levantamento atual (cadastro, plano "
                                                "amostral, bairros, necessidades e resultados)?");
        // "Não" keeps everything
        Dialogs::answerNext(false);
        // Answering No must leave every table, the label and the data module's open table as they
        // were.
        clickCaption(main, QStringLiteral("Limpar BD"));
        // Only the confirmation is shown, and its text is the whole question.
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().last().text, question);
        QCOMPARE(f.sql(counts), QStringLiteral("122121211"));
        QCOMPARE(main->municipalityLabel(), QStringLiteral("Recife - PE"));
        QCOMPARE(f.app->DataModule1()->ADOTablePlanoAmostral->recordCount(), 2);

        Dialogs::clearShownAndAnswers();
        Dialogs::answerNext(true);
        clickCaption(main, QStringLiteral("Limpar BD"));
        QCOMPARE(Dialogs::shown().size(), 1); // the question only, then no message
        // With Yes, the label empties at once, and the counts below show every survey table at
        // zero.
        QCOMPARE(main->municipalityLabel(), QString());
        QCOMPARE(
            f.sql(QStringLiteral("select (select count(*) from Cadastro) || (select count(*) from PlanoAmostral) || "
                                 "(select count(*) from DefinicaoQuart) || (select count(*) from Necessidades) || "
                                 "(select count(*) from Consolidado) || (select count(*) from TotaisDoConsolidado) || "
                                 "(select count(*) from Indices) || (select count(*) from PercentuaisCriadouros) || "
                                 "(select count(*) from Kavel)")),
            QStringLiteral("000000000"));
        // the reference tables stay
        QCOMPARE(f.sql(QStringLiteral("select count(*) from \"MunicípiosDoBrasil\"")), QStringLiteral("5570"));
        // the open work window now shows the empty tables
        QCOMPARE(f.app->FormDadosGerais()->headerMunicipio(), QString());
        // The data module's table is refreshed too, so the open work window holds no stale rows.
        QCOMPARE(f.app->DataModule1()->ADOTablePlanoAmostral->recordCount(), 0);

        // again on an empty database: nothing changes, nothing is shown but the question
        Dialogs::clearShownAndAnswers();
        Dialogs::answerNext(true);
        clickCaption(main, QStringLiteral("Limpar BD"));
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(f.sql(counts), QStringLiteral("000000000"));
        // and "Entrar" now leads to the registration
        f.app->FormDadosGerais()->close();
        // The work window was closed first, so Entrar's choice depends only on the now empty
        // registration.
        clickCaption(main, QStringLiteral("Entrar"));
        QVERIFY(f.app->FormCadastro()->isVisible());
    }

    void clearDatabaseIsAllOrNothing()
    {
        // the engine refuses the last table: every table stays as it was
        AppFixture f(QStringLiteral(
            "insert into Cadastro values (2611606, 'Recife', 'PE', 500000, 'Jan/2026', '2026');"
            "insert into PlanoAmostral (CodigoMunicipio, Estrato) values (2611606, 1), (2611606, 2);"
            "insert into DefinicaoQuart (Estrato, Item, Bairro) values (1, 1, 'Boa Viagem');"
            "insert into Consolidado (Estrato) values (1), (2); insert into Kavel (Municipio) values ('Recife');"
            "create trigger refuse before delete on Kavel begin select raise(abort, 'Kavel recusou'); end;"));
        // The fixture's trigger aborts any delete from Kavel, the last table cleared, so the
        // deletes before it must be undone as well.
        TFormPrincipal *main = f.app->FormPrincipal();
        main->show();
        Dialogs::answerNext(true);
        clickCaption(main, QStringLiteral("Limpar BD"));
        // The failure is reported as an error dialog carrying the database's own message.
        QCOMPARE(Dialogs::shown().last().kind, QStringLiteral("error"));
        QVERIFY2(Dialogs::shown().last().text.contains(QStringLiteral("Kavel recusou")),
                 qPrintable(Dialogs::shown().last().text));
        // Counts of 1, 2, 1, 2 and 1 concatenate to "12121", the rows exactly as inserted.
        QCOMPARE(f.sql(QStringLiteral("select (select count(*) from Cadastro) || (select count(*) from PlanoAmostral) "
                                      "|| (select count(*) from DefinicaoQuart) || (select count(*) from Consolidado) "
                                      "|| (select count(*) from Kavel)")),
                 QStringLiteral("12121"));
        // the windows show the stored rows again
        QCOMPARE(main->municipalityLabel(), QStringLiteral("Recife - PE"));
        // After the failed clearing the data module's tables are read again, so each holds its
        // stored row count.
        QCOMPARE(f.app->DataModule1()->ADOTablePlanoAmostral->recordCount(), 2);
        QCOMPARE(f.app->DataModule1()->ADOTableConsolidado->recordCount(), 2);
        QCOMPARE(f.app->DataModule1()->ADOTableDefQuart->recordCount(), 1);
    }

    void realClearQuestionDefaultsToNo()
    {
        AppFixture f(QStringLiteral("insert into Cadastro values (2611606, 'Recife', 'PE', 500000, 'Jan/2026', "
                                    "'2026');"));
        TFormPrincipal *main = f.app->FormPrincipal();
        main->show();
        // Scripting is switched off so the real QMessageBox appears; whenModal inspects it and
        // closes it with Enter.
        Dialogs::setScripted(false);
        QString text;
        bool noIsDefault = false;
        TestSupport::whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return false;
            text = box->text();
            // The default button is compared with the No button, so Enter alone must cancel the
            // clearing.
            noIsDefault = static_cast<QAbstractButton *>(box->defaultButton()) == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return); // Enter takes the default
            return true;
        });
        clickCaption(main, QStringLiteral("Limpar BD"));
        // Scripting is restored before the checks, so a failing QCOMPARE, which leaves the slot
        // early, does not skip it.
        Dialogs::setScripted(true);
        QCOMPARE(text, QStringLiteral("Apagar todos os dados do levantamento atual (cadastro, plano amostral, "
                                      "bairros, necessidades e resultados)?"));
        QVERIFY(noIsDefault);
        // The registration row is still stored, showing that Enter chose No.
        QCOMPARE(f.sql(QStringLiteral("select count(*) from Cadastro")), QStringLiteral("1"));
        QCOMPARE(main->municipalityLabel(), QStringLiteral("Recife - PE"));
    }

    void creditsNameRolesOnly()
    {
        AppFixture f;
        f.app->FormPrincipal()->show();
        clickCaption(f.app->FormPrincipal(), QStringLiteral("Créditos"));
        // Créditos shows one scripted dialog, titled Créditos.
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().first().title, QStringLiteral("Créditos"));
        QWidget *credits = f.app->Creditos();
        credits->show(); // the answer was scripted: show it as the click would have
        QStringList texts;
        // Each expected text must equal a whole label text; a partial match does not count.
        for (QLabel *l : credits->findChildren<QLabel *>())
            texts << l->text();
        for (const QString &t : {QStringLiteral("Nubrel"), QStringLiteral("Versão 1.2"),
                                 QStringLiteral("Kavel - Pelvane"), QStringLiteral("Tecnologia elaborada por :"),
                                 QStringLiteral("Desenvolvimento do Sistema"), QStringLiteral("Equipe Nubrel")})
            QVERIFY2(texts.contains(t), qPrintable(t));
        QVERIFY(TestSupport::findByCaption(credits, QStringLiteral("OK")));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
