/*
 * Tests saving a file into the user's documents folder through DocumentsFile::save, which takes a
 * question object, a bare file name and a writer callback that fills the path it is given. Each
 * test runs in a fresh work folder set as HOME, so the documents location resolves inside it and
 * the tests can list that folder exactly. Dialogs run scripted: answers are queued with answerNext
 * and every dialog shown is recorded, so the tests can check the replace question, its default
 * button and the desktop-open step. The tests expect save to return the written path, or an empty
 * string when the user declines to replace.
 */
#include "common/DialogQuestions.h"
#include "common/Dialogs.h"
#include "common/DocumentsFile.h"
#include "common/StepError.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file simply fails the
// content comparison.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Throws StepError on an open failure or a short write, the same error type the throwing writer
// below uses.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw StepError(QStringLiteral("falhou"));
}

} // namespace

// Files handed to the user in the documents folder: asked before replacing,
// written whole or not at all, opened through the dialog seam.
class TestDocumentsFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new folder for each test; cleanup resets it, so no file from one test is seen by the
        // next.
        m_folder = std::make_unique<TestSupport::WorkFolder>();
        // HOME points at the work folder and XDG_CONFIG_HOME is cleared so that QStandardPaths
        // derives the documents folder from the work folder; the check below fails the test if
        // something still redirects it elsewhere.
        qputenv("HOME", m_folder->path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        // Scripted dialogs record what would be shown and take queued answers instead of waiting
        // for a user.
        Dialogs::setScripted(true);
        Dialogs::clearShownAndAnswers();
        m_documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(m_documents.startsWith(m_folder->path()));
    }
    void cleanup() { m_folder.reset(); }

    void savesAsksAndReplaces()
    {
        const QString path = DocumentsFile::save(m_ask, QStringLiteral("Tabela São.xlsx"),
                                                 [](const QString &p) { writeBytes(p, "primeiro"); });
        QCOMPARE(path, QDir(m_documents).filePath(QStringLiteral("Tabela São.xlsx")));
        QCOMPARE(contents(path), QByteArray("primeiro"));
        // The first save asks nothing, and the last dialog recorded is the desktop-open step.
        QCOMPARE(Dialogs::shown().last().kind, QStringLiteral("desktop"));
        // "Não" keeps the old file and opens nothing.
        Dialogs::clearShownAndAnswers();
        // Declining the replace question makes save return an empty path, and the writer's bytes
        // never reach the file.
        Dialogs::answerNext(false);
        QCOMPARE(DocumentsFile::save(m_ask, QStringLiteral("Tabela São.xlsx"),
                                     [](const QString &p) { writeBytes(p, "segundo"); }),
                 QString());
        QCOMPARE(contents(path), QByteArray("primeiro"));
        QCOMPARE(Dialogs::shown().size(), 1);
        // Only the question was shown, and its default button is No, so simply confirming the
        // dialog keeps the old file.
        QCOMPARE(Dialogs::shown().first().defaultButton, Dialogs::DefaultButton::No);
        // With yes queued, the third writer's content replaces the file.
        Dialogs::answerNext(true);
        DocumentsFile::save(m_ask, QStringLiteral("Tabela São.xlsx"),
                            [](const QString &p) { writeBytes(p, "terceiro"); });
        QCOMPARE(contents(path), QByteArray("terceiro"));
    }

    void failedWriteLeavesTheOldFile()
    {
        const QString path =
            DocumentsFile::save(m_ask, QStringLiteral("a.xlsx"), [](const QString &p) { writeBytes(p, "bom"); });
        Dialogs::answerNext(true);
        // The writer writes part of its content and then throws; save must let the StepError
        // through and leave the old bytes in place.
        QVERIFY_THROWS_EXCEPTION(StepError, DocumentsFile::save(m_ask, QStringLiteral("a.xlsx"), [](const QString &p) {
                                     writeBytes(p, "pela met");
                                     throw StepError(QStringLiteral("disco cheio"));
                                 }));
        QCOMPARE(contents(path), QByteArray("bom"));
        // Listing hidden files as well shows that no partial or temporary file is left beside the
        // original.
        QCOMPARE(QDir(m_documents).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.xlsx")});
    }

    // Each row is something other than a plain file name in the documents folder: empty, climbing
    // out with ../, containing a separator, or starting with a dot.
    void refusesWhatIsNotAFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("folder") << "../fora.xlsx";
        QTest::newRow("slash in a name") << "Santa Rita/PB-Consolidado Estados.xlsx";
        QTest::newRow("hidden") << ".oculto.xlsx";
    }

    void refusesWhatIsNotAFileName()
    {
        QFETCH(QString, name);
        bool written = false;
        // The flag records any call, since the writer must never run for a refused name.
        QVERIFY_THROWS_EXCEPTION(StepError, DocumentsFile::save(m_ask, name, [&](const QString &) { written = true; }));
        QVERIFY(!written);
        QCOMPARE(QDir(m_documents).entryList(QDir::Files | QDir::Hidden), QStringList());
        // fora.xlsx is where a followed ../ name would end up, outside the documents folder.
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("fora.xlsx"))));
    }

private:
    std::unique_ptr<TestSupport::WorkFolder> m_folder;
    QString m_documents;
    // Built with a null parent; every save call in these tests asks its questions through it.
    DialogQuestions m_ask{nullptr};
};

QTEST_MAIN(TestDocumentsFile)
#include "tst_documentsfile.moc"
