/*
 * Shows a progress dialog with a cancel button when SQLite spends longer than m_delay on one user
 * action. The constructor installs a SQLite progress handler that calls tick every 20000 engine
 * instructions. It also takes the event dispatcher's aboutToBlock signal as the end of the action.
 * engineWorking starts the clock on the first tick, shows the dialog after the delay, and runs
 * pending events now and then so the dialog can paint and be cancelled. actionEnded resets the
 * clock and removes the dialog.
 */
#include "common/QueryProgress.h"

#include "common/SqliteStatement.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QThread>

#include <sqlite3.h>

namespace {
// Engine instructions between two looks at the clock.
constexpr int instructions = 20000;
} // namespace

QueryProgress::QueryProgress(const QSqlDatabase &db, QWidget *parent) : QObject(parent), m_db(db), m_parent(parent)
{
    // A server works on its own: the program waits for its answer.
    if (SqlEngine::isServer(m_db))
        return;
    // The handler receives this object as its context, so the destructor removes it before the
    // object goes away.
    sqlite3_progress_handler(SqliteStatement::handle(m_db), instructions, &QueryProgress::tick, this);
    // The event loop waits for the next event only once the action has ended.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &QueryProgress::actionEnded);
}

QueryProgress::~QueryProgress()
{
    if (m_db.isOpen() && !SqlEngine::isServer(m_db))
        sqlite3_progress_handler(SqliteStatement::handle(m_db), 0, nullptr, nullptr);
}

int QueryProgress::tick(void *self)
{
    static_cast<QueryProgress *>(self)->engineWorking();
    // A nonzero return would abort the statement; returning 0 lets the engine go on.
    return 0; // "Cancelar" stops the engine through sqlite3_interrupt
}

void QueryProgress::engineWorking()
{
    // The processEvents call below can run more SQL that ticks again; this flag stops those nested
    // ticks from re-entering.
    if (m_inEvents)
        return;
    // The clock stays valid until actionEnded, so engineBusy is true across every statement of one
    // action.
    if (!m_busy.isValid())
        m_busy.start();
    if (m_busy.elapsed() < m_delay)
        return;
    if (!m_dialog) {
        auto *dialog = new QProgressDialog(QStringLiteral("Consultando o banco de dados..."),
                                           QStringLiteral("Cancelar"), 0, 0, m_parent);
        dialog->setWindowTitle(QStringLiteral("Aguarde"));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        connect(dialog, &QProgressDialog::canceled, this, [this] { SqliteStatement::interrupt(m_db); });
        m_dialog = dialog;
        dialog->show();
        // Invalidated so the first pass runs events at once, and the new dialog paints.
        m_lastEvents.invalidate();
    }
    // Events run at most every 50 ms, each time for up to 20 ms, so the engine keeps most of the
    // time.
    if (m_lastEvents.isValid() && m_lastEvents.elapsed() < 50)
        return;
    m_inEvents = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    m_inEvents = false;
    m_lastEvents.start();
}

void QueryProgress::actionEnded()
{
    // Signals that arrive during the nested processEvents are not the end of the action.
    if (m_inEvents)
        return;
    m_busy.invalidate();
    if (m_dialog) {
        m_dialog->hide();
        // The dialog is hidden now and freed by the event loop later; clearing the pointer lets
        // the next action create a new dialog.
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
}
