#pragma once

#include "tests/state/StateFixture.h"

#include <QStringList>

// A row of Kavel as the map and the trend read it.
struct SurveyRow
{
    const char *name;
    const char *uf;
    long long code;  // 0: empty
    const char *iip; // "" : empty
    const char *ib;
    const char *period;
};

// Inserts the rows, in order, into the state database of `folder`.
inline void insertSurveyRows(const StateFolder &folder, std::initializer_list<SurveyRow> rows)
{
    QStringList statements;
    for (const SurveyRow &r : rows) {
        const auto value = [](const char *v) { return *v ? QString::fromLatin1(v) : QStringLiteral("NULL"); };
        statements << QStringLiteral("INSERT INTO Kavel (Municipio, UF, IIP, IB, Periodo, CodMun) "
                                     "VALUES ('%1', '%2', %3, %4, '%5', %6);")
                          .arg(QString::fromUtf8(r.name), QString::fromLatin1(r.uf), value(r.iip), value(r.ib),
                               QString::fromUtf8(r.period), r.code ? QString::number(r.code) : QStringLiteral("NULL"));
    }
    folder.sql(statements.join(QLatin1Char(' ')));
}

// Acre in two periods, with a municipality of another state, one without a
// code and one whose code has no outline in the mesh.
inline void insertAcre(const StateFolder &folder)
{
    insertSurveyRows(folder, {
                                 {"Rio Branco", "AC", 1200401, "4.5", "6.2", "Março 2026"},
                                 {"Cruzeiro do Sul", "AC", 1200203, "2.1", "3.0", "Março 2026"},
                                 {"Sena Madureira", "AC", 1200500, "0.4", "0.5", "Março 2026"},
                                 {"Tarauacá", "AC", 1200609, "0.9", "1.1", "Março 2026"},
                                 {"Feijó", "AC", 1200302, "0.95", "1.0", "Março 2026"},
                                 {"Xapuri", "AC", 1200708, "1.0", "1.2", "Jan/2026"},
                                 {"Rio Branco", "AC", 1200401, "3.2", "4.0", "Jan/2026"},
                                 {"Brasiléia", "AC", 1200104, "", "", "Jan/2026"},
                                 {"Niterói", "RJ", 3303302, "5.0", "7.0", "Março 2026"},
                             });
}
