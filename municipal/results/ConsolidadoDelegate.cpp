/*
 * Styles cells of the Consolidado grid according to the field behind each column. The three total
 * columns get a background colour, and a Critica cell holding the warning verdict is drawn bold in
 * the warning colour.
 */
#include "municipal/results/ConsolidadoDelegate.h"

#include "common/DataSet.h"
#include "common/DataSetModel.h"
#include "municipal/data/MunicipalFields.h"

ConsolidadoDelegate::ConsolidadoDelegate(DataSetModel *model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{}

void ConsolidadoDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    DBGrid1DrawColumnCell(*option, index);
}

void ConsolidadoDelegate::DBGrid1DrawColumnCell(QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const DataSet *ds = m_model->dataSet();
    const int field = m_model->fieldOf(index.column());
    // Columns not bound to a field, or a model without a data set, keep the default style.
    if (!ds || field < 0)
        return;
    const QString name = ds->field(field).name;
    if (name == MunicipalFields::ImoveisComAegTotal || name == MunicipalFields::ImoveisComAlbTotal
        || name == MunicipalFields::DepositoAegTotal) {
        option.backgroundBrush = totalColour();
    } else if (name == MunicipalFields::Critica
               && index.data().toString() == QLatin1String("              Verifique !")) {
        // The text must match checkText of ConsolidadoCalculation, leading blanks included.
        // HighlightedText is set as well so a selected cell keeps the warning colour.
        option.font.setBold(true);
        option.palette.setColor(QPalette::Text, warningColour());
        option.palette.setColor(QPalette::HighlightedText, warningColour());
    }
}
