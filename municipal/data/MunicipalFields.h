/*
 * Names every table and column of the municipality database as shared string constants, so the
 * schema builder, the data module and the windows all use one spelling. Three helpers build the
 * per-container-class column names by putting a fixed prefix before the class name. HeaderParams
 * reuses two registration column names and adds Periodo as a report parameter.
 */
#pragma once

#include <QLatin1String>
#include <QString>

// The tables of the municipality database and the names of their columns. A
// column that several tables share (`Estrato`, `ImoveisProgramados` ...) is
// named once. The summary record's table is common to both programs
// (common/KavelFields.h).
namespace MunicipalTables {
inline const QString Cadastro = QStringLiteral("Cadastro");
inline const QString PlanoAmostral = QStringLiteral("PlanoAmostral");
inline const QString DefinicaoQuart = QStringLiteral("DefinicaoQuart");
inline const QString Necessidades = QStringLiteral("Necessidades");
inline const QString Consolidado = QStringLiteral("Consolidado");
// The table behind the data module's ADOTableTotalConsolidado.
inline const QString TotaisDoConsolidado = QStringLiteral("TotaisDoConsolidado");
inline const QString Indices = QStringLiteral("Indices");
inline const QString PercentuaisCriadouros = QStringLiteral("PercentuaisCriadouros");
inline const QString EstadosDoBrasil = QStringLiteral("EstadosDoBrasil");
// Unlike the other names, this one carries the accented "í", so any SQL naming this table has to
// keep that spelling.
inline const QString MunicipiosDoBrasil = QStringLiteral("MunicípiosDoBrasil");
} // namespace MunicipalTables

namespace MunicipalFields {

// `Cadastro`, and the reference tables `EstadosDoBrasil` and `MunicípiosDoBrasil`.
inline const QString CodigoMunicipio = QStringLiteral("CodigoMunicipio");
// CodigoMunicipio is an Integer column in Cadastro, PlanoAmostral and Necessidades but Text(7) in
// MunicípiosDoBrasil. One name serves both types.
inline const QString Municipio = QStringLiteral("Municipio");
inline const QString UF = QStringLiteral("UF");
inline const QString TotalDeImoveisNoMunicipio = QStringLiteral("TotalDeImoveisNoMunicipio");
inline const QString PeriodoDeExecucao = QStringLiteral("PeriodoDeExecucao");
inline const QString Ano = QStringLiteral("Ano");
// Estado is the single, key column of EstadosDoBrasil. MunicípiosDoBrasil rows are matched to it
// through their UF.
inline const QString Estado = QStringLiteral("Estado");

// `PlanoAmostral`.
inline const QString Estrato = QStringLiteral("Estrato");
inline const QString NumeroDeImoveisNoEstrato = QStringLiteral("NumeroDeImoveisNoEstrato");
inline const QString TamanhoDaAmostra = QStringLiteral("TamanhoDaAmostra");
inline const QString NumeroDeQuarteiroesNoEstrato = QStringLiteral("NumeroDeQuarteiroesNoEstrato");
inline const QString EstimativaDeImoveisPorQuart = QStringLiteral("EstimativaDeImoveisPorQuart");
inline const QString QuartQueComporaoAmostra = QStringLiteral("QuartQueComporaoAmostra");
inline const QString PercentualDeQuartAmostrado = QStringLiteral("PercentualDeQuartAmostrado");
inline const QString IntervaloDeQuart = QStringLiteral("IntervaloDeQuart");
// Estrato also heads DefinicaoQuart, Consolidado and Indices. The DefinicaoQuart rows shown follow
// the current PlanoAmostral row through this column.
inline const QString QuartInicial = QStringLiteral("QuartInicial");

// `DefinicaoQuart`.
inline const QString Item = QStringLiteral("Item");
inline const QString Bairro = QStringLiteral("Bairro");
inline const QString Quarteirao = QStringLiteral("Quarteirao");
// The column name itself contains "ç" and "ã".
inline const QString Observacao = QStringLiteral("Observação");
inline const QString TotalQuartBairro = QStringLiteral("TotalQuartBairro");
inline const QString QuarteiroesATrabalhar = QStringLiteral("QuarteiroesATrabalhar");
// TotalQuartBairro is read by its fixed position.
inline constexpr int TotalQuartBairroPosition = 5;

// `Necessidades`.
inline const QString QuantEstratosALevantar = QStringLiteral("QuantEstratosALevantar");
inline const QString SomaDosImoveisATrabalhar = QStringLiteral("SomaDosImoveisATrabalhar");
inline const QString RendImoveisHomenDia = QStringLiteral("RendImoveisHomenDia");
inline const QString ExameLarvaHoraTecnico = QStringLiteral("ExameLarvaHoraTecnico");
inline const QString MediaLarvasTubito = QStringLiteral("MediaLarvasTubito");
inline const QString HorasDeTrabalho = QStringLiteral("HorasDeTrabalho");
inline const QString DiasPrevistos = QStringLiteral("DiasPrevistos");
inline const QString ServidoresNecessarios = QStringLiteral("ServidoresNecessarios");
inline const QString Supervisores = QStringLiteral("Supervisores");
inline const QString RendTubitosHoraTecnico = QStringLiteral("RendTubitosHoraTecnico");
inline const QString TubitosDiasTecnicos = QStringLiteral("TubitosDiasTecnicos");
inline const QString TecnicosNecessarios = QStringLiteral("TecnicosNecessarios");
inline const QString BolDiarioCampoLab = QStringLiteral("BolDiarioCampoLab");
inline const QString NumTubitos = QStringLiteral("NumTubitos");

// `Consolidado`, and the counts that `Indices` repeats as percentages.
inline const QString ImoveisProgramados = QStringLiteral("ImoveisProgramados");
inline const QString ImoveisInspecionados = QStringLiteral("ImoveisInspecionados");
inline const QString ImoveisComAegTB = QStringLiteral("ImoveisComAegTB");
inline const QString ImoveisComAegOutros = QStringLiteral("ImoveisComAegOutros");
inline const QString ImoveisComAegTotal = QStringLiteral("ImoveisComAegTotal");
inline const QString ImoveisComAlbTB = QStringLiteral("ImoveisComAlbTB");
inline const QString ImoveisComAlbOutros = QStringLiteral("ImoveisComAlbOutros");
inline const QString ImoveisComAlbTotal = QStringLiteral("ImoveisComAlbTotal");
inline QString DepositoAeg(QLatin1String containerClass)
{
    // A class named "X" gives "DepositoAegX". One such column per class sits in Consolidado
    // between ImoveisComAlbTotal and DepositoAegTotal.
    return QStringLiteral("DepositoAeg") + containerClass;
}
inline const QString DepositoAegTotal = QStringLiteral("DepositoAegTotal");
inline const QString Critica = QStringLiteral("Critica");
inline const QString DepositoAlbTotal = QStringLiteral("DepositoAlbTotal");

// `TotaisDoConsolidado`.
inline const QString TotalEstratos = QStringLiteral("TotalEstratos");
inline const QString TotalImoveisProgramados = QStringLiteral("TotalImoveisProgramados");
inline const QString TotalImoveisInspecionados = QStringLiteral("TotalImoveisInspecionados");
inline QString TotalDeposito(QLatin1String containerClass)
{
    // A class named "X" gives "TotalDepositoX", placed in TotaisDoConsolidado before
    // TotalDepositos.
    return QStringLiteral("TotalDeposito") + containerClass;
}
inline const QString TotalDepositos = QStringLiteral("TotalDepositos");

// `Indices`; its shares per container class are named by the class itself.
inline const QString PerdaNaAmostra = QStringLiteral("PerdaNaAmostra");
inline const QString IIPaeg = QStringLiteral("IIPaeg");
inline const QString IIPalb = QStringLiteral("IIPalb");
inline const QString IBaeg = QStringLiteral("IBaeg");
inline const QString IBalb = QStringLiteral("IBalb");

// `PercentuaisCriadouros`.
inline QString PercentDep(QLatin1String containerClass)
{
    // A class named "X" gives "PercentDepX". PercentuaisCriadouros consists only of these columns.
    return QStringLiteral("PercentDep") + containerClass;
}

} // namespace MunicipalFields

// The parameters that every print button passes from the registration row.
namespace HeaderParams {
// Municipio and UF are the same strings as the registration columns. Periodo, however, is not the
// column name PeriodoDeExecucao.
inline const QString Municipio = MunicipalFields::Municipio;
inline const QString UF = MunicipalFields::UF;
inline const QString Periodo = QStringLiteral("Periodo");
// The three names in the order Municipio, UF, Periodo.
inline const QString all[] = {Municipio, UF, Periodo};
} // namespace HeaderParams
