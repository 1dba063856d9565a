#include "common/AppStartup.h"
#include "common/InstanceLock.h"
#include "municipal/app/Artwork.h"
#include "municipal/app/MunicipalApp.h"
#include "municipal/app/TFormPrincipal.h"
#include "municipal/data/MunicipalSchema.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char *argv[])
{
    if (AppStartup::wantsInit(argc, argv))
        return AppStartup::initDatabase(argc, argv, MunicipalSchema::fileName, MunicipalSchema::create);

    QApplication app(argc, argv);
    AppStartup::prepare(app, QStringLiteral("Nubrel2012Municipios"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nubrel.Municipios"));
    QApplication::setWindowIcon(QIcon(Artwork::logo(64)));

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
