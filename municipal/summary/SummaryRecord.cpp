/*
 * Builds the summary record and stores it. compute gathers each text into a list in the order of
 * fields(), through Texts, which also hands every text to the optional Shown callback as soon as
 * it is set. The texts come from the registration, pooled indices summed over Consolidado, stratum
 * counts per risk band run through the indices query, and the container totals. store then
 * replaces every Kavel row with that list inside a transaction, and generate chains the two.
 * fileTable turns the same list into the 30-row file column.
 */
#include "municipal/summary/SummaryRecord.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/KavelFields.h"
#include "common/NumberText.h"
#include "common/RiskBands.h"
#include "common/Transaction.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"

namespace SummaryRecord {

namespace {

// Row count of the file table; a shorter list of texts is padded with empty rows up to it.
constexpr int fileRows = 30;

// Pairs a record column with the Consolidado column whose sum over the strata gives its index.
struct Index
{
    QString field;
    QString numerator; // column of `Consolidado` summed over the strata
};
// In the order they are computed.
const Index indices[] = {
    {KavelFields::IIP, MunicipalFields::ImoveisComAegTotal},
    {KavelFields::IIPalb, MunicipalFields::ImoveisComAlbTotal},
    {KavelFields::IB, MunicipalFields::DepositoAegTotal},
    {KavelFields::IBalb, MunicipalFields::DepositoAlbTotal},
};

// The stratum query's statements of the risk bands, in their order.
const char *const bandQueries[riskBands.size()] = {
    "Select * from Indices where IIPaeg>=0 and IIPaeg<=0.9",
    "Select * from Indices where IIPaeg>=1 and IIPaeg<=3.9",
    "Select * from Indices where IIPaeg>=4.0",
};

// Collects the record's texts by column name and tells each one as it comes.
class Texts
{
public:
    // Pre-sized to fields().size() empty strings, so set can assign by index, and any column never
    // set stays empty. m_shown is held by reference, so the callback must outlive this object.
    explicit Texts(const Shown &shown) : m_texts(fields().size()), m_shown(shown) {}

    void set(const QString &field, const QString &text)
    {
        // The column's position in fields() is both the list slot and the index passed to the
        // callback.
        const int index = int(fields().indexOf(field));
        Q_ASSERT(index >= 0);
        m_texts[index] = text;
        // An empty std::function (the header's default) is simply not called.
        if (m_shown)
            m_shown(index, text);
    }
    QStringList all() const { return m_texts; }

private:
    QStringList m_texts;
    const Shown &m_shown;
};

// Sum of a column over all strata, an empty field counting 0, as a percentage of the inspected dwellings.
QString pooledIndex(TDataModule1 &dm, const QString &numerator)
{
    const DataSet &strata = *dm.ADOTableConsolidado;
    const int column = strata.fieldIndex(numerator);
    long long sum = 0;
    for (int row = 0; row < strata.recordCount(); ++row)
        sum += strata.integerAt(row, column);

    const DataSet &totals = *dm.ADOTableTotalConsolidado;
    const QString inspected = totals.asText(MunicipalFields::TotalImoveisInspecionados);
    // No inspected dwellings yields "0" instead of a division by zero.
    if (inspected.isEmpty() || totals.asInteger(MunicipalFields::TotalImoveisInspecionados) == 0)
        return QStringLiteral("0");
    // A text that is not a whole number throws here. For example, a sum of 45 over 1500 inspected
    // gives 45/1500*100 = 3.0, written with one decimal as "3.0".
    const long long denominator = NumberText::toInteger(inspected);
    return NumberText::fixed(static_cast<long double>(sum) / denominator * 100, 1);
}

// Leaves the query open on this statement; the caller relies on that to know where it ends.
int stratumCount(DataSet &query, const QString &statement)
{
    query.setStatement(statement);
    query.open();
    return query.recordCount();
}

} // namespace

const QStringList &fields()
{
    return KavelFields::names();
}

QStringList compute(TDataModule1 &dm, const Shown &shown)
{
    Texts texts(shown);

    const DataSet &cadastro = *dm.ADOTableCadastro;
    texts.set(KavelFields::Municipio, cadastro.asText(MunicipalFields::Municipio));
    texts.set(KavelFields::CodMun, cadastro.asText(MunicipalFields::CodigoMunicipio));
    texts.set(KavelFields::UF, cadastro.asText(MunicipalFields::UF));
    texts.set(KavelFields::Periodo, cadastro.asText(MunicipalFields::PeriodoDeExecucao));

    for (const Index &index : indices)
        texts.set(index.field, pooledIndex(dm, index.numerator));

    DataSet &strata = *dm.ADOQueryIndices;
    // For each band, its own count is run first and then all strata, so the query always ends on
    // allIndices. For example, 3 of 12 strata gives 3/12*100 = "25.00".
    for (std::size_t band = 0; band < riskBands.size(); ++band) {
        const int count = stratumCount(strata, QString::fromUtf8(bandQueries[band]));
        texts.set(KavelFields::count(riskBands[band].kavelGroup), NumberText::integer(count));
        const int all = stratumCount(strata, TDataModule1::allIndices);
        texts.set(KavelFields::share(riskBands[band].kavelGroup),
                  all == 0 ? QStringLiteral("0") : NumberText::fixed(static_cast<long double>(count) / all * 100, 2));
    }

    const DataSet &totals = *dm.ADOTableTotalConsolidado;
    const DataSet &shares = *dm.ADOQueryPercCriadouros;
    // Container figures are copied as the texts the last calculation stored; they are not
    // recomputed.
    for (QLatin1String container : containerClasses) {
        texts.set(KavelFields::count(container), totals.asText(MunicipalFields::TotalDeposito(container)));
        texts.set(KavelFields::share(container), shares.asText(MunicipalFields::PercentDep(container)));
    }
    return texts.all();
}

void store(TDataModule1 &dm, const QStringList &texts)
{
    DataSet &kavel = *dm.ADOQueryKavel;
    // The new record replaces whatever was typed into the old one.
    if (kavel.isEditing())
        kavel.cancel();
    {
        // Commit comes only after post. A throw from setText or post leaves this scope without
        // committing.
        Transaction transaction(dm.ADOConnection1, {&kavel});
        // Reopened inside the transaction, so deleteAll works on the rows as they stand now.
        kavel.close();
        kavel.open();
        kavel.deleteAll();
        kavel.append();
        for (int field = 0; field < fields().size(); ++field)
            kavel.setText(fields()[field], texts.value(field));
        kavel.post();
        transaction.commit();
    }
    // Reread after the transaction scope ends, so bound boxes show the stored row.
    kavel.close();
    kavel.open();
}

void generate(TDataModule1 &dm, const Shown &shown)
{
    store(dm, compute(dm, shown));
}

SummaryFile::Table fileTable(const QStringList &texts)
{
    SummaryFile::Table table;
    table.columns = 1;
    table.rows = fileRows;
    // Any texts beyond fields().size() are dropped.
    QStringList rows = texts.mid(0, int(fields().size()));
    // Every installation reads the decimal comma, whatever the writer's locale.
    for (int i = 0; i < rows.size(); ++i)
        if (KavelFields::columns()[i].type == FieldType::Float)
            rows[i] = SummaryFile::fileDecimal(rows[i]);
    while (rows.size() < fileRows)
        rows.append(QString());
    table.cells = {rows};
    return table;
}

QString proposedFileName(TDataModule1 &dm)
{
    const DataSet &cadastro = *dm.ADOTableCadastro;
    // For example, Municipio "Natal" and UF "RN" give "Natal-RN.nubrel".
    return cadastro.asText(MunicipalFields::Municipio) + QLatin1Char('-') + cadastro.asText(MunicipalFields::UF)
           + QStringLiteral(".nubrel");
}

} // namespace SummaryRecord
