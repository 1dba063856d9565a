#include "state/MunicipalRisk.h"

namespace MunicipalRisk {

Class of(std::optional<double> iip)
{
    if (!iip)
        return Class::Unclassified;
    const double v = *iip;
    if (v >= 0 && v <= 0.9)
        return Class::Low;
    if (v >= 1 && v <= 3.9)
        return Class::Medium;
    if (v >= 4)
        return Class::High;
    return Class::Unclassified;
}

QString label(Class c)
{
    switch (c) {
    case Class::Low:
        return QStringLiteral("Baixo");
    case Class::Medium:
        return QStringLiteral("Médio");
    case Class::High:
        return QStringLiteral("Alto");
    case Class::Unclassified:
        return QStringLiteral("Sem classificação");
    case Class::NoSurvey:
        break;
    }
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
