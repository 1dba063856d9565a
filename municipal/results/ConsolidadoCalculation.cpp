#include "municipal/results/ConsolidadoCalculation.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/Transaction.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/results/OneDecimalPercent.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <deque>

namespace ConsolidadoCalculation {

namespace {

const QString okText = QStringLiteral("                 OK !");
const QString checkText = QStringLiteral("              Verifique !");

using MunicipalFields::DepositoAeg;

// The stored text of a percentage, or of the 0 that stands for one.
QString percent(long long a, long long b)
{
    return b != 0 ? OneDecimalPercent::text(a, b) : QStringLiteral("0");
}

struct Sums
{
    long long programados = 0;
    long long inspecionados = 0;
    std::array<long long, containerClasses.size()> classes{};
    long long depositos = 0;
};

// Pass 1: each stratum's totals and verdict, summed over the strata.
Sums stratumTotals(DataSet &consolidado, DataSet &totais)
{
    Sums sums;
    const int count = consolidado.recordCount();
    if (count > 0) {
        totais.edit(); // an empty table gets its row here
        totais.setInteger(MunicipalFields::TotalEstratos, count);
    }
    for (int row = 1; row <= count; ++row) {
        consolidado.moveTo(row);
        consolidado.edit();
        const auto n = [&](const QString &f) { return consolidado.asInteger(f); };
        const long long aegTotal = n(MunicipalFields::ImoveisComAegTB) + n(MunicipalFields::ImoveisComAegOutros);
        const long long albTotal = n(MunicipalFields::ImoveisComAlbTB) + n(MunicipalFields::ImoveisComAlbOutros);
        long long depositos = 0;
        for (QLatin1String cls : containerClasses)
            depositos += n(DepositoAeg(cls));
        consolidado.setInteger(MunicipalFields::ImoveisComAegTotal, aegTotal);
        consolidado.setInteger(MunicipalFields::ImoveisComAlbTotal, albTotal);
        consolidado.setInteger(MunicipalFields::DepositoAegTotal, depositos);
        const bool fewer = depositos + n(MunicipalFields::DepositoAlbTotal) < aegTotal + albTotal;
        consolidado.setText(MunicipalFields::Critica, fewer ? checkText : okText);
        consolidado.post();
        sums.programados += n(MunicipalFields::ImoveisProgramados);
        sums.inspecionados += n(MunicipalFields::ImoveisInspecionados);
        for (size_t i = 0; i < containerClasses.size(); ++i)
            sums.classes[i] += n(DepositoAeg(containerClasses[i]));
        sums.depositos += depositos;
    }
    return sums;
}

// Pass 2: the totals row.
void storeTotals(DataSet &totais, const Sums &sums)
{
    totais.edit();
    totais.setInteger(MunicipalFields::TotalImoveisProgramados, sums.programados);
    totais.setInteger(MunicipalFields::TotalImoveisInspecionados, sums.inspecionados);
    for (size_t i = 0; i < containerClasses.size(); ++i)
        totais.setInteger(MunicipalFields::TotalDeposito(containerClasses[i]), sums.classes[i]);
    totais.setInteger(MunicipalFields::TotalDepositos, sums.depositos);
    totais.post();
}

// The rows of `Indices` of each stratum number, in table order.
QHash<long long, std::deque<int>> rowsByStratum(const DataSet &indices)
{
    QHash<long long, std::deque<int>> rows;
    const int estrato = indices.fieldIndex(MunicipalFields::Estrato);
    for (int row = 0; row < indices.recordCount(); ++row)
        rows[indices.integerAt(row, estrato)].push_back(row + 1);
    return rows;
}

// Pass 3: the indices of each stratum, then the shares row.
void storeIndices(DataSet &consolidado, DataSet &indices, DataSet &totais, DataSet &percentuais)
{
    const int count = consolidado.recordCount();
    QHash<long long, std::deque<int>> paired = rowsByStratum(indices);
    for (int row = 1; row <= count; ++row) {
        consolidado.moveTo(row);
        const auto c = [&](const QString &f) { return consolidado.asInteger(f); };
        const long long estrato = c(MunicipalFields::Estrato);
        std::deque<int> &own = paired[estrato];
        if (own.empty()) {
            indices.append();
            indices.setInteger(MunicipalFields::Estrato, estrato);
            indices.setInteger(MunicipalFields::ImoveisProgramados, c(MunicipalFields::ImoveisProgramados));
        } else {
            indices.moveTo(own.front());
            own.pop_front();
            indices.edit();
        }
        const long long n = c(MunicipalFields::ImoveisInspecionados);
        const long long p = c(MunicipalFields::ImoveisProgramados);
        indices.setInteger(MunicipalFields::ImoveisInspecionados, n);
        for (const QString f : {MunicipalFields::ImoveisComAegTB, MunicipalFields::ImoveisComAegOutros,
                                MunicipalFields::ImoveisComAlbTB, MunicipalFields::ImoveisComAlbOutros})
            indices.setText(f, percent(c(f), n));
        indices.setText(MunicipalFields::PerdaNaAmostra, n < p ? percent(p - n, p) : QStringLiteral("0"));
        indices.setText(MunicipalFields::IIPaeg, percent(c(MunicipalFields::ImoveisComAegTotal), n));
        indices.setText(MunicipalFields::IIPalb, percent(c(MunicipalFields::ImoveisComAlbTotal), n));
        indices.setText(MunicipalFields::IBaeg, percent(c(MunicipalFields::DepositoAegTotal), n));
        indices.setText(MunicipalFields::IBalb, percent(c(MunicipalFields::DepositoAlbTotal), n));
        const long long t = c(MunicipalFields::DepositoAegTotal);
        for (QLatin1String cls : containerClasses)
            indices.setText(cls, percent(c(DepositoAeg(cls)), t));
        indices.post();
    }
    if (count == 0)
        return;
    const long long total = totais.asInteger(MunicipalFields::TotalDepositos);
    percentuais.edit(); // an empty table gets its row here
    for (QLatin1String cls : containerClasses)
        percentuais.setText(MunicipalFields::PercentDep(cls),
                            percent(totais.asInteger(MunicipalFields::TotalDeposito(cls)), total));
    percentuais.post();
}

} // namespace

void run(TDataModule1 &dm)
{
    DataSet &consolidado = *dm.ADOTableConsolidado;
    DataSet &totais = *dm.ADOTableTotalConsolidado;
    DataSet &percentuais = *dm.ADOQueryPercCriadouros;
    // Every stratum's row, whatever the stratum query lists.
    DataSet indices(dm.ADOConnection1);
    indices.setStatement(TDataModule1::allIndices);
    consolidado.checkBrowseMode();
    totais.checkBrowseMode();
    percentuais.checkBrowseMode();
    dm.ADOQueryIndices->checkBrowseMode();
    {
        Transaction t(dm.ADOConnection1, {&consolidado, &totais, &percentuais, dm.ADOQueryIndices});
        indices.open();
        const int current = consolidado.recNo();
        const Sums sums = stratumTotals(consolidado, totais);
        storeTotals(totais, sums);
        storeIndices(consolidado, indices, totais, percentuais);
        t.commit();
        if (current > 0)
            consolidado.moveTo(current);
    }
    dm.ADOQueryIndices->postAndReread();
}

} // namespace ConsolidadoCalculation
