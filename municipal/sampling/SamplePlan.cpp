/*
 * Derives a stratum's sampling plan from its typed dwellings and blocks, and keeps the tables that
 * depend on the plan in step. sampleSize fills in the sample size from the dwellings. blockPlan
 * derives the per-block estimate, the sampled blocks, their share, the interval and a random
 * start, then posts the plan and rebuilds Necessidades, Consolidado and Indices in one
 * storeTogether call. blockPlan does nothing when planIsCurrent finds that the stored plan already
 * matches, and it asks before discarding typed results. newStratum appends the next stratum
 * number, and deleteStratum removes the current one in a transaction.
 */
#include "municipal/sampling/SamplePlan.h"

#include "common/DataSet.h"
#include "common/NumberText.h"
#include "common/StepError.h"
#include "common/StoreTogether.h"
#include "common/Transaction.h"
#include "common/UserQuestions.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/sampling/RandomStart.h"
#include "municipal/sampling/WorkingValues.h"

using namespace MunicipalFields;
using NumberText::divide;
using NumberText::fixed;
using NumberText::toFloat;

namespace SamplePlan {

namespace {

// One new row per stratum, in the plan's order, with the stratum and its sample size.
void addStratumRows(DataSet &target, const DataSet &plan)
{
    const int estrato = plan.fieldIndex(Estrato);
    const int tamanho = plan.fieldIndex(TamanhoDaAmostra);
    for (int row = 0; row < plan.recordCount(); ++row) {
        // Each plan row gives one posted target row; the other target fields stay as the append
        // leaves them.
        target.append();
        target.setInteger(MunicipalFields::Estrato, plan.integerAt(row, estrato));
        target.setInteger(MunicipalFields::ImoveisProgramados, plan.integerAt(row, tamanho));
        target.post();
    }
}

void rebuildNeeds(TDataModule1 &dm)
{
    DataSet &plan = *dm.ADOTablePlanoAmostral;
    DataSet &needs = *dm.ADOTableNecessidades;
    // Needs always ends with a single record: for plans with sizes 200 and 431, it holds 2 strata
    // and a sum of 631.
    needs.deleteAll();
    long long sum = 0;
    const int tamanho = plan.fieldIndex(TamanhoDaAmostra);
    for (int row = 0; row < plan.recordCount(); ++row)
        sum += plan.integerAt(row, tamanho);
    needs.append();
    needs.setInteger(MunicipalFields::QuantEstratosALevantar, plan.recordCount());
    needs.setInteger(MunicipalFields::SomaDosImoveisATrabalhar, sum);
    needs.post();
    // Closing and opening re-reads the table, so the data set shows what was just stored.
    needs.close();
    needs.open();
}

void rebuildResults(TDataModule1 &dm)
{
    DataSet &plan = *dm.ADOTablePlanoAmostral;
    DataSet &consolidado = *dm.ADOTableConsolidado;
    consolidado.deleteAll();
    addStratumRows(consolidado, plan);
    consolidado.close();
    consolidado.open();

    // Every row of Indices goes, also those a filter of the stratum query
    // hides at this moment; the query keeps its statement.
    DataSet indices(dm.ADOConnection1);
    indices.setTable(MunicipalTables::Indices);
    indices.deleteAll();
    addStratumRows(indices, plan);
    dm.ADOQueryIndices->close();
    dm.ADOQueryIndices->open();
}

QString sampleSizeText(const QString &dwellings)
{
    const long double n = toFloat(dwellings);
    // For 1000 dwellings, k is 250 and the size is 250 / (250 / 1000 + 1) = 200; from 8100
    // dwellings on, k is 450.
    const long double k = n >= 8100 ? 450 : 250;
    return fixed(k / (divide(k, n) + 1), 0);
}

bool sameNumber(const QString &a, const QString &b)
{
    // The values are compared as numbers, not as text, so differences in formatting alone do not
    // count.
    return toFloat(a) == toFloat(b);
}

// The stratum's stored plan follows from its dwellings and blocks: the
// sample size, the four computed values, a random start, and a results row
// made from this stratum's sample size.
bool planIsCurrent(const TDataModule1 &dm, const DataSet &consolidado)
{
    const DataSet &plan = *dm.ADOTablePlanoAmostral;
    // A row being inserted, or one without a random start, has never had a block plan stored.
    if (plan.state() == DataSet::State::Insert || plan.asText(QuartInicial).trimmed().isEmpty())
        return false;
    try {
        const QString dwellings = plan.asText(NumeroDeImoveisNoEstrato);
        const QString size = plan.asText(TamanhoDaAmostra);
        const BlockPlanTexts texts = blockPlanTexts(dwellings, plan.asText(NumeroDeQuarteiroesNoEstrato), size);
        if (!sameNumber(sampleSizeText(dwellings), size)
            || !sameNumber(texts.estimate, plan.asText(EstimativaDeImoveisPorQuart))
            || !sameNumber(texts.sampled, plan.asText(QuartQueComporaoAmostra))
            || !sameNumber(texts.share, plan.asText(PercentualDeQuartAmostrado))
            || !sameNumber(texts.interval, plan.asText(IntervaloDeQuart)))
            return false;
    } catch (const StepError &) {
        return false; // a plan that cannot be computed is no current plan
    }
    // The results must also hold a row for this stratum with its current sample size; a row with a
    // null stratum never matches.
    const int estrato = consolidado.fieldIndex(MunicipalFields::Estrato);
    const int programados = consolidado.fieldIndex(MunicipalFields::ImoveisProgramados);
    for (int row = 0; row < consolidado.recordCount(); ++row)
        if (!consolidado.valueAt(row, estrato).isNull()
            && consolidado.integerAt(row, estrato) == plan.asInteger(Estrato)
            && consolidado.integerAt(row, programados) == plan.asInteger(TamanhoDaAmostra))
            return true;
    return false;
}

// Consolidado holds counts typed after the plan, beyond the stratum and its sample size.
bool resultsTyped(const DataSet &consolidado)
{
    // Typed results are the fields after ImoveisProgramados in field order; any non-blank text in
    // any row counts.
    const int first = consolidado.fieldIndex(MunicipalFields::ImoveisProgramados) + 1;
    for (int row = 0; row < consolidado.recordCount(); ++row)
        for (int f = first; f < consolidado.fieldCount(); ++f)
            if (!consolidado.textAt(row, f).trimmed().isEmpty())
                return true;
    return false;
}

void restoreStoredValue(DataSet &plan, const QString &name)
{
    const int index = plan.fieldIndex(name);
    const QVariant stored = plan.storedValue(index);
    // Puts back the value last stored for the field, or clears it when nothing was stored, so a
    // declined change disappears from the box.
    if (stored.isNull())
        plan.clear(index);
    else
        plan.setFloat(index, stored.toDouble());
}

} // namespace

BlockPlanTexts blockPlanTexts(const QString &dwellingsText, const QString &blocksText, const QString &sampleSize)
{
    const long double dwellings = toFloat(dwellingsText);
    const long double step = dwellings >= 8100 ? 5 : 2;
    const long double blocks = toFloat(blocksText);
    BlockPlanTexts texts;

    // Dwellings per block at two decimals, raised to the next whole number when it has a fraction.
    const long double perBlock = divide(dwellings, blocks);
    const QString a = fixed(perBlock, 2);
    const QString b = fixed(perBlock, 0);
    // Worked example: 12.3 per block gives a = 12.30 and b = 12, so d is negative and the estimate
    // is 12.30 + 1 shown as 13. An exact 12 gives d = 0 and keeps 12.
    const QString d = fixed(toFloat(b) - toFloat(a), 2);
    texts.estimate = toFloat(d) >= 0 ? b : fixed(toFloat(a) + 1, 0);

    const long double e = toFloat(texts.estimate);
    // Sampled blocks are the sample size divided by estimate / step: with estimate 13, step 2 and
    // size 200, 200 / 6.5 is about 30.8 before formatting.
    texts.sampled = fixed(divide(toFloat(sampleSize), divide(e, step)), 0);
    const long double m = toFloat(texts.sampled);
    // The share is a percentage of the stratum's blocks at one decimal; the interval is blocks per
    // sampled block at five decimals.
    texts.share = fixed(divide(m * 100, blocks), 1);
    texts.interval = fixed(divide(blocks, m), 5);
    return texts;
}

void sampleSize(DataSet &plan)
{
    // The typed dwellings must be in the record before they are read.
    plan.updateRecord();
    const QString dwellings = plan.asText(NumeroDeImoveisNoEstrato);
    // Blank dwellings leave the sample size as it is.
    if (dwellings.trimmed().isEmpty())
        return;
    const QString size = sampleSizeText(dwellings);
    if (!plan.isEditing())
        plan.edit();
    plan.setText(TamanhoDaAmostra, size);
}

void blockPlan(TDataModule1 &dm, WorkingValues &values, const SeedSource &seed, UserQuestions &ask)
{
    DataSet &plan = *dm.ADOTablePlanoAmostral;
    if (plan.isEmpty())
        return; // no stratum to plan
    plan.updateRecord();
    // What is stored in Consolidado, whatever the data set shows at this moment.
    DataSet consolidado(dm.ADOConnection1);
    consolidado.setTable(MunicipalTables::Consolidado);
    consolidado.open();
    if (planIsCurrent(dm, consolidado))
        return; // nothing changed: the blocks handed out and the typed results stay
    plan.edit();

    // Without a block count, the computed fields and the random start are left alone, but the
    // neighbourhood question and the table rebuild still run.
    const bool hasBlocks = !plan.asText(NumeroDeQuarteiroesNoEstrato).trimmed().isEmpty();
    BlockPlanTexts texts;
    // The texts are computed before the question, so a plan that cannot be computed stops the step
    // before the user is asked or anything is written.
    if (hasBlocks)
        texts = blockPlanTexts(plan.asText(NumeroDeImoveisNoEstrato), plan.asText(NumeroDeQuarteiroesNoEstrato),
                               plan.asText(TamanhoDaAmostra));

    if (resultsTyped(consolidado)
        && !ask.question(QStringLiteral("Atenção!"),
                         QStringLiteral("Os resultados digitados em Consolidado serão apagados. Deseja continuar?"),
                         true)) {
        // On a no, the blocks box gets its stored value back and nothing else changes.
        restoreStoredValue(plan, NumeroDeQuarteiroesNoEstrato);
        return;
    }

    if (hasBlocks) {
        plan.setText(EstimativaDeImoveisPorQuart, texts.estimate);
        plan.setText(QuartQueComporaoAmostra, texts.sampled);
        plan.setText(PercentualDeQuartAmostrado, texts.share);
        plan.setText(IntervaloDeQuart, texts.interval);

        // The interval is rounded to a whole number r. The start is a draw below r plus a draw
        // below 2, and a start of 0 is written as 1.
        const quint32 r = quint32(NumberText::toInteger(fixed(toFloat(plan.asText(IntervaloDeQuart)), 0)));
        RandomStart random(seed());
        const quint32 first = random.below(r);
        const quint32 second = random.below(2);
        const quint32 start = first + second;
        plan.setText(QuartInicial, start == 0 ? QStringLiteral("1") : QString::number(start));
    }

    const std::optional<QString> answer = ask.inputText(
        QStringLiteral("Obrigatório"), QStringLiteral("Informe o número de bairros a serem computados neste estrato"));
    // When no answer is given, an empty count is stored; both neighbourhood counters start again
    // at 0.
    values.BairrosAnunciados = answer.value_or(QString());
    values.QuartBairrosCalculados = QStringLiteral("0");
    values.BairrosCalculados = QStringLiteral("0");

    // The plan row, the needs record and the results rows are stored together or not at all.
    storeTogether(dm.ADOConnection1, plan, {dm.ADOTableNecessidades, dm.ADOTableConsolidado, dm.ADOQueryIndices}, [&] {
        // The plan is posted first, so the rebuilt tables read its new sample size.
        plan.post();
        rebuildNeeds(dm);
        rebuildResults(dm);
    });
}

void newStratum(TDataModule1 &dm, WorkingValues &values, UserQuestions &ask)
{
    DataSet &plan = *dm.ADOTablePlanoAmostral;
    plan.updateRecord();
    storeTogether(dm.ADOConnection1, plan, {}, [&] {
        // Unsaved edits are posted only when the user agrees.
        if (plan.state() == DataSet::State::Edit
            && ask.question(QStringLiteral("Atenção!"), QStringLiteral("Deseja gravar o registro ?")))
            plan.post();
        plan.last();
        // The new number follows the last row's stratum: after 3 comes 4, and an empty table
        // starts at 1.
        const long long number = plan.isEmpty() ? 1 : plan.asInteger(Estrato) + 1;
        plan.append();
        plan.setInteger(Estrato, number);
    });
    values.QuartBairrosCalculados.clear();
}

void deleteStratum(TDataModule1 &dm, UserQuestions &ask)
{
    DataSet &plan = *dm.ADOTablePlanoAmostral;
    // A record number of zero means there is no current row to delete.
    if (plan.recNo() == 0)
        return;
    if (!ask.question(QStringLiteral("Confirmação"), QStringLiteral("Deletar este registro?")))
        return;
    // The removal is committed only after postAndReread has run.
    Transaction transaction(dm.ADOConnection1, {&plan});
    plan.remove();
    plan.postAndReread();
    transaction.commit();
}

} // namespace SamplePlan
