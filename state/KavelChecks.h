#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DataSet;
class UserQuestions;

// What looks wrong in a summary record. A warning never refuses a row: it
// names the municipality, the period and the values, and the user decides.
namespace KavelChecks {

// A row of `Kavel`: its 28 values in the table's column order, null when empty.
using Row = QVector<QVariant>;

// The warnings of one row on its own: code, indices, class counts and shares,
// container counts and shares, albopictus without aegypti, garbled texts.
QStringList checkRow(const Row &row);

// The warnings of rows being imported: those of checkRow(), and a row whose
// code and period are already in the table or earlier in the same import.
class ImportChecks
{
public:
    // Reads the codes and periods already in the table. Throws StepError.
    explicit ImportChecks(const QSqlDatabase &db);
    QStringList check(const Row &row);

private:
    QSet<QString> m_stored;
    QSet<QString> m_imported;
};

struct Finding
{
    int row = 0; // 0-based position in the result
    QString municipio;
    QString periodo;
    QString text;
};

// The warnings of every row of a result: checkRow() for each, and the rows
// that share a code and a period. Throws StepError when the result lacks a
// column of `Kavel` or is closed.
QVector<Finding> checkResult(const DataSet &result);

// The row of the result at a position, as checkRow() takes it.
Row rowAt(const DataSet &result, int position);

// Rows of the table that a newer row with the same code and period repeats.
int olderDuplicates(const QSqlDatabase &db);
// Asks, "Não" the default, then deletes the older rows of each code and
// period in one transaction, keeping the newest. Returns the rows deleted.
int keepNewest(const QSqlDatabase &db, UserQuestions &ask);

} // namespace KavelChecks
