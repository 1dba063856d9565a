/*
 * Defines the consolidation report as a StratumTableReport. Each Column entry gives a group
 * heading, a column heading, the field read for each row and a width. The base class draws one row
 * per record of the data set passed in.
 */
#include "municipal/reports/Report3.h"

#include "common/ContainerClasses.h"
#include "municipal/data/MunicipalFields.h"

namespace {

QVector<StratumTableReport::Column> columns()
{
    const QString imoveis = QStringLiteral("Imóveis");
    const QString aeg = QStringLiteral("Ae.aegypti");
    const QString alb = QStringLiteral("Ae.albopictus");
    const QString criadouros = QStringLiteral("Criadouros de Ae. aegypti");
    QVector<StratumTableReport::Column> list{
        {QString(), QStringLiteral("Estrato"), MunicipalFields::Estrato, 20},
        {imoveis, QStringLiteral("Prog."), MunicipalFields::ImoveisProgramados, 18},
        {imoveis, QStringLiteral("Insp."), MunicipalFields::ImoveisInspecionados, 18},
        {aeg, QStringLiteral("TB"), MunicipalFields::ImoveisComAegTB, 16},
        {aeg, QStringLiteral("Outros"), MunicipalFields::ImoveisComAegOutros, 20},
        {alb, QStringLiteral("TB"), MunicipalFields::ImoveisComAlbTB, 16},
        {alb, QStringLiteral("Outros"), MunicipalFields::ImoveisComAlbOutros, 20},
    };
    // Each container class adds one column under the same group, so the header draws a single
    // heading across all of them. The column reads the field that DepositoAeg derives from the
    // class.
    for (QLatin1String cls : containerClasses)
        list.append({criadouros, cls, MunicipalFields::DepositoAeg(cls), 16});
    return list;
}

} // namespace

Report3::Report3(const DataSet &consolidado)
    : StratumTableReport({QStringLiteral("Consolidação  de   dados"), false, false, 14, true, true, true}, consolidado,
                         columns())
{}
