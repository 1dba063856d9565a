/*
 * Defines the indices report as a StratumTableReport over the strata data set. It has percentage
 * columns for each species, the sample loss, IIP and IB, then one ITR column per container class.
 */
#include "municipal/reports/Report4.h"

#include "common/ContainerClasses.h"
#include "municipal/data/MunicipalFields.h"

namespace {

QVector<StratumTableReport::Column> columns()
{
    const QString imoveis = QStringLiteral("Imóveis");
    const QString aeg = QStringLiteral("Ae.aegypti (%)");
    const QString alb = QStringLiteral("Ae.albopictus (%)");
    const QString iip = QStringLiteral("IIP (%)");
    const QString ib = QStringLiteral("IB (%)");
    QVector<StratumTableReport::Column> list{
        {QString(), QStringLiteral("Estrato"), MunicipalFields::Estrato, 15},
        {imoveis, QStringLiteral("Prog."), MunicipalFields::ImoveisProgramados, 13},
        {imoveis, QStringLiteral("Insp."), MunicipalFields::ImoveisInspecionados, 13},
        {aeg, QStringLiteral("TB"), MunicipalFields::ImoveisComAegTB, 14},
        {aeg, QStringLiteral("Outros"), MunicipalFields::ImoveisComAegOutros, 16},
        {alb, QStringLiteral("TB"), MunicipalFields::ImoveisComAlbTB, 16},
        {alb, QStringLiteral("Outros"), MunicipalFields::ImoveisComAlbOutros, 16},
        {QString(), QStringLiteral("%  de  Perda"), MunicipalFields::PerdaNaAmostra, 23},
        {iip, QStringLiteral("aeg."), MunicipalFields::IIPaeg, 13},
        {iip, QStringLiteral("alb."), MunicipalFields::IIPalb, 13},
        {ib, QStringLiteral("aeg."), MunicipalFields::IBaeg, 13},
        {ib, QStringLiteral("alb."), MunicipalFields::IBalb, 13},
    };
    // The field of each ITR column is the class name itself, which is the field that storeIndices
    // in ConsolidadoCalculation fills with the class's share of a stratum's Ae. aegypti deposits.
    // Every ITR column has the same group, so one heading spans all the class columns.
    for (QLatin1String cls : containerClasses)
        list.append({QStringLiteral("ITR (Ae.aegypti [%])"), cls, cls, 13});
    return list;
}

} // namespace

Report4::Report4(const DataSet &strata)
    : StratumTableReport({QStringLiteral("Índices"), false, false, 14, true, true, false}, strata, columns())
{}
