#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DataSet;

// Narrowing and ordering the state's result set without typing SQL: an IIP
// class, lists of states and periods, and a column to sort by. They make up
// one statement over `Kavel`, which becomes the result set's statement.
struct KavelNarrowing
{
    QString classItem;   // an item of the class list; empty or "Todos" for every class
    QStringList ufs;     // empty: every state
    QStringList periods; // empty: every period
    QString orderField;  // empty: the order the engine returns
    bool descending = false;

    // The class's own statement when nothing else is chosen. The states and
    // periods chosen are `?` marks, their values in `parameters`.
    QString statement(QVector<QVariant> *parameters) const;
    // A click on a column's heading: ascending first, then descending, then ascending again.
    void sortBy(const QString &field);
    // Reopens the result set with statement(). Throws StepError with the engine's message.
    void apply(DataSet &result) const;
};
