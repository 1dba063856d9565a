/*
 * Drives the survey application from the keyboard and through the accessibility layer, the way a
 * keyboard or screen reader user would. The helpers find a command's Alt+letter from the '&' in
 * its caption, press it at the focused widget, type text key by key and read accessible names and
 * values. The three slots check three things. Commands carry mnemonics. Choosers, grid headings
 * and result boxes expose readable names and values. A whole survey, from the registration to the
 * summary file, can be entered without the mouse. Each slot builds its own AppFixture.
 */
#include "common/DataSet.h"
#include "municipal/app/TFormCadastro.h"
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/app/TFormPrincipal.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/needs/NecessidadesPage.h"
#include "municipal/needs/TFormCalcNecessidades.h"
#include "municipal/results/EntradaDeDadosPage.h"
#include "municipal/results/TFormEstatistica.h"
#include "municipal/sampling/PlanoAmostralPage.h"
#include "municipal/summary/TFormKavel.h"
#include "tests/gui/AppFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace MunicipalWindows;
using TestSupport::findByCaption;

namespace {

// Returns the lower-cased character after the first '&'; for example, "&Fechar" gives 'f'. Returns
// a null QChar when there is no '&' or when it is the last character.
QChar mnemonicIn(const QString &text)
{
    const int at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
}

// The Alt+letter of the button, tool bar button or tab with this caption, below `root`.
QChar mnemonic(QWidget *root, const QString &caption)
{
    // Tab captions are compared with their '&' removed, so "&Consolidado" matches "Consolidado".
    // The first matching tab wins, and its original text still goes to mnemonicIn.
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (QString(tabs->tabText(i)).remove(QLatin1Char('&')) == caption)
                return mnemonicIn(tabs->tabText(i));
    // Any other command is found by caption and must be a button (tool buttons included). Another
    // widget, or no match at all, yields a null letter.
    if (auto *button = qobject_cast<QAbstractButton *>(findByCaption(root, caption)))
        return mnemonicIn(button->text());
    return QChar();
}

// Presses Alt and the command's letter where the keyboard's focus is.
bool press(QWidget *window, const QString &caption)
{
    // A command without a mnemonic returns false, so the caller's QVERIFY fails instead of sending
    // nothing.
    const QChar letter = mnemonic(window, caption);
    if (letter.isNull())
        return false;
    // Maps the letter to its Qt key by offset: 'f' gives Qt::Key_A + 5, which is Qt::Key_F. Digits
    // map from Qt::Key_0 in the same way.
    const int key = letter.isDigit() ? Qt::Key_0 + (letter.unicode() - '0') : Qt::Key_A + (letter.unicode() - 'a');
    // The key goes to the focused widget, as a real key would, and to the window only when nothing
    // has focus.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key), Qt::AltModifier);
    return true;
}

// Types the text into the focused control, accented letters too.
void type(const QString &text)
{
    // The focus widget is looked up for each character, so keys that move the focus are followed.
    for (const QChar c : text) {
        QWidget *w = QApplication::focusWidget();
        // ASCII characters go through QTest::keyClick, which derives the key code from the
        // character.
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        // A character beyond ASCII, such as 'ã', has no Qt::Key to click. A press and a release
        // carrying only its text are sent to the widget instead.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Clicks one key at the focused widget; the slots use it for Tab, Return and the grid's arrow
// keys.
void key(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
}

// Describes the focused widget for comparisons: its accessible name, or "<class objectName>" when
// that is empty. A failed comparison then still shows which widget had the focus.
QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("<no focus>");
    return w->accessibleName().isEmpty() ? QStringLiteral("<%1 %2>").arg(w->metaObject()->className(), w->objectName())
                                         : w->accessibleName();
}

// Reads the name a screen reader receives through Qt's accessibility interface, which can differ
// from accessibleName(). Returns empty when the widget has no interface.
QString nameOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Same as nameOf, but for the accessible value, such as a combo box's current choice.
QString valueOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Value) : QString();
}

// Key events only reach widgets of the active window, so each window is activated and waited for
// before keys are pressed. Returns false if the window never became active.
bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class TestKeyboardAccess : public QObject
{
    Q_OBJECT

private slots:
    // Every button and tab of the work window has its own Alt+letter among those seen together.
    void everyCommandHasAMnemonic()
    {
        AppFixture f;
        TFormDadosGerais *work = f.app->FormDadosGerais();
        work->show();
        QVERIFY(QTest::qWaitForWindowExposed(work));
        QStringList missing;
        // Buttons without text, and buttons whose parent is a QTabBar, are skipped here. The tabs
        // themselves are checked in the next loop from the tab widget's captions.
        for (QAbstractButton *b : work->findChildren<QAbstractButton *>()) {
            if (b->text().isEmpty() || qobject_cast<QTabBar *>(b->parentWidget()))
                continue;
            if (mnemonicIn(b->text()).isNull())
                missing << b->text();
        }
        for (QTabWidget *tabs : work->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                if (mnemonicIn(tabs->tabText(i)).isNull())
                    missing << tabs->tabText(i);
        // Every caption without a mnemonic is collected first, and all are reported together,
        // joined by " | ".
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
        // the tool bar's four commands take the focus from Tab
        for (const char *caption : {"Editar Cadastro", "Gerar dados para Kavel", "Ajuda", "Fechar"}) {
            // Each tool bar command must be a QToolButton that accepts Tab focus and also has an
            // Alt+letter; the caption serves as the failure message.
            auto *button = qobject_cast<QToolButton *>(findByCaption(work, QString::fromUtf8(caption)));
            QVERIFY2(button && (button->focusPolicy() & Qt::TabFocus), caption);
            QVERIFY2(!mnemonicIn(button->text()).isNull(), caption);
        }
    }

    void screenReaderReadsNamesAndValues()
    {
        // The rows give a registration, two strata of results and a summary record, so every
        // chooser and result box has a value to read.
        AppFixture f(QStringLiteral(
            "insert into Cadastro values (3549904, 'São José dos Campos', 'SP', 700000, 'Jan/2026', '2026');"
            "insert into Consolidado (Estrato, ImoveisComAegTotal, ImoveisComAlbTotal, DepositoAegTotal, "
            "DepositoAlbTotal) values (1, 3, 0, 4, 0), (2, 2, 1, 3, 1);"
            "insert into TotaisDoConsolidado (TotalImoveisInspecionados) values (200);"
            "insert into Indices (Estrato, IIPaeg, IBaeg) values (1, 29.3, 2.0), (2, 14.6, 3.0);"
            "insert into Kavel (Municipio, UF) values ('São José dos Campos', 'SP');"));
        // the choosers keep their caption as name, their value is the choice
        TFormCadastro *cadastro = f.app->FormCadastro();
        cadastro->show();
        QVERIFY(QTest::qWaitForWindowExposed(cadastro));
        // The choosers are found by caption and must be combo boxes. The screen reader's name must
        // be that caption, and its value the current item.
        auto *uf = qobject_cast<QComboBox *>(findByCaption(cadastro, QStringLiteral("UF :")));
        auto *municipio = qobject_cast<QComboBox *>(findByCaption(cadastro, QStringLiteral("Município :")));
        auto *ano = qobject_cast<QComboBox *>(findByCaption(cadastro, QStringLiteral("Ano :")));
        QVERIFY(uf && municipio && ano);
        QCOMPARE(nameOf(uf), QStringLiteral("UF :"));
        QCOMPARE(valueOf(uf), QStringLiteral("SP"));
        QCOMPARE(nameOf(municipio), QStringLiteral("Município :"));
        QCOMPARE(valueOf(municipio), QStringLiteral("São José dos Campos"));
        QCOMPARE(nameOf(ano), QStringLiteral("Ano :"));
        QCOMPARE(valueOf(ano), QStringLiteral("2026"));
        // a long name in a read-only box shows its start
        auto *nome = qobject_cast<QLineEdit *>(findByCaption(cadastro, QStringLiteral("Município escolhido")));
        QVERIFY(nome);
        // Narrowing the box to 60 pixels makes the long name overflow it; a cursor at 0 means the
        // visible part is the name's start.
        nome->setFixedWidth(60);
        QCOMPARE(nome->cursorPosition(), 0);

        // the risk choosers of the page "Índices"
        TFormDadosGerais *work = f.app->FormDadosGerais();
        work->show();
        QVERIFY(QTest::qWaitForWindowExposed(work));
        for (const QString &caption : {QStringLiteral("N° de estratos para cada faixa de IIP :"),
                                       QStringLiteral("N° de estratos para cada faixa de IB :")}) {
            QComboBox *chooser = nullptr;
            // The chooser is matched by accessible name; a later match replaces an earlier one.
            for (QComboBox *c : work->findChildren<QComboBox *>())
                if (c->accessibleName() == caption)
                    chooser = c;
            QVERIFY2(chooser, qPrintable(caption));
            QCOMPARE(nameOf(chooser), caption);
            // With no choice made yet, both choosers read their prompt item as the value.
            QCOMPARE(valueOf(chooser), QStringLiteral("Selecionar uma consulta"));
        }

        // the entry grid's repeated headings carry their group
        auto *grid = work->entryPage()->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QVERIFY(grid);
        QStringList headings;
        // Column headings are read from the table's accessible children, as a screen reader lists
        // them. Only cells with the ColumnHeader role are kept.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
        for (int i = 0; i < table->childCount(); ++i)
            if (QAccessibleInterface *cell = table->child(i); cell && cell->role() == QAccessible::ColumnHeader)
                headings << cell->text(QAccessible::Name);
        // Each expected heading carries its species, so the repeated TB, Outros and Total columns
        // can be told apart.
        for (const QString &expected : {QStringLiteral("Ae. aegypti TB"), QStringLiteral("Ae. aegypti Outros"),
                                        QStringLiteral("Ae. aegypti Total"), QStringLiteral("Ae. albopictus TB"),
                                        QStringLiteral("Ae. albopictus Outros"), QStringLiteral("Ae. albopictus Total"),
                                        QStringLiteral("Insp."), QStringLiteral("A1")})
            QVERIFY2(headings.contains(expected), qPrintable(expected + QStringLiteral(" in ") + headings.join(", ")));

        // the statistics verdict: name and value; the mean of the two strata in double
        TFormEstatistica *stats = f.app->FormEstatistica();
        stats->showStatistics();
        QVERIFY(QTest::qWaitForWindowExposed(stats));
        // The risk panel's name and value are read as a screen reader gets them, not from the
        // label's own text.
        QCOMPARE(nameOf(stats->riskPanel()), QStringLiteral("Situação de risco do Município :"));
        QCOMPARE(valueOf(stats->riskPanel()), QStringLiteral("Médio Risco"));
        auto *mean = qobject_cast<QLineEdit *>(findByCaption(stats, QStringLiteral("Média :")));
        QVERIFY(mean);
        // The mean of 29.3 and 14.6 is 21.95. In double arithmetic that sum lands just below
        // 21.95, so the box shows 21.9, compared through TestSupport::local.
        QCOMPARE(mean->text(), TestSupport::local(QStringLiteral("21.9")));

        // the summary window's municipality shows its start
        clickCaption(work, QStringLiteral("Gerar dados para Kavel"));
        TFormKavel *kavel = f.app->FormKavel();
        QVERIFY(QTest::qWaitForWindowExposed(kavel));
        auto *kavelName = qobject_cast<QLineEdit *>(findByCaption(kavel, QStringLiteral("Município:")));
        QVERIFY(kavelName);
        QCOMPARE(kavelName->text(), QStringLiteral("São José dos Campos"));
        // The summary window opened from the work window must show the whole name, with the cursor
        // at 0 so it reads from its beginning.
        QCOMPARE(kavelName->cursorPosition(), 0);
    }

    // A survey from the registration to the summary file, by the keyboard alone.
    void wholeSurveyByKeyboard()
    {
        AppFixture f;
        // Held in a local so it lasts until the slot returns.
        const auto home = TestSupport::ownHome();
        MunicipalApp &app = *f.app;
        TFormPrincipal *main = app.FormPrincipal();
        main->show();
        // Every later step presses keys at the focused widget, so each window is made active
        // before its first key.
        QVERIFY(activate(main));

        // "Entrar" opens the registration
        QVERIFY(press(main, QStringLiteral("Entrar")));
        TFormCadastro *cadastro = app.FormCadastro();
        QTRY_VERIFY(cadastro->isVisible());
        QVERIFY(activate(cadastro));
        // The registration opens with the focus in the UF chooser, and Tab then walks the fields
        // in order.
        QCOMPARE(focusName(), QStringLiteral("UF :"));
        type(QStringLiteral("SP"));
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Município :"));
        type(QStringLiteral("Campinas")); // a space would open the list
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Total de imóveis no Município :"));
        type(QStringLiteral("700000"));
        key(Qt::Key_Tab);
        type(QStringLiteral("Jan/2026"));
        // Fechar is pressed straight after the last field, so the typed period must be stored
        // without first leaving the box.
        QVERIFY(press(cadastro, QStringLiteral("Fechar")));
        QTRY_VERIFY(!cadastro->isVisible());
        // The municipality code in the stored row was never typed; it arrives with the chosen
        // municipality.
        QCOMPARE(f.sql(QStringLiteral("select CodigoMunicipio, Municipio, UF, PeriodoDeExecucao from Cadastro")),
                 QStringLiteral("3509502|Campinas|SP|Jan/2026"));

        // the work window: a stratum
        TFormDadosGerais *work = app.FormDadosGerais();
        // A fixed seed makes the plan's drawn start repeatable, so the expected row can be
        // compared exactly.
        work->planPage()->setSeedSource([] { return 99999u; });
        QTRY_VERIFY(work->isVisible());
        QVERIFY(activate(work));
        QVERIFY(press(work, QStringLiteral("Novo Estrato")));
        QTRY_COMPARE(focusName(), QStringLiteral("Número de imóveis no estrato :"));
        type(QStringLiteral("10000"));
        key(Qt::Key_Tab);
        type(QStringLiteral("100"));
        // The answer is queued before the Tab that leaves the box, because the question appears
        // while the focus moves on.
        Dialogs::answerNext(QStringLiteral("1")); // one neighbourhood
        key(Qt::Key_Tab);
        QCOMPARE(f.sql(QStringLiteral("select Estrato, TamanhoDaAmostra, QuartInicial from PlanoAmostral")),
                 QStringLiteral("1|431.0|4"));

        // its neighbourhood: after "Novo item" the item number is typed at once
        QVERIFY(press(work, QStringLiteral("Definição de quarteirões")));
        QVERIFY(press(work, QStringLiteral("Novo item")));
        QTRY_COMPARE(focusName(), QStringLiteral("Item :"));
        type(QStringLiteral("1"));
        key(Qt::Key_Tab);
        type(QStringLiteral("Centro"));
        key(Qt::Key_Tab);
        type(QStringLiteral("10"));
        QVERIFY(press(work, QStringLiteral("Cálculo")));
        QTRY_COMPARE(f.sql(QStringLiteral("select Item, Bairro, QuarteiroesATrabalhar from DefinicaoQuart")),
                     QStringLiteral("1|Centro|4  -  8"));

        // the needs: the calculator opens from the keyboard
        QVERIFY(press(work, QStringLiteral("Planejamento de necessidades")));
        QVERIFY(press(work, QStringLiteral("Cálculos necessários")));
        // The calculator is a separate window. It is activated before its Fechar letter is
        // pressed, and the work window is activated again afterwards.
        TFormCalcNecessidades *calc = work->needsPage()->calculator();
        QTRY_VERIFY(calc->isVisible());
        QVERIFY(activate(calc));
        QVERIFY(press(calc, QStringLiteral("Fechar")));
        QTRY_VERIFY(!calc->isVisible());
        QVERIFY(activate(work));

        // the results, typed into the entry grid
        QVERIFY(press(work, QStringLiteral("Consolidado")));
        QVERIFY(press(work, QStringLiteral("Entrada de dados")));
        auto *grid = work->entryPage()->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QVERIFY(grid);
        // Tab is pressed at most 20 times until the grid holds the focus. A grid that Tab never
        // reaches then fails the next compare instead of looping forever.
        for (int i = 0; i < 20 && QApplication::focusWidget() != grid; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        // Ctrl+Home starts from the first cell, and two Right keys then reach the Insp. column.
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        key(Qt::Key_Right);
        key(Qt::Key_Right); // "Insp."
        type(QStringLiteral("400"));
        key(Qt::Key_Tab); // on to "TB"
        type(QStringLiteral("8"));
        key(Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor stores its text once the key is handled
        QVERIFY(press(work, QStringLiteral("Cálculo")));
        // IIPaeg 2.0 is the 8 typed under TB over the 400 inspected, times 100.
        QTRY_COMPARE(f.sql(QStringLiteral("select ImoveisInspecionados, IIPaeg from Indices")),
                     QStringLiteral("400|2.0"));

        // the summary record, and its file
        QVERIFY(press(work, QStringLiteral("Gerar dados para Kavel")));
        TFormKavel *kavel = app.FormKavel();
        QTRY_VERIFY(kavel->isVisible());
        QCOMPARE(f.sql(QStringLiteral("select Municipio, UF, IIP from Kavel")), QStringLiteral("Campinas|SP|2.0"));
        QVERIFY(activate(kavel));
        // The save dialog is scripted to answer this path before Gerar is pressed.
        const QString path = f.folder.file(QStringLiteral("Campinas-SP.nubrel"));
        Dialogs::answerNext(path);
        QVERIFY(press(kavel, QStringLiteral("Gerar")));
        QTRY_VERIFY(QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the file's opening lines are checked, each ended by \r\n.
        QVERIFY(file.readAll().startsWith("1\r\n30\r\nCampinas\r\nSP\r\n"));
    }
};

QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboardaccess.moc"
