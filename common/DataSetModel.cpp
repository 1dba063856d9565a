/*
 * Adapts a DataSet, reached through a DataSource, to a Qt table model for grid views. bind stores
 * the source and the requested columns and attaches again whenever the source's data set changes.
 * attach links the data set's before and after signals to the model's matching begin and end
 * calls, so views learn of single inserted, removed or fetched rows, while a re-read of all rows
 * resets the model. m_rows holds the count views were told, and data and setData check it before
 * reaching the data set. m_resetting keeps each beginResetModel paired with the one endResetModel
 * in reread and silences cell notices in between.
 */
#include "common/DataSetModel.h"

#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/StepError.h"

namespace {
// Rows read at a time when a view scrolls to the end of what is known.
constexpr int pageRows = 256;
} // namespace

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent)
{}

void DataSetModel::bind(DataSource *source, const QVector<Column> &columns)
{
    m_source = source;
    m_requested = columns;
    connect(source, &DataSource::dataSetChanged, this, &DataSetModel::attach);
    attach();
}

DataSet *DataSetModel::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DataSetModel::attach()
{
    // Drops every connection from the previous data set so its signals stop reaching this model;
    // being a QPointer, a destroyed one reads null and is skipped.
    if (m_attached)
        disconnect(m_attached, nullptr, this, nullptr);
    m_attached = dataSet();
    if (DataSet *ds = m_attached) {
        connect(ds, &DataSet::rowsAboutToBeReread, this, [this] {
            // A reset may already have begun, for instance from the stateChanged handler below;
            // the flag keeps beginResetModel from running twice before reread ends it once.
            if (!m_resetting) {
                m_resetting = true;
                beginResetModel();
            }
        });
        connect(ds, &DataSet::rowsReread, this, &DataSetModel::reread);
        connect(ds, &DataSet::rowAboutToBeInserted, this, [this](int row) {
            m_changingRows = true;
            beginInsertRows({}, row, row);
        });
        connect(ds, &DataSet::rowInserted, this, [this] {
            ++m_rows;
            endInsertRows();
            m_changingRows = false;
        });
        connect(ds, &DataSet::rowsAboutToBeFetched, this, [this](int first, int last) {
            m_changingRows = true;
            beginInsertRows({}, first, last);
            // For example, first 256 and last 511 add 256 rows; the count grows before
            // endInsertRows, so views asking rowCount when the insertion ends see the new total.
            m_rows += last - first + 1;
        });
        connect(ds, &DataSet::rowsFetched, this, [this] {
            endInsertRows();
            m_changingRows = false;
        });
        connect(ds, &DataSet::rowAboutToBeRemoved, this, [this](int row) {
            m_changingRows = true;
            beginRemoveRows({}, row, row);
        });
        connect(ds, &DataSet::rowRemoved, this, [this] {
            --m_rows;
            endRemoveRows();
            m_changingRows = false;
        });
        // A written field changes its cells; a stored or cancelled edit may
        // change the whole row. Starting an edit changes no value, so an open
        // editor keeps what is being typed.
        connect(ds, &DataSet::fieldChanged, this, &DataSetModel::fieldChanged);
        // Back in browse after a post or cancel, any cell of the current row may hold a restored
        // or stored value, so the whole row is refreshed.
        connect(ds, &DataSet::stateChanged, this, [this] {
            if (dataSet() && dataSet()->state() == DataSet::State::Browse)
                currentRowChanged();
        });
        // Opening and closing change the columns shown when none were requested.
        connect(ds, &DataSet::stateChanged, this, [this] {
            DataSet *ds = dataSet();
            // With no requested columns the shown columns follow the fields, so a reset is due
            // when the data set opened while none are shown, or closed while some are.
            if (m_requested.isEmpty() && ds && (ds->isActive() != !m_columns.isEmpty())) {
                m_resetting = true;
                beginResetModel();
                reread();
            }
        });
    }
    // Attaching always resets, since the new data set's rows and columns replace all the views
    // know.
    m_resetting = true;
    beginResetModel();
    reread();
}

void DataSetModel::reread()
{
    if (!m_resetting) {
        m_resetting = true;
        beginResetModel();
    }
    // Requested columns stand as given; one naming a field the data set lacks gets -1 from fieldOf
    // and shows empty cells.
    m_columns = m_requested;
    DataSet *ds = dataSet();
    if (m_columns.isEmpty() && ds && ds->isActive())
        for (int i = 0; i < ds->fieldCount(); ++i)
            m_columns.append({ds->field(i).name, ds->field(i).name, false});
    // For a read-only result only rows read so far are counted; the rest arrive through fetchMore.
    m_rows = ds && ds->isActive() ? ds->fetchedCount() : 0;
    endResetModel();
    m_resetting = false;
}

void DataSetModel::currentRowChanged()
{
    DataSet *ds = dataSet();
    if (m_resetting || !ds || m_columns.isEmpty())
        return;
    // recNo is 1-based and 0 when there is no current row, giving -1 here, and then nothing is
    // emitted.
    const int row = ds->recNo() - 1;
    if (row >= 0 && row < m_rows)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetModel::fieldChanged(int field)
{
    DataSet *ds = dataSet();
    const int row = ds ? ds->recNo() - 1 : -1;
    if (m_resetting || row < 0 || row >= m_rows)
        return;
    // One field may be shown in several columns, and each gets its own notice.
    for (int column = 0; column < m_columns.size(); ++column)
        if (fieldOf(column) == field)
            emit dataChanged(index(row, column), index(row, column));
}

int DataSetModel::fieldOf(int column) const
{
    DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || column < 0 || column >= m_columns.size())
        return -1;
    // fieldIndex throws for an unknown name; such a column is treated as showing no field.
    try {
        return ds->fieldIndex(m_columns[column].field);
    } catch (const StepError &) {
        return -1;
    }
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const int field = fieldOf(index.column());
    if (field < 0 || index.row() >= m_rows)
        return QVariant();
    // textAt reads any row by index without moving the current row.
    return dataSet()->textAt(index.row(), field);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::AccessibleTextRole && orientation == Qt::Horizontal)
        return m_accessibleTitles.contains(section) ? QVariant(m_accessibleTitles.value(section)) : QVariant();
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns[section].title) : QVariant();
    return section + 1;
}

bool DataSetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (role != Qt::AccessibleTextRole || orientation != Qt::Horizontal)
        return false;
    m_accessibleTitles.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < m_columns.size() && !m_columns[index.column()].readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    DataSet *ds = dataSet();
    // Refused during a reset, so no row insertion is announced between beginResetModel and
    // endResetModel.
    return !parent.isValid() && !m_resetting && ds && ds->isActive() && ds->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    DataSet *ds = dataSet();
    if (!canFetchMore(parent))
        return;
    try {
        ds->fetchMore(pageRows);
    } catch (const StepError &e) {
        // The error does not leave the Qt call; its message waits for takeRefusal.
        m_refusal = e.message();
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int field = fieldOf(index.column());
    if (role != Qt::EditRole || field < 0 || index.row() >= m_rows)
        return false;
    DataSet *ds = dataSet();
    try {
        // Writing goes to the current row, so the data set first moves to the cell's row (recNo is
        // 1-based); setText converts the text to the column's type and throws StepError when it
        // does not fit.
        if (ds->recNo() != index.row() + 1)
            ds->moveTo(index.row() + 1);
        ds->edit();
        ds->setText(field, value.toString());
        return true;
    } catch (const StepError &e) {
        m_refusal = e.message();
        return false;
    }
}

QString DataSetModel::takeRefusal()
{
    // Hands back the pending message and empties it, so each refusal is reported once.
    return std::exchange(m_refusal, QString());
}
