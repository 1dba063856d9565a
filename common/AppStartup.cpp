#include "common/AppStartup.h"

#include "common/SqlEngine.h"
#include "common/StepError.h"
#include "common/Translations.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <system_error>

namespace AppStartup {

bool wantsInit(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--init") == 0)
            return true;
    return false;
}

bool wantsHelp(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

bool hasDisplay(int argc, char *argv[], const QString &program)
{
    QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platforms = QString::fromLocal8Bit(argv[i + 1]);
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platforms.isEmpty())
        platforms = QStringLiteral("wayland;xcb");
    // Qt tries the platforms of the list in order; any one that can start will do.
    for (QString platform : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        platform = platform.section(QLatin1Char(':'), 0, 0).trimmed();
        if (platform == QLatin1String("xcb") ? x11 : platform.startsWith(QLatin1String("wayland")) ? wayland : true)
            return true;
    }
    std::fprintf(stderr,
                 "%s precisa de uma sessão gráfica, e nenhuma tela foi encontrada.\n"
                 "Abra o programa numa sessão gráfica ou use %s --help para ver as opções.\n",
                 qPrintable(program), qPrintable(program));
    return false;
}

int initDatabase(int &argc, char *argv[], const QString &fileName, const std::function<void(const QString &)> &create)
{
    // Preparing the working folder needs no display.
    QCoreApplication core(argc, argv);
    try {
        create(fileName);
    } catch (const ConnectionError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const StepError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("Banco de dados %s criado.\n", qPrintable(fileName));
    return 0;
}

void prepare(QApplication &app, const QString &name)
{
    QApplication::setApplicationName(name);
    Translations::installPortuguese(app);
}

FontWarmUp::FontWarmUp()
{
    // The font database's functions are thread-safe; the first one called
    // reads the system's font configuration, the largest part of start-up.
    try {
        m_thread = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error &) {
        // Without a second thread the main one reads the fonts when it first needs them.
    }
}

FontWarmUp::~FontWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool open(const std::function<void()> &open)
{
    try {
        open();
    } catch (const StepError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Without a display nobody could answer the message box.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::critical(nullptr, QStringLiteral("Nubrel"), e.message());
        return false;
    }
    return true;
}

void probeFirstTurn()
{
    if (!qEnvironmentVariableIsSet("NUBREL_STARTUP_PROBE"))
        return;
    QTimer::singleShot(0, [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

} // namespace AppStartup
