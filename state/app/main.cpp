#include "common/AppStartup.h"
#include "common/StepError.h"
#include "state/StateData.h"
#include "state/StateSchema.h"
#include "state/app/HandOver.h"
#include "state/app/StateApp.h"
#include "state/app/StateArtwork.h"
#include "state/app/TFormPrincipal.h"
#include "state/cli/StateCommandLine.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTextStream>

#include <cstdio>

#include <memory>

namespace {

// A subcommand runs without a window; the report only needs fonts, which the
// offscreen platform gives without a display.
int runCommand(int argc, char *argv[], const QStringList &arguments)
{
    std::unique_ptr<QCoreApplication> app;
    if (StateCommandLine::needsGui(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return StateCommandLine::run(arguments, out, err);
}

// The summary files to import on opening: "--abrir ARQUIVO..." (what the
// desktop passes for files opened with the state module).
QStringList filesToOpen(const QStringList &arguments)
{
    if (arguments.value(0) != QLatin1String("--abrir"))
        return {};
    return arguments.mid(1);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // "--servidor URL" (or NUBREL_SERVIDOR) puts the window and every command on a server.
    QString server;
    try {
        server = StateCommandLine::takeServer(arguments);
    } catch (const StepError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    if (!server.isEmpty())
        StateData::setServer(server);
    if (StateCommandLine::isCommand(arguments))
        return runCommand(argc, argv, arguments);

    if (AppStartup::wantsInit(argc, argv)) {
        if (!StateData::server().isEmpty())
            return AppStartup::initDatabase(argc, argv, StateData::server(), StateSchema::createOnServer);
        return AppStartup::initDatabase(argc, argv, StateSchema::fileName, StateSchema::create);
    }
    if (!AppStartup::hasDisplay(argc, argv, QStringLiteral("Nubrel2012Estados")))
        return 1;

    QApplication app(argc, argv);
    AppStartup::prepare(app, QStringLiteral("Nubrel2012Estados"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nubrel.Estados"));
    QApplication::setWindowIcon(QIcon(StateArtwork::logo(64)));
    const QStringList files = filesToOpen(arguments);
    // A state module already running on this folder imports them instead.
    if (!files.isEmpty() && HandOver::send(files))
        return 0;

    std::unique_ptr<StateWindows::StateApp> windows;
    if (!AppStartup::open([&] { windows = std::make_unique<StateWindows::StateApp>(); }))
        return 1;
    StateWindows::TFormPrincipal *window = windows->FormPrincipal();
    window->resize(1000, 640);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    HandOver handOver(*window);
    window->show();
    if (!files.isEmpty())
        QMetaObject::invokeMethod(
            window, [window, files] { window->importFiles(files); }, Qt::QueuedConnection);
    AppStartup::probeFirstTurn();
    return app.exec();
}
