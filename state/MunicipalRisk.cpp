/*
 * Maps an optional IIP to a risk class through riskBands, and gives each class its label and its
 * map colour.
 */
#include "state/MunicipalRisk.h"

#include "common/RiskBands.h"

namespace MunicipalRisk {

Class of(std::optional<double> iip)
{
    // A missing IIP is Unclassified. of() never returns NoSurvey.
    if (!iip)
        return Class::Unclassified;
    // The bands are listed in the order of the classes Low, Medium, High.
    for (std::size_t band = 0; band < riskBands.size(); ++band)
        if (riskBands[band].contains(*iip))
            return Class(band);
    return Class::Unclassified;
}

QString label(Class c)
{
    switch (c) {
    case Class::Low:
    case Class::Medium:
    case Class::High:
        // The three band classes take their label from the band with the same index.
        return QString::fromUtf8(riskBands[std::size_t(c)].risk);
    case Class::Unclassified:
        return QStringLiteral("Sem classificação");
    case Class::NoSurvey:
        break;
    }
    // NoSurvey, and any value outside the enum, falls through to this default.
    return QStringLiteral("Sem levantamento");
}

QColor colour(Class c)
{
    switch (c) {
    case Class::Low:
        return QColor(0, 255, 0);
    case Class::Medium:
        return QColor(255, 255, 0);
    case Class::High:
        return QColor(255, 0, 0);
    case Class::Unclassified:
        return QColor(150, 150, 150);
    case Class::NoSurvey:
        break;
    }
    return QColor(221, 221, 221);
}

} // namespace MunicipalRisk
