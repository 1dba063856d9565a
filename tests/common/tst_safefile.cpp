/*
 * Tests SafeFile and the dialog seam. The cleanName rows show which characters become "_",
 * including path separators and a leading dot. The write tests check that a file is replaced
 * whole, that a fill which throws leaves the old file and no temporary beside it, and that
 * failures name the path. The question tests check that Dialogs, DialogQuestions and
 * ScriptedQuestions all log the default button the caller asked for, that they draw answers from
 * one queue, and that mayReplace asks only about an existing file, with No as the default. init
 * turns scripting on and empties the log and queue before each test.
 */
#include "common/DialogQuestions.h"
#include "common/Dialogs.h"
#include "common/SafeFile.h"
#include "common/StepError.h"
#include "tests/support/ScriptedQuestions.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// An empty array comes back when the file cannot be opened, so a missing file and an empty one
// compare alike.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries are included, so a leftover temporary file whose name starts with a dot would
// show up.
QStringList everyEntry(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Registering the enum lets it serve as a QTest data column.
Q_DECLARE_METATYPE(Dialogs::DefaultButton)

// Files written whole or not at all, names that stay one plain file, and the
// questions before a file is replaced, with the default button the caller asked.
class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Dialogs::setScripted(true);
        Dialogs::clearShownAndAnswers();
    }

    void cleanName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::newRow("plain") << "São José-SC.xlsx"
                               << "São José-SC.xlsx";
        // Each "/" becomes "_", and so does the leading dot, giving "_._Outro_Lugar.odt"; the
        // second dot stays because it is no longer leading.
        QTest::newRow("folders") << "../Outro/Lugar.odt"
                                 << "_._Outro_Lugar.odt";
        QTest::newRow("every forbidden character") << "a\\b:c*d?e\"f<g>h|i"
                                                   << "a_b_c_d_e_f_g_h_i";
        QTest::newRow("leading dot") << ".oculto"
                                     << "_oculto";
        QTest::newRow("inner dots stay") << "a.b.c"
                                         << "a.b.c";
        QTest::newRow("empty") << ""
                               << "";
    }

    void cleanName()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QCOMPARE(SafeFile::cleanName(name), clean);
    }

    void writesWholeOrNotAtAll()
    {
        TestSupport::WorkFolder folder;
        const QString path = folder.file(QStringLiteral("resumo.nubrel"));
        SafeFile::writeBytes(path, "primeiro");
        QCOMPARE(contents(path), QByteArray("primeiro"));
        // The written file is readable by others.
        QVERIFY(QFileInfo(path).permissions().testFlag(QFileDevice::ReadOther));
        SafeFile::writeBytes(path, "segundo");
        QCOMPARE(contents(path), QByteArray("segundo"));

        // A fill that fails half-way leaves the old file and nothing beside it.
        QVERIFY_THROWS_EXCEPTION(StepError, SafeFile::writeTo(path, [](QIODevice &out) {
                                     out.write("pela met");
                                     throw StepError(QStringLiteral("disco cheio"));
                                 }));
        QVERIFY_THROWS_EXCEPTION(StepError, SafeFile::writeThrough(path, [](const QString &temporary) {
                                     QFile file(temporary);
                                     QVERIFY(file.open(QIODevice::WriteOnly));
                                     file.write("pela met");
                                     throw StepError(QStringLiteral("disco cheio"));
                                 }));
        QCOMPARE(contents(path), QByteArray("segundo"));
        // Only the target remains, hidden entries included, so no temporary was left behind.
        QCOMPARE(everyEntry(folder.path()), QStringList{QStringLiteral("resumo.nubrel")});
    }

    void failuresAreClearAndLeaveNothing()
    {
        TestSupport::WorkFolder folder;
        // a folder that does not exist
        try {
            SafeFile::writeBytes(folder.file(QStringLiteral("nada/a.pdf")), "x");
            QFAIL("a missing folder cannot be written");
        } catch (const StepError &e) {
            // The message holds the full path of the file that could not be written.
            QVERIFY2(e.message().contains(folder.file(QStringLiteral("nada/a.pdf"))), qPrintable(e.message()));
        }
        QCOMPARE(everyEntry(folder.path()), QStringList());
        // a folder holds the name
        const QString taken = folder.file(QStringLiteral("pasta.pdf"));
        // A directory named "pasta.pdf" takes the file's name.
        QVERIFY(QDir().mkpath(taken));
        try {
            SafeFile::writeBytes(taken, "x");
            QFAIL("a folder cannot be replaced by a file");
        } catch (const StepError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo '%1'").arg(taken)),
                     qPrintable(e.message()));
        }
        QVERIFY(QFileInfo(taken).isDir());
        QCOMPARE(everyEntry(folder.path()), QStringList{QStringLiteral("pasta.pdf")});
    }

    // The log of shown dialogs keeps the default button the caller asked for,
    // through the dialog seam and through a window's questions alike.
    void questionsKeepTheDefaultTheCallerAsked_data()
    {
        QTest::addColumn<bool>("noIsDefault");
        QTest::addColumn<Dialogs::DefaultButton>("expected");
        QTest::newRow("Sim") << false << Dialogs::DefaultButton::Yes;
        QTest::newRow("Não") << true << Dialogs::DefaultButton::No;
    }

    void questionsKeepTheDefaultTheCallerAsked()
    {
        QFETCH(bool, noIsDefault);
        QFETCH(Dialogs::DefaultButton, expected);
        DialogQuestions window(nullptr);
        ScriptedQuestions scripted;
        Dialogs::answerNext(true);
        // The seam uses the queued true and answers Yes.
        QVERIFY(Dialogs::question(nullptr, QStringLiteral("T"), QStringLiteral("seam"), noIsDefault));
        QVERIFY(!window.question(QStringLiteral("T"), QStringLiteral("window"), noIsDefault)); // unanswered: No
        Dialogs::answerNext(true);
        // The algorithm's questions draw from the same queue as the seam.
        QVERIFY(scripted.question(QStringLiteral("T"), QStringLiteral("algorithm"), noIsDefault));
        const QVector<Dialogs::Shown> shown = Dialogs::shown();
        QCOMPARE(shown.size(), 3);
        for (const Dialogs::Shown &s : shown) {
            QCOMPARE(s.kind, QStringLiteral("question"));
            QCOMPARE(s.defaultButton, expected);
        }
        // Other dialogs have no default to tell.
        Dialogs::message(nullptr, QStringLiteral("T"), QStringLiteral("aviso"));
        // A plain message is logged with DefaultButton::None.
        QCOMPARE(Dialogs::shown().last().defaultButton, Dialogs::DefaultButton::None);
    }

    // The real question box offers the same default, so Enter presses it.
    void realQuestionOffersTheDefaultTheCallerAsked()
    {
        QFETCH(bool, noIsDefault);
        QFETCH(Dialogs::DefaultButton, expected);
        // Scripting is turned back on right after the call, so the checks below cannot leave real
        // dialogs on for later tests.
        Dialogs::setScripted(false);
        QString pressed;
        TestSupport::whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return false;
            // The default button's text is recorded; if it stays empty the box had no default, and
            // the check below fails.
            pressed = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
            return true;
        });
        const bool yes = Dialogs::question(nullptr, QStringLiteral("T"), QStringLiteral("Substituir?"), noIsDefault);
        Dialogs::setScripted(true);
        QVERIFY(!pressed.isEmpty());
        // Return presses the default, so the answer is Yes exactly when Yes is the default.
        QCOMPARE(yes, expected == Dialogs::DefaultButton::Yes);
    }
    // The real-box test reuses the same two rows.
    void realQuestionOffersTheDefaultTheCallerAsked_data() { questionsKeepTheDefaultTheCallerAsked_data(); }

    // One queue: answers queued for the seam reach an algorithm's questions
    // in order, and clearing drops what is still queued.
    void oneQueueOfAnswers()
    {
        ScriptedQuestions scripted;
        // The "2" queued on the seam is taken by the scripted inputText, and the true queued on
        // scripted is taken by Dialogs::question: one queue, consumed in order.
        Dialogs::answerNext(QStringLiteral("2"));
        scripted.answerNext(true);
        QCOMPARE(scripted.inputText(QStringLiteral("T"), QStringLiteral("Quantos?")), std::optional<QString>("2"));
        QVERIFY(Dialogs::question(nullptr, QStringLiteral("T"), QStringLiteral("Continuar?")));
        Dialogs::answerNext(true);
        // Clearing drops the queued true, so the next scripted question gets no answer and returns
        // false.
        Dialogs::clearShownAndAnswers();
        QVERIFY(Dialogs::shown().isEmpty());
        QVERIFY(!scripted.question(QStringLiteral("T"), QStringLiteral("De novo?")));
    }

    void replacingAsksWithNoAsTheDefault()
    {
        TestSupport::WorkFolder folder;
        ScriptedQuestions ask;
        const QString path = folder.file(QStringLiteral("São Gonçalo-RJ.nubrel"));
        // Nothing there: nothing asked.
        QVERIFY(SafeFile::mayReplace(ask, path));
        QVERIFY(ask.shown().isEmpty());
        SafeFile::writeBytes(path, "enviado");
        // Unanswered (Enter on the default) keeps the file; "Sim" replaces.
        QVERIFY(!SafeFile::mayReplace(ask, path));
        ask.answerNext(true);
        QVERIFY(SafeFile::mayReplace(ask, path));
        QCOMPARE(ask.shown().size(), 2);
        for (const Dialogs::Shown &s : ask.shown()) {
            QCOMPARE(s.kind, QStringLiteral("question"));
            QCOMPARE(s.title, QStringLiteral("Atenção!"));
            // The question quotes the full path.
            QCOMPARE(s.text, QStringLiteral("O arquivo \"%1\" já existe. Deseja substituí-lo?").arg(path));
            QCOMPARE(s.defaultButton, Dialogs::DefaultButton::No);
        }
    }
};

QTEST_MAIN(TestSafeFile)
#include "tst_safefile.moc"
