/*
 * Tests LateLibrary, which binds function pointers by name from a library given by soname and
 * throws the template's error type, with a message built by the supplied function, when the
 * library or the symbol cannot be resolved. One test binds strlen from the C library and calls it;
 * a data-driven test checks that a missing library and a missing symbol each raise the formatted
 * message naming what is missing.
 */
#include "common/LateLibrary.h"
#include "common/StepError.h"

#include <QTest>

#include <cstring>

namespace {

// Builds the error text around what is missing; the second test checks both the prefix and the
// name inside it.
QString missing(const QString &reason)
{
    return QStringLiteral("Falta a biblioteca: %1").arg(reason);
}

} // namespace

// Libraries opened on first use: their calls work, and what cannot be found
// says which library or call is missing.
class TestLateLibrary : public QObject
{
    Q_OBJECT

private slots:
    void aFoundCallWorks()
    {
        const LateLibrary<StepError> c("libc.so.6", missing);
        // Typing the pointer from std::strlen makes the bound symbol callable with its real
        // signature.
        decltype(&std::strlen) length = nullptr;
        c.bind(length, "strlen");
        QCOMPARE(length("Breteau"), std::size_t(7));
    }

    void whatIsMissingIsNamed_data()
    {
        QTest::addColumn<QByteArray>("soname");
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<QString>("named");
        QTest::newRow("library") << QByteArray("libnubrel-ausente.so.9") << QByteArray("strlen")
                                 << QStringLiteral("libnubrel-ausente.so.9");
        QTest::newRow("call") << QByteArray("libc.so.6") << QByteArray("nubrel_chamada_ausente")
                              << QStringLiteral("nubrel_chamada_ausente");
    }

    void whatIsMissingIsNamed()
    {
        QFETCH(QByteArray, soname);
        QFETCH(QByteArray, call);
        QFETCH(QString, named);
        try {
            const LateLibrary<StepError> library(soname.constData(), missing);
            void (*function)() = nullptr;
            library.bind(function, call.constData());
            QFAIL("nothing missing was reported");
        } catch (const StepError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Falta a biblioteca: ")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestLateLibrary)
#include "tst_latelibrary.moc"
