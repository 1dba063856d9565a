#include "common/Transaction.h"

#include "common/DataSet.h"
#include "common/SqlEngine.h"
#include "common/StepError.h"

#include <QHash>
#include <QSqlError>

namespace {

// Open transactions per connection name; every action runs on the one window thread.
QHash<QString, int> &depths()
{
    static QHash<QString, int> open;
    return open;
}

} // namespace

Transaction::Transaction(const QSqlDatabase &db, QVector<DataSet *> reread) : m_db(db), m_reread(std::move(reread))
{
    int &depth = depths()[m_db.connectionName()];
    m_outer = depth == 0;
    if (m_outer && !m_db.transaction())
        SqlEngine::of(m_db).fail(m_db, m_db.lastError().text());
    ++depth;
}

Transaction::~Transaction()
{
    --depths()[m_db.connectionName()];
    if (!m_outer || m_committed)
        return;
    // Nothing may leave a destructor: a failure here is reported after the
    // action's own message, and a data set that cannot be read again is
    // closed rather than left showing rows that may no longer be stored.
    bool open = true;
    try {
        open = SqlEngine::of(m_db).inTransaction(m_db);
    } catch (const StepError &) {}
    // The engine may have rolled back already (a full disk, a lost connection): nothing is left to undo then.
    if (open && !m_db.rollback() && m_db.lastError().isValid())
        LaterFailures::add(QStringLiteral("Não foi possível desfazer as alterações: %1").arg(m_db.lastError().text()));
    for (DataSet *ds : std::as_const(m_reread)) {
        try {
            if (ds->isActive())
                ds->cancelAndReread();
        } catch (const StepError &e) {
            LaterFailures::add(QStringLiteral("Não foi possível ler os dados novamente: %1").arg(e.message()));
            ds->discard();
        } catch (...) {
            LaterFailures::add(QStringLiteral("Não foi possível ler os dados novamente."));
            ds->discard();
        }
    }
}

void Transaction::commit()
{
    if (!m_outer) {
        m_committed = true;
        return;
    }
    if (!m_db.commit())
        SqlEngine::of(m_db).fail(m_db, m_db.lastError().text());
    m_committed = true;
}
