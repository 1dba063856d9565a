/*
 * Checks the state module's data checks and console pages both from the command line (importar,
 * validar, pendentes) and through the main window built by StateAppFixture. Import warnings are
 * compared across the dry run, the real import, validar's CSV, the window's message and the
 * Validação list. Dialogs supplies scripted answers in place of the user and records each dialog
 * it shows, which the tests inspect afterwards. Further tests drive the Pendências and
 * Classificação pages: default choices, sorting by a header click, filtering by UF, period and
 * class, the totals line, and the workbook and PDF made from the same selection. A last test
 * cancels an import from its progress dialog.
 */
#include "common/DataSet.h"
#include "state/StateData.h"
#include "tests/state/StateAppFixture.h"
#include "tests/state/StateRun.h"
#include "tests/state/XlsxSheet.h"
#include "tests/support/ReportAnswers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

using StateRun::program;
using StateRun::Run;
using StateRun::state;

// The clean record with some of its rows replaced; "." in a number is the user's separator.
QStringList changed(const QHash<int, QString> &rows)
{
    QStringList record = summaryRecord();
    for (auto it = rows.begin(); it != rows.end(); ++it)
        record[it.key()] = it.value().contains(QLatin1Char('.')) ? TestSupport::local(it.value()) : it.value();
    return record;
}

// The lines of the output that carry a warning.
QStringList warnings(const QString &output)
{
    QStringList found;
    // Lines are trimmed, so the indented "  aviso: " lines under a file's line match and are
    // returned without the indent.
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(QLatin1String("aviso: ")))
            found << line.trimmed();
    return found;
}

QStringList lines(const QString &text)
{
    // Splits on CR LF; the empty piece after the final CR LF is dropped, so "a\r\nb\r\n" gives two
    // lines and an empty text gives none.
    QStringList list = text.split(QStringLiteral("\r\n"));
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

} // namespace

// Who has reported, what looks wrong, and narrowing and totals of the rows.
class TestStateConsole : public QObject
{
    Q_OBJECT

private slots:
    void eachRuleWarnsWithoutRefusing_data();
    void eachRuleWarnsWithoutRefusing();
    void repeatedCodeAndPeriod();
    void pendingMunicipalities_data();
    void pendingMunicipalities();
    void reportingPageShowsTheDefaults();
    void sortFilterAndTotals();
    void chosenTextsAreValuesNotStatements();
    void cancelledImportStoresNothing();
};

void TestStateConsole::eachRuleWarnsWithoutRefusing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row expects either no warning or exactly one containing this text.
    QTest::addColumn<QString>("warning"); // empty: none

    // Builds a row from the clean record with the given rows replaced.
    const auto add = [](const char *name, const QHash<int, QString> &rows, const QString &warning) {
        QTest::newRow(name) << summaryBytes(changed(rows)) << warning;
    };
    add("clean", {}, QString());
    // The expected text shows row 25 is the municipality code; a code in no IBGE municipality is
    // warned about but still imported.
    add("unknown code", {{25, "3399999"}}, "o código 3399999 não é de nenhum município do IBGE");
    add("name of another code", {{0, "Niteroi"}}, "o código 3304557 é de Rio de Janeiro-RJ, não de Niteroi-RJ");
    add("UF of another code", {{1, "SP"}}, "o código 3304557 é de Rio de Janeiro-RJ, não de Rio de Janeiro-SP");
    add("IIP below 0", {{2, "-1"}}, "IIP -1 abaixo de 0");
    add("IIP above 100", {{2, "120"}}, "IIP 120 acima de 100");
    add("IB below 0", {{3, "-2"}}, "IB -2 abaixo de 0");
    // Rows 4 to 7 all set to 0 while IIP keeps its value.
    add("class counts all 0", {{4, "0"}, {5, "0"}, {6, "0"}, {7, "0"}},
        "as contagens de estratos por classe de IIP são todas 0, mas o IIP (" + TestSupport::local("2.5")
            + ") foi calculado");
    add("class shares off", {{5, "60"}},
        "os percentuais de estratos por classe de IIP somam " + TestSupport::local("93.3") + ", não 100");
    add("container shares off", {{11, "20.5"}},
        "os percentuais de criadouros somam " + TestSupport::local("110.0") + ", não 100");
    add("share without count", {{12, "0"}}, "criadouro A2 com " + TestSupport::local("2.6") + " % e nenhum recipiente");
    // Row 11 changes too, so that only the count-without-share rule fires and exactly one warning
    // is expected.
    add("count without share", {{13, "0"}, {11, "13.1"}}, "criadouro A2 com 1 recipientes e percentual 0");
    // IIP and IB emptied while the albopictus fields stay filled.
    add("albopictus without aegypti", {{2, ""}, {3, ""}},
        "IIPalb " + TestSupport::local("1.2") + " e IBalb " + TestSupport::local("1.5")
            + " preenchidos, mas o IIP e o IB de Aedes aegypti estão vazios");
    // A period typed as UTF-8 and read as Windows-1252 before the file was written.
    QByteArray garbled = summaryBytes(changed({{24, "Mar@/2012"}}));
    // The placeholder is replaced after summaryBytes, so these bytes go into the file as UTF-8
    // unchanged.
    garbled.replace("@", QStringLiteral("Ã§").toUtf8());
    QTest::newRow("garbled text") << garbled << QStringLiteral("parece UTF-8 lido como Windows-1252");
}

void TestStateConsole::eachRuleWarnsWithoutRefusing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, warning);
    // Either 0 or 1; used both as a count and as validar's exit code.
    const int expected = warning.isEmpty() ? 0 : 1;

    // The command line: a dry run, the import, then the check of the stored rows.
    StateFolder folder;
    const QString path = writeFile(folder.folder.file(QStringLiteral("Rio de Janeiro-RJ.nubrel")), bytes);
    const Run dry = state(folder.folder.path(), {"importar", "--simular", path});
    QCOMPARE(dry.code, 0);
    // The garbled text is read from a UTF-8 file, and the line says so.
    QVERIFY2(dry.out.startsWith(path + QStringLiteral(": importado")), qPrintable(dry.out));
    // The dry run already gives the warning, under the file's line.
    QCOMPARE(warnings(dry.out).size(), expected);
    if (expected)
        QVERIFY2(warnings(dry.out).first().contains(warning), qPrintable(dry.out));
    // The dry run stored nothing.
    QCOMPARE(folder.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("0"));
    const Run imported = state(folder.folder.path(), {"importar", path});
    QCOMPARE(imported.code, 0);
    // The real import warns exactly as the dry run did, and still stores the row.
    QCOMPARE(warnings(imported.out), warnings(dry.out));
    QCOMPARE(folder.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("1"));
    const Run checked = state(folder.folder.path(), {"validar"});
    // validar exits with 1 when any stored row has a warning and 0 otherwise.
    QCOMPARE(checked.code, expected);
    const QStringList csv = lines(checked.out);
    QCOMPARE(csv.value(0), QStringLiteral("Registro,Municipio,Periodo,Aviso"));
    // A header plus one CSV line per warning, each starting with the record number.
    QCOMPARE(csv.size(), 1 + expected);
    if (expected)
        QVERIFY2(csv[1].startsWith(QStringLiteral("1,")) && csv[1].contains(warning), qPrintable(csv[1]));

    // The window's import: the row is stored and the warning shown under the file's line.
    StateAppFixture f;
    const QString own = writeFile(f.state.folder.file(QStringLiteral("Rio de Janeiro-RJ.nubrel")), bytes);
    // Queues the file dialog's answer that the import will ask for.
    Dialogs::answerNext(QStringList{own});
    click(f, QStringLiteral("Importar dados"));
    QCOMPARE(f.errors(), QStringList());
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("1"));
    const QVector<Dialogs::Shown> shown = Dialogs::shown();
    // One extra dialog appears only when there is a warning, and it is a message.
    QCOMPARE(shown.size(), 1 + expected);
    if (expected) {
        QCOMPARE(shown[1].kind, QStringLiteral("message"));
        QCOMPARE(warnings(shown[1].text).size(), 1);
        QVERIFY2(shown[1].text.startsWith(QStringLiteral("Rio de Janeiro-RJ.nubrel: importado")),
                 qPrintable(shown[1].text));
        QVERIFY2(warnings(shown[1].text).first().contains(warning), qPrintable(shown[1].text));
    }
    // The page "Validação" lists the warnings of the current rows.
    f.showTab(QStringLiteral("Validação"));
    auto *list = f.find<QListWidget>(QStringLiteral("Avisos"));
    QVERIFY(list);
    QCOMPARE(list->count(), 1);
    // The list always has one item: the warning, or the note that there is none.
    QCOMPARE(list->item(0)->text().contains(expected ? warning : QStringLiteral("Nenhum aviso")), true);
}

void TestStateConsole::repeatedCodeAndPeriod()
{
    StateFolder folder;
    const QString a = writeFile(folder.folder.file(QStringLiteral("a.nubrel")), summaryBytes(summaryRecord()));
    const QString b = writeFile(folder.folder.file(QStringLiteral("b.nubrel")), summaryBytes(summaryRecord()));
    // A different period in row 24, so only a and b share code and period.
    const QString other =
        writeFile(folder.folder.file(QStringLiteral("c.nubrel")), summaryBytes(changed({{24, "Fev/2012"}})));
    // The repeat is warned about once, under b's line, the second file carrying that code and
    // period.
    Run r = state(folder.folder.path(), {"importar", a, other, b});
    QCOMPARE(r.code, 0);
    QStringList w = warnings(r.out);
    QCOMPARE(w.size(), 1);
    QVERIFY(w[0].contains(QStringLiteral("o código 3304557 e este período aparecem em mais de um arquivo desta "
                                         "importação")));
    QVERIFY2(r.out.indexOf(w[0]) > r.out.indexOf(b + QStringLiteral(": importado")), qPrintable(r.out));
    // Importing a again warns that the table already holds that period, and still stores it.
    r = state(folder.folder.path(), {"importar", a});
    QCOMPARE(warnings(r.out).size(), 1);
    QVERIFY(warnings(r.out)[0].contains(QStringLiteral("já tem um registro deste período na tabela")));
    // Three rows now share code and period (a, b and a again); each gets a line naming all three
    // records.
    r = state(folder.folder.path(), {"validar", "--sql", "select * from Kavel where Periodo = 'Jan/2012'"});
    QCOMPARE(r.code, 1);
    const QStringList csv = lines(r.out);
    QCOMPARE(csv.size(), 4);
    for (int i = 1; i <= 3; ++i)
        QVERIFY2(csv[i].contains(QStringLiteral("aparecem 3 vezes (registros n° 1, 2, 3)")), qPrintable(csv[i]));
    // The rows selected by "IIP>=4" carry no warning, so validar exits 0.
    QCOMPARE(state(folder.folder.path(), {"validar", "--classe", "IIP>=4"}).code, 0);

    // The window offers to keep the newest row only; "Não" is the default and keeps both.
    StateAppFixture f;
    const QString own = writeFile(f.state.folder.file(QStringLiteral("a.nubrel")), summaryBytes(summaryRecord()));
    for (int i = 0; i < 2; ++i) {
        // Cleared each time, so shown only covers the second import.
        Dialogs::clearShownAndAnswers();
        Dialogs::answerNext(QStringList{own});
        click(f, QStringLiteral("Importar dados"));
    }
    QVector<Dialogs::Shown> shown = Dialogs::shown();
    // On the second import: the file choice, the message with the warning, then the question.
    QCOMPARE(shown.size(), 3);
    QVERIFY(shown[1].text.contains(QStringLiteral("já tem um registro deste período")));
    QCOMPARE(shown[2].kind, QStringLiteral("question"));
    QCOMPARE(shown[2].defaultButton, Dialogs::DefaultButton::No);
    // The default answer No keeps both rows.
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("2"));
    // Marks the newest row, so the later check can tell which one was kept.
    f.sql(QStringLiteral("update Kavel set IIP = 9 where rowid = (select max(rowid) from Kavel)"));
    f.showTab(QStringLiteral("Validação"));
    // A double click on a warning makes its row the current one, in the record view.
    auto *list = f.find<QListWidget>(QStringLiteral("Avisos"));
    QCOMPARE(list->count(), 2);
    QVERIFY(list->item(1)->text().startsWith(QStringLiteral("Registro n° 2 - ")));
    // Starts from record 1, so the double click must move the current record.
    f.app->Data()->ADOQueryKavel->first();
    const QPoint at = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(f.errors(), QStringList());
    // Record 2 is current and the first tab is showing.
    QCOMPARE(f.app->Data()->ADOQueryKavel->recNo(), 2);
    QCOMPARE(f.window()->findChild<QTabWidget *>()->currentIndex(), 0);
    f.showTab(QStringLiteral("Validação"));
    Dialogs::clearShownAndAnswers();
    // Answers yes to the confirmation of keeping only the newest row.
    Dialogs::answerNext(true);
    click(f, QStringLiteral("Manter só o mais novo"));
    QCOMPARE(f.errors(), QStringList());
    // One row left, the one with IIP 9.
    QCOMPARE(f.sql(QStringLiteral("select count(*), max(IIP) from Kavel")), QStringLiteral("1|9.0"));
    QCOMPARE(f.app->Data()->ADOQueryKavel->recordCount(), 1);
}

void TestStateConsole::pendingMunicipalities_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("rows"); // inserted before, for period 2012/1 unless told
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("apart");

    // The 15 codes of RR, the UF used by most rows below.
    QStringList rr{"1400050", "1400027", "1400100", "1400159", "1400175", "1400209", "1400233", "1400282",
                   "1400308", "1400407", "1400456", "1400472", "1400506", "1400605", "1400704"};
    QTest::newRow("all present") << "DF"
                                 << "('Brasília','DF','2012/1',5300108,2)" << QStringList()
                                 << "1 de 1 municípios (" + TestSupport::local("100.0") + " %)" << 0;
    QStringList partly = rr;
    partly.removeAll("1400100");
    partly.removeAll("1400704");
    // Boa Vista and Uiramuta count as received, the latter with an empty IIP; Bonfim has another
    // period and the RJ row another UF, so 13 remain missing.
    QTest::newRow("partly present")
        << "RR"
        << "('Boa Vista','RR','2012/1',1400100,0.5),('Uiramuta','RR','2012/1',1400704,NULL),"
           "('Bonfim','RR','2011/4',1400159,1),('Rio de Janeiro','RJ','2012/1',3304557,1)"
        << partly << "2 de 15 municípios (" + TestSupport::local("13.3") + " %)" << 0;
    // The only row has another period, so every RR code is missing.
    QTest::newRow("absent") << "RR"
                            << "('Bonfim','RR','2011/4',1400159,1)" << rr
                            << "0 de 15 municípios (" + TestSupport::local("0.0") + " %)" << 0;
    QStringList unknown = rr;
    unknown.removeAll("1400100");
    // 1400999 is in no municipality and 1400050 is named Bonfim; both rows are reported apart and
    // neither counts as received, so only Boa Vista is.
    QTest::newRow("unknown code") << "RR"
                                  << "('Boa Vista','RR','2012/1',1400100,5),('Nova Roraima','RR','2012/1',1400999,1),"
                                     "('Bonfim','RR','2012/1',1400050,1)"
                                  << unknown << "1 de 15 municípios (" + TestSupport::local("6.7") + " %)" << 2;
}

void TestStateConsole::pendingMunicipalities()
{
    QFETCH(QString, uf);
    QFETCH(QString, rows);
    QFETCH(QStringList, missing);
    QFETCH(QString, summary);
    QFETCH(int, apart);
    StateFolder folder;
    folder.sql(QStringLiteral("insert into Kavel (Municipio, UF, Periodo, CodMun, IIP) values ") + rows);
    const Run r = state(folder.folder.path(), {"pendentes", "--uf", uf, "--periodo", "2012/1"});
    QCOMPARE(r.code, 0);
    // The missing list is CSV on stdout; the summary and the rows set apart go to stderr.
    const QStringList csv = lines(r.out);
    QCOMPARE(csv.value(0), QStringLiteral("CodMun,Municipio,UF"));
    QStringList codes;
    for (const QString &line : csv.mid(1)) {
        QVERIFY2(line.endsWith(QLatin1Char(',') + uf), qPrintable(line));
        codes << line.section(QLatin1Char(','), 0, 0);
    }
    // Both lists sorted, so the output order does not matter.
    std::sort(missing.begin(), missing.end());
    std::sort(codes.begin(), codes.end());
    QCOMPARE(codes, missing);
    QVERIFY2(r.err.startsWith(uf + QStringLiteral(" 2012/1: ") + summary + QStringLiteral(" recebidos")),
             qPrintable(r.err));
    // One "à parte: " entry per row set apart.
    QCOMPARE(r.err.count(QStringLiteral("à parte: ")), apart);
    if (apart)
        QVERIFY2(r.err.contains(QStringLiteral("código 1400999 não é de nenhum município do IBGE"))
                     && r.err.contains(QStringLiteral("o código 1400050 é de Alto Alegre-RR, não de Bonfim")),
                 qPrintable(r.err));

    // An unknown UF is a usage error, exit 2.
    QCOMPARE(state(folder.folder.path(), {"pendentes", "--uf", "XX", "--periodo", "2012/1"}).code, 2);
}

void TestStateConsole::reportingPageShowsTheDefaults()
{
    StateAppFixture f;
    f.sql(QStringLiteral("insert into Kavel (Municipio, UF, Periodo, CodMun, IIP) values "
                         "('Boa Vista','RR','2012/1',1400100,0.9), ('Bonfim','RR','2011/4',1400159,4), "
                         "('Amajari','RR','2012/1',1400027,2), ('Brasília','DF','2011/4',5300108,2)"));
    f.showTab(QStringLiteral("Pendências"));
    QCOMPARE(f.errors(), QStringList());
    // The page opens on RR and 2012/1 with this data.
    QCOMPARE(f.find<QComboBox>(QStringLiteral("UF :"))->currentText(), QStringLiteral("RR"));
    QCOMPARE(f.find<QComboBox>(QStringLiteral("Período :"))->currentText(), QStringLiteral("2012/1"));
    auto *missing = f.find<QTableWidget>(QStringLiteral("Municípios pendentes"));
    auto *received = f.find<QTableWidget>(QStringLiteral("Municípios recebidos"));
    // RR in 2012/1: Boa Vista and Amajari received, 13 of 15 missing; Bonfim is from 2011/4.
    QCOMPARE(missing->rowCount(), 13);
    QCOMPARE(received->rowCount(), 2);
    QCOMPARE(received->item(0, 1)->text(), QStringLiteral("Amajari"));
    // Amajari, IIP 2, is "Médio"; Boa Vista, IIP 0.9, is "Baixo"; the received list is in name
    // order.
    QCOMPARE(received->item(0, 3)->text(), QStringLiteral("Médio"));
    QCOMPARE(received->item(1, 1)->text(), QStringLiteral("Boa Vista"));
    QCOMPARE(received->item(1, 3)->text(), QStringLiteral("Baixo"));
    const QString summary = "2 de 15 municípios (" + TestSupport::local("13.3") + " %)";
    QCOMPARE(f.window()->findChild<QLabel *>(QStringLiteral("LabelPendencias"))->text(), summary);

    // Both lists in a workbook and on paper.
    const auto home = TestSupport::ownHome();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    click(f, QStringLiteral("Exportar pendências"));
    QCOMPARE(f.errors(), QStringList());
    // The workbook is named from UF and period, with "/" written as "_".
    const XlsxSheet sheet(QDir(documents).filePath(QStringLiteral("Pendências-RR-2012_1.xlsx")));
    QCOMPARE(sheet.cells.value(QStringLiteral("A2")).text, summary);
    // The 13 pending municipalities fill rows 6 to 18, so the received block starts at row 20 with
    // its entries at 22 and 23.
    QCOMPARE(sheet.cells.value(QStringLiteral("A4")).text, QStringLiteral("Municípios pendentes (13)"));
    QCOMPARE(sheet.cells.value(QStringLiteral("B6")).text, QStringLiteral("Alto Alegre"));
    QCOMPARE(sheet.cells.value(QStringLiteral("A20")).text, QStringLiteral("Municípios recebidos (2)"));
    QCOMPARE(sheet.cells.value(QStringLiteral("B22")).text + "|" + sheet.cells.value(QStringLiteral("D22")).text,
             QStringLiteral("Amajari|Médio"));
    QCOMPARE(sheet.cells.value(QStringLiteral("B23")).text, QStringLiteral("Boa Vista"));

    const QString pdf = f.state.folder.file(QStringLiteral("p.pdf"));
    // Queues the PDF file name for the printing step to use.
    TestSupport::answerPdfFile(pdf);
    click(f, QStringLiteral("Imprimir pendências"));
    QCOMPARE(f.errors(), QStringList());
    const QString text = TestSupport::pdfText(pdf).simplified();
    QVERIFY2(text.contains(summary) && text.contains(QStringLiteral("Municípios pendentes (13)"))
                 && text.contains(QStringLiteral("1400050 Alto Alegre"))
                 && text.contains(QStringLiteral("1400027 Amajari 2 Médio")),
             qPrintable(text));
}

void TestStateConsole::sortFilterAndTotals()
{
    StateAppFixture f;
    f.sql(QStringLiteral(
        "insert into Kavel (Municipio, UF, Periodo, CodMun, IIP, IB, \"A1_N°\", \"B_N°\") values "
        "('Abaeté','MG','2012/1',3100203,2,3,4,2), ('Abadia dos Dourados','MG','2012/1',3100104,0.9,1,0,5), "
        "('Abre Campo','MG','2011/4',3100302,5,6,9,0), ('Adamantina','SP','2012/1',3500105,4.5,5,0,1)"));
    auto *kavel = f.app->Data()->ADOQueryKavel;
    // Reopened so the query sees the rows inserted directly into the table.
    kavel->close();
    kavel->open();
    f.showTab(QStringLiteral("Classificação"));
    auto *grid = f.window()->findChild<QTableView *>(QStringLiteral("DBGridKavel"));
    QHeaderView *header = grid->horizontalHeader();
    const int iipColumn = kavel->fieldIndex(QStringLiteral("IIP"));
    // Clicks the middle of the IIP column's header section.
    const auto clickHeading = [&] {
        const QPoint at(header->sectionViewportPosition(iipColumn) + header->sectionSize(iipColumn) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    const auto iips = [&] {
        QStringList list;
        for (int r = 0; r < kavel->recordCount(); ++r)
            list << kavel->textAt(r, iipColumn);
        return list;
    };
    clickHeading();
    QCOMPARE(f.errors(), QStringList());
    // The first click sorts ascending by IIP; the second, below, reverses it.
    QCOMPARE(iips(),
             (QStringList{"0" + TestSupport::decimalPoint() + "9", "2", "4" + TestSupport::decimalPoint() + "5", "5"}));
    clickHeading();
    QCOMPARE(iips().first(), QStringLiteral("5"));

    // States and periods chosen from the lists, with a class.
    auto *ufs = f.find<QListWidget>(QStringLiteral("Filtrar por UF :"));
    auto *periods = f.find<QListWidget>(QStringLiteral("Filtrar por período :"));
    QVERIFY(ufs && periods);
    QCOMPARE(ufs->count(), 2);
    ufs->findItems(QStringLiteral("MG"), Qt::MatchExactly).first()->setSelected(true);
    // Only MG selected: three of the four rows.
    QCOMPARE(kavel->recordCount(), 3);
    periods->findItems(QStringLiteral("2012/1"), Qt::MatchExactly).first()->setSelected(true);
    QCOMPARE(f.errors(), QStringList());
    // With period 2012/1 as well, two rows remain, still in descending IIP order.
    QCOMPARE(iips(), (QStringList{"2", "0" + TestSupport::decimalPoint() + "9"}));
    // For IIPs 2 and 0.9: one Baixo and one Médio, 50 % each; IIP mean (2 + 0.9) / 2 = 1.45; IB
    // mean (3 + 1) / 2 = 2.00; B has 2 + 5 = 7 containers against 4 + 0 for A1.
    const QString expected = QStringLiteral("Total: 2 municípios · Baixo: 1 (%1 %); Médio: 1 (%1 %); Alto: 0 (%2 %); "
                                            "sem classe: 0 (%2 %) · IIP médio: %3; IB médio: %4 · Criadouro mais "
                                            "frequente: B (7 recipientes)")
                                 .arg(TestSupport::local("50.0"), TestSupport::local("0.0"), TestSupport::local("1.45"),
                                      TestSupport::local("2.00"));
    // QTRY_COMPARE, since the totals line may be updated after the selection change returns.
    QTRY_COMPARE(f.window()->totalsLine(), expected);
    auto *classes = f.find<QComboBox>(QStringLiteral("Classificar municípios por faixa de IIP :"));
    classes->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted here as a user choice
    // would.
    emit classes->activated(2);
    // Index 2 leaves only the row with IIP 2.
    QCOMPARE(iips(), QStringList{"2"});
    classes->setCurrentIndex(0);
    emit classes->activated(0);
    // Index 0 drops the class filter and both rows return.
    QCOMPARE(kavel->recordCount(), 2);

    // The workbook and the report hold the same rows and totals.
    const auto home = TestSupport::ownHome();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    click(f, QStringLiteral("Exportar para o Excel"));
    QCOMPARE(f.errors(), QStringList());
    const XlsxSheet sheet(QDir(documents).filePath(QStringLiteral("Abadia dos Dourados-MG-Consolidado Estados.xlsx")));
    const auto cell = [&](const char *ref) { return sheet.cells.value(QString::fromLatin1(ref)).text; };
    // Data rows from 13, a blank row 15, then the totals block from row 16.
    QCOMPARE(cell("B13"), QStringLiteral("Abaeté"));
    QCOMPARE(cell("B14"), QStringLiteral("Abadia dos Dourados"));
    QCOMPARE(cell("B15"), QString());
    QCOMPARE(cell("B16"), QStringLiteral("Totais"));
    QCOMPARE(cell("E17"), QStringLiteral("2"));
    QCOMPARE(cell("B18"), QStringLiteral("Risco Baixo"));
    // Shares are written as 50 and the mean as 1.45 with a point, whatever the locale used by the
    // totals line.
    QCOMPARE(cell("E18") + "|" + cell("F18"), QStringLiteral("1|50"));
    QCOMPARE(cell("E19") + "|" + cell("F19"), QStringLiteral("1|50"));
    QCOMPARE(cell("E20") + "|" + cell("F20"), QStringLiteral("0|0"));
    QCOMPARE(cell("E22") + "|" + cell("F22"), QStringLiteral("1.45|2"));
    QCOMPARE(cell("B23") + "|" + cell("E23"), QStringLiteral("Criadouro mais frequente|B"));

    const QString pdf = f.state.folder.file(QStringLiteral("r.pdf"));
    TestSupport::answerPdfFile(pdf);
    click(f, QStringLiteral("Imprimir"));
    QCOMPARE(f.errors(), QStringList());
    const QString text = TestSupport::pdfText(pdf).simplified();
    QVERIFY(text.contains(QStringLiteral("Abaeté")) && text.contains(QStringLiteral("Abadia dos Dourados")));
    QVERIFY(!text.contains(QStringLiteral("Abre Campo")) && !text.contains(QStringLiteral("Adamantina")));
    // Each part of the totals line appears in the PDF text.
    for (const QString &line : expected.split(QStringLiteral(" · ")))
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" | ") + text));

    // "Apagar todo o BD" follows the same statement.
    Dialogs::answerNext(true);
    click(f, QStringLiteral("Apagar todo o BD"));
    QCOMPARE(f.sql(QStringLiteral("select group_concat(Municipio, ';') from Kavel")),
             QStringLiteral("Abre Campo;Adamantina"));
}

void TestStateConsole::chosenTextsAreValuesNotStatements()
{
    // Periods are whatever the files said: a quote, or something that reads like SQL, is still one value.
    StateAppFixture f;
    // Quotes are doubled inside the SQL literals, so the stored periods are "1º ciclo d'água" and
    // "x') or ('1'='1".
    f.sql(QStringLiteral("insert into Kavel (Municipio, UF, Periodo, IIP) values "
                         "('A','MG','1º ciclo d''água',1), ('B','MG','x'') or (''1''=''1',2), ('C','MG','2012/1',3)"));
    auto *kavel = f.app->Data()->ADOQueryKavel;
    kavel->close();
    kavel->open();
    f.showTab(QStringLiteral("Classificação"));
    auto *periods = f.find<QListWidget>(QStringLiteral("Filtrar por período :"));
    QVERIFY(periods);
    const auto municipios = [&] {
        QStringList list;
        for (int r = 0; r < kavel->recordCount(); ++r)
            list << kavel->textAt(r, kavel->fieldIndex(QStringLiteral("Municipio")));
        return list;
    };
    // Selecting that period matches only row B: the text is compared as one value.
    periods->findItems(QStringLiteral("x') or ('1'='1"), Qt::MatchExactly).first()->setSelected(true);
    QCOMPARE(f.errors(), QStringList());
    QCOMPARE(municipios(), QStringList{"B"});
    periods->findItems(QStringLiteral("1º ciclo d'água"), Qt::MatchExactly).first()->setSelected(true);
    QCOMPARE(f.errors(), QStringList());
    // Both selected periods together give A and B.
    QCOMPARE(municipios(), (QStringList{"A", "B"}));
    QTRY_VERIFY2(f.window()->totalsLine().startsWith(QStringLiteral("Total: 2 municípios")),
                 qPrintable(f.window()->totalsLine()));
}

void TestStateConsole::cancelledImportStoresNothing()
{
    // Starts with one row, which must be the only one left after the cancel.
    StateAppFixture f({QStringLiteral("1")});
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths << writeFile(f.state.folder.file(QStringLiteral("M%1-RJ.nubrel").arg(i)), summaryBytes(summaryRecord()));
    // The progress dialog's cancel button, pressed once the dialog shows.
    bool cancelled = false;
    QTimer poll;
    // With an interval of 0, the timer fires whenever the event loop runs during the import and
    // cancels the first visible progress dialog.
    connect(&poll, &QTimer::timeout, &poll, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<QProgressDialog *>(w); progress && progress->isVisible() && !cancelled) {
                QCOMPARE(progress->labelText(), QStringLiteral("Importando os arquivos..."));
                progress->cancel();
                cancelled = true;
            }
    });
    poll.start(0);
    Dialogs::answerNext(paths);
    click(f, QStringLiteral("Importar dados"));
    // Stopped once the click returns, so the timer does not fire during the second import.
    poll.stop();
    QVERIFY(cancelled);
    QCOMPARE(f.errors(), QStringList());
    QCOMPARE(Dialogs::shown().last().text, QStringLiteral("Importação cancelada: nenhum arquivo foi importado."));
    // None of the 12 files is stored, whatever was read before the cancel.
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("1"));
    QCOMPARE(f.app->Data()->ADOQueryKavel->recordCount(), 1);

    // Not cancelled, every file is stored.
    Dialogs::clearShownAndAnswers();
    Dialogs::answerNext(paths);
    click(f, QStringLiteral("Importar dados"));
    // 1 earlier row + 12 files = 13.
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("13"));
}

QTEST_MAIN(TestStateConsole)
#include "tst_stateconsole.moc"
