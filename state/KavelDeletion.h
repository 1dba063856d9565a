#pragma once

#include <QSqlDatabase>

class DataSet;
class UserQuestions;

namespace KavelDeletion {

// "Apagar todo o BD": reopens the result set with its statement and, when it
// holds rows and the user agrees to delete their number ("Não" is the
// default), deletes every one of them in one transaction. Returns the number
// of rows deleted. Throws StepError with the engine's message; nothing is
// deleted then.
int deleteResultRows(DataSet &result, const QSqlDatabase &db, UserQuestions &ask);

} // namespace KavelDeletion
