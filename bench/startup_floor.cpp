// The floor of the start-up benchmark: a bare Qt program that opens a
// database file, reads every row of the given tables and shows a window,
// then prints "ready" at the first turn of its event loop and ends.
//   bench_startup_floor <database file> <table>...

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QVariant>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: %s <banco> <tabela>...\n", argv[0]);
        return 2;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(args.at(1));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    qint64 values = 0;
    for (int t = 2; t < args.size(); ++t) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select * from \"%1\"").arg(args.at(t)))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 1;
        }
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c)
                values += q.value(c).isNull() ? 0 : 1;
    }
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("%1 valores lidos").arg(values), &window));
    window.show();
    QTimer::singleShot(0, [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}
