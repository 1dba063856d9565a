// The floor of the start-up benchmark: a bare Qt program that opens a
// database file, reads every row of the given tables and shows a window,
// then prints "ready" at the first turn of its event loop and ends. The
// window is one label, or with --form a record form: a label and a box
// holding the first row's value for each column of the last table, as a
// window showing one record of a table would.
//   bench_startup_floor [--form] <database file> <table>...

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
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
    QStringList args = QApplication::arguments();
    const bool form = args.size() > 1 && args.at(1) == QLatin1String("--form");
    if (form)
        args.removeAt(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: %s [--form] <banco> <tabela>...\n", argv[0]);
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
    QSqlRecord names;
    QVariantList firstRow;
    for (int t = 2; t < args.size(); ++t) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select * from \"%1\"").arg(args.at(t)))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 1;
        }
        names = q.record();
        firstRow.clear();
        const int columns = names.count();
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                values += q.value(c).isNull() ? 0 : 1;
            if (firstRow.isEmpty())
                for (int c = 0; c < columns; ++c)
                    firstRow << q.value(c);
        }
    }
    QMainWindow window;
    if (form) {
        auto *record = new QWidget(&window);
        auto *layout = new QFormLayout(record);
        for (int c = 0; c < names.count(); ++c)
            layout->addRow(names.fieldName(c), new QLineEdit(firstRow.value(c).toString(), record));
        window.setCentralWidget(record);
    } else {
        window.setCentralWidget(new QLabel(QStringLiteral("%1 valores lidos").arg(values), &window));
    }
    window.show();
    QTimer::singleShot(0, [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}
