#pragma once

#include <QVariant>
#include <QVector>

class DataSet;

// The row a data set is editing or entering, kept aside so that it can be
// put back in edit, with the same values, after a failed transaction
// re-read the data set.
class PendingRow
{
public:
    explicit PendingRow(const DataSet &ds);
    // Puts the kept row back: the same row in edit, or a new row again.
    void restore(DataSet &ds) const;

private:
    bool m_new = false;
    int m_recNo = 0;
    QVector<QVariant> m_values;
};
