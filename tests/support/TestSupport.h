#pragma once

#include <QProcessEnvironment>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <functional>
#include <memory>

class QWidget;

namespace TestSupport {

// A fresh temporary folder that is the current folder while it lives.
class WorkFolder
{
public:
    WorkFolder();
    ~WorkFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Writes a new database `fileName` here through its schema's `create`,
    // the code the programs' --init runs.
    void createDatabase(const QString &fileName, const std::function<void(const QString &)> &create) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// A temporary folder made the user's home, so the documents folder is the test's own.
std::unique_ptr<QTemporaryDir> ownHome();

// Runs the sqlite3 command-line shell on a database file and returns what it prints.
QString sqlite(const QString &dbFile, const QString &sql);

// Runs a program in `folder`, with `environment` when one is given; returns its
// exit code (-1 when it crashed or outlasted `timeoutMs`) and fills its outputs.
int run(const QString &program, const QStringList &arguments, const QString &folder, QString *out = nullptr,
        QString *err = nullptr, const QProcessEnvironment &environment = {}, int timeoutMs = 60000);

// Text of a PDF file through pdftotext, page breaks as form feeds.
QString pdfText(const QString &pdfFile);

// A word of a PDF file and its box in points, as pdftotext -bbox finds them.
struct PdfWord
{
    QRectF box;
    QString text;
};
// The words of each page of a PDF file.
QVector<QVector<PdfWord>> pdfWords(const QString &pdfFile);
// The pairs of words of one page whose boxes share more than a hairline,
// described for a failure message.
QStringList overlappingWords(const QVector<QVector<PdfWord>> &pages);

// The visible control whose accessible name is `caption`, below `root`.
QWidget *findByCaption(QWidget *root, const QString &caption);
// Every control below `root` that takes typing or clicks and carries no accessible name.
QStringList unnamedControls(QWidget *root);

// Drives a real modal dialog the way a user does: from the event loop of the
// dialog that is about to open, `act` is offered the active modal window
// until it returns true (it took that window as its own). Gives up after a
// few seconds.
void whenModal(const std::function<bool(QWidget *)> &act);

// The user's decimal separator.
QString decimalPoint();
// A number text written with '.', in the user's format.
QString local(const QString &number);
// The same with the separator the user does not use.
QString foreign(const QString &number);

// Keeps a copy of a summary file a test reads in $NUBREL_CORPUS_OUT, when set,
// so that tests/fuzz/collect.sh can give the fuzz target every fixture.
void offerToCorpus(const QByteArray &bytes);

} // namespace TestSupport
