/*
 * Helpers shared by the tests: a temporary folder that is the current directory while it lives,
 * runners for external programs (sqlite3, pdftotext) whose output is parsed, accessibility checks
 * over a widget tree, number text in the user's format, a timer that drives modal dialogs from
 * inside their event loop, and a hook that copies fixture bytes into a corpus folder. External
 * tools all go through run, which blocks until the process exits or the timeout passes. pdfWords
 * feeds overlappingWords, and captionsOf serves both findByCaption and unnamedControls.
 */
#include "tests/support/TestSupport.h"

#include "common/NumberText.h"
#include "common/StepError.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace TestSupport {

// The previous folder is read in the initializer list, before the body changes directory, so the
// destructor can go back to it.
WorkFolder::WorkFolder() : m_previous(QDir::currentPath())
{
    // On failure QVERIFY2 returns from the constructor early, so the current folder stays
    // unchanged.
    QVERIFY2(m_dir.isValid(), "temporary folder");
    QDir::setCurrent(m_dir.path());
}

WorkFolder::~WorkFolder()
{
    QDir::setCurrent(m_previous);
}

void WorkFolder::createDatabase(const QString &fileName, const std::function<void(const QString &)> &create) const
{
    // A StepError while creating a fixture ends the whole test process through qFatal, not just
    // the current test.
    try {
        create(file(fileName));
    } catch (const StepError &e) {
        qFatal("cannot create %s: %s", qPrintable(fileName), e.what());
    }
}

int run(const QString &program, const QStringList &arguments, const QString &folder, QString *out, QString *err,
        const QProcessEnvironment &environment, int timeoutMs)
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // On timeout the child is killed and waited for again, and the outputs are left unfilled.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    if (err)
        *err = QString::fromUtf8(process.readAllStandardError());
    // A crash gives -1 whatever exitCode would report.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::unique_ptr<QTemporaryDir> ownHome()
{
    auto home = std::make_unique<QTemporaryDir>();
    // Unsetting the two XDG variables keeps the user's own settings from pointing the documents or
    // config folder away from the new home. The caller must keep the returned object alive,
    // because destroying it removes the folder while HOME still names it.
    qputenv("HOME", home->path().toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    qunsetenv("XDG_CONFIG_HOME");
    return home;
}

QString sqlite(const QString &dbFile, const QString &sql)
{
    QString out, err;
    // A relative dbFile resolves against the current folder, the WorkFolder when one is live. A
    // failure only warns, and the trimmed output, possibly empty, is still returned.
    const int code = run(QStringLiteral("sqlite3"), {dbFile, sql}, QDir::currentPath(), &out, &err);
    if (code != 0)
        qWarning("sqlite3 failed: %s", qPrintable(err));
    return out.trimmed();
}

QString pdfText(const QString &pdfFile)
{
    QString out;
    // The exit code is ignored, so a missing pdftotext yields an empty string.
    run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")}, QDir::currentPath(),
        &out);
    return out;
}

QVector<QVector<PdfWord>> pdfWords(const QString &pdfFile)
{
    QString xml;
    run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")}, QDir::currentPath(),
        &xml);
    // This needs one word per line with the attributes in exactly this order; the text is taken as
    // written in the XML, not unescaped.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QVector<QVector<PdfWord>> pages;
    QTextStream lines(&xml);
    for (QString line; lines.readLineInto(&line);) {
        // Each page line starts a new list, and the isEmpty check drops words seen before the
        // first page.
        if (line.contains(QLatin1String("<page "))) {
            pages.append(QVector<PdfWord>());
            continue;
        }
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch() && !pages.isEmpty())
            pages.last().append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                                 m.captured(5)});
    }
    return pages;
}

QStringList overlappingWords(const QVector<QVector<PdfWord>> &pages)
{
    QStringList found;
    for (int p = 0; p < pages.size(); ++p) {
        const QVector<PdfWord> &words = pages[p];
        for (int i = 0; i < words.size(); ++i)
            for (int k = i + 1; k < words.size(); ++k) {
                // Only words on the same page are compared, each pair once. Boxes that merely
                // touch, such as xMax 100 against xMin 100, give width 0 and are not reported.
                const QRectF common = words[i].box.intersected(words[k].box);
                if (common.width() > 0.2 && common.height() > 0.2)
                    found << QStringLiteral("page %1: '%2' and '%3'").arg(p + 1).arg(words[i].text, words[k].text);
            }
    }
    return found;
}

namespace {

// The caption an assistive technology reads for a control: the texts of the
// labels related to it, else its own accessible name. (On Linux a list box's
// name is its current text; its caption comes through the label relation.)
QStringList captionsOf(QAccessibleInterface *iface)
{
    // Names are trimmed and empty ones removed, so a control whose only label is blank has no
    // caption.
    QStringList captions;
    const auto labels = iface->relations(QAccessible::Label);
    for (const auto &relation : labels)
        captions << relation.first->text(QAccessible::Name).trimmed();
    captions << iface->text(QAccessible::Name).trimmed();
    captions.removeAll(QString());
    return captions;
}

} // namespace

QWidget *findByCaption(QWidget *root, const QString &caption)
{
    // Labels carry their own text; the control is what they label. Of a
    // visible window, only what the user can see right now counts.
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Labels are skipped so that a caption matches the labelled control. While root is hidden,
        // visibility is ignored, so controls can be found before the window is shown.
        if (qobject_cast<QLabel *>(w) || (root->isVisible() && !w->isVisible()))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // The first match in findChildren order wins when captions repeat.
        if (iface && captionsOf(iface).contains(caption))
            return w;
    }
    return nullptr;
}

QStringList unnamedControls(QWidget *root)
{
    QStringList found;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                             || qobject_cast<QAbstractButton *>(w) || qobject_cast<QPlainTextEdit *>(w)
                             || qobject_cast<QTextEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w);
        // Widgets inside a combo box are skipped, because the combo itself is checked.
        if (!control || (w->parentWidget() && qobject_cast<QComboBox *>(w->parentWidget())))
            continue;
        // Qt's own inner parts (tab bar scroll arrows, line edit of a combo) are not ours.
        if (w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || captionsOf(iface).isEmpty())
            found << QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    }
    return found;
}

QString decimalPoint()
{
    return NumberText::userLocale().decimalPoint();
}

QString local(const QString &number)
{
    // With a comma separator, "1.5" becomes "1,5". Every '.' is replaced.
    return QString(number).replace(QLatin1Char('.'), decimalPoint());
}

QString foreign(const QString &number)
{
    // This yields whichever of '.' and ',' is not the user's: with a comma separator "1.5" stays
    // as it is, otherwise it becomes "1,5".
    return QString(number).replace(QLatin1Char('.'),
                                   decimalPoint() == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(","));
}

void whenModal(const std::function<bool(QWidget *)> &act)
{
    // Call this before the call that opens the dialog, since that call blocks; the timer then
    // fires from the dialog's own event loop. The timer has no parent and deletes itself once it
    // stops.
    auto *timer = new QTimer;
    // The counter lives in a shared_ptr so the non-mutable lambda can increase it.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        QWidget *modal = QApplication::activeModalWidget();
        // Because of short-circuiting, a try is counted only when there is no visible modal window
        // or act declines it. 500 tries at 10 ms gives up after about five seconds.
        if ((modal && modal->isVisible() && act(modal)) || ++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

void offerToCorpus(const QByteArray &bytes)
{
    const QString folder = qEnvironmentVariable("NUBREL_CORPUS_OUT");
    if (folder.isEmpty())
        return;
    // Files are named by the SHA-1 of their content, so the same bytes offered twice land in one
    // file. The folder must already exist, and a failure to open is ignored.
    QFile file(QDir(folder).filePath(
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()) + ".nubrel"));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace TestSupport
