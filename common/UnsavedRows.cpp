/*
 * Collects the data sets still being edited, asks one Yes/No/Cancel question for all of them, and
 * then stores or drops every such row; the answer decides whether the caller may go on leaving.
 */
#include "common/UnsavedRows.h"

#include "common/DataSet.h"
#include "common/UserQuestions.h"

namespace UnsavedRows {

bool settleBeforeLeaving(const QVector<DataSet *> &dataSets, UserQuestions &ask)
{
    QVector<DataSet *> pending;
    for (DataSet *ds : dataSets)
        if (ds->isEditing())
            pending << ds;
    // With nothing being edited, no question is asked.
    if (pending.isEmpty())
        return true;
    switch (ask.yesNoCancel(QStringLiteral("Atenção!"), QStringLiteral("Deseja gravar o registro ?"),
                            Dialogs::DefaultButton::Yes)) {
    case Dialogs::Answer::Yes:
        for (DataSet *ds : std::as_const(pending))
            ds->checkBrowseMode();
        return true;
    case Dialogs::Answer::No:
        for (DataSet *ds : std::as_const(pending))
            ds->cancel();
        return true;
    case Dialogs::Answer::Cancel:
        break;
    }
    return false;
}

} // namespace UnsavedRows
