#pragma once

#include <QVector>

class DataSet;
class UserQuestions;

// Nothing typed is lost when a program ends.
namespace UnsavedRows {

// When a row of `dataSets` is being edited or entered, asks "Deseja gravar o
// registro ?" ("Atenção!", "Sim" the default): "Sim" stores every such row,
// "Não" drops them, "Cancelar" keeps them as they are. Returns whether the
// program may end. Throws StepError when a row cannot be stored; that row
// stays as typed and the program must not end.
bool settleBeforeLeaving(const QVector<DataSet *> &dataSets, UserQuestions &ask);

} // namespace UnsavedRows
