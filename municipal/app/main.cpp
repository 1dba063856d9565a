/*
 * Starts the municipality program. It answers --help and --init before any window exists, then
 * checks for a graphical session. After that it prepares the application, takes the per-database
 * lock, builds the windows inside AppStartup::open, and shows the entry window. The exit code is 1
 * when the display check or the open step fails; otherwise it is the event loop's result.
 */
#include "common/AppStartup.h"
#include "common/InstanceLock.h"
#include "municipal/app/Artwork.h"
#include "municipal/app/MunicipalApp.h"
#include "municipal/app/TFormPrincipal.h"
#include "municipal/data/MunicipalSchema.h"

#include <QApplication>
#include <QIcon>

#include <memory>

#include <cstdio>

namespace {

const char usage[] = "Uso: Nubrel2012Municipios [--init | --help]\n"
                     "Abre o módulo municipal sobre o banco Nubrel2012Municipios.db da pasta atual.\n"
                     "\n"
                     "  --init   cria um banco novo e vazio na pasta atual (nunca sobre um existente)\n"
                     "  --help   mostra esta ajuda\n"
                     "\n"
                     "Saída: 0 programa encerrado pelo usuário, 1 banco ausente ou sem sessão gráfica.\n";

} // namespace

int main(int argc, char *argv[])
{
    // When wantsHelp accepts the command line, init is never considered, so help wins over --init.
    if (AppStartup::wantsHelp(argc, argv)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (AppStartup::wantsInit(argc, argv))
        return AppStartup::initDatabase(argc, argv, MunicipalSchema::fileName, MunicipalSchema::create);
    // The display is checked before QApplication is built.
    if (!AppStartup::hasDisplay(argc, argv, QStringLiteral("Nubrel2012Municipios")))
        return 1;

    QApplication app(argc, argv);
    // The reference tables take long enough to read that the fonts are ready when the windows need them.
    const AppStartup::FontWarmUp fonts;
    AppStartup::prepare(app, QStringLiteral("Nubrel2012Municipios"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nubrel.Municipios"));
    QApplication::setWindowIcon(QIcon(Artwork::logo(64)));

    // The lock and the windows are created inside the callback but held here, so both live until
    // main returns. Being declared later, windows is destroyed before the lock.
    std::unique_ptr<InstanceLock> lock;
    std::unique_ptr<MunicipalWindows::MunicipalApp> windows;
    const bool opened = AppStartup::open([&] {
        // The municipality module is single-user: one program per database file.
        lock = std::make_unique<InstanceLock>(MunicipalSchema::fileName);
        windows = std::make_unique<MunicipalWindows::MunicipalApp>();
    });
    if (!opened)
        return 1;
    windows->FormPrincipal()->show();
    AppStartup::probeFirstTurn();
    return app.exec();
}
