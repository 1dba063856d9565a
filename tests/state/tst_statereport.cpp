#include "common/SummaryFile.h"
#include "tests/state/StateFixture.h"

#include <QDir>
#include <QLocale>
#include <QRandomGenerator>
#include <QTextStream>

// The state's printed table of the whole country, read back word by word.
class TestStateReport : public QObject
{
    Q_OBJECT

private slots:
    void theCountryPrintsWithNoTwoWordsOverlapping();
};

// Every municipality of the country, with the longest texts the table
// allows in a part of the rows: the longest period, counts of ten digits,
// decimals with fifteen digits. Each text stays in its column, names
// included, shrunk or cut with "…".
void TestStateReport::theCountryPrintsWithNoTwoWordsOverlapping()
{
    StateFolder state;
    QDir folder(state.folder.path());
    QVERIFY(folder.mkdir(QStringLiteral("files")));
    QFile list(QStringLiteral(NUBREL_SOURCE_DIR "/data/municipios.tsv"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&list);
    const QLocale locale;
    QRandomGenerator random(2012);
    int written = 0;
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char('\t'));
        if (parts.size() != 3 || parts[0].startsWith(QLatin1Char('#')))
            continue;
        const QString name = parts[2].left(32);
        const bool longest = random.bounded(4) == 0;
        const auto decimal = [&](double max) {
            return longest ? locale.toString(max / 7, 'g', 15) : locale.toString(random.bounded(max), 'f', 1);
        };
        const auto count = [&] { return QString::number(longest ? 2147483647 : random.bounded(40)); };
        QStringList cells{name, parts[0], decimal(100), decimal(100)};
        for (int i = 0; i < 10; ++i)
            cells << count() << decimal(100);
        cells << (longest ? QStringLiteral("Janeiro a Dezembro - 2012") : QStringLiteral("Jan/2012")) << parts[1]
              << decimal(100) << decimal(100) << QString() << QString();
        // Plain writes: the atomic writer's flush to disk of every file would make the test slow.
        QFile file(folder.filePath(QStringLiteral("files/%1-%2.nubrel").arg(name, parts[0])));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SummaryFile::serialize({1, int(cells.size()), {cells}}));
        ++written;
    }
    QCOMPARE(written, 5570);

    const QString program = QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados");
    QString err;
    QCOMPARE(TestSupport::run(program, {QStringLiteral("importar"), folder.filePath(QStringLiteral("files"))},
                              folder.path(), nullptr, &err),
             0);
    QCOMPARE(state.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("5570"));
    QCOMPARE(TestSupport::run(program, {QStringLiteral("relatorio"), QStringLiteral("pais.pdf")}, folder.path(),
                              nullptr, &err),
             0);

    const QVector<QVector<TestSupport::PdfWord>> pages =
        TestSupport::pdfWords(folder.filePath(QStringLiteral("pais.pdf")));
    QVERIFY(pages.size() > 300);
    QStringList found = TestSupport::overlappingWords(pages);
    int names = 0;
    bool cut = false;
    // The names' column ends where the period's starts, 1.1 inches into the printing area.
    const qreal periodLeft = (0.3 + 1.1) * 72;
    const qreal dataTop = (0.2 + 2.5) * 72;
    for (int p = 0; p < pages.size(); ++p) {
        for (const TestSupport::PdfWord &w : pages[p]) {
            if (w.box.top() < dataTop || w.box.left() >= periodLeft - 0.5)
                continue;
            ++names;
            cut = cut || w.text.endsWith(QChar(0x2026));
            if (w.box.right() > periodLeft)
                found << QStringLiteral("page %1: '%2' runs over the period").arg(p + 1).arg(w.text);
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 20).join(QLatin1Char('\n'))));
    QVERIFY(names >= 5570);
    QVERIFY(cut); // the longest names are cut, not left to run over
}

QTEST_MAIN(TestStateReport)
#include "tst_statereport.moc"
