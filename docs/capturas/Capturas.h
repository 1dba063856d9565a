#pragma once

// What the programs that take the user guide's pictures share: saving a
// window, clicking a button by its caption, choosing a tab.
#include "common/Dialogs.h"
#include "common/Translations.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <functional>

namespace Capturas {

struct State
{
    QDir output;
    bool failed = false;
};

inline State &state()
{
    static State s;
    return s;
}

// Reports what could not be done; the program then ends with an error.
inline void fail(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    state().failed = true;
}

inline void save(QWidget *window, const QString &name)
{
    window->show();
    QApplication::processEvents();
    if (!window->grab().save(state().output.filePath(name + QStringLiteral(".png"))))
        fail(QStringLiteral("Não foi possível gravar %1.png").arg(name));
}

inline void click(QWidget *root, const QString &caption)
{
    auto *button = qobject_cast<QAbstractButton *>(TestSupport::findByCaption(root, caption));
    if (!button)
        return fail(QStringLiteral("Botão \"%1\" não encontrado").arg(caption));
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void showTab(QTabWidget *tabs, const QString &title)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).remove(QLatin1Char('&')) == title) // without its Alt+letter mark
            tabs->setCurrentIndex(i);
}

inline QTabWidget *tabsWith(QWidget *root, const QString &title)
{
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove(QLatin1Char('&')) == title) // without its Alt+letter mark
                return tabs;
    return nullptr;
}

// Runs `take` offscreen with pictures going to the folder named by the only
// argument, with the numbers and Qt's own texts a Brazilian user sees; every
// question is left unanswered, since the sample survey needs none. Returns
// the exit code.
inline int run(int argc, char *argv[], const std::function<void()> &take)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "pt_BR.UTF-8");
    qputenv("LANG", "pt_BR.UTF-8");
    QApplication app(argc, argv);
    Translations::installPortuguese(app);
    if (argc != 2) {
        std::fprintf(stderr, "Uso: %s PASTA\n", argv[0]);
        return 2;
    }
    state().output.setPath(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    state().output.mkpath(QStringLiteral("."));
    Dialogs::setScripted(true);
    const auto home = TestSupport::ownHome();
    take();
    return state().failed ? 1 : 0;
}

} // namespace Capturas
