#pragma once

#include "common/DataSet.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The summary record: table `Kavel`, the same columns in both databases and in
// the summary file.
namespace KavelFields {

inline const QString table = QStringLiteral("Kavel");

inline const QString Municipio = QStringLiteral("Municipio");
inline const QString UF = QStringLiteral("UF");
inline const QString IIP = QStringLiteral("IIP");
inline const QString IB = QStringLiteral("IB");
inline const QString Periodo = QStringLiteral("Periodo");
inline const QString CodMun = QStringLiteral("CodMun");
inline const QString IIPalb = QStringLiteral("IIPalb");
inline const QString IBalb = QStringLiteral("IBalb");

// The number and the percentage column of a risk band's group or a container
// class: "A1_N°", "A1_%".
inline QString count(const QString &group)
{
    return group + QStringLiteral("_N°");
}
inline QString share(const QString &group)
{
    return group + QStringLiteral("_%");
}

// The 28 columns in their fixed order, the order of the summary file.
const QVector<FieldDef> &columns();
// Their names, in the same order.
const QStringList &names();

} // namespace KavelFields
