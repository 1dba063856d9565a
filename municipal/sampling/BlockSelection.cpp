/*
 * Selects blocks systematically for each neighbourhood item of a stratum. Starting from one block,
 * it takes one pick every plan interval while picks stay within the neighbourhood's block count,
 * then stores the list, the number of steps and, for a fresh selection, where the next
 * neighbourhood starts. calculate is the entry point once an item's block count has been entered.
 * It does a fresh selection from the carried position or resumes from a start the user typed, then
 * updates the stratum totals and the neighbourhood counts in WorkingValues, which carries state
 * between calls. The remaining functions clear a list when a count is typed, recompute totals and
 * add or delete items.
 */
#include "municipal/sampling/BlockSelection.h"

#include "common/DataSet.h"
#include "common/NumberText.h"
#include "common/UserQuestions.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/sampling/WorkingValues.h"

#include <cmath>

using namespace MunicipalFields;
using NumberText::fixed;
using NumberText::toFloat;
using NumberText::toInteger;

namespace BlockSelection {

namespace {

const QString separator = QStringLiteral("  -  ");

// Counts on from q, one pick every interval, while the neighbourhood has
// blocks left; appends each pick to the list. Returns the number of steps.
// The position is held as a double; each step adds the interval in extended
// precision and stores the sum back into the double.
int pickBlocks(double &q, long double interval, long double blocks, QString &list)
{
    // For example, q = 1, interval 4 and 6 blocks: q becomes 5 and 5 is appended, then q becomes
    // 9, which is past 6 and not appended. The list reads "1  -  5", k = 2 and q ends at 9.
    int k = 0;
    while (blocks >= q) {
        q = double(static_cast<long double>(q) + interval);
        if (blocks >= q)
            list += separator + QString::number(static_cast<long long>(std::trunc(q)));
        ++k;
    }
    return k;
}

long double planInterval(const DataSet &plan)
{
    // The interval goes through text with five decimals, so 2.3456789 is used as 2.34568.
    return toFloat(fixed(toFloat(plan.asText(IntervaloDeQuart)), 5));
}

void freshSelection(DataSet &plan, DataSet &items, WorkingValues &values)
{
    // A plan with a starting block of 1 or more carries on from the position left by the previous
    // neighbourhood; otherwise selection starts at block 1.
    const QString start = toFloat(plan.asText(QuartInicial)) >= 1 ? values.PosicaoProximoBairro : QStringLiteral("1");
    items.setText(QuarteiroesATrabalhar, start);
    const long long s = toInteger(start);
    const long long b = toInteger(items.asText(Quarteirao));
    // A start past the neighbourhood's last block means it is not surveyed: the list and the total
    // are cleared, and the carried position stays for the next neighbourhood.
    if (s > b) {
        items.setText(Observacao, QString::fromUtf8(notSurveyed));
        items.clear(QuarteiroesATrabalhar);
        items.setInteger(TotalQuartBairro, 0);
        return;
    }
    items.setText(Observacao, QString::fromUtf8(toWork));
    const long double interval = planInterval(plan);
    double q = double(s);
    QString list = start;
    const int k = pickBlocks(q, interval, b, list);
    items.setText(QuarteiroesATrabalhar, list);
    items.setInteger(TotalQuartBairro, k);
    // The overshoot past the last block is where the next neighbourhood starts. In the example
    // above, 9 minus 6 gives "3". A remainder that rounds to 0 becomes block 1.
    const QString next = fixed(q - b, 0);
    values.PosicaoProximoBairro = next == QLatin1String("0") ? QStringLiteral("1") : next;
}

void manualStart(DataSet &plan, DataSet &items)
{
    items.setText(Observacao, QString::fromUtf8(toWork));
    const long double interval = planInterval(plan);
    QString list = items.asText(QuarteiroesATrabalhar);
    // The start is read from the typed list. This path leaves PosicaoProximoBairro unchanged.
    double q = double(toFloat(list));
    const long double b = toFloat(items.asText(Quarteirao));
    const int k = pickBlocks(q, interval, b, list);
    items.setText(QuarteiroesATrabalhar, list);
    items.setInteger(TotalQuartBairro, k);
}

// The sum of the neighbourhood totals of the stratum's items.
long long stratumTotal(const DataSet &items)
{
    long long total = 0;
    // Rows are read by position, so the table's cursor does not move.
    for (int row = 0; row < items.recordCount(); ++row)
        total += items.integerAt(row, TotalQuartBairroPosition);
    return total;
}

} // namespace

void blockCountTyped(TDataModule1 &dm)
{
    DataSet &items = *dm.ADOTableDefQuart;
    // This does nothing on an empty table that is not being edited.
    if (items.isEmpty() && !items.isEditing())
        return;
    if (!items.isEditing())
        items.edit();
    // Clearing the list makes the next calculate do a fresh selection from the new count.
    items.clear(QuarteiroesATrabalhar);
}

void calculate(TDataModule1 &dm, WorkingValues &values, UserQuestions &ask)
{
    DataSet &plan = *dm.ADOTablePlanoAmostral;
    DataSet &items = *dm.ADOTableDefQuart;
    // This runs only while a current row is being edited.
    if (items.recNo() == 0 || !items.isEditing())
        return;
    // Typed values are pushed into the record first, so the count and list read below are current.
    items.updateRecord();
    const QString itemBlocks = items.asText(Quarteirao);

    if (items.asText(QuarteiroesATrabalhar).isEmpty())
        freshSelection(plan, items, values);
    else
        manualStart(plan, items);

    // Moving to the first item saves the one just computed.
    items.first();
    values.TotalQuartEstrato = QString::number(stratumTotal(items));
    // This returns the cursor to the last item after the totals were summed.
    items.last();
    values.notify();

    // The announced neighbourhoods, and their blocks against the plan.
    if (toInteger(values.BairrosCalculados) < toInteger(values.BairrosAnunciados))
        values.BairrosCalculados = QString::number(toInteger(values.BairrosCalculados) + 1);
    values.QuartBairrosCalculados = QString::number(toInteger(values.QuartBairrosCalculados) + toInteger(itemBlocks));
    // Once every announced neighbourhood is counted and the block sum differs from the plan's
    // stratum count, a warning is shown only if the stratum total exceeds the sample size. The
    // counter resets either way.
    if (toInteger(values.BairrosCalculados) >= toInteger(values.BairrosAnunciados)
        && toInteger(values.QuartBairrosCalculados) != toInteger(plan.asText(NumeroDeQuarteiroesNoEstrato))) {
        if (toInteger(values.TotalQuartEstrato) > toInteger(plan.asText(QuartQueComporaoAmostra))) {
            ask.message(QStringLiteral("Atenção!"),
                        QStringLiteral("Total de quarteirões a inspecionar no estrato é diferente do n° de quarteirões "
                                       "que comporão a amostra. Redigite os bairros com os respectivos números "
                                       "corretos de quarteirões"));
            items.edit();
        }
        values.BairrosCalculados = QStringLiteral("0");
        if (items.recNo() > 0 && items.isEditing())
            items.post();
    }
}

void recomputeStratumTotal(TDataModule1 &dm, WorkingValues &values)
{
    DataSet &items = *dm.ADOTableDefQuart;
    // The total is not recomputed while an item is being edited.
    if (items.isEditing())
        return;
    values.TotalQuartEstrato = QString::number(stratumTotal(items));
    items.first();
    values.notify();
}

void newItem(TDataModule1 &dm, UserQuestions &ask)
{
    DataSet &items = *dm.ADOTableDefQuart;
    // A plan row with a stratum number must exist before any item is added.
    if (dm.ADOTablePlanoAmostral->recNo() == 0 || dm.ADOTablePlanoAmostral->isNull(Estrato)) {
        ask.message(QStringLiteral("Atenção!"),
                    QStringLiteral("Crie um estrato no plano amostral antes de definir os seus bairros."));
        return;
    }
    items.updateRecord();
    // The question is asked only for an edited row. A row still being inserted is not posted here.
    if (items.state() == DataSet::State::Edit
        && ask.question(QStringLiteral("Atenção!"), QStringLiteral("Deseja gravar o registro ?")))
        items.post();
    // A new item goes after the others, as the stored rows are read back.
    items.append();
}

void deleteItem(TDataModule1 &dm, UserQuestions &ask)
{
    DataSet &items = *dm.ADOTableDefQuart;
    if (items.recNo() == 0)
        return;
    // Deletion happens only after the user confirms.
    if (ask.question(QStringLiteral("Confirmação"), QStringLiteral("Deletar este registro?")))
        items.remove();
}

} // namespace BlockSelection
