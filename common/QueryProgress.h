#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>

class QProgressDialog;
class QWidget;

// While the database engine works on one user action for more than a second
// (a free query over a large result, reading every row of it), a progress
// dialog with "Cancelar" is shown; "Cancelar" interrupts the engine, and the
// action ends with its message. One per connection, for the window's life.
class QueryProgress : public QObject
{
    Q_OBJECT

public:
    QueryProgress(const QSqlDatabase &db, QWidget *parent);
    ~QueryProgress() override;

    // How long the engine works before the dialog shows; one second unless changed.
    void setDelay(int milliseconds) { m_delay = milliseconds; }
    // The engine is inside a statement of the current action: what the events
    // handled meanwhile would ask of the database must wait until it ends.
    bool engineBusy() const { return m_busy.isValid(); }

private:
    static int tick(void *self);
    void engineWorking();
    void actionEnded();

    QSqlDatabase m_db;
    QPointer<QWidget> m_parent;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_busy;       // since the engine began working for the current action
    QElapsedTimer m_lastEvents; // since the dialog last handled its events
    int m_delay = 1000;
    bool m_inEvents = false;
};
