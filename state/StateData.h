#pragma once

#include "common/DataSet.h"
#include "common/DataSource.h"

#include <QObject>
#include <QSqlDatabase>

// The state module's connection and its one result set over `Kavel`, which
// every view of the main window shows. Creating it opens the database (the
// file in the current folder, or the database on the server given by
// setServer or the environment variable NUBREL_SERVIDOR) and the result set
// with "Select * from Kavel"; a missing or foreign database throws StepError,
// a server that cannot be reached ConnectionError.
class StateData : public QObject
{
    Q_OBJECT

public:
    // Whether the result set is opened at once or left closed for a command
    // that sets its own statement first (opening reads every row's identity).
    enum class Rows { Open, Closed };

    explicit StateData(QObject *parent = nullptr, Rows rows = Rows::Open);
    ~StateData() override;

    QSqlDatabase ADOConnection1;
    DataSet *ADOQueryKavel;
    DataSource *DataSourceKavel;

    static inline const QString allRows = QStringLiteral("Select * from Kavel");

    // The server URL the next StateData opens; empty for the file.
    static QString server();
    static void setServer(const QString &url);
    bool onServer() const { return !m_server.isEmpty(); }

private:
    QString m_connectionName;
    QString m_server;
};
