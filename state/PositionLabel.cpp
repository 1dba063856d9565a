#include "state/PositionLabel.h"

#include "common/DataSet.h"

namespace PositionLabel {

int position(const DataSet &ds)
{
    if (!ds.isActive() || ds.isEmpty() || ds.state() == DataSet::State::Insert)
        return -1;
    return ds.recNo();
}

int count(const DataSet &ds)
{
    return ds.isActive() ? ds.fetchedCount() : 0;
}

QString text(const DataSet &ds)
{
    // A result still being read shows the rows read so far, with "+".
    const QString more = ds.isActive() && ds.canFetchMore() ? QStringLiteral("+") : QString();
    return QStringLiteral("Registro n°  %1  de  %2%3").arg(position(ds)).arg(count(ds)).arg(more);
}

} // namespace PositionLabel
