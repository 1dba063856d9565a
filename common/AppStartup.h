#pragma once

#include <QString>

#include <functional>
#include <thread>

class QApplication;

// What both programs do on starting, around their own database and windows.
namespace AppStartup {

// True when the command line asks for a new, empty database ("--init").
bool wantsInit(int argc, char *argv[]);

// True when the command line asks for the usage ("--help" or "-h").
bool wantsHelp(int argc, char *argv[]);

// True when a window can be shown: a platform that needs no display was
// chosen, or the session has one. Otherwise says in Portuguese on stderr that
// `program` needs a graphical session and returns false, where Qt would abort.
bool hasDisplay(int argc, char *argv[], const QString &program);

// Writes the new database with `create`, without a display: says so on stdout,
// or gives the reason on stderr. Returns the exit code: 0, 1 refused, 2 a
// server that cannot be reached.
int initDatabase(int &argc, char *argv[], const QString &fileName, const std::function<void(const QString &)> &create);

// Names the application and installs the Portuguese translations.
void prepare(QApplication &app, const QString &name);

// Reads the system's list of fonts on another core while the main thread
// opens the database and builds the windows; the first text laid out waits
// for it only if it has not ended. Worth it where the main thread has work
// of its own before the first text (the state module's first page of rows
// is read too soon for the second thread to pay for itself). Create right
// after the application, so that it ends (joined) before the application does.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::thread m_thread;
};

// Runs `open` (the lock, the database, the windows). When it throws StepError
// the reason goes to stderr and, with a display, to a message box; returns false.
bool open(const std::function<void()> &open);

// With NUBREL_STARTUP_PROBE in the environment, prints "ready" on stdout at
// the first turn of the event loop and ends the program: the mark the
// start-up benchmark times. Call after showing the main window.
void probeFirstTurn();

} // namespace AppStartup
