#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The municipalities of Brazil with their 7-digit IBGE codes, the table
// built into the programs.
class MunicipalityTable
{
public:
    struct Municipality
    {
        int code = 0;
        QString uf;
        QString name;
    };

    // The built-in table, read once. Throws StepError when it is missing.
    static const MunicipalityTable &builtIn();

    const Municipality *byCode(long long code) const;
    // The municipalities of a state, in the table's (alphabetical) order.
    QVector<Municipality> ofState(const QString &uf) const;
    // The states, in alphabetical order.
    QStringList states() const;

    // Whether two spellings of a name stand for the same municipality: case,
    // accents, apostrophes and runs of blanks do not count.
    static bool sameName(const QString &a, const QString &b);

private:
    QVector<Municipality> m_all;
    QHash<int, int> m_byCode; // index into m_all
};
