/*
 * Drives the municipality registration form with simulated keys and clicks, the way a user does,
 * and checks the Cadastro table, the main window and the work window after each action. Each test
 * starts from a new AppFixture built in init() and torn down in cleanup(), so no row, dialog
 * answer or open window carries over between tests. The helpers choose(), type() and
 * registerRecife() fill the form through focus and typing, which runs the form's own handlers.
 * Dialogs are never really shown: tests queue answers with Dialogs::answerNext and then read
 * Dialogs::shown(), clearing both first so that only the dialogs of the step being checked are
 * counted.
 */
#include "common/DataSet.h"
#include "municipal/app/TFormCadastro.h"
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/app/TFormPrincipal.h"
#include "municipal/data/TDataModule1.h"
#include "tests/gui/AppFixture.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

using namespace MunicipalWindows;

using TestSupport::findByCaption;

class TestCadastro : public QObject
{
    Q_OBJECT

private:
    // Owns the whole application under test, including its database; replaced in init() and
    // released in cleanup() for every test.
    std::unique_ptr<AppFixture> f;
    // Points into the fixture's application, so it is only valid between init() and cleanup().
    TFormCadastro *form = nullptr;

    // qobject_cast yields null when the found control is missing or is not a combo box, so callers
    // can verify the result instead of crashing on it.
    QComboBox *combo(const QString &caption) { return qobject_cast<QComboBox *>(findByCaption(form, caption)); }
    QLineEdit *edit(const QString &caption) { return qobject_cast<QLineEdit *>(findByCaption(form, caption)); }

    // Chooses in a list the way a user does: focus it and type the start of the entry.
    void choose(const QString &caption, const QString &text)
    {
        QComboBox *list = combo(caption);
        QVERIFY2(list, qPrintable(caption));
        // A disabled list would swallow the keys and the text comparison below would fail with a
        // less clear message; for example, the municipality list stays disabled until a state is
        // chosen.
        QVERIFY2(list->isEnabled(), qPrintable(caption + QStringLiteral(" is disabled")));
        list->setFocus();
        // a list's type-ahead starts afresh only after a pause
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        // Typing the entry's start drives the list's type-ahead, so the form reacts to a real
        // selection change; the comparison below then checks that the typed text picked exactly
        // that entry.
        QTest::keyClicks(list, text);
        QCOMPARE(list->currentText(), text);
    }

    void type(const QString &caption, const QString &text)
    {
        QLineEdit *box = edit(caption);
        QVERIFY2(box, qPrintable(caption));
        box->setFocus();
        // Selecting first makes the keys replace the old text instead of adding to it, so typing
        // "Fev/2026" over "Janeiro/2026" leaves just "Fev/2026".
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // The state is chosen before the municipality because the municipality list can only be opened
    // once a state is shown; the year "2026" must already be one of the entries in the "Ano :"
    // list.
    void registerRecife()
    {
        choose(QStringLiteral("UF :"), QStringLiteral("PE"));
        choose(QStringLiteral("Município :"), QStringLiteral("Recife"));
        type(QStringLiteral("Total de imóveis no Município :"), QStringLiteral("520000"));
        type(QStringLiteral("Período de execução :"), QStringLiteral("Janeiro/2026"));
        choose(QStringLiteral("Ano :"), QStringLiteral("2026"));
    }

private slots:
    void init()
    {
        f = std::make_unique<AppFixture>();
        form = f->app->FormCadastro();
        // The main window is shown as well because several tests close it or use its "Encerrar"
        // button and label.
        f->app->FormPrincipal()->show();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup() { f.reset(); }

    void everyControlHasItsCaption()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Cadastro de Municípios"));
        for (const char *caption : {"UF :", "Município :", "Total de imóveis no Município :", "Período de execução :",
                                    "Código do Município :", "Ano :", "Gravar", "Fechar", "Limpar"})
            QVERIFY2(findByCaption(form, QString::fromUtf8(caption)), caption);
        // An empty list from TestSupport::unnamedControls means the helper reports no control on
        // the form without a caption.
        QCOMPARE(TestSupport::unnamedControls(form), QStringList());
    }

    void yearsRunToNextYear()
    {
        const int now = QDate::currentDate().year();
        QComboBox *years = combo(QStringLiteral("Ano :"));
        QCOMPARE(years->itemText(0), QStringLiteral("2010"));
        // The list's last entry follows the clock, for example 2027 when the test runs in 2026, so
        // it is compared against the current year rather than a fixed number.
        QCOMPARE(years->itemText(years->count() - 1), QString::number(now + 1));
        QCOMPARE(TestSupport::findByCaption(form, QStringLiteral("Ano :")), years);
        // The static years() ends one year past its argument: 2016 gives a list whose last entry
        // is "2017".
        QCOMPARE(TFormCadastro::years(2016).last(), QStringLiteral("2017"));
    }

    void registerSaveAndGoToWork()
    {
        // no state shown: the municipality list cannot be opened
        QVERIFY(!combo(QStringLiteral("Município :"))->isEnabled());
        registerRecife();
        // Choosing Recife fills the code box and the "Município escolhido" box from the chosen
        // list entry without anything being typed into them.
        QCOMPARE(edit(QStringLiteral("Código do Município :"))->text(), QStringLiteral("2611606"));
        QCOMPARE(edit(QStringLiteral("Município escolhido"))->text(), QStringLiteral("Recife"));

        clickCaption(form, QStringLiteral("Gravar"));
        // The columns come back in table order, joined by "|": code, name, state, total, period,
        // year.
        QCOMPARE(f->sql(QStringLiteral("select * from Cadastro")),
                 QStringLiteral("2611606|Recife|PE|520000|Janeiro/2026|2026"));
        QCOMPARE(f->app->FormPrincipal()->municipalityLabel(), QStringLiteral("Recife - PE"));

        // nothing changed: "Gravar" leaves the label as it was
        f->app->FormPrincipal()->setMunicipalityLabel(QStringLiteral("marca"));
        clickCaption(form, QStringLiteral("Gravar"));
        QCOMPARE(f->app->FormPrincipal()->municipalityLabel(), QStringLiteral("marca"));

        // "Fechar" with a change saves it and leads to the work window
        type(QStringLiteral("Período de execução :"), QStringLiteral("Fev/2026"));
        clickCaption(form, QStringLiteral("Fechar"));
        QVERIFY(!form->isVisible());
        QVERIFY(f->app->FormDadosGerais()->isVisible());
        QCOMPARE(f->app->FormDadosGerais()->headerPeriodo(), QStringLiteral("Fev/2026"));
        QCOMPARE(f->sql(QStringLiteral("select PeriodoDeExecucao from Cadastro")), QStringLiteral("Fev/2026"));
        // Still one row: closing with a change updated the stored registration instead of adding a
        // second one.
        QCOMPARE(f->sql(QStringLiteral("select count(*) from Cadastro")), QStringLiteral("1"));
    }

    // A registration change typed and left with Tab, then "Encerrar": the
    // program asks whether to store it, drop it or stay.
    void encerrarAsksWhatToDoWithTheChange_data()
    {
        // A true answer stands for "Sim", false for "Não" and an empty QVariant for "Cancelar".
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("Sim stores") << QVariant(true) << QStringLiteral("Fev/2026") << true;
        QTest::newRow("Não drops") << QVariant(false) << QStringLiteral("Janeiro/2026") << true;
        QTest::newRow("Cancelar stays") << QVariant() << QStringLiteral("Janeiro/2026") << false;
    }

    void encerrarAsksWhatToDoWithTheChange()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, stored);
        QFETCH(bool, leaves);
        registerRecife();
        clickCaption(form, QStringLiteral("Gravar"));
        type(QStringLiteral("Período de execução :"), QStringLiteral("Fev/2026"));
        // Tab moves focus out of the box, which is how the change is left in the form before
        // "Encerrar" is pressed.
        QTest::keyClick(edit(QStringLiteral("Período de execução :")), Qt::Key_Tab);
        // Cleared after the setup steps so that shown.size() below counts only the question asked
        // by "Encerrar".
        Dialogs::clearShownAndAnswers();

        auto *main = f->app->FormPrincipal();
        Dialogs::answerNext(answer);
        clickCaption(main, QStringLiteral("Encerrar"));
        const QVector<Dialogs::Shown> shown = Dialogs::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QStringLiteral("yesNoCancel"));
        QCOMPARE(shown[0].title, QStringLiteral("Atenção!"));
        QCOMPARE(shown[0].text, QStringLiteral("Deseja gravar o registro ?"));
        QCOMPARE(shown[0].defaultButton, Dialogs::DefaultButton::Yes);
        QCOMPARE(f->sql(QStringLiteral("select PeriodoDeExecucao from Cadastro")), stored);
        // With "Sim" or "Não" the main window goes away; with "Cancelar" it stays visible and the
        // record is still being edited, so the box keeps "Fev/2026" while the table keeps
        // "Janeiro/2026".
        QCOMPARE(main->isVisible(), !leaves);
        QCOMPARE(f->app->DataModule1()->ADOTableCadastro->isEditing(), !leaves);
        QCOMPARE(edit(QStringLiteral("Período de execução :"))->text(), leaves ? stored : QStringLiteral("Fev/2026"));
    }

    // A change that cannot be stored keeps the program open with its error.
    void closingWithAChangeThatCannotBeStored()
    {
        registerRecife();
        clickCaption(form, QStringLiteral("Gravar"));
        type(QStringLiteral("Total de imóveis no Município :"), QStringLiteral("12x"));
        Dialogs::clearShownAndAnswers();
        // The queued yes answers the store question; trying to store the total "12x" then produces
        // a second dialog, an error, and the program stays open.
        Dialogs::answerNext(true);
        f->app->FormPrincipal()->close(); // the window's own close button
        QCOMPARE(Dialogs::shown().size(), 2);
        QCOMPARE(Dialogs::shown()[1].kind, QStringLiteral("error"));
        QVERIFY(f->app->FormPrincipal()->isVisible());
        QCOMPARE(f->sql(QStringLiteral("select TotalDeImoveisNoMunicipio from Cadastro")), QStringLiteral("520000"));

        // Nothing pending: nothing asked.
        f->app->DataModule1()->ADOTableCadastro->cancel();
        Dialogs::clearShownAndAnswers();
        f->app->FormPrincipal()->close();
        QCOMPARE(Dialogs::shown().size(), 0);
        QVERIFY(!f->app->FormPrincipal()->isVisible());
    }

    void fecharWithoutChangesOnlyCloses()
    {
        clickCaption(form, QStringLiteral("Fechar"));
        QVERIFY(!form->isVisible());
        QVERIFY(!f->app->FormDadosGerais()->isVisible());
        // On an empty table "Fechar" neither writes a row nor opens the work window.
        QCOMPARE(f->sql(QStringLiteral("select count(*) from Cadastro")), QStringLiteral("0"));
    }

    void anotherStateKeepsTheStoredMunicipality()
    {
        registerRecife();
        clickCaption(form, QStringLiteral("Gravar"));
        choose(QStringLiteral("UF :"), QStringLiteral("SP"));
        // A new state clears the municipality choice (index -1) and fills the list with that
        // state's towns, which is why Campinas can be found.
        QCOMPARE(combo(QStringLiteral("Município :"))->currentIndex(), -1);
        QVERIFY(combo(QStringLiteral("Município :"))->findText(QStringLiteral("Campinas")) >= 0);
        clickCaption(form, QStringLiteral("Gravar"));
        // Saving after only the state changed stores SP but keeps the stored code and name of
        // Recife.
        QCOMPARE(f->sql(QStringLiteral("select CodigoMunicipio, Municipio, UF from Cadastro")),
                 QStringLiteral("2611606|Recife|SP"));
    }

    void totalThatIsNotWholeIsRefused_data()
    {
        QTest::addColumn<QString>("total");
        QTest::newRow("letters") << "12a";
        // TestSupport::local supplies "12.5" in the form the test's locale writes it, so the
        // refusal is checked for the locale's decimal text.
        QTest::newRow("decimal") << TestSupport::local(QStringLiteral("12.5"));
    }

    void totalThatIsNotWholeIsRefused()
    {
        QFETCH(QString, total);
        registerRecife();
        type(QStringLiteral("Total de imóveis no Município :"), total);
        Dialogs::clearShownAndAnswers();
        clickCaption(form, QStringLiteral("Gravar"));
        const QVector<Dialogs::Shown> shown = Dialogs::shown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().kind, QStringLiteral("error"));
        // The error must name both the refused text and the field TotalDeImoveisNoMunicipio, so a
        // user can tell which box to fix.
        QVERIFY2(shown.last().text.contains(total)
                     && shown.last().text.contains(QStringLiteral("TotalDeImoveisNoMunicipio")),
                 qPrintable(shown.last().text));
        // After the refusal the record stays in edit mode and no row is written, which lets the
        // corrected total below be saved from the same form.
        QVERIFY(f->app->DataModule1()->ADOTableCadastro->isEditing());
        QCOMPARE(f->sql(QStringLiteral("select count(*) from Cadastro")), QStringLiteral("0"));
        // corrected, it saves
        type(QStringLiteral("Total de imóveis no Município :"), QStringLiteral("12"));
        clickCaption(form, QStringLiteral("Gravar"));
        QCOMPARE(f->sql(QStringLiteral("select TotalDeImoveisNoMunicipio from Cadastro")), QStringLiteral("12"));
    }

    void limparKeepsTheYear()
    {
        registerRecife();
        clickCaption(form, QStringLiteral("Gravar"));
        clickCaption(form, QStringLiteral("Limpar"));
        // "Limpar" clears the state choice, which disables the municipality list again, empties
        // the boxes and the code, keeps the year and puts focus back on "UF :".
        QCOMPARE(combo(QStringLiteral("UF :"))->currentIndex(), -1);
        QVERIFY(!combo(QStringLiteral("Município :"))->isEnabled());
        for (const char *caption : {"Total de imóveis no Município :", "Período de execução :", "Código do Município :",
                                    "Município escolhido"})
            QCOMPARE(edit(QString::fromUtf8(caption))->text(), QString());
        QCOMPARE(combo(QStringLiteral("Ano :"))->currentText(), QStringLiteral("2026"));
        QCOMPARE(QApplication::focusWidget(), combo(QStringLiteral("UF :")));
        // a registration without a state and a municipality is not saved
        for (const char *button : {"Gravar", "Fechar"}) {
            Dialogs::clearShownAndAnswers();
            clickCaption(form, QString::fromLatin1(button));
            QCOMPARE(Dialogs::shown().size(), 1);
            QCOMPARE(Dialogs::shown().last().text, QStringLiteral("Escolha o estado e o município. Verifique!"));
            QVERIFY(f->app->DataModule1()->ADOTableCadastro->isEditing());
            QVERIFY(form->isVisible());
            QVERIFY(!f->app->FormDadosGerais()->isVisible());
            QCOMPARE(f->sql(QStringLiteral("select CodigoMunicipio, Municipio, UF, TotalDeImoveisNoMunicipio, "
                                           "PeriodoDeExecucao, Ano from Cadastro")),
                     QStringLiteral("2611606|Recife|PE|520000|Janeiro/2026|2026"));
        }
    }

    void noRegistrationWithoutMunicipality()
    {
        // a state chosen, the municipality not: neither button saves a row
        choose(QStringLiteral("UF :"), QStringLiteral("PE"));
        // A period is typed so that the registration has a change to save even though the
        // municipality is missing.
        type(QStringLiteral("Período de execução :"), QStringLiteral("2026"));
        for (const char *button : {"Gravar", "Fechar"}) {
            Dialogs::clearShownAndAnswers();
            clickCaption(form, QString::fromLatin1(button));
            QCOMPARE(Dialogs::shown().size(), 1);
            QCOMPARE(Dialogs::shown().last().text, QStringLiteral("Escolha o estado e o município. Verifique!"));
            QVERIFY(f->app->DataModule1()->ADOTableCadastro->isEditing());
            QVERIFY(!f->app->FormDadosGerais()->isVisible());
            QCOMPARE(f->sql(QStringLiteral("select count(*) from Cadastro")), QStringLiteral("0"));
        }
        // "Limpar" empties the boxes on screen, also a total the row refused
        type(QStringLiteral("Total de imóveis no Município :"), QStringLiteral("12x"));
        // The refused total leaves an error; "Limpar" must still empty the box that held it.
        clickCaption(form, QStringLiteral("Gravar"));
        QCOMPARE(Dialogs::shown().last().kind, QStringLiteral("error"));
        clickCaption(form, QStringLiteral("Limpar"));
        for (const char *caption : {"Total de imóveis no Município :", "Período de execução :"})
            QCOMPARE(edit(QString::fromUtf8(caption))->text(), QString());
        // chosen completely, it saves
        choose(QStringLiteral("UF :"), QStringLiteral("PE"));
        choose(QStringLiteral("Município :"), QStringLiteral("Recife"));
        clickCaption(form, QStringLiteral("Fechar"));
        // SQLite's quote() tells a NULL column apart from an empty string, so the expected
        // NULL|NULL shows that the boxes emptied by "Limpar" were saved without any value.
        QCOMPARE(f->sql(QStringLiteral("select CodigoMunicipio, Municipio, UF, quote(TotalDeImoveisNoMunicipio), "
                                       "quote(PeriodoDeExecucao) from Cadastro")),
                 QStringLiteral("2611606|Recife|PE|NULL|NULL"));
        QVERIFY(f->app->FormDadosGerais()->isVisible());
    }

    void limparOnAnEmptyTableCreatesNoRow()
    {
        // "Limpar" followed by "Fechar" on an empty table must not leave an empty registration row
        // behind.
        clickCaption(form, QStringLiteral("Limpar"));
        clickCaption(form, QStringLiteral("Fechar"));
        QCOMPARE(f->sql(QStringLiteral("select count(*) from Cadastro")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestCadastro)
#include "tst_cadastro.moc"
