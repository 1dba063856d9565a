#pragma once

#include <QString>
#include <QStringList>

class DataSet;
class QSqlDatabase;
class UserQuestions;

// Narrowing the state's result set: by IIP class, or by a statement the user types.
namespace Classification {

// "Todos", "IIP<=0,9", "1<=IIP<=3,9", "IIP>=4", in the list's order.
const QStringList &items();
// The statement of an item; empty for any other text.
QString statementFor(const QString &item);

// Reopens the result set with the statement of the item; does nothing for
// a text that is none of the items. Throws StepError with the engine's message.
void classify(DataSet &result, const QString &item);

// True when the user's statement would change data. Refused statements (the
// database's structure, other files, transactions) throw StepError naming
// what was refused. Nothing runs.
bool changesData(const QSqlDatabase &db, const QString &statement);

// Runs the user's statement once. A query reopens the result set with it,
// its columns and rows read from that one run. A statement that changes data
// runs inside a transaction and is stored only when `confirm` says so after
// being told how many rows changed; without `confirm` it is refused before it
// runs. After it the result set shows every row again, so that no later
// reopening runs it a second time. A statement the engine rejects or refuses
// leaves the result set closed and throws its message.
void runQuery(DataSet &result, const QSqlDatabase &db, const QString &statement, UserQuestions *confirm);

} // namespace Classification
