/*
 * Tests IndicesExport::run, which writes the rows of an Indices query into an xlsx workbook in the
 * documents folder, named after the municipality and state, and reports through dialogs. Dialogs
 * records each message, question and desktop opening, and answerNext queues the replies those
 * steps receive, in order. The saved workbooks are read back with TestSupport::xlsxCells and, for
 * styles and column widths, with the external unzip tool. init removes the documents folder before
 * every test, so each test decides whether a workbook already exists.
 */
#include "common/DialogQuestions.h"
#include "common/DocumentsFile.h"
#include "common/StepError.h"
#include "municipal/results/ChartFilters.h"
#include "municipal/results/IndicesExport.h"
#include "tests/municipal/IndicesFixture.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::XlsxCell;

namespace {

// Municipality, state and period; the tests expect them as text in D6, D7 and D8.
const IndicesWorkbook::Header saoJose{QStringLiteral("São José"), QStringLiteral("SC"), QStringLiteral("Jan/2026")};

// Every column of one stratum row, in the order of the nineteen columns.
QString fullStratum(int estrato, int prog, int insp, const QString &rest)
{
    // rest is inserted as raw SQL and must supply the sixteen values after the first three
    // columns.
    return QStringLiteral("insert into Indices values (%1, %2, %3, %4);").arg(estrato).arg(prog).arg(insp).arg(rest);
}

QString threeStrata()
{
    // Stratum 2 inspects more than it programmed and stratum 3 inspects nothing; the same numbers
    // are repeated as the expected cells below.
    return fullStratum(1, 220, 200,
                       QStringLiteral("1.5, 1, 0.5, 0, 9.1, 2.5, 0.5, 3, 0.5, "
                                      "16.7, 0, 50, 0, 0, 0, 33.3"))
           + fullStratum(2, 200, 210, QStringLiteral("2, 3, 0, 0, 0, 5, 0, 6.2, 0, 10, 10, 20, 20, 20, 10, 10"))
           + fullStratum(3, 50, 0, QStringLiteral("0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"));
}

QString column(int c)
{
    // Maps a 1-based column number to its letter, which holds only up to 26; the tests use at most
    // 19 (S).
    return QString(QChar('A' + c - 1));
}

} // namespace

class TestIndicesExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // the documents folder is one of the test's own
        m_home = TestSupport::ownHome();
    }

    // Without this, a workbook left by an earlier test would trigger the replace question.
    void init() { QDir(documents()).removeRecursively(); }

    void threeStrataBelowTheHeader()
    {
        IndicesFixture f(threeStrata());
        const QString path = IndicesExport::run(m_ask, f.indices(), saoJose);
        QCOMPARE(path, QDir(documents()).filePath(QStringLiteral("São José-SC.xlsx")));
        QVERIFY(QFileInfo::exists(path));

        // the message, then the desktop opens the saved file
        const auto shown = Dialogs::shown();
        // With no existing file there is no question: only the message and the desktop opening.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].kind, QStringLiteral("message"));
        QCOMPARE(shown[0].text, QStringLiteral("O arquivo sera salvo como São José-SC na pasta Meus Documentos"));
        QCOMPARE(shown[1].kind, QStringLiteral("desktop"));
        QCOMPARE(shown[1].text, path);

        const QMap<QString, XlsxCell> cells = TestSupport::xlsxCells(path);
        // Header values are expected as shared strings (type "s").
        for (const auto &[ref, text] : {std::pair{"D6", "São José"}, {"D7", "SC"}, {"D8", "Jan/2026"}}) {
            QVERIFY2(cells.contains(QLatin1String(ref)), ref);
            QCOMPARE(cells[QLatin1String(ref)].type, QStringLiteral("s"));
            QCOMPARE(cells[QLatin1String(ref)].value, QString::fromUtf8(text));
        }
        const QList<QList<double>> expected{
            {1, 220, 200, 1.5, 1, 0.5, 0, 9.1, 2.5, 0.5, 3, 0.5, 16.7, 0, 50, 0, 0, 0, 33.3},
            {2, 200, 210, 2, 3, 0, 0, 0, 5, 0, 6.2, 0, 10, 10, 20, 20, 20, 10, 10},
            {3, 50, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        // Data rows start at row 12, one per stratum, with all 19 columns A to S stored as numbers
        // (type "n").
        for (int k = 0; k < 3; ++k)
            for (int c = 1; c <= 19; ++c) {
                const QString ref = column(c) + QString::number(12 + k);
                QVERIFY2(cells.contains(ref), qPrintable(ref));
                QCOMPARE(cells[ref].type, QStringLiteral("n"));
                QCOMPARE(cells[ref].value.toDouble(), expected[k][c - 1]);
            }
        // nothing below the last stratum, no number above row 12 and no cell right of S
        for (const XlsxCell &cell : cells) {
            // Three strata occupy rows 12 to 14.
            QVERIFY(cell.row <= 14);
            QVERIFY(cell.column <= 19);
            if (cell.row < 12)
                QCOMPARE(cell.type, QStringLiteral("s"));
        }
        // our own headings above row 12
        QCOMPARE(cells[QStringLiteral("C6")].value, QStringLiteral("Município :"));
        QCOMPARE(cells[QStringLiteral("A11")].value, QStringLiteral("Estrato"));
        QCOMPARE(cells[QStringLiteral("H11")].value, QStringLiteral("% de perda"));
        QCOMPARE(cells[QStringLiteral("S11")].value, QStringLiteral("E"));
        QCOMPARE(cells[QStringLiteral("M10")].value, QStringLiteral("ITR ( Ae.aegypti [%] )"));
        // left for the user: no temporary file beside it
        QCOMPARE(QDir(documents()).entryList(QDir::Files | QDir::Hidden), QStringList{"São José-SC.xlsx"});
    }

    void emptyFieldsAreZeroAndPercentagesHaveOneDecimal()
    {
        // Only Estrato and ImoveisProgramados are set, so every other column is NULL in the table.
        IndicesFixture f(QStringLiteral("insert into Indices (Estrato, ImoveisProgramados) values (7, 431);"));
        const QString path = IndicesExport::run(m_ask, f.indices(), saoJose);
        const QMap<QString, XlsxCell> cells = TestSupport::xlsxCells(path);
        QCOMPARE(cells[QStringLiteral("A12")].value, QStringLiteral("7"));
        QCOMPARE(cells[QStringLiteral("B12")].value, QStringLiteral("431"));
        for (int c = 3; c <= 19; ++c) {
            const QString ref = column(c) + QStringLiteral("12");
            QCOMPARE(cells[ref].type, QStringLiteral("n"));
            // NULL fields are written as the number 0, not left empty.
            QCOMPARE(cells[ref].value, QStringLiteral("0"));
        }
        // the number formats: whole numbers in A to C, one decimal from D on
        QProcess unzip;
        // Needs unzip on the PATH; the styles part must contain a one-decimal format.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/styles.xml")});
        QVERIFY(unzip.waitForFinished());
        QVERIFY(QString::fromUtf8(unzip.readAllStandardOutput()).contains(QStringLiteral("formatCode=\"0.0\"")));
    }

    // Every column is at least as wide as its bold heading in row 11.
    void columnsAsWideAsTheirHeadings()
    {
        IndicesFixture f(threeStrata());
        const QString path = IndicesExport::run(m_ask, f.indices(), saoJose);
        const QMap<QString, XlsxCell> cells = TestSupport::xlsxCells(path);
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY(unzip.waitForFinished());
        const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
        QMap<int, double> widths;
        // Each col element covers a range min..max; the loop gives every column in the range that
        // width, and a column with no entry reads as 0 and fails.
        const QRegularExpression col(QStringLiteral(R"re(<col min="(\d+)" max="(\d+)" width="([0-9.]+)")re"));
        for (auto m = col.globalMatch(sheet); m.hasNext();) {
            const auto match = m.next();
            for (int c = match.captured(1).toInt(); c <= match.captured(2).toInt(); ++c)
                widths[c] = match.captured(3).toDouble();
        }
        for (int c = 1; c <= 19; ++c) {
            const QString heading = cells.value(column(c) + QStringLiteral("11")).value;
            QVERIFY2(!heading.isEmpty(), qPrintable(column(c)));
            // a bold character takes about 1.2 widths of a plain digit, plus the cell's margins
            QVERIFY2(widths.value(c) >= heading.size() * 1.2 + 1,
                     qPrintable(QStringLiteral("%1 \"%2\": %3").arg(column(c), heading).arg(widths.value(c))));
        }
    }

    void filteredQueryExportsOnlyItsStrata()
    {
        IndicesFixture f(threeStrata());
        // Only stratum 2 has IIPaeg (column I) of at least 4, so it alone is exported, at row 12.
        ChartFilters::apply(f.indices(), QStringLiteral("Select * from Indices where IIPaeg>=4"));
        const QString path = IndicesExport::run(m_ask, f.indices(), saoJose);
        const QMap<QString, XlsxCell> cells = TestSupport::xlsxCells(path);
        QCOMPARE(cells[QStringLiteral("A12")].value, QStringLiteral("2"));
        QCOMPARE(cells[QStringLiteral("I12")].value.toDouble(), 5.0);
        for (const XlsxCell &cell : cells)
            QVERIFY(cell.row <= 12);
    }

    // A fixture with no rows still produces a file with the header cells and opens it.
    void noStrataWritesOnlyTheHeaderCells()
    {
        IndicesFixture f;
        const QString path = IndicesExport::run(m_ask, f.indices(), saoJose);
        QVERIFY(QFileInfo::exists(path));
        const QMap<QString, XlsxCell> cells = TestSupport::xlsxCells(path);
        QCOMPARE(cells[QStringLiteral("D8")].value, QStringLiteral("Jan/2026"));
        for (const XlsxCell &cell : cells)
            QVERIFY(cell.row < 12);
        QCOMPARE(Dialogs::shown().last().kind, QStringLiteral("desktop"));
    }

    void existingWorkbookIsReplacedOnlyOnYes_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }

    void existingWorkbookIsReplacedOnlyOnYes()
    {
        QFETCH(bool, replace);
        IndicesFixture f(threeStrata());
        // A file that is not a workbook stands at the target path before the export.
        QVERIFY(QDir().mkpath(documents()));
        const QString path = QDir(documents()).filePath(QStringLiteral("São José-SC.xlsx"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the user's own workbook");
        old.close();

        // Replies are consumed in order: the message first, then the replace question.
        Dialogs::answerNext(QVariant()); // the message
        Dialogs::answerNext(replace);
        const QString saved = IndicesExport::run(m_ask, f.indices(), saoJose);
        const auto shown = Dialogs::shown();
        QCOMPARE(shown[1].kind, QStringLiteral("question"));
        QVERIFY(shown[1].text.contains(path));
        // The question defaults to No, so confirming without choosing keeps the user's file.
        QCOMPARE(shown[1].defaultButton, Dialogs::DefaultButton::No);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray bytes = old.readAll();
        if (replace) {
            QCOMPARE(saved, path);
            // "PK" is the start of a zip archive, so the text file was overwritten by a workbook.
            QVERIFY(bytes.startsWith("PK"));
            QCOMPARE(TestSupport::xlsxCells(path)[QStringLiteral("A14")].value, QStringLiteral("3"));
            QCOMPARE(shown.last().kind, QStringLiteral("desktop"));
        } else {
            // Declining returns an empty path, keeps the old bytes and opens nothing.
            QCOMPARE(saved, QString());
            QCOMPARE(bytes, QByteArray("the user's own workbook"));
            QCOMPARE(shown.size(), 2); // nothing opened
        }
        // Either way no temporary or second file remains in the folder.
        QCOMPARE(QDir(documents()).entryList(QDir::Files | QDir::Hidden), QStringList{"São José-SC.xlsx"});
    }

    // A folder holds the workbook's name: a clear message, nothing written beside it.
    void unwritableTargetFailsCleanly()
    {
        IndicesFixture f(threeStrata());
        const QString path = QDir(documents()).filePath(QStringLiteral("São José-SC.xlsx"));
        // A directory is created at the workbook's own path, so writing the file there must fail.
        QVERIFY(QDir().mkpath(path));
        Dialogs::answerNext(QVariant()); // the message
        // Yes to replacing, so the export really tries to write over the directory.
        Dialogs::answerNext(true);
        try {
            IndicesExport::run(m_ask, f.indices(), saoJose);
            QFAIL("a folder cannot be replaced by a workbook");
        } catch (const StepError &e) {
            // The error message must begin with the path it could not write.
            QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo '%1'").arg(path)),
                     qPrintable(e.message()));
        }
        QCOMPARE(QDir(documents()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"São José-SC.xlsx"});
        QVERIFY(QFileInfo(path).isDir());
        // After the failure the desktop is never asked to open anything.
        for (const Dialogs::Shown &s : Dialogs::shown())
            QVERIFY(s.kind != QLatin1String("desktop"));
    }

    // A name with a slash stays one file inside the documents folder.
    void fileNameCannotLeaveTheDocumentsFolder()
    {
        IndicesFixture f;
        // An empty period is accepted in the header.
        const IndicesWorkbook::Header odd{QStringLiteral("../Outro/Lugar"), QStringLiteral("SC"), QString()};
        const QString path = IndicesExport::run(m_ask, f.indices(), odd);
        QCOMPARE(QFileInfo(path).absolutePath(), documents());
        // The expected name turns the slashes and the first dot into underscores and keeps the
        // file directly in the documents folder.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("_._Outro_Lugar-SC.xlsx"));
    }

    void desktopThatCannotOpenIsReported()
    {
        IndicesFixture f(threeStrata());
        Dialogs::answerNext(QVariant()); // the message
        // A false reply here stands for the desktop failing to open the file.
        Dialogs::answerNext(false);      // the desktop opens nothing
        QVERIFY_THROWS_EXCEPTION(StepError, IndicesExport::run(m_ask, f.indices(), saoJose));
        // The failure is reported after saving: the workbook stays on disk.
        QVERIFY(QFileInfo::exists(QDir(documents()).filePath(QStringLiteral("São José-SC.xlsx"))));
    }

private:
    QString documents() const { return DocumentsFile::folder(); }
    std::unique_ptr<QTemporaryDir> m_home;
    // Handed to every run call; the answers it gives come from the replies queued with
    // Dialogs::answerNext.
    DialogQuestions m_ask{nullptr};
};

QTEST_MAIN(TestIndicesExport)
#include "tst_indicesexport.moc"
