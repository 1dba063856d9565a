/*
 * Runs the caller's writes inside one Transaction over the reread sets plus `editing`, committing
 * only when all of them succeed. On a StepError, the row captured beforehand is put back into
 * `editing` and the error is rethrown.
 */
#include "common/StoreTogether.h"

#include "common/DataSet.h"
#include "common/PendingRow.h"
#include "common/StepError.h"
#include "common/Transaction.h"

#include <optional>

void storeTogether(const QSqlDatabase &db, DataSet &editing, const QVector<DataSet *> &reread,
                   const std::function<void()> &writes)
{
    const std::optional<PendingRow> pending =
        editing.isEditing() ? std::optional<PendingRow>(PendingRow(editing)) : std::nullopt;
    try {
        Transaction transaction(db, QVector<DataSet *>(reread) << &editing);
        writes();
        transaction.commit();
    } catch (const StepError &) {
        // Restored only while `editing` is still active.
        if (pending && editing.isActive())
            pending->restore(editing);
        throw;
    }
}
