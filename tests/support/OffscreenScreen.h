#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace TestSupport {

// Before the application starts: the offscreen platform with one screen of
// this size (its default screen, 800x600, is smaller than any the programs
// are used on). False when the screen could not be described.
inline bool offscreenScreen(const QSize &size)
{
    static QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral(R"({"screens":[{"name":"tela","x":0,"y":0,"width":%1,"height":%2,)"
                              R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    return true;
}

} // namespace TestSupport

// A test's main on a screen of the given size.
#define NUBREL_TEST_MAIN_ON_SCREEN(TestObject, size)                                                                   \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        if (!TestSupport::offscreenScreen(size))                                                                       \
            return 2;                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
