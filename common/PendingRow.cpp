/*
 * Copies a data set's current row: whether it is an insert, its record number and every field
 * value. restore later reopens that row in edit, or as a fresh append, and writes back the values.
 */
#include "common/PendingRow.h"

#include "common/DataSet.h"

PendingRow::PendingRow(const DataSet &ds) : m_new(ds.state() == DataSet::State::Insert), m_recNo(ds.recNo())
{
    for (int i = 0; i < ds.fieldCount(); ++i)
        m_values << ds.value(i);
}

void PendingRow::restore(DataSet &ds) const
{
    if (m_new) {
        ds.append();
    } else {
        ds.moveTo(m_recNo);
        ds.edit();
    }
    for (int i = 0; i < m_values.size(); ++i) {
        const QVariant &v = m_values[i];
        // Values that are already equal are skipped, so those fields are not set again.
        if (v == ds.value(i))
            continue;
        if (v.isNull())
            ds.clear(i);
        else if (ds.field(i).type == FieldType::Integer)
            ds.setInteger(i, v.toLongLong());
        else if (ds.field(i).type == FieldType::Float)
            ds.setFloat(i, v.toDouble());
        else
            ds.setText(i, v.toString());
    }
}
