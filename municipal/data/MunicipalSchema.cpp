/*
 * Creates a new municipality database. It builds the survey tables in a fixed column order, the
 * two reference tables of states and municipalities with an index by state, and the reference rows
 * read from a resource file. Everything runs in the callback passed to Database::createFilled, and
 * any failed statement or malformed input line throws StepError.
 */
#include "municipal/data/MunicipalSchema.h"

#include "municipal/data/MunicipalFields.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/Database.h"
#include "common/KavelFields.h"
#include "common/StepError.h"

#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

namespace MunicipalSchema {

namespace {

using namespace MunicipalFields;
using namespace MunicipalTables;

// Short aliases keep the table list below readable.
constexpr FieldType Integer = FieldType::Integer;
constexpr FieldType Float = FieldType::Float;
constexpr FieldType Text = FieldType::Text;

struct TableDef
{
    QString name;
    QVector<FieldDef> columns;
};

// The tables in their fixed column order.
QVector<TableDef> tables()
{
    // Each container class adds one column to each of the four lists, in the order of
    // containerClasses. For classes X and Y, Consolidado gets DepositoAegX and then DepositoAegY.
    QVector<FieldDef> deposits, totals, shares, percents;
    for (QLatin1String cls : containerClasses) {
        deposits.append({DepositoAeg(cls), Integer});
        totals.append({TotalDeposito(cls), Integer});
        // Indices names its share columns by the bare class name, with no prefix.
        shares.append({cls, Float});
        percents.append({PercentDep(cls), Float});
    }
    // The column order here is the order a table is created with. DefinicaoQuart's
    // TotalQuartBairro at index 5 must stay there, because it is read by that position.
    return {
        {Cadastro,
         {{CodigoMunicipio, Integer},
          {Municipio, Text, 35},
          {UF, Text, 2},
          {TotalDeImoveisNoMunicipio, Integer},
          {PeriodoDeExecucao, Text, 25},
          {Ano, Text, 4}}},
        {PlanoAmostral,
         {{CodigoMunicipio, Integer},
          {Estrato, Integer},
          {NumeroDeImoveisNoEstrato, Integer},
          {TamanhoDaAmostra, Float},
          {NumeroDeQuarteiroesNoEstrato, Integer},
          {EstimativaDeImoveisPorQuart, Float},
          {QuartQueComporaoAmostra, Integer},
          {PercentualDeQuartAmostrado, Float},
          {IntervaloDeQuart, Float},
          {QuartInicial, Integer}}},
        {DefinicaoQuart,
         {{Estrato, Integer},
          {Item, Integer},
          {Bairro, Text, 35},
          {Quarteirao, Text, 5},
          {Observacao, Text, 200},
          {TotalQuartBairro, Integer},
          {QuarteiroesATrabalhar, FieldType::Memo}}},
        {Necessidades,
         {{CodigoMunicipio, Integer},
          {QuantEstratosALevantar, Float},
          {SomaDosImoveisATrabalhar, Float},
          {RendImoveisHomenDia, Float},
          {ExameLarvaHoraTecnico, Float},
          {MediaLarvasTubito, Float},
          {HorasDeTrabalho, Float},
          {DiasPrevistos, Float},
          {ServidoresNecessarios, Float},
          {Supervisores, Float},
          {RendTubitosHoraTecnico, Float},
          {TubitosDiasTecnicos, Float},
          {TecnicosNecessarios, Float},
          {BolDiarioCampoLab, Float},
          {NumTubitos, Float}}},
        {Consolidado,
         QVector<FieldDef>{{Estrato, Integer},
                           {ImoveisProgramados, Integer},
                           {ImoveisInspecionados, Integer},
                           {ImoveisComAegTB, Integer},
                           {ImoveisComAegOutros, Integer},
                           {ImoveisComAegTotal, Integer},
                           {ImoveisComAlbTB, Integer},
                           {ImoveisComAlbOutros, Integer},
                           {ImoveisComAlbTotal, Integer}}
             + deposits
             + QVector<FieldDef>{{DepositoAegTotal, Integer}, {Critica, Text, 30}, {DepositoAlbTotal, Integer}}},
        {TotaisDoConsolidado, QVector<FieldDef>{{TotalEstratos, Integer},
                                                {TotalImoveisProgramados, Integer},
                                                {TotalImoveisInspecionados, Integer}}
                                  + totals + QVector<FieldDef>{{TotalDepositos, Integer}}},
        {Indices, QVector<FieldDef>{{Estrato, Integer},
                                    {ImoveisProgramados, Integer},
                                    {ImoveisInspecionados, Integer},
                                    {ImoveisComAegTB, Float},
                                    {ImoveisComAegOutros, Float},
                                    {ImoveisComAlbTB, Float},
                                    {ImoveisComAlbOutros, Float},
                                    {PerdaNaAmostra, Float},
                                    {IIPaeg, Float},
                                    {IIPalb, Float},
                                    {IBaeg, Float},
                                    {IBalb, Float}}
                      + shares},
        {PercentuaisCriadouros, percents},
        {KavelFields::table, KavelFields::columns()},
    };
}

void exec(QSqlQuery &query)
{
    // Each failed statement throws StepError with the driver's error text.
    if (!query.exec())
        throw StepError(query.lastError().text());
}

void loadReference(QSqlDatabase &db)
{
    QFile file(QStringLiteral(":/data/municipios.tsv"));
    // The rows come from a resource compiled into the program; if it cannot be opened, nothing is
    // loaded and the step fails.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw StepError(QStringLiteral("A tabela de municípios não acompanha o programa."));
    QTextStream in(&file);
    // The file is read as UTF-8, so accented municipality names arrive intact.
    in.setEncoding(QStringConverter::Utf8);

    QSqlQuery municipality(db);
    municipality.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(Database::quoted(MunicipiosDoBrasil)));
    QStringList states;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines and lines starting with "#" are skipped.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        // Every kept line needs exactly three tab-separated fields, so an empty trailing field
        // still counts as one.
        if (parts.size() != 3)
            throw StepError(QStringLiteral("Linha inválida na tabela de municípios: %1").arg(line));
        // The file order is UF, code, name, but the table order is UF, Municipio, CodigoMunicipio,
        // hence the swapped indices. The line "XY\t1234567\tTarvo" inserts ("XY", "Tarvo",
        // "1234567").
        municipality.bindValue(0, parts[0]);
        municipality.bindValue(1, parts[2]);
        municipality.bindValue(2, parts[1]);
        exec(municipality);
        // Each state code is kept once, so the primary key of EstadosDoBrasil is never hit by a
        // repeat.
        if (!states.contains(parts[0]))
            states << parts[0];
    }
    // The states are inserted in sorted order, whatever order the file lists them in.
    states.sort();
    QSqlQuery state(db);
    state.prepare(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(Database::quoted(EstadosDoBrasil)));
    for (const QString &uf : std::as_const(states)) {
        state.bindValue(0, uf);
        exec(state);
    }
}

} // namespace

void create(const QString &fileName)
{
    // The survey tables are created first, then the reference tables and their index, and only
    // then are the reference rows loaded.
    Database::createFilled(fileName, QStringLiteral("create-municipal"), [](QSqlDatabase &db) {
        for (const TableDef &t : tables())
            Database::exec(db, Database::createTable(t.name, t.columns));
        // EstadosDoBrasil is written by hand to make Estado its primary key, so a repeated state
        // code fails the insert.
        Database::exec(db, QStringLiteral("CREATE TABLE %1 (%2 TEXT(2) PRIMARY KEY)")
                               .arg(Database::quoted(EstadosDoBrasil), Database::quoted(Estado)));
        Database::exec(db, Database::createTable(MunicipiosDoBrasil,
                                                 {{UF, Text, 2}, {Municipio, Text, 35}, {CodigoMunicipio, Text, 7}}));
        // The index on UF serves the lookup of municipalities by state.
        Database::exec(db, QStringLiteral("CREATE INDEX \"MunicipiosPorUF\" ON %1 (%2)")
                               .arg(Database::quoted(MunicipiosDoBrasil), Database::quoted(UF)));
        loadReference(db);
    });
}

} // namespace MunicipalSchema
