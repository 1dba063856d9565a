#pragma once

#include "state/MunicipalityTable.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

// Who has reported: the municipalities of a state compared, by code, with the
// rows of `Kavel` for one period.
namespace ReportingStatus {

struct Received
{
    MunicipalityTable::Municipality municipality;
    QVariant iip; // null when empty
    QString risk; // "Baixo", "Médio", "Alto", or "Sem classe"
};

// A row of the period that cannot be matched: its code is not in the table,
// or its name or UF is not the one of its code.
struct Apart
{
    QString municipio;
    QString uf;
    QVariant codMun;
    QString reason;
};

struct Status
{
    QString uf;
    QString periodo;
    int expected = 0;
    QVector<Received> received; // in the table's order, each municipality once
    QVector<MunicipalityTable::Municipality> missing;
    QVector<Apart> apart;
    // "312 de 853 municípios (36,6 %)"
    QString summary() const;
};

// Throws StepError for a state that is not in the table, or with the engine's message.
Status compute(const QSqlDatabase &db, const QString &uf, const QString &periodo);

// The risk class of an IIP; "Sem classe" for none (empty, or between two classes).
QString riskOf(const QVariant &iip);

// The defaults of the choosers: the UF most rows have, and the period most
// rows have (the latest of those that tie). Empty texts on an empty table.
QString defaultUf(const QSqlDatabase &db);
QString defaultPeriodo(const QSqlDatabase &db, const QString &uf);
// The periods present in the table, latest first.
QStringList periods(const QSqlDatabase &db);

} // namespace ReportingStatus
