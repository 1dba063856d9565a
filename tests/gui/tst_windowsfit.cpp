/*
 * Opens each window of the municipality module on a primary screen of a chosen size. It checks
 * that each frame lies inside the available area and is no smaller than the window's
 * minimumSizeHint. The size comes from NUBREL_SCREEN through screenSize(), which is used both by
 * the main macro and by initTestCase, so the two must agree. A small registration with two strata
 * gives the windows data to lay out. The work window is also checked for taking most of the screen
 * and for showing its entry grid without horizontal scrolling.
 */
#include "municipal/app/TCreditos.h"
#include "municipal/app/TFormAjuda.h"
#include "municipal/app/TFormCadastro.h"
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/app/TFormPrincipal.h"
#include "municipal/needs/NecessidadesPage.h"
#include "municipal/needs/TFormCalcNecessidades.h"
#include "municipal/results/EntradaDeDadosPage.h"
#include "municipal/results/TFormEstatistica.h"
#include "municipal/results/TFormGraficos.h"
#include "municipal/sampling/TFormVisualizarBairros.h"
#include "municipal/summary/TFormKavel.h"
#include "tests/gui/AppFixture.h"
#include "tests/support/OffscreenScreen.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

using namespace MunicipalWindows;

namespace {

// Two strata with programmed buildings, written into both Consolidado and Indices.
const QString registration = QStringLiteral(
    "insert into Cadastro values (3549904, 'São José dos Campos', 'SP', 700000, 'Janeiro a Março/2026', '2026');"
    "insert into Consolidado (Estrato, ImoveisProgramados) values (1, 431), (2, 380);"
    "insert into Indices (Estrato, ImoveisProgramados) values (1, 431), (2, 380);");

// The screen the test runs on, "1280x800" or "1920x1080".
QSize screenSize()
{
    // The value is split on 'x', so "1920x1080" gives 1920 and 1080. A missing or non-numeric part
    // becomes 0.
    const QStringList wh = qEnvironmentVariable("NUBREL_SCREEN", QStringLiteral("1280x800")).split(QLatin1Char('x'));
    return QSize(wh.value(0).toInt(), wh.value(1).toInt());
}

} // namespace

// Every window of the municipality module opens wholly inside the screen, at
// no less than the size its contents need.
class TestWindowsFit : public QObject
{
    Q_OBJECT

private slots:
    // Stops the run early if the screen is not the one that was requested.
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->size(), screenSize()); }

    void everyWindowInsideTheScreen()
    {
        AppFixture f(registration);
        MunicipalApp &app = *f.app;
        TFormDadosGerais *work = app.FormDadosGerais();
        // Each entry opens its window and returns it; the name only labels failures. The
        // statistics window opens through showStatistics, and the needs calculator through the
        // work window's needs page.
        const QList<std::pair<const char *, std::function<QWidget *()>>> windows{
            {"principal",
             [&]() -> QWidget * {
                 app.FormPrincipal()->show();
                 return app.FormPrincipal();
             }},
            {"cadastro",
             [&]() -> QWidget * {
                 app.FormCadastro()->show();
                 return app.FormCadastro();
             }},
            {"dados gerais",
             [&]() -> QWidget * {
                 work->show();
                 return work;
             }},
            {"necessidades",
             [&]() -> QWidget * {
                 work->needsPage()->calculator()->show();
                 return work->needsPage()->calculator();
             }},
            {"bairros",
             [&]() -> QWidget * {
                 app.FormVisualizarBairros()->show();
                 return app.FormVisualizarBairros();
             }},
            {"créditos",
             [&]() -> QWidget * {
                 app.Creditos()->show();
                 return app.Creditos();
             }},
            {"estatística",
             [&]() -> QWidget * {
                 app.FormEstatistica()->showStatistics();
                 return app.FormEstatistica();
             }},
            {"gráficos",
             [&]() -> QWidget * {
                 app.FormGraficos()->show();
                 return app.FormGraficos();
             }},
            {"kavel",
             [&]() -> QWidget * {
                 app.FormKavel()->show();
                 return app.FormKavel();
             }},
            {"ajuda",
             [&]() -> QWidget * {
                 app.FormAjuda()->show();
                 return app.FormAjuda();
             }},
        };
        // availableGeometry leaves out areas the platform reserves, so frames are checked against
        // the room a window can actually use.
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        for (const auto &[name, open] : windows) {
            QWidget *w = open();
            // Geometry is read only after the window is exposed, so the frame reflects where it
            // was placed.
            QVERIFY2(QTest::qWaitForWindowExposed(w), name);
            const auto text = [](const QRect &r) {
                return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            };
            const QString where =
                QStringLiteral("%1: %2 in %3").arg(QString::fromUtf8(name), text(w->frameGeometry()), text(room));
            // frameGeometry includes the title bar and borders, so the decorations must fit too.
            QVERIFY2(room.contains(w->frameGeometry()), qPrintable(where));
            // nothing cut: the window is at least as large as its contents need
            const QSize needed = w->minimumSizeHint();
            QVERIFY2(w->width() >= needed.width() && w->height() >= needed.height(),
                     qPrintable(where + QStringLiteral(" needs %1x%2").arg(needed.width()).arg(needed.height())));
        }

        // the work window takes the room there is, and shows the whole entry grid
        QVERIFY(work->frameGeometry().width() >= room.width() * 9 / 10);
        QVERIFY(work->frameGeometry().height() >= room.height() * 9 / 10);
        auto *outer = work->findChild<QTabWidget *>();
        QWidget *entry = work->entryPage();
        // A tab page's parent is the tab widget's internal stack, and the stack's parent is the
        // inner QTabWidget. That widget is a page of the outer one, so both tabs are selected to
        // bring the grid on screen.
        outer->setCurrentWidget(entry->parentWidget()->parentWidget());
        qobject_cast<QTabWidget *>(entry->parentWidget()->parentWidget())->setCurrentWidget(entry);
        auto *grid = entry->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QVERIFY(grid);
        // Waits until the grid is actually shown, since layout happens after the tab switch.
        QTRY_VERIFY(grid->isVisible());
        // A maximum of 0 means every column fits in the viewport.
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    }

    // A window the user left partly off the screen comes back inside when shown again.
    void windowMovedOffTheScreenComesBack()
    {
        AppFixture f(registration);
        TFormGraficos *charts = f.app->FormGraficos();
        charts->show();
        QVERIFY(QTest::qWaitForWindowExposed(charts));
        charts->hide();
        // Moving the window to a negative position while it is hidden leaves part of its frame off
        // the screen; showing it again must bring it back.
        charts->move(-200, -150);
        charts->show();
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(charts->frameGeometry()));
    }
};

// The main is built with screenSize(), the same size that initTestCase expects.
NUBREL_TEST_MAIN_ON_SCREEN(TestWindowsFit, screenSize())

#include "tst_windowsfit.moc"
