/*
 * Runs the stratum calculation in three passes over the data module's tables. stratumTotals writes
 * each stratum's totals and verdict and sums them, and storeTotals writes those sums to the totals
 * row. storeIndices then writes each stratum's percentages to its paired Indices row, followed by
 * the class shares row. Pass 3 reads the deposit totals that pass 1 posted to Consolidado and the
 * total that pass 2 posted to the totals table, so the passes must run in this order.
 */
#include "municipal/results/ConsolidadoCalculation.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/Transaction.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/results/OneDecimalPercent.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <array>
#include <deque>

namespace ConsolidadoCalculation {

namespace {

// The verdict texts are stored with their leading blanks. ConsolidadoDelegate compares the second
// one exactly as written, so the two must stay identical.
const QString okText = QStringLiteral("                 OK !");
const QString checkText = QStringLiteral("              Verifique !");

using MunicipalFields::DepositoAeg;

// The stored text of a percentage, or of the 0 that stands for one.
QString percent(long long a, long long b)
{
    // A zero denominator gives "0" without calling OneDecimalPercent.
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
    // With no strata, the totals row is first edited in storeTotals, and TotalEstratos is not
    // written.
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
        // The stratum is flagged when all its recorded deposits are fewer than its houses with
        // either species. For example, 2 Ae. aegypti deposits plus 1 Ae. albopictus deposit
        // against 3 + 1 houses gives 3 < 4, so the stratum gets "Verifique !".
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

// The row of `Indices` (from 1) that takes the indices of each row of
// `Consolidado`, 0 where the stratum has none. Rows of the same stratum
// number pair first, the k-th with the k-th. When both tables hold as many
// rows, the rows left over pair in table order: a stratum number edited in
// the entry grid keeps its stratum's row. When they do not, a row left over
// is never given another stratum's indices.
QVector<int> pairing(const DataSet &consolidado, const DataSet &indices)
{
    // Example: Consolidado strata 1, 2, 3 and Indices strata 1, 5, 3 pair stratum 1 with row 1 and
    // stratum 3 with row 3. The counts match, so stratum 2 takes row 2. If Indices held only
    // strata 1 and 3, stratum 2 would get 0 and storeIndices would append a row for it.
    const int count = consolidado.recordCount();
    const int consolidadoEstrato = consolidado.fieldIndex(MunicipalFields::Estrato);
    const int indicesEstrato = indices.fieldIndex(MunicipalFields::Estrato);
    // Each stratum number maps to its Indices row numbers (counted from 1) in table order, so
    // duplicate numbers also pair in order.
    QHash<long long, std::deque<int>> free;
    for (int row = 0; row < indices.recordCount(); ++row)
        free[indices.integerAt(row, indicesEstrato)].push_back(row + 1);
    QVector<int> paired(count, 0);
    QVector<bool> taken(indices.recordCount() + 1, false);
    for (int row = 0; row < count; ++row) {
        std::deque<int> &own = free[consolidado.integerAt(row, consolidadoEstrato)];
        if (!own.empty()) {
            paired[row] = own.front();
            taken[own.front()] = true;
            own.pop_front();
        }
    }
    if (count == indices.recordCount()) {
        int next = 1;
        for (int row = 0; row < count; ++row) {
            if (paired[row] != 0)
                continue;
            // With equal counts, the rows not yet taken are exactly as many as the strata still
            // unpaired, so next stays within the table.
            while (taken[next])
                ++next;
            paired[row] = next;
            taken[next] = true;
        }
    }
    return paired;
}

// Pass 3: the indices of each stratum, then the shares row.
void storeIndices(DataSet &consolidado, DataSet &indices, DataSet &totais, DataSet &percentuais)
{
    const int count = consolidado.recordCount();
    const QVector<int> paired = pairing(consolidado, indices);
    for (int row = 1; row <= count; ++row) {
        consolidado.moveTo(row);
        const auto c = [&](const QString &f) { return consolidado.asInteger(f); };
        // A new row takes Estrato and ImoveisProgramados from the stratum, while a paired row
        // keeps its own values.
        if (paired[row - 1] == 0) {
            indices.append();
            indices.setInteger(MunicipalFields::Estrato, c(MunicipalFields::Estrato));
            indices.setInteger(MunicipalFields::ImoveisProgramados, c(MunicipalFields::ImoveisProgramados));
        } else {
            indices.moveTo(paired[row - 1]);
            indices.edit();
        }
        // Every species percentage, IIP and IB is computed over the inspected houses n, so a
        // stratum with none inspected gets "0" throughout.
        const long long n = c(MunicipalFields::ImoveisInspecionados);
        const long long p = c(MunicipalFields::ImoveisProgramados);
        indices.setInteger(MunicipalFields::ImoveisInspecionados, n);
        for (const QString f : {MunicipalFields::ImoveisComAegTB, MunicipalFields::ImoveisComAegOutros,
                                MunicipalFields::ImoveisComAlbTB, MunicipalFields::ImoveisComAlbOutros})
            indices.setText(f, percent(c(f), n));
        // The loss is the share of programmed houses not inspected. For p = 100 and n = 90 it is
        // percent(10, 100); when n >= p it is "0".
        indices.setText(MunicipalFields::PerdaNaAmostra, n < p ? percent(p - n, p) : QStringLiteral("0"));
        indices.setText(MunicipalFields::IIPaeg, percent(c(MunicipalFields::ImoveisComAegTotal), n));
        indices.setText(MunicipalFields::IIPalb, percent(c(MunicipalFields::ImoveisComAlbTotal), n));
        indices.setText(MunicipalFields::IBaeg, percent(c(MunicipalFields::DepositoAegTotal), n));
        indices.setText(MunicipalFields::IBalb, percent(c(MunicipalFields::DepositoAlbTotal), n));
        // Each class's ITR is its deposits over the stratum's Ae. aegypti deposit total, stored in
        // the Indices field named after the class.
        const long long t = c(MunicipalFields::DepositoAegTotal);
        for (QLatin1String cls : containerClasses)
            indices.setText(cls, percent(c(DepositoAeg(cls)), t));
        indices.post();
    }
    // With no strata, the shares row is left as it was.
    if (count == 0)
        return;
    // The shares use the sums that pass 2 posted to the totals row, read back from that row.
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
    // Pairing reads this data set rather than ADOQueryIndices, and storeIndices writes through it.
    indices.setStatement(TDataModule1::allIndices);
    consolidado.checkBrowseMode();
    totais.checkBrowseMode();
    percentuais.checkBrowseMode();
    dm.ADOQueryIndices->checkBrowseMode();
    {
        Transaction t(dm.ADOConnection1, {&consolidado, &totais, &percentuais, dm.ADOQueryIndices});
        indices.open();
        // The current record is remembered and restored after commit, because the passes move
        // through all records. A record number of 0 or less is not restored.
        const int current = consolidado.recNo();
        const Sums sums = stratumTotals(consolidado, totais);
        storeTotals(totais, sums);
        storeIndices(consolidado, indices, totais, percentuais);
        t.commit();
        if (current > 0)
            consolidado.moveTo(current);
    }
    // The stratum query is read again only after the transaction has closed, so it shows the
    // stored indices.
    dm.ADOQueryIndices->postAndReread();
}

} // namespace ConsolidadoCalculation
