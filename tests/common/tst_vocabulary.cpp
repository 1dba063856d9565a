// The names of the tables and columns, the container classes and the risk
// bands are written once, in their vocabulary headers; the rest of the code
// refers to them. This test reads the sources and finds every other place
// that still spells one of them out.

#include "common/ContainerClasses.h"
#include "common/KavelFields.h"
#include "common/RiskBands.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Checks that the program's sources spell out table names, column names, container classes and
// risk-band bounds only in the vocabulary headers. vocabulary() collects every name from the
// literals in those headers and from the lists they export. sourceFiles() lists every other source
// file. Each line of those files then goes through split(), which separates the line's code from
// its string literals and drops its comment, and then through namesIn() and comparesWithBand();
// isCaption() exempts the listed user-visible texts. scannerFinds checks the scanner on sample
// lines, and namesOnlyInVocabulary runs it over the whole tree.
const QString sourceDir = QStringLiteral(NUBREL_SOURCE_DIR);

// These paths are the sources of the names and are also left out of the scan; sourceFiles()
// compares them with paths relative to sourceDir, so they must be written in that form.
const QStringList vocabularyHeaders = {
    QStringLiteral("common/ContainerClasses.h"),
    QStringLiteral("common/KavelFields.h"),
    QStringLiteral("common/RiskBands.h"),
    QStringLiteral("municipal/data/MunicipalFields.h"),
};

// Captions that happen to read like a name: a heading, a tab, a sheet, an
// accessible name. Each is the text the user sees, not a reference to a column.
struct Caption
{
    const char *file;
    const char *text;
};
// An entry matches only an exact file path and an exact whole literal, and it allows that text on
// any line of that file.
const Caption captions[] = {
    {"common/NumberText.cpp", "C"}, // the "C" locale
    {"municipal/app/TFormCadastro.cpp", "Cadastro"},
    {"municipal/app/TFormDadosGerais.cpp", "Consolidado"},
    {"municipal/reports/Report3.cpp", "Estrato"},
    {"municipal/reports/Report4.cpp", "Estrato"},
    {"municipal/results/EntradaDeDadosPage.cpp", "Estrato"},
    {"municipal/results/EntradaDeDadosPage.cpp", "Critica"},
    {"municipal/results/IndicesPage.cpp", "Estrato"},
    {"municipal/results/IndicesWorkbook.cpp", "Estrato"},
    {"municipal/sampling/DefinicaoQuartPage.cpp", "Observação"},
    {"municipal/sampling/TFormVisualizarBairros.cpp", "Bairro"},
    {"state/StateWorkbook.cpp", "UF"},
    {"state/StateWorkbook.cpp", "IIP"},
    {"state/StateWorkbook.cpp", "IB"},
    {"state/StateWorkbook.cpp", "Consolidado"},
    {"state/KavelReport.cpp", "IIP"},
    {"state/KavelReport.cpp", "IB"},
};

QString read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// Every name of the vocabulary, spelled out.
QSet<QString> vocabulary()
{
    QSet<QString> names;
    // The capture only matches a literal with no double quote inside it, because [^"]* stops at
    // the first quote and the closing parenthesis must follow.
    static const QRegularExpression literal(QStringLiteral("(?:QStringLiteral|QLatin1String)\\(\"([^\"]*)\"\\)"));
    // A literal prefix followed by "+ containerClass" stands for the prefix joined to each
    // container class, so every one of those joined names is added.
    static const QRegularExpression prefix(QStringLiteral("QStringLiteral\\(\"(\\w+)\"\\) \\+ containerClass\\b"));
    for (const QString &header : vocabularyHeaders) {
        const QString text = read(sourceDir + QLatin1Char('/') + header);
        for (const QRegularExpressionMatch &m : literal.globalMatch(text))
            names << m.captured(1);
        for (const QRegularExpressionMatch &m : prefix.globalMatch(text))
            for (QLatin1String cls : containerClasses)
                names << m.captured(1) + cls;
    }
    // These names come from the compiled lists as well as from the header text, so a name built in
    // code rather than written as a literal is still known.
    for (const QString &name : KavelFields::names())
        names << name;
    for (const RiskBand &band : riskBands)
        names << QString::fromUtf8(band.kavelGroup);
    for (QLatin1String cls : containerClasses)
        names << cls;
    return names;
}

// The code of a line without its comment, and its string literals.
struct Line
{
    QString code;
    QStringList literals;
};

// Walks the line one character at a time and only within this single line. A string still open at
// the end of the line is not added to the literals.
Line split(const QString &line)
{
    Line out;
    QString literal;
    bool inString = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (inString) {
            // A backslash keeps itself and the next character, so \" does not end the literal. A
            // backslash at the very end of the line is kept as an ordinary character.
            if (ch == QLatin1Char('\\') && i + 1 < line.size()) {
                literal += ch;
                literal += line[++i];
            } else if (ch == QLatin1Char('"')) {
                inString = false;
                out.literals << literal;
                // The literal leaves "" in the code, so text such as "IIP>=4" or "param(" inside a
                // string never matches the checks on code.
                out.code += QStringLiteral("\"\"");
            } else {
                literal += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            inString = true;
            literal.clear();
        } else if (ch == QLatin1Char('/') && i + 1 < line.size() && line[i + 1] == QLatin1Char('/')) {
            break;
        } else {
            out.code += ch;
        }
    }
    return out;
}

// The names that `line` spells out, apart from the fixed statements and the
// report parameters (a vocabulary of the reports of their own).
QStringList namesIn(const QString &line, const QSet<QString> &names)
{
    const Line parts = split(line);
    // The whole line is skipped when its code, outside any string, calls something ending in
    // param( or Param(, as in setParam(QStringLiteral("IIPalb"), x).
    if (parts.code.contains(QLatin1String("param(")) || parts.code.contains(QLatin1String("Param(")))
        return {};
    // Matches an escaped \"Name\" inside a literal, which split() keeps with its backslashes;
    // "ORDER BY \"CodigoMunicipio\"" gives CodigoMunicipio.
    static const QRegularExpression quotedIdentifier(QStringLiteral("\\\\\"([^\"\\\\]*)\\\\\""));
    QStringList found;
    for (const QString &literal : parts.literals) {
        // Any literal starting with "select ", in any case, is skipped whole, even if it names
        // columns, as "Select * from Indices where IIPaeg>=4" does.
        if (literal.startsWith(QLatin1String("select "), Qt::CaseInsensitive))
            continue;
        // Only an exact whole literal counts, so "Estrato :" is not a name. A name written twice
        // on one line is reported twice.
        if (names.contains(literal))
            found << literal;
        for (const QRegularExpressionMatch &m : quotedIdentifier.globalMatch(literal))
            if (names.contains(m.captured(1)))
                found << m.captured(1);
    }
    return found;
}

// A comparison with a bound of a risk band written as a number.
bool comparesWithBand(const QString &line)
{
    // Needs <= or >= and then 0.9, 3.9, 4 or 4.0, with an optional L suffix, ending at a word
    // boundary. "i < 4" lacks the =, "v >= 0" is not a bound, and "40" or "0.95" fails the
    // boundary.
    static const QRegularExpression bound(QStringLiteral("[<>]=\\s*(0\\.9|3\\.9|4(\\.0)?)L?\\b"));
    return bound.match(split(line).code).hasMatch();
}

QStringList sourceFiles()
{
    QStringList files;
    for (const char *folder : {"common", "municipal", "state"}) {
        QDirIterator it(sourceDir + QLatin1Char('/') + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // Removes sourceDir and its slash, so this relies on the iterator's paths starting
            // with sourceDir exactly as it was given.
            const QString relative = it.next().mid(sourceDir.size() + 1);
            if (!vocabularyHeaders.contains(relative))
                files << relative;
        }
    }
    // Sorting keeps the order of the report the same from one run to the next.
    files.sort();
    return files;
}

bool isCaption(const QString &file, const QString &text)
{
    for (const Caption &c : captions)
        if (file == QLatin1String(c.file) && text == QString::fromUtf8(c.text))
            return true;
    return false;
}

} // namespace

class TestVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void scannerFinds_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("band");
        QTest::newRow("column") << QString("x.asText(QStringLiteral(\"Estrato\"));") << QStringList{"Estrato"} << false;
        QTest::newRow("latin1") << QString("if (n == QLatin1String(\"IBalb\"))") << QStringList{"IBalb"} << false;
        QTest::newRow("composed") << QString("f(\"DepositoAegA1\");") << QStringList{"DepositoAegA1"} << false;
        QTest::newRow("summary column") << QString("t.set(\"E<0,9_N°\");") << QStringList{"E<0,9_N°"} << false;
        QTest::newRow("class list") << QString("for (auto c : {\"A1\", \"A2\", \"Z\"})") << QStringList{"A1", "A2"}
                                    << false;
        QTest::newRow("quoted identifier")
            << QString("q(\"ORDER BY \\\"CodigoMunicipio\\\"\");") << QStringList{"CodigoMunicipio"} << false;
        QTest::newRow("table") << QString("setTable(QStringLiteral(\"PlanoAmostral\"));")
                               << QStringList{"PlanoAmostral"} << false;
        QTest::newRow("statement") << QString("s = \"Select * from Indices where IIPaeg>=4\";") << QStringList{}
                                   << false;
        QTest::newRow("caption") << QString("new QLabel(QStringLiteral(\"Estrato :\"));") << QStringList{} << false;
        QTest::newRow("comment") << QString("f(); // the \"Estrato\" column") << QStringList{} << false;
        QTest::newRow("report parameter")
            << QString("setParam(QStringLiteral(\"IIPalb\"), x);") << QStringList{} << false;
        QTest::newRow("low bound") << QString("if (v >= 0 && v <= 0.9L)") << QStringList{} << true;
        QTest::newRow("high bound") << QString("if (iip >= 4)") << QStringList{} << true;
        QTest::newRow("loop") << QString("for (int i = 0; i < 4; ++i)") << QStringList{} << false;
        QTest::newRow("bound in text") << QString("caption(\"IIP>=4\");") << QStringList{} << false;
    }

    void scannerFinds()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, names);
        QFETCH(bool, band);
        // vocabulary() reads the headers again for every row.
        QCOMPARE(namesIn(line, vocabulary()), names);
        QCOMPARE(comparesWithBand(line), band);
    }

    void namesOnlyInVocabulary()
    {
        const QSet<QString> names = vocabulary();
        // These checks stop an empty vocabulary or an empty file list from letting the scan pass
        // with nothing found.
        QVERIFY(names.contains(QStringLiteral("MunicípiosDoBrasil")));
        QVERIFY(names.contains(QStringLiteral("TotalDepositoD2")));
        QStringList misplaced;
        const QStringList files = sourceFiles();
        QVERIFY(files.contains(QStringLiteral("municipal/results/ConsolidadoCalculation.cpp")));
        for (const QString &file : files) {
            const QStringList lines = read(sourceDir + QLatin1Char('/') + file).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                for (const QString &name : namesIn(lines[i], names))
                    if (!isCaption(file, name))
                        misplaced << QStringLiteral("%1:%2: \"%3\"").arg(file).arg(i + 1).arg(name);
                if (comparesWithBand(lines[i]))
                    misplaced << QStringLiteral("%1:%2: risk band bound").arg(file).arg(i + 1);
            }
        }
        // Every hit from all files is collected first, then shown in one failure message with one
        // hit per line.
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
