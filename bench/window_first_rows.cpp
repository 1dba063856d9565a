// Opens the state module's window on the database of the current folder,
// shows the table view, and prints the seconds until its first rows are
// painted, the seconds to scroll to the last row and paint it, and the peak
// memory in MB.
#include "common/DataGrid.h"
#include "state/app/StateApp.h"
#include "state/app/TFormPrincipal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    StateWindows::StateApp state;
    state.FormPrincipal()->show();
    state.FormPrincipal()->findChild<QTabWidget *>()->setCurrentIndex(1);
    auto *grid = state.FormPrincipal()->findChild<DataGrid *>();
    QCoreApplication::processEvents();
    grid->viewport()->grab();
    const double first = clock.nsecsElapsed() / 1e9;
    clock.restart();
    grid->scrollToBottom();
    QCoreApplication::processEvents();
    grid->viewport()->grab();
    const double scroll = clock.nsecsElapsed() / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f %.3f %.1f %d\n", first, scroll, usage.ru_maxrss / 1024.0, grid->model()->rowCount());
    return 0;
}
