#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "state/PositionLabel.h"
#include "state/StateData.h"
#include "tests/state/StateAppFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

namespace {

// Types a statement into the box and clicks "Consultas SQL".
void runStatement(const StateAppFixture &f, const QString &statement)
{
    f.showTab(QStringLiteral("Classificação"));
    f.find<QPlainTextEdit>(QStringLiteral("Comando SQL"))->setPlainText(statement);
    click(f, QStringLiteral("Consultas SQL"));
}

QVector<Dialogs::Shown> questions()
{
    QVector<Dialogs::Shown> found;
    for (const Dialogs::Shown &s : Dialogs::shown())
        if (s.kind == QLatin1String("question"))
            found << s;
    return found;
}

// Peak resident memory of this process, in MB.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

const QString contents = QStringLiteral("select group_concat(Municipio || ':' || ifnull(IIP, ''), ',') from Kavel");

} // namespace

// The window's free query box against statements that change data or reach
// beyond the table, large results, and edits of rows another program deleted.
class TestFreeQueries : public QObject
{
    Q_OBJECT

private slots:
    void hostileStatementsRunAtMostOnce_data();
    void hostileStatementsRunAtMostOnce();
    void hostileStatementsOnTheCommandLine_data();
    void hostileStatementsOnTheCommandLine();
    void largeResultIsReadAsShown();
    void longQueryCanBeCancelled();
    void editOfARowDeletedElsewhereKeepsTheTypedValues();
};

void TestFreeQueries::hostileStatementsRunAtMostOnce_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("store");      // the answer to "Gravar as alterações?"
    QTest::addColumn<QString>("asked");   // the question; empty when the statement is refused
    QTest::addColumn<QString>("refused"); // a part of the refusal message
    QTest::addColumn<QString>("stored");
    const QString untouched = QStringLiteral("M1:1.0,M2:2.0");
    const QString question = QStringLiteral("A consulta alterou %1 registro(s) da tabela. Gravar as alterações?");
    QTest::newRow("update returning, Sim")
        << "update Kavel set IIP = IIP + 1 returning *" << true << question.arg(2) << QString() << "M1:2.0,M2:3.0";
    QTest::newRow("update returning, Não")
        << "update Kavel set IIP = IIP + 1 returning *" << false << question.arg(2) << QString() << untouched;
    QTest::newRow("insert returning, Sim") << "insert into Kavel (Municipio, UF) values ('Dup','XX') returning *"
                                           << true << question.arg(1) << QString() << "M1:1.0,M2:2.0,Dup:";
    QTest::newRow("delete, Não") << "delete from Kavel" << false << question.arg(2) << QString() << untouched;
    QTest::newRow("delete, Sim") << "delete from Kavel" << true << question.arg(2) << QString() << QString();
    QTest::newRow("drop table") << "drop table Kavel" << true << QString() << "apagar a tabela 'Kavel'" << untouched;
    QTest::newRow("attach") << "attach database 'Nubrel2012Municipios.db' as m" << true << QString() << "(attach)"
                            << untouched;
    QTest::newRow("writable_schema") << "pragma writable_schema=1" << true << QString() << "(pragma writable_schema)"
                                     << untouched;
    QTest::newRow("load_extension") << "select load_extension('x')" << true << QString() << "(load_extension)"
                                    << untouched;
}

void TestFreeQueries::hostileStatementsRunAtMostOnce()
{
    QFETCH(QString, statement);
    QFETCH(bool, store);
    QFETCH(QString, asked);
    QFETCH(QString, refused);
    QFETCH(QString, stored);
    {
        StateAppFixture f({QStringLiteral("1"), QStringLiteral("2")});
        const QString schema = f.sql(QStringLiteral("select group_concat(sql, ';') from sqlite_master"));
        Dialogs::answerNext(store);
        runStatement(f, statement);
        const QVector<Dialogs::Shown> asks = questions();
        if (asked.isEmpty()) {
            QVERIFY(asks.isEmpty());
            QCOMPARE(f.errors().size(), 1);
            QVERIFY2(f.errors().first().contains(refused), qPrintable(f.errors().first()));
        } else {
            QCOMPARE(asks.size(), 1);
            QCOMPARE(asks.first().title, QStringLiteral("Atenção!"));
            QCOMPARE(asks.first().text, asked);
            QCOMPARE(asks.first().defaultButton, Dialogs::DefaultButton::No);
            QCOMPARE(f.errors(), QStringList());
            // The views show every row again.
            QCOMPARE(f.app->Data()->ADOQueryKavel->statement(), QStringLiteral("Select * from Kavel"));
        }
        QCOMPARE(f.sql(contents), stored);
        // Reopening the result set in every way never runs the statement again.
        Dialogs::answerNext(false);
        click(f, QStringLiteral("Apagar todo o BD"));
        f.showTab(QStringLiteral("Dados consolidados do município"));
        if (f.find<QAbstractButton>(QStringLiteral("Atualizar dados"))->isEnabled())
            click(f, QStringLiteral("Atualizar dados"));
        QCOMPARE(f.sql(contents), stored);
        QCOMPARE(f.sql(QStringLiteral("select group_concat(sql, ';') from sqlite_master")), schema);
        QVERIFY(!QFileInfo::exists(f.state.folder.file(QStringLiteral("Nubrel2012Municipios.db"))));
        // The program still opens its database.
        QString out;
        QCOMPARE(TestSupport::run(QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados"), {QStringLiteral("listar")},
                                  f.state.folder.path(), &out),
                 0);
        QCOMPARE(out.count(QStringLiteral("\r\n")),
                 1 + (stored.isEmpty() ? 0 : int(stored.count(QLatin1Char(','))) + 1));
    }
}

void TestFreeQueries::hostileStatementsOnTheCommandLine_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("update returning") << "update Kavel set IIP = IIP + 1 returning *" << 2 << "altera os dados";
    QTest::newRow("insert returning") << "insert into Kavel (Municipio, UF) values ('Dup','XX') returning *" << 2
                                      << "altera os dados";
    QTest::newRow("delete") << "delete from Kavel" << 2 << "altera os dados";
    QTest::newRow("drop table") << "drop table Kavel" << 1 << "apagar a tabela 'Kavel'";
    QTest::newRow("attach") << "attach database 'outro.db' as m" << 1 << "(attach)";
    QTest::newRow("writable_schema") << "pragma writable_schema=1" << 1 << "(pragma writable_schema)";
    QTest::newRow("load_extension") << "select load_extension('x')" << 1 << "(load_extension)";
}

void TestFreeQueries::hostileStatementsOnTheCommandLine()
{
    QFETCH(QString, statement);
    QFETCH(int, status);
    QFETCH(QString, message);
    StateFolder state;
    state.addRows({QStringLiteral("1"), QStringLiteral("2")});
    const QString schema = state.sql(QStringLiteral("select group_concat(sql, ';') from sqlite_master"));
    const QString program = QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados");
    QString out, err;
    QCOMPARE(TestSupport::run(program, {QStringLiteral("listar"), QStringLiteral("--sql"), statement},
                              state.folder.path(), &out, &err),
             status);
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(out.isEmpty());
    QCOMPARE(state.sql(contents), QStringLiteral("M1:1.0,M2:2.0"));
    QCOMPARE(state.sql(QStringLiteral("select group_concat(sql, ';') from sqlite_master")), schema);
    QCOMPARE(QDir(state.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Nubrel2012Estados.db")});
    QCOMPARE(TestSupport::run(program, {QStringLiteral("listar")}, state.folder.path(), &out, &err), 0);
    QCOMPARE(out.count(QStringLiteral("\r\n")), 3);
}

void TestFreeQueries::largeResultIsReadAsShown()
{
    // 900,000 computed rows: the grid reads what it shows, the command line writes as it reads.
    StateAppFixture f;
    f.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 950) "
                         "INSERT INTO Kavel (Municipio, UF, IIP, CodMun) SELECT 'M' || i, 'RJ', i / 10.0, i FROM n"));
    const double before = peakMegabytes();
    const QString cross = QStringLiteral("select a.Municipio, b.IIP, a.CodMun * b.CodMun as Produto "
                                         "from Kavel a, Kavel b");
    QElapsedTimer clock;
    clock.start();
    runStatement(f, cross);
    const qint64 shown = clock.elapsed();
    QCOMPARE(f.errors(), QStringList());
    const DataSet &kavel = *f.app->Data()->ADOQueryKavel;
    QVERIFY(kavel.isActive());
    QVERIFY(kavel.canFetchMore());
    QVERIFY2(kavel.fetchedCount() < 5000, qPrintable(QString::number(kavel.fetchedCount())));
    auto *grid = f.find<DataGrid>(QStringLiteral("Municípios"));
    grid->scrollToBottom();
    QCoreApplication::processEvents();
    QVERIFY(kavel.fetchedCount() < 10000);
    // The count is of the rows read so far.
    QVERIFY2(PositionLabel::text(kavel).endsWith(QLatin1Char('+')), qPrintable(PositionLabel::text(kavel)));
    const double window = peakMegabytes() - before;
    qInfo("janela: primeiras linhas de 902.500 em %lld ms, memória de pico +%.1f MB", shown, window);
    QVERIFY2(window < 60, qPrintable(QString::number(window)));

    QString out, err;
    QElapsedTimer cli;
    cli.start();
    QCOMPARE(TestSupport::run(QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados"),
                              {QStringLiteral("listar"), QStringLiteral("--sql"), cross}, f.state.folder.path(), &out,
                              &err),
             0);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const double cliPeak = children.ru_maxrss / 1024.0;
    qInfo("listar: 902.500 linhas em %lld ms, memória de pico %.1f MB", cli.elapsed(), cliPeak);
    QCOMPARE(out.count(QStringLiteral("\r\n")), 902501);
    QVERIFY2(cliPeak < 80, qPrintable(QString::number(cliPeak)));
}

void TestFreeQueries::longQueryCanBeCancelled()
{
    StateAppFixture f({QStringLiteral("1")});
    bool clicked = false;
    // The dialog shows after a second of work; "Cancelar" in it interrupts the engine.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QProgressDialog *dialog : f.window()->findChildren<QProgressDialog *>())
            if (dialog->isVisible() && !clicked) {
                for (QPushButton *button : dialog->findChildren<QPushButton *>())
                    if (QString(button->text()).remove(QLatin1Char('&')) == QLatin1String("Cancelar")) {
                        clicked = true;
                        QTest::mouseClick(button, Qt::LeftButton);
                    }
            }
    });
    poll.start(100);
    QElapsedTimer clock;
    clock.start();
    runStatement(f, QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c "
                                   "where x < 2000000000) select count(*) from c"));
    QVERIFY(clicked);
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(f.errors().size(), 1);
    QVERIFY2(f.errors().first().contains(QStringLiteral("interrompida")), qPrintable(f.errors().first()));
    // The window goes on working.
    runStatement(f, QStringLiteral("select * from Kavel"));
    QCOMPARE(f.app->Data()->ADOQueryKavel->recordCount(), 1);
}

void TestFreeQueries::editOfARowDeletedElsewhereKeepsTheTypedValues()
{
    StateAppFixture f({QStringLiteral("1"), QStringLiteral("2")});
    auto *municipio = f.find<QLineEdit>(QStringLiteral("Município :"));
    municipio->setFocus();
    municipio->selectAll();
    QTest::keyClicks(municipio, QStringLiteral("Novo Nome"));
    // Another program deletes the row being edited.
    f.sql(QStringLiteral("delete from Kavel where Municipio = 'M1'"));
    click(f, QStringLiteral("Gravar registro"));
    QCOMPARE(f.errors(), QStringList{QStringLiteral("O registro foi apagado por outro programa.")});
    QCOMPARE(municipio->text(), QStringLiteral("Novo Nome"));
    QVERIFY(f.app->Data()->ADOQueryKavel->isEditing());
    QCOMPARE(f.sql(contents), QStringLiteral("M2:2.0"));
}

QTEST_MAIN(TestFreeQueries)
#include "tst_freequeries.moc"
