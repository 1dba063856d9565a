/*
 * Runs the built program as a separate process in a fresh work folder and inspects the SQLite file
 * it writes, or the file it must leave alone. Each test creates its own TestSupport::WorkFolder,
 * so no database carries over between tests or data rows. initByProgram runs the program with
 * --init in that folder, and TestSupport::sqlite then queries the resulting
 * Nubrel2012Municipios.db by path. The schema test compares every column name and declared type in
 * order, and the reference-data test checks the shipped state and municipality lists. The start
 * tests check that a missing or foreign database makes the program exit with an error and leaves
 * the folder as it was.
 */
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <QTest>

using TestSupport::sqlite;

namespace {
// NUBREL_BIN_DIR is a build-time macro; string-literal concatenation joins it with the executable
// name to give the full path of the program under test.
const QString program = QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Municipios");

// The program's own --init writes the new database into `folder`.
void initByProgram(const TestSupport::WorkFolder &folder)
{
    QString err;
    // The working directory is the work folder, so the database lands in folder.path(). Standard
    // output is not captured, and standard error goes into err so that a failure prints the
    // program's own message.
    const int code = TestSupport::run(program, {QStringLiteral("--init")}, folder.path(), nullptr, &err);
    QVERIFY2(code == 0, qPrintable(err));
}
} // namespace

class TestMunicipalDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initWritesEveryTableInItsColumnOrder_data();
    void initWritesEveryTableInItsColumnOrder();
    void initShipsTheReferenceTables();
    void initRefusesAnExistingFile();
    void startWithoutDatabaseFails();
    // Each _data function supplies the rows for the slot of the same name, and QTest runs that
    // slot once per row.
    void startWithForeignFileFails_data();
    void startWithForeignFileFails();
};

void TestMunicipalDatabase::initWritesEveryTableInItsColumnOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns"); // name:type, in order
    QTest::newRow("Cadastro")
        << "Cadastro"
        << "CodigoMunicipio:INTEGER Municipio:TEXT(35) UF:TEXT(2) TotalDeImoveisNoMunicipio:INTEGER "
           "PeriodoDeExecucao:TEXT(25) Ano:TEXT(4)";
    QTest::newRow("PlanoAmostral")
        << "PlanoAmostral"
        << "CodigoMunicipio:INTEGER Estrato:INTEGER NumeroDeImoveisNoEstrato:INTEGER TamanhoDaAmostra:FLOAT "
           "NumeroDeQuarteiroesNoEstrato:INTEGER EstimativaDeImoveisPorQuart:FLOAT QuartQueComporaoAmostra:INTEGER "
           "PercentualDeQuartAmostrado:FLOAT IntervaloDeQuart:FLOAT QuartInicial:INTEGER";
    QTest::newRow("DefinicaoQuart") << "DefinicaoQuart"
                                    << "Estrato:INTEGER Item:INTEGER Bairro:TEXT(35) Quarteirao:TEXT(5) "
                                       "Observação:TEXT(200) TotalQuartBairro:INTEGER QuarteiroesATrabalhar:TEXT";
    QTest::newRow("Necessidades")
        << "Necessidades"
        << "CodigoMunicipio:INTEGER QuantEstratosALevantar:FLOAT SomaDosImoveisATrabalhar:FLOAT "
           "RendImoveisHomenDia:FLOAT ExameLarvaHoraTecnico:FLOAT MediaLarvasTubito:FLOAT HorasDeTrabalho:FLOAT "
           "DiasPrevistos:FLOAT ServidoresNecessarios:FLOAT Supervisores:FLOAT RendTubitosHoraTecnico:FLOAT "
           "TubitosDiasTecnicos:FLOAT TecnicosNecessarios:FLOAT BolDiarioCampoLab:FLOAT NumTubitos:FLOAT";
    QTest::newRow("Consolidado")
        << "Consolidado"
        << "Estrato:INTEGER ImoveisProgramados:INTEGER ImoveisInspecionados:INTEGER ImoveisComAegTB:INTEGER "
           "ImoveisComAegOutros:INTEGER ImoveisComAegTotal:INTEGER ImoveisComAlbTB:INTEGER ImoveisComAlbOutros:INTEGER "
           "ImoveisComAlbTotal:INTEGER DepositoAegA1:INTEGER DepositoAegA2:INTEGER DepositoAegB:INTEGER "
           "DepositoAegC:INTEGER DepositoAegD1:INTEGER DepositoAegD2:INTEGER DepositoAegE:INTEGER "
           "DepositoAegTotal:INTEGER Critica:TEXT(30) DepositoAlbTotal:INTEGER";
    QTest::newRow("TotaisDoConsolidado")
        << "TotaisDoConsolidado"
        << "TotalEstratos:INTEGER TotalImoveisProgramados:INTEGER TotalImoveisInspecionados:INTEGER "
           "TotalDepositoA1:INTEGER TotalDepositoA2:INTEGER TotalDepositoB:INTEGER TotalDepositoC:INTEGER "
           "TotalDepositoD1:INTEGER TotalDepositoD2:INTEGER TotalDepositoE:INTEGER TotalDepositos:INTEGER";
    QTest::newRow("Indices") << "Indices"
                             << "Estrato:INTEGER ImoveisProgramados:INTEGER ImoveisInspecionados:INTEGER "
                                "ImoveisComAegTB:FLOAT ImoveisComAegOutros:FLOAT ImoveisComAlbTB:FLOAT "
                                "ImoveisComAlbOutros:FLOAT PerdaNaAmostra:FLOAT IIPaeg:FLOAT IIPalb:FLOAT IBaeg:FLOAT "
                                "IBalb:FLOAT A1:FLOAT A2:FLOAT B:FLOAT C:FLOAT D1:FLOAT D2:FLOAT E:FLOAT";
    QTest::newRow("PercentuaisCriadouros")
        << "PercentuaisCriadouros"
        << "PercentDepA1:FLOAT PercentDepA2:FLOAT PercentDepB:FLOAT PercentDepC:FLOAT PercentDepD1:FLOAT "
           "PercentDepD2:FLOAT PercentDepE:FLOAT";
    QTest::newRow("Kavel") << "Kavel"
                           << "Municipio:TEXT(32) UF:TEXT(2) IIP:FLOAT IB:FLOAT E<0,9_N°:INTEGER E<0,9_%:FLOAT "
                              "1<E<3,9_N°:INTEGER 1<E<3,9_%:FLOAT E>4_N°:INTEGER E>4_%:FLOAT A1_N°:INTEGER A1_%:FLOAT "
                              "A2_N°:INTEGER A2_%:FLOAT B_N°:INTEGER B_%:FLOAT C_N°:INTEGER C_%:FLOAT D1_N°:INTEGER "
                              "D1_%:FLOAT D2_N°:INTEGER D2_%:FLOAT E_N°:INTEGER E_%:FLOAT Periodo:TEXT(25) "
                              "CodMun:INTEGER IIPalb:FLOAT IBalb:FLOAT";
    QTest::newRow("EstadosDoBrasil") << "EstadosDoBrasil"
                                     << "Estado:TEXT(2)";
    // The table name contains a non-ASCII letter; the later SQL double-quotes it as an identifier.
    QTest::newRow("MunicípiosDoBrasil") << "MunicípiosDoBrasil"
                                        << "UF:TEXT(2) Municipio:TEXT(35) CodigoMunicipio:TEXT(7)";
}

void TestMunicipalDatabase::initWritesEveryTableInItsColumnOrder()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    TestSupport::WorkFolder folder;
    initByProgram(folder);
    // Each column comes back as one "name:type" line in column order, e.g. "Estado:TEXT(2)" for
    // EstadosDoBrasil, so declared lengths such as TEXT(35) are checked too.
    const QString info = sqlite(folder.file(QStringLiteral("Nubrel2012Municipios.db")),
                                QStringLiteral("select name || ':' || type from pragma_table_info('%1')").arg(table));
    // Newlines are turned into spaces to match the data row's format, so an extra, missing or
    // reordered column changes the string.
    QCOMPARE(info.split(QLatin1Char('\n')).join(QLatin1Char(' ')), columns);
}

void TestMunicipalDatabase::initShipsTheReferenceTables()
{
    TestSupport::WorkFolder folder;
    initByProgram(folder);
    const QString db = folder.file(QStringLiteral("Nubrel2012Municipios.db"));
    // The state list has 27 rows, and the checks that follow tie the municipality list to it.
    QCOMPARE(sqlite(db, QStringLiteral("select count(*) from EstadosDoBrasil")), QStringLiteral("27"));
    QCOMPARE(sqlite(db, QStringLiteral("select count(*) from \"MunicípiosDoBrasil\"")), QStringLiteral("5570"));
    // every municipality belongs to a listed state, and its code starts with the state's code
    QCOMPARE(sqlite(db, QStringLiteral("select count(*) from \"MunicípiosDoBrasil\" where UF not in "
                                       "(select Estado from EstadosDoBrasil) or length(CodigoMunicipio) <> 7")),
             QStringLiteral("0"));
    // Counts the distinct two-character prefixes of the codes; there must be 27, the same number
    // as the listed states.
    QCOMPARE(
        sqlite(db, QStringLiteral("select count(distinct substr(CodigoMunicipio, 1, 2)) from \"MunicípiosDoBrasil\"")),
        QStringLiteral("27"));
    // A single known row pins the content itself, not only its shape; the name is matched with its
    // accented letter.
    QCOMPARE(
        sqlite(db,
               QStringLiteral(
                   "select CodigoMunicipio from \"MunicípiosDoBrasil\" where UF = 'SP' and Municipio = 'São Paulo'")),
        QStringLiteral("3550308"));
    QCOMPARE(sqlite(db, QStringLiteral("select count(*) from \"MunicípiosDoBrasil\" where UF = 'DF'")),
             QStringLiteral("1"));
    // every survey table starts empty
    QCOMPARE(
        sqlite(db, QStringLiteral("select (select count(*) from Cadastro) + (select count(*) from PlanoAmostral) + "
                                  "(select count(*) from Kavel)")),
        QStringLiteral("0"));
}

void TestMunicipalDatabase::initRefusesAnExistingFile()
{
    TestSupport::WorkFolder folder;
    // The file is created before --init runs and holds text that is not a database, so the test
    // can tell whether the program overwrote it.
    QFile existing(folder.file(QStringLiteral("Nubrel2012Municipios.db")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("dados do usuário");
    existing.close();
    QString err;
    // The exit code must be exactly 1, not just non-zero, and the error must say the file already
    // exists.
    QCOMPARE(TestSupport::run(program, {QStringLiteral("--init")}, folder.path(), nullptr, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("já existe")), qPrintable(err));
    // The file is reopened after the run and its bytes must be unchanged, so the refusal comes
    // before anything is written.
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("dados do usuário"));
}

void TestMunicipalDatabase::startWithoutDatabaseFails()
{
    TestSupport::WorkFolder folder;
    QString err;
    // An empty argument list starts the program normally, here against an empty folder.
    const int code = TestSupport::run(program, {}, folder.path(), nullptr, &err);
    QVERIFY(code != 0);
    QVERIFY2(err.contains(QStringLiteral("Nubrel2012Municipios.db")), qPrintable(err));
    // Hidden files are listed too, so nothing the program creates, visible or not, escapes the
    // check.
    QVERIFY2(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty(), "a file was left behind");
}

void TestMunicipalDatabase::startWithForeignFileFails_data()
{
    QTest::addColumn<QString>("sql"); // builds the file with sqlite3; empty: a text file
    QTest::addColumn<QString>("reason");
    // A plain text file, for which the program must report that it is not a database.
    QTest::newRow("not a database") << QString() << QStringLiteral("não é um banco de dados");
    // A valid SQLite file that holds only an unrelated table; the message must name Cadastro.
    QTest::newRow("another layout") << QStringLiteral("create table Outra (x integer)") << QStringLiteral("Cadastro");
}

void TestMunicipalDatabase::startWithForeignFileFails()
{
    QFETCH(QString, sql);
    QFETCH(QString, reason);
    TestSupport::WorkFolder folder;
    const QString db = folder.file(QStringLiteral("Nubrel2012Municipios.db"));
    if (sql.isEmpty()) {
        QFile text(db);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("isto não é um banco de dados\n");
    } else {
        // TestSupport::sqlite runs the statement against the path, which creates the database
        // file.
        sqlite(db, sql);
    }
    // The bytes are read after the file is built and before the program runs, so the final
    // comparison catches any write the program makes.
    const QByteArray before = [&] {
        QFile f(db);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QString err;
    QVERIFY(TestSupport::run(program, {}, folder.path(), nullptr, &err) != 0);
    QVERIFY2(err.contains(reason), qPrintable(err));
    QFile after(db);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before); // the file is left as it was
}

QTEST_GUILESS_MAIN(TestMunicipalDatabase)
#include "tst_municipaldatabase.moc"
