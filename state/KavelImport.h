#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class DataSet;
class UserQuestions;

// Import of summary files into the state's result set: one new row per file.
namespace KavelImport {

struct Record
{
    // The 28 texts, decimals in the user's format whichever separator the file used.
    QStringList texts;
    bool utf8 = false; // the file was read as UTF-8
};

// The summary record in a file: column 0, rows 0 to 27. Throws StepError
// when the file cannot be read, is no regular file or is too large, its counts
// are not whole numbers, or it holds no record at all (every text empty).
Record readRecord(const QString &path);

// Throws StepError naming the first text that does not fit its column of `Kavel`.
void checkTexts(const QStringList &texts);

// A row being typed or corrected in `result` is the user's: before an import
// the user chooses to store it (a failure to store it ends the action with its
// error, the row still pending) or to drop it; false when the user would rather
// not import now.
bool settlePendingRow(DataSet &result, UserQuestions &questions);

// Puts a text into a field of the pending new row, as typing it would.
using Typist = std::function<void(int field, const QString &text)>;

// Appends a new row to `result`, puts the 28 texts into its fields through
// `type` (straight into the fields when none is given) and posts it. Throws
// StepError when a text does not fit its field; the row then stays pending.
void appendRecord(DataSet &result, const QStringList &texts, const Typist &type = {});

struct Outcome
{
    QString path;
    QString reason; // empty when the file's row was added
    bool utf8 = false;
    QStringList warnings; // what the checks of its row found
};

struct Result
{
    QVector<Outcome> outcomes; // one per file, in order
    // The error of the database that ended the import; nothing was stored then.
    QString stoppedBy;
    bool cancelled = false; // the user stopped the import; nothing was stored
    int imported() const;
    int refused() const;
};

// After an error of the database, every file not refused for a fault of its
// own is marked as not imported because of that error.
void stop(Result &result, const QString &error, const QStringList &paths);

// The warnings about a row about to be stored, its values in the order of `Kavel`'s columns.
using RowCheck = std::function<QStringList(const QVector<QVariant> &row)>;
// Asked before each file with the number of files done; false cancels the import.
using GoOn = std::function<bool(int done)>;

// Imports several files one after the other in one transaction. Each file
// adds its whole row or nothing; a refused file leaves no pending row. An
// error of the database, or `goOn` answering false, ends the import and
// stores nothing. `result` must hold no pending row.
Result importFiles(DataSet &result, const QSqlDatabase &db, const QStringList &paths, const RowCheck &check = {},
                   const GoOn &goOn = {});

// The line of one file: its name and "importado" or why it was not.
QString line(const Outcome &outcome, const QString &name);
// The counts, "N importados, M recusados", and the error that stopped the import.
QString summary(const Result &result, bool simulated = false);

} // namespace KavelImport
