/*
 * Reads the stratum query into bar series: one label per row, its IIP and IB of Ae. aegypti, and
 * each container class's value. All series are in ascending order of stratum, so the same position
 * in every series is the same row. A closed query yields empty series.
 */
#include "municipal/results/StratumBars.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/NumberText.h"
#include "municipal/data/MunicipalFields.h"

#include <algorithm>
#include <numeric>

const QStringList StratumBars::classNames = [] {
    QStringList names;
    for (QLatin1String cls : containerClasses)
        names << cls;
    return names;
}();

StratumBars StratumBars::read(const DataSet &query)
{
    StratumBars bars;
    if (!query.isActive())
        return bars;
    const int estrato = query.fieldIndex(MunicipalFields::Estrato);
    const int iip = query.fieldIndex(MunicipalFields::IIPaeg);
    const int ib = query.fieldIndex(MunicipalFields::IBaeg);
    std::array<int, 7> classFields{};
    for (int c = 0; c < 7; ++c)
        classFields[c] = query.fieldIndex(classNames[c]);

    // Rows in ascending order of their stratum; rows without one come first.
    QVector<int> order(query.recordCount());
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&](int row) {
        // false sorts before true, so rows with a null stratum come first; stable_sort keeps equal
        // keys in query order. Example: strata 3, null, 1 become null, 1, 3.
        return std::make_pair(!query.valueAt(row, estrato).isNull(), query.integerAt(row, estrato));
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });

    for (const int row : std::as_const(order)) {
        // A null stratum gets an empty label.
        bars.strata << (query.valueAt(row, estrato).isNull() ? QString()
                                                             : NumberText::integer(query.integerAt(row, estrato)));
        bars.iipAeg << double(query.floatAt(row, iip));
        bars.ibAeg << double(query.floatAt(row, ib));
        for (int c = 0; c < 7; ++c)
            bars.classes[c] << double(query.floatAt(row, classFields[c]));
    }
    return bars;
}
