/*
 * Builds, once per process, the summary record's column list and its names in the same order.
 */
#include "common/KavelFields.h"

#include "common/ContainerClasses.h"
#include "common/RiskBands.h"

namespace KavelFields {

const QVector<FieldDef> &columns()
{
    static const QVector<FieldDef> all = [] {
        QVector<FieldDef> c{{Municipio, FieldType::Text, 32},
                            {UF, FieldType::Text, 2},
                            {IIP, FieldType::Float, 0},
                            {IB, FieldType::Float, 0}};
        QStringList groups;
        // Each risk band's group, then each container class, gives a count column followed by its
        // percentage column, so the number of these groups sets where Periodo and the last four
        // columns fall.
        for (const RiskBand &band : riskBands)
            groups << QString::fromUtf8(band.kavelGroup);
        for (QLatin1String cls : containerClasses)
            groups << cls;
        for (const QString &group : std::as_const(groups)) {
            c.append({count(group), FieldType::Integer, 0});
            c.append({share(group), FieldType::Float, 0});
        }
        c.append({Periodo, FieldType::Text, 25});
        c.append({CodMun, FieldType::Integer, 0});
        c.append({IIPalb, FieldType::Float, 0});
        c.append({IBalb, FieldType::Float, 0});
        return c;
    }();
    return all;
}

const QStringList &names()
{
    // Taken from columns(), so the names keep the definitions' order.
    static const QStringList all = [] {
        QStringList n;
        for (const FieldDef &def : columns())
            n << def.name;
        return n;
    }();
    return all;
}

} // namespace KavelFields
