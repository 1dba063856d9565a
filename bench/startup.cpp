// Start-up of both programs against a floor measured in the same run: the
// time from starting the process to the first turn of its event loop with
// the main window shown, for the program and for a bare Qt program that
// opens the same database, reads its tables and shows a window. Runs are
// interleaved; prints the median of each, their ratio, and the same for the
// whole process (start to exit). The state module's window shows a record
// of its table: it is also compared with the floor showing a record form
// (bench_startup_floor --form).
//   bench_startup [runs]

#include "municipal/data/MunicipalSchema.h"
#include "state/StateSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QString binDir = QStringLiteral(NUBREL_BIN_DIR);

struct Timing
{
    double firstTurn; // ms
    double whole;     // ms
};

// One start of `program` in `folder`, waiting for its "ready".
Timing startOnce(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("NUBREL_STARTUP_PROBE"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray out;
    while (!out.contains("ready\n") && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    const double firstTurn = clock.nsecsElapsed() / 1e6;
    process.waitForFinished(30000);
    const double whole = clock.nsecsElapsed() / 1e6;
    if (!out.contains("ready\n") || process.exitCode() != 0) {
        std::fprintf(stderr, "%s falhou: %s\n", qPrintable(program), process.readAllStandardError().constData());
        std::exit(1);
    }
    return {firstTurn, whole};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void compare(const char *name, const QString &program, const QStringList &floorArguments, const QString &folder,
             int runs, bool withForm)
{
    const QString floor = binDir + QStringLiteral("/bench_startup_floor");
    const QStringList formArguments = QStringList{QStringLiteral("--form")} + floorArguments;
    startOnce(program, {}, folder); // warm the file cache
    startOnce(floor, floorArguments, folder);
    if (withForm)
        startOnce(floor, formArguments, folder);
    std::vector<double> real, realWhole, bare, bareWhole, form, formWhole;
    for (int i = 0; i < runs; ++i) {
        const Timing r = startOnce(program, {}, folder);
        const Timing f = startOnce(floor, floorArguments, folder);
        real.push_back(r.firstTurn);
        realWhole.push_back(r.whole);
        bare.push_back(f.firstTurn);
        bareWhole.push_back(f.whole);
        if (withForm) {
            const Timing g = startOnce(floor, formArguments, folder);
            form.push_back(g.firstTurn);
            formWhole.push_back(g.whole);
        }
    }
    std::printf("%-22s first turn     median %7.1f ms   floor %7.1f ms   ratio %5.2f\n", name, median(real),
                median(bare), median(real) / median(bare));
    std::printf("%-22s whole process  median %7.1f ms   floor %7.1f ms   ratio %5.2f\n", name, median(realWhole),
                median(bareWhole), median(realWhole) / median(bareWhole));
    if (!withForm)
        return;
    std::printf("%-22s first turn     median %7.1f ms   form  %7.1f ms   ratio %5.2f\n", name, median(real),
                median(form), median(real) / median(form));
    std::printf("%-22s whole process  median %7.1f ms   form  %7.1f ms   ratio %5.2f\n", name, median(realWhole),
                median(formWhole), median(realWhole) / median(formWhole));
}

// Adds `rows` summary records to a state database, as after a cycle's imports.
void fillState(const QString &file, int rows)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-state"));
        db.setDatabaseName(file);
        if (!db.open() || !db.transaction()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
            std::exit(1);
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into Kavel (Municipio, UF, IIP, IB, \"A1_N°\", \"A1_%\", Periodo, CodMun, "
                                 "IIPalb, IBalb) values (?, 'MG', ?, ?, ?, ?, 'Jan/2012', ?, ?, ?)"));
        for (int i = 0; i < rows; ++i) {
            const QVariantList values{QStringLiteral("Município %1").arg(i + 1),
                                      (i % 60) / 10.0,
                                      (i % 80) / 10.0,
                                      i % 9,
                                      (i % 100) / 3.0,
                                      3100000 + i,
                                      (i % 20) / 10.0,
                                      (i % 30) / 10.0};
            for (int v = 0; v < values.size(); ++v)
                q.bindValue(v, values[v]);
            if (!q.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                std::exit(1);
            }
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-state"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    QTemporaryDir municipal;
    QTemporaryDir state;
    MunicipalSchema::create(municipal.filePath(MunicipalSchema::fileName));
    StateSchema::create(state.filePath(StateSchema::fileName));
    constexpr int stateRows = 853; // the municipalities of the largest state
    fillState(state.filePath(StateSchema::fileName), stateRows);

    std::printf("Start to the first event-loop turn with the main window shown, %d interleaved runs\n", runs);
    compare("Nubrel2012Municipios", binDir + QStringLiteral("/Nubrel2012Municipios"),
            {MunicipalSchema::fileName, QStringLiteral("EstadosDoBrasil"), QStringLiteral("MunicípiosDoBrasil")},
            municipal.path(), runs, false);
    compare("Nubrel2012Estados", binDir + QStringLiteral("/Nubrel2012Estados"),
            {StateSchema::fileName, QStringLiteral("Kavel")}, state.path(), runs, true);
    return 0;
}
