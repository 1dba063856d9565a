/*
 * Opens the existing municipality database under a connection name unique within the process. Each
 * table or query is wrapped in a DataSet with a DataSource, all owned by the module. Master links
 * chain Cadastro to PlanoAmostral to DefinicaoQuart, and tie MunicípiosDoBrasil to
 * EstadosDoBrasil. The data sets are opened only after those links are set. The destructor deletes
 * the data sets before closing and removing the connection.
 */
#include "municipal/data/TDataModule1.h"

#include "common/Database.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/MunicipalSchema.h"

namespace {
// Counts the modules created, giving the connection names "municipal-1", "municipal-2" and so on,
// so two modules never share one connection name.
int connectionCount = 0;
}

TDataModule1::TDataModule1(QObject *parent)
    : QObject(parent), m_connectionName(QStringLiteral("municipal-%1").arg(++connectionCount))
{
    ADOConnection1 = Database::openExisting(MunicipalSchema::fileName, m_connectionName);

    ADOTableCadastro = table(MunicipalTables::Cadastro, DataSourceCadastro);
    // PlanoAmostral is built without table() because its setTable call also takes the quoted
    // CodigoMunicipio.
    ADOTablePlanoAmostral = new DataSet(ADOConnection1, this);
    ADOTablePlanoAmostral->setTable(MunicipalTables::PlanoAmostral, Database::quoted(MunicipalFields::CodigoMunicipio));
    DataSourcePlanoAmostral = new DataSource(ADOTablePlanoAmostral, this);
    ADOTableDefQuart = table(MunicipalTables::DefinicaoQuart, DataSourceDefQuart);
    ADOTableNecessidades = table(MunicipalTables::Necessidades, DataSourceNecessidades);
    ADOTableConsolidado = table(MunicipalTables::Consolidado, DataSourceConsolidado);
    ADOTableTotalConsolidado = table(MunicipalTables::TotaisDoConsolidado, DataSourceTotalConsolidado);
    ADOQueryIndices = query(allIndices, DataSourceIndices);
    ADOQueryPercCriadouros = query(QStringLiteral("Select * from PercentuaisCriadouros;"), DataSourcePercCriadouros);
    ADOQueryKavel = query(QStringLiteral("Select * from Kavel"), DataSourceKavel);
    ADOTableEstados = table(MunicipalTables::EstadosDoBrasil, DataSourceEstados);
    ADOTableMunicipios = table(MunicipalTables::MunicipiosDoBrasil, DataSourceMunicipios);

    // Each link lists the master, then its column, then the detail's column. For example,
    // MunicípiosDoBrasil rows follow the current EstadosDoBrasil row, with its Estado matched to
    // their UF.
    ADOTablePlanoAmostral->setMaster(ADOTableCadastro, MunicipalFields::CodigoMunicipio,
                                     MunicipalFields::CodigoMunicipio);
    ADOTableDefQuart->setMaster(ADOTablePlanoAmostral, MunicipalFields::Estrato, MunicipalFields::Estrato);
    ADOTableMunicipios->setMaster(ADOTableEstados, MunicipalFields::Estado, MunicipalFields::UF);

    // The data sets open after every link is in place, with each master opened before its details.
    for (DataSet *ds : {ADOTableCadastro, ADOTablePlanoAmostral, ADOTableDefQuart, ADOTableNecessidades,
                        ADOTableConsolidado, ADOTableTotalConsolidado, ADOQueryIndices, ADOQueryPercCriadouros,
                        ADOQueryKavel, ADOTableEstados, ADOTableMunicipios})
        ds->open();
}

TDataModule1::~TDataModule1()
{
    // The data sets go first, while the connection they use is still open.
    for (DataSet *ds : findChildren<DataSet *>())
        delete ds;
    ADOConnection1.close();
    // Replacing the handle drops this object's hold on the connection before removeDatabase. Qt
    // warns when a connection is removed while a QSqlDatabase still refers to it.
    ADOConnection1 = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

DataSet *TDataModule1::table(const QString &name, DataSource *&source)
{
    // The module owns both objects it creates, and the new DataSource is handed back through
    // source.
    auto *ds = new DataSet(ADOConnection1, this);
    ds->setTable(name);
    source = new DataSource(ds, this);
    return ds;
}

DataSet *TDataModule1::query(const QString &statement, DataSource *&source)
{
    auto *ds = new DataSet(ADOConnection1, this);
    ds->setStatement(statement);
    source = new DataSource(ds, this);
    return ds;
}
