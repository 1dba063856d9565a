/*
 * Tests the report engine with both scripted and real dialogs. LinesReport prints 60 numbered
 * lines under a header and footer that repeat on each page, so its output spans several pages.
 * FittingReport prints one word twice, once in a wide column and once in a narrower one, so the
 * shrink-then-cut rule can be measured from the PDF. Before each test, init builds a fresh
 * ReportEngine and registers "Linhas"; cleanup turns scripted dialogs back on. The real-dialog
 * tests queue handlers with TestSupport::whenModal before calling executeReport, and pdftotext
 * reads back what was written.
 */
#include "common/Dialogs.h"
#include "common/StepError.h"
#include "common/report/ReportCanvas.h"
#include "common/report/ReportEngine.h"
#include "common/report/ReportOutputDialog.h"
#include "tests/support/ReportAnswers.h"
#include "tests/support/TestSupport.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// A layout with a header and a footer on every page and more lines than fit on one.
class LinesReport : public ReportLayout
{
public:
    // body prints m_lines numbered lines; the "Linhas" report registered in init asks for 60.
    explicit LinesReport(int lines) : m_lines(lines) {}
    void header(ReportCanvas &c, const ReportParams &params) override
    {
        // The header is drawn at the current y and then advances 10, so the body starts below it.
        // The "Municipio" value comes from ReportEngine::setParam, and pagesRepeatHeaderAndFooter
        // expects "Cabeçalho São José" on every page.
        c.text(c.margin(), c.y(), 100, QStringLiteral("Cabeçalho %1").arg(params.value(QStringLiteral("Municipio"))),
               ReportCanvas::font(12, true));
        c.advance(10);
    }
    // The footer is declared 10 tall, and footer draws its text 2 below c.footerTop(), inside that
    // height.
    qreal footerHeight() const override { return 10; }
    void footer(ReportCanvas &c, const ReportParams &) override
    {
        // The page number is what pagesRepeatHeaderAndFooter checks as "Rodapé página N", with N
        // counted from 1.
        c.text(c.margin(), c.footerTop() + 2, 100, QStringLiteral("Rodapé página %1").arg(c.pageNumber()),
               ReportCanvas::font(10));
    }
    void body(ReportCanvas &canvas, const ReportParams &) override
    {
        for (int i = 1; i <= m_lines; ++i) {
            canvas.ensureSpace(8);
            canvas.text(canvas.margin(), canvas.y(), 100, QStringLiteral("Linha %1").arg(i), ReportCanvas::font(10));
            // The advance matches the 8 units asked for above, so the next ensureSpace measures
            // from the right y.
            canvas.advance(8);
        }
    }

private:
    int m_lines;
};

// One word printed twice: at its natural size, then within a share of its natural width.
class FittingReport : public ReportLayout
{
public:
    // share is the fraction of the word's natural width given to the second copy; with 0.5, the
    // column is half the width the word needs.
    FittingReport(QString word, qreal share) : m_word(std::move(word)), m_share(share) {}
    void body(ReportCanvas &c, const ReportParams &) override
    {
        const QFont font = ReportCanvas::font(10);
        // The width is measured with the same font the text is drawn in, so natural * share is
        // exactly the room the test means.
        const qreal natural = c.textWidth(m_word, font);
        // The first copy has twice the room it needs, so it is always printed at full size. Its
        // box is the reference that the second copy's height and width are compared against.
        c.text(c.margin(), 20, 2 * natural, m_word, font);
        // The second copy starts at the same x, 20 units lower. With share 1.05 it fits; with 0.9
        // it must be printed smaller; with 0.5 even the smallest size is too wide, so it is also
        // cut.
        c.text(c.margin(), 40, natural * m_share, m_word, font);
    }

private:
    QString m_word;
    qreal m_share;
};

// The boxes pdftotext gives the words of a PDF, in points, in reading order.
QVector<QPair<QString, QRectF>> wordBoxes(const QString &pdf)
{
    QString xml;
    // With -bbox and "-" as the output, pdftotext writes each word with its box to standard
    // output, which is captured in xml.
    TestSupport::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")},
                     QDir::currentPath(), &xml);
    // The pattern captures xMin, yMin, xMax, yMax and the word's text; it is static, so it is
    // compiled only once.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QVector<QPair<QString, QRectF>> boxes;
    // Each match becomes a rectangle from (xMin, yMin) to (xMax, yMax), kept in the order the
    // words appear in pdftotext's output.
    for (const QRegularExpressionMatch &m : word.globalMatch(xml))
        boxes.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return boxes;
}

} // namespace

// Each test either scripts the dialogs through Dialogs or turns scripting off and answers the real
// windows through whenModal handlers. m_engine is rebuilt for every test, and m_home lasts for the
// whole run.
class TestReport : public QObject
{
    Q_OBJECT

    // The real options dialog: the output with this caption chosen, then OK.
    static void chooseOutput(const QString &caption, QStringList *choices = nullptr)
    {
        // The handler returns false for any modal window that is not the options dialog, and true
        // once it has answered it.
        TestSupport::whenModal([caption, choices](QWidget *w) {
            auto *options = qobject_cast<ReportOutputDialog *>(w);
            if (!options)
                return false;
            // The title comes first, then the radio captions in findChildren order;
            // realDialogsWriteAPdfInTheDocumentsFolder compares this exact list.
            if (choices) {
                *choices << options->windowTitle();
                for (QRadioButton *r : options->findChildren<QRadioButton *>())
                    *choices << r->text();
            }
            // The output's button is clicked before OK, so OK confirms that choice.
            QTest::mouseClick(TestSupport::findByCaption(options, caption), Qt::LeftButton);
            options->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            return true;
        });
    }

    // The real file dialog: a name typed and Enter; `replace` answers the
    // question about an existing file, and a refused file dialog is cancelled.
    static void typeFileName(const QString &name, QString *folder, std::optional<bool> replace = std::nullopt,
                             QString *question = nullptr)
    {
        // Everything is captured by value because the handler runs later, inside executeReport,
        // after typeFileName has returned; references to its parameters would no longer be valid
        // by then.
        TestSupport::whenModal([=](QWidget *w) {
            auto *files = qobject_cast<QFileDialog *>(w);
            if (!files)
                return false;
            *folder = files->directory().absolutePath();
            // The question handler is queued only when an overwrite question is expected, and it
            // is queued before Enter is pressed, because pressing Enter is what raises the
            // question.
            if (replace)
                TestSupport::whenModal([=](QWidget *w) {
                    auto *box = qobject_cast<QMessageBox *>(w);
                    if (!box)
                        return false;
                    *question = box->text();
                    box->button(*replace ? QMessageBox::Yes : QMessageBox::No)->click();
                    return true;
                });
            // "fileNameEdit" is the object name of the name field in Qt's widget-based file
            // dialog.
            auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QTest::keyClicks(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
            // When the overwrite question was answered No, the file dialog is still open after
            // Enter; rejecting it lets executeReport return without writing.
            if (files->isVisible())
                files->reject();
            return true;
        });
    }

private slots:
    void initTestCase()
    {
        // the documents folder is one of the test's own
        m_home = TestSupport::ownHome();
        // m_home lasts for the whole run. Documents is created under it because the real-dialog
        // test expects the file dialog to start there.
        QDir(m_home->path()).mkpath(QStringLiteral("Documents"));
    }

    // Scripting is turned back on after every test, so a real-dialog test that fails part-way does
    // not leave later tests opening real windows.
    void cleanup() { Dialogs::setScripted(true); }

    void realDialogsWriteAPdfInTheDocumentsFolder()
    {
        // The work folder is checked at the end to prove the PDF did not land in it.
        TestSupport::WorkFolder folder; // the program's folder is not where reports go
        Dialogs::setScripted(false);
        const QString documents = QDir(m_home->path()).filePath(QStringLiteral("Documents"));
        const QString pdf = QDir(documents).filePath(QStringLiteral("plano.pdf"));
        QStringList choices;
        QString startFolder;
        // The handlers are queued in the order the dialogs appear: the options dialog first, then
        // the file dialog.
        chooseOutput(QStringLiteral("Adobe Acrobat (PDF)"), &choices);
        typeFileName(QStringLiteral("plano"), &startFolder);
        m_engine->executeReport(QStringLiteral("Linhas"));
        QCOMPARE(choices, QStringList({QStringLiteral("Opções de saída"), QStringLiteral("Impressora"),
                                       QStringLiteral("Visualizar na tela"), QStringLiteral("Adobe Acrobat (PDF)")}));
        QCOMPARE(startFolder, documents);
        // the name typed without an extension gets ".pdf"
        QVERIFY(!QFileInfo::exists(QDir(documents).filePath(QStringLiteral("plano"))));
        QVERIFY(TestSupport::pdfText(pdf).contains(QStringLiteral("Linha 60")));
        // The working folder holds no file at all, so nothing was written beside the program.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());

        // the same name again: the dialog asks; "No" leaves the file as it was
        QFile(pdf).resize(10);
        QString question;
        chooseOutput(QStringLiteral("Adobe Acrobat (PDF)"));
        typeFileName(QStringLiteral("plano"), &startFolder, false, &question);
        m_engine->executeReport(QStringLiteral("Linhas"));
        // The question names the file with ".pdf" already added to the typed "plano".
        QVERIFY2(question.contains(QStringLiteral("plano.pdf")), qPrintable(question));
        QCOMPARE(QFileInfo(pdf).size(), 10);
        // "Yes" replaces it
        chooseOutput(QStringLiteral("Adobe Acrobat (PDF)"));
        typeFileName(QStringLiteral("plano"), &startFolder, true, &question);
        m_engine->executeReport(QStringLiteral("Linhas"));
        QVERIFY(TestSupport::pdfText(pdf).contains(QStringLiteral("Linha 60")));
    }

    void realPreview()
    {
        Dialogs::setScripted(false);
        QString title;
        int pages = 0;
        chooseOutput(QStringLiteral("Visualizar na tela"));
        TestSupport::whenModal([&](QWidget *w) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
            if (!preview)
                return false;
            title = preview->windowTitle();
            // The preview gets 50 ms to lay out its pages before the page count is read.
            QTest::qWait(50);
            if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
                pages = widget->pageCount();
            // Rejecting the preview closes it, so executeReport can return.
            preview->reject();
            return true;
        });
        m_engine->executeReport(QStringLiteral("Linhas"));
        QCOMPARE(title, QStringLiteral("Visualização"));
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    }

    void pdfNameWithoutExtension()
    {
        // the name as a file dialog may hand it over: the extension is added,
        // and an existing file is replaced only when the user agrees
        TestSupport::WorkFolder folder;
        const QString pdf = folder.file(QStringLiteral("plano.pdf"));
        // answerPdfFile scripts the PDF choice and the file dialog's answer; the name is given
        // without ".pdf".
        TestSupport::answerPdfFile(folder.file(QStringLiteral("plano")));
        m_engine->executeReport(QStringLiteral("Linhas"));
        // Only "plano.pdf" exists, so the engine added the extension and wrote no bare "plano".
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("plano.pdf")});
        QVERIFY(TestSupport::pdfText(pdf).contains(QStringLiteral("Linha 60")));
        // the dialog opens in the documents folder, proposing the report's name there
        QCOMPARE(QFileInfo(Dialogs::shown()[1].text).absolutePath(),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

        QFile(pdf).resize(10);
        Dialogs::clearShownAndAnswers();
        TestSupport::answerPdfFile(folder.file(QStringLiteral("plano")));
        // false answers the overwrite question No.
        Dialogs::answerNext(false);
        m_engine->executeReport(QStringLiteral("Linhas"));
        QCOMPARE(Dialogs::shown().last().kind, QStringLiteral("question"));
        // No is the default button, so pressing Enter on the real box would keep the file.
        QCOMPARE(Dialogs::shown().last().defaultButton, Dialogs::DefaultButton::No);
        QCOMPARE(QFileInfo(pdf).size(), 10);
    }

    void init()
    {
        Dialogs::setScripted(true);
        Dialogs::clearShownAndAnswers();
        // The first and third captions become the titles of the options dialog and the preview;
        // both are checked by the real-dialog tests.
        m_engine = std::make_unique<ReportEngine>(ReportCaptions{
            QStringLiteral("Opções de saída"), QStringLiteral("Status do relatório"), QStringLiteral("Visualização")});
        // The factory makes a new LinesReport(60) each time the report is executed.
        m_engine->addReport(QStringLiteral("Linhas"), [] { return std::make_unique<LinesReport>(60); });
    }

    void pagesRepeatHeaderAndFooter()
    {
        TestSupport::WorkFolder folder;
        const QString pdf = folder.file(QStringLiteral("linhas.pdf"));
        m_engine->setParam(QStringLiteral("Municipio"), QStringLiteral("São José"));
        TestSupport::answerPdfFile(pdf);
        m_engine->executeReport(QStringLiteral("Linhas"));

        const QVector<Dialogs::Shown> shown = Dialogs::shown();
        // The output file is new, so exactly two dialogs are shown: the output options and the
        // save dialog, with no overwrite question.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].title, QStringLiteral("Opções de saída"));
        QCOMPARE(shown[1].kind, QStringLiteral("save"));

        // pdftotext separates pages with a form feed; SkipEmptyParts drops the empty piece after
        // the last one.
        const QStringList pages = TestSupport::pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 2, "60 lines of 8 mm need more than one A4 page");
        QList<int> lines;
        static const QRegularExpression line(QStringLiteral("Linha (\\d+)"));
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY2(pages[p].contains(QStringLiteral("Cabeçalho São José")), qPrintable(pages[p]));
            // The footer's number is p + 1 because p counts pages from 0.
            QVERIFY(pages[p].contains(QStringLiteral("Rodapé página %1").arg(p + 1)));
            for (const QRegularExpressionMatch &m : line.globalMatch(pages[p]))
                lines << m.captured(1).toInt();
        }
        // every line once, in order, continued from page to page
        QList<int> expected;
        for (int i = 1; i <= 60; ++i)
            expected << i;
        QCOMPARE(lines, expected);
    }

    void cancelledOutputWritesNothing()
    {
        TestSupport::WorkFolder folder;
        // no answer queued: the options dialog is cancelled
        m_engine->executeReport(QStringLiteral("Linhas"));
        // the file dialog cancelled
        Dialogs::answerNext(ReportEngine::outputName(ReportEngine::Output::PdfFile));
        Dialogs::answerNext(QString());
        m_engine->executeReport(QStringLiteral("Linhas"));
        // Neither cancelled run wrote a file.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }

    // A text wider than its column is printed smaller, down to three quarters
    // of its size, then cut with "…"; it never runs past the column.
    void textsStayWithinTheirWidth_data()
    {
        QTest::addColumn<qreal>("share");
        QTest::addColumn<bool>("shrunk");
        QTest::addColumn<bool>("cut");
        // With 1.05 there is 5% spare room. With 0.9 a 90% size fits and is above the smallest
        // share. With 0.5 a half-size font would be needed, which is below the smallest share, so
        // the text is shrunk as far as allowed and then cut.
        QTest::newRow("fits") << 1.05 << false << false;
        QTest::newRow("a little too wide: smaller") << 0.9 << true << false;
        QTest::newRow("far too wide: smallest, then cut") << 0.5 << true << true;
    }

    void textsStayWithinTheirWidth()
    {
        QFETCH(qreal, share);
        QFETCH(bool, shrunk);
        QFETCH(bool, cut);
        TestSupport::WorkFolder folder;
        const QString word = QStringLiteral("Otorrinolaringologista");
        // The factory captures word and share by reference; it is called only by executeReport
        // below, and init replaces m_engine before the next data row.
        m_engine->addReport(QStringLiteral("Ajuste"), [&] { return std::make_unique<FittingReport>(word, share); });
        const QString pdf = folder.file(QStringLiteral("ajuste.pdf"));
        TestSupport::answerPdfFile(pdf);
        m_engine->executeReport(QStringLiteral("Ajuste"));

        const QVector<QPair<QString, QRectF>> boxes = wordBoxes(pdf);
        // Exactly two words are expected, because the cut copy still reads as a single word.
        QCOMPARE(boxes.size(), 2);
        const QRectF natural = boxes[0].second;
        const QRectF fitted = boxes[1].second;
        QCOMPARE(boxes[0].first, word);
        // U+2026 is the ellipsis that marks a cut text.
        QCOMPARE(boxes[1].first.endsWith(QChar(0x2026)), cut);
        if (!cut)
            QCOMPARE(boxes[1].first, word);
        else
            QVERIFY(word.startsWith(boxes[1].first.chopped(1)));
        QCOMPARE(fitted.left(), natural.left());
        // The 0.1 point allows for rounding in pdftotext's boxes.
        QVERIFY2(fitted.width() <= natural.width() * share + 0.1, qPrintable(QString::number(fitted.width())));
        // The ratio of box heights stands for the font scale; with share 0.9, for example, it must
        // fall between 0.85 and 1.
        const qreal size = fitted.height() / natural.height();
        if (!shrunk)
            QCOMPARE(size, 1.0);
        else if (!cut)
            QVERIFY2(size < 1.0 && size > share - 0.05, qPrintable(QString::number(size)));
        else
            QVERIFY2(qAbs(size - ReportCanvas::smallestShare) < 0.02, qPrintable(QString::number(size)));
    }

    void outputDialogIsInPortuguese()
    {
        // Even with empty captions, the options dialog has its Portuguese title.
        ReportOutputDialog dialog{ReportCaptions{}};
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Opções de saída"));
        QStringList captions;
        // Every button counts, including the box's OK and Cancel; sorting makes the check
        // independent of widget order.
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
            captions << b->text();
        captions.sort();
        QCOMPARE(captions, QStringList({QStringLiteral("Adobe Acrobat (PDF)"), QStringLiteral("Cancelar"),
                                        QStringLiteral("Impressora"), QStringLiteral("OK"),
                                        QStringLiteral("Visualizar na tela")}));
    }

    // The real three-way question: its buttons, the default Enter presses, Escape.
    void yesNoCancelQuestion_data()
    {
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        using D = Dialogs::DefaultButton;
        using A = Dialogs::Answer;
        // The enums travel through the test data as ints, since QTest columns are declared as int.
        QTest::newRow("Enter, Sim the default") << int(D::Yes) << int(Qt::Key_Return) << int(A::Yes);
        QTest::newRow("Enter, Não the default") << int(D::No) << int(Qt::Key_Return) << int(A::No);
        QTest::newRow("Escape") << int(D::Yes) << int(Qt::Key_Escape) << int(A::Cancel);
    }

    void yesNoCancelQuestion()
    {
        QFETCH(int, defaultButton);
        QFETCH(int, key);
        QFETCH(int, answer);
        Dialogs::setScripted(false);
        QStringList buttons;
        QString title;
        TestSupport::whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return false;
            title = box->windowTitle();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            // The key goes to the box itself, so Return presses its default button and Escape acts
            // as Cancel.
            QTest::keyClick(box, Qt::Key(key));
            return true;
        });
        // Scripting is off here, so this shows the real box that the handler above answers.
        const Dialogs::Answer given =
            Dialogs::yesNoCancel(nullptr, QStringLiteral("Atenção!"), QStringLiteral("Deseja gravar o registro ?"),
                                 Dialogs::DefaultButton(defaultButton));
        QCOMPARE(int(given), answer);
        QCOMPARE(title, QStringLiteral("Atenção!"));
        buttons.sort();
        QCOMPARE(buttons, QStringList({QStringLiteral("Cancelar"), QStringLiteral("Não"), QStringLiteral("Sim")}));

        // Scripted: logged with its default; true, false and nothing queued.
        Dialogs::setScripted(true);
        Dialogs::clearShownAndAnswers();
        // Two answers are queued for three calls; the third finds the queue empty and reads as
        // Cancel.
        Dialogs::answerNext(true);
        Dialogs::answerNext(false);
        const auto def = Dialogs::DefaultButton(defaultButton);
        QCOMPARE(Dialogs::yesNoCancel(nullptr, QStringLiteral("T"), QStringLiteral("Q"), def), Dialogs::Answer::Yes);
        QCOMPARE(Dialogs::yesNoCancel(nullptr, QStringLiteral("T"), QStringLiteral("Q"), def), Dialogs::Answer::No);
        QCOMPARE(Dialogs::yesNoCancel(nullptr, QStringLiteral("T"), QStringLiteral("Q"), def), Dialogs::Answer::Cancel);
        QCOMPARE(Dialogs::shown().size(), 3);
        QCOMPARE(Dialogs::shown().last().kind, QStringLiteral("yesNoCancel"));
        // The log keeps the default button the caller passed, even though no real box was shown.
        QCOMPARE(Dialogs::shown().last().defaultButton, def);
    }

    void unknownReportIsAnError()
    {
        // An unknown report name throws StepError before any dialog is opened.
        QVERIFY_THROWS_EXCEPTION(StepError, m_engine->executeReport(QStringLiteral("Report9")));
        QVERIFY(Dialogs::shown().isEmpty());
    }

private:
    std::unique_ptr<ReportEngine> m_engine;
    // QTemporaryDir removes its folder when destroyed, so it is kept for the whole run rather than
    // per test.
    std::unique_ptr<QTemporaryDir> m_home;
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
