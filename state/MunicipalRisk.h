#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

// The risk class of a municipality by its Ae. aegypti IIP, as the map and
// the trend show it.
namespace MunicipalRisk {

enum class Class {
    Low,          // 0 <= IIP <= 0.9
    Medium,       // 1 <= IIP <= 3.9
    High,         // IIP >= 4
    Unclassified, // a row whose IIP is empty or lies between the bands
    NoSurvey,     // no row
};

inline constexpr std::array<Class, 5> all = {Class::Low, Class::Medium, Class::High, Class::Unclassified,
                                             Class::NoSurvey};

Class of(std::optional<double> iip);
// "Baixo", "Médio", "Alto", "Sem classificação", "Sem levantamento".
QString label(Class c);
// Lime green, yellow and red as on the record view; light and darker grey.
QColor colour(Class c);

} // namespace MunicipalRisk
