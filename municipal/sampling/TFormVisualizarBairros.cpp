/*
 * A window that lists each neighbourhood of a stratum with its blocks to work, read from the
 * DefQuart data set. Its widgets are built only when m_contents.ensure() runs, which happens on
 * showing or in grid(). The grid works in two modes, kept in m_linked. When linked, the items
 * follow the plan's current stratum through a master link. When a stratum is picked in the combo
 * box, the items are instead re-queried by a statement of their own. Moving over the plan, or
 * closing the window, restores the link.
 */
#include "municipal/sampling/TFormVisualizarBairros.h"

#include "common/Accessibility.h"
#include "common/BoundLineEdit.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/MoveButtons.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/sampling/NeighbourhoodDelegate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace MunicipalWindows {

using namespace MunicipalFields;

TFormVisualizarBairros::TFormVisualizarBairros(TDataModule1 &dm, QWidget *parent)
    : QWidget(parent, Qt::Window), m_dm(dm), m_contents([this] { buildContents(); })
{
    setWindowTitle(QStringLiteral("Visualização do total de bairros que compõe os estratos"));
    resize(720, 480);
}

void TFormVisualizarBairros::setVisible(bool visible)
{
    // Built before the base call, so the layout and m_strata already exist when showEvent refills
    // the combo box.
    if (visible)
        m_contents.ensure();
    QWidget::setVisible(visible);
}

void TFormVisualizarBairros::buildContents()
{
    TDataModule1 &dm = m_dm;
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    auto *estratoLabel = new QLabel(QStringLiteral("Estrato :"), this);
    auto *estrato = new BoundLineEdit(this);
    // This box always shows the plan's stratum, even while the grid shows another one chosen in
    // the combo box.
    estrato->bind(dm.DataSourcePlanoAmostral, Estrato);
    estrato->setReadOnly(true);
    Accessibility::label(estratoLabel, estrato);
    top->addWidget(estratoLabel, 0, 0);
    top->addWidget(estrato, 0, 1);
    auto *chooseLabel = new QLabel(QStringLiteral("Selecionar um estrato :"), this);
    m_strata = new QComboBox(this);
    Accessibility::label(chooseLabel, m_strata);
    top->addWidget(chooseLabel, 0, 2);
    top->addWidget(m_strata, 0, 3);
    auto *moves = new MoveButtons({QStringLiteral("Primeiro estrato"), QStringLiteral("Estrato anterior"),
                                   QStringLiteral("Próximo estrato"), QStringLiteral("Último estrato")},
                                  this);
    moves->bind(dm.DataSourcePlanoAmostral);
    top->addWidget(moves, 0, 4);
    layout->addLayout(top);

    m_grid = new DataGrid(this);
    m_grid->bind(dm.DataSourceDefQuart, {{Bairro, QStringLiteral("Bairro"), true},
                                         {QuarteiroesATrabalhar, QStringLiteral("Quarteiroes a trabalhar"), true}});
    m_grid->setItemDelegate(new NeighbourhoodDelegate(1, m_grid));
    // The grid only displays; changes to the items go through other windows.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: teal; color: white; }"));
    m_grid->setAccessibleName(QStringLiteral("Bairros do estrato"));
    layout->addWidget(m_grid, 1);

    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(fechar);
    layout->addLayout(bottom);

    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // activated fires only on a user's choice, not on the programmatic setCurrentIndex calls
    // below, so those never re-query the items.
    connect(m_strata, &QComboBox::activated, this,
            [this](int i) { Dialogs::runStep(this, [this, i] { ComboBoxEstratoSelect(i); }); });
    // A move over the plan shows its stratum's items again.
    Dialogs::connectStep(moves, &MoveButtons::moved, this, &TFormVisualizarBairros::linkToPlan);
    Dialogs::connectStep(dm.ADOTableConsolidado, &DataSet::rowsChanged, this, &TFormVisualizarBairros::fillStrata);
    // With word wrap and a stretched last column, row heights depend on both content and width, so
    // rows are refitted after a reset and after any column resize.
    connect(m_grid->model(), &QAbstractItemModel::modelReset, this, &TFormVisualizarBairros::fitRows);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, &TFormVisualizarBairros::fitRows);
    fillStrata();
}

void TFormVisualizarBairros::fillStrata()
{
    // Blocks every signal of the combo box while it is cleared and refilled, so the refill reads
    // as no choice.
    const QSignalBlocker blocker(m_strata);
    m_strata->clear();
    const DataSet &consolidado = *m_dm.ADOTableConsolidado;
    // An inactive Consolidado leaves the combo box empty.
    if (!consolidado.isActive())
        return;
    const int estrato = consolidado.fieldIndex(Estrato);
    for (int row = 0; row < consolidado.recordCount(); ++row)
        m_strata->addItem(consolidado.textAt(row, estrato));
    // No item is selected, because the grid still follows the plan rather than a chosen stratum.
    m_strata->setCurrentIndex(-1);
}

void TFormVisualizarBairros::fitRows()
{
    m_grid->resizeRowsToContents();
}

void TFormVisualizarBairros::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Refilled on every show as well as on rowsChanged, so a reopened window lists the current
    // strata.
    fillStrata();
    fitRows();
}

void TFormVisualizarBairros::ComboBoxEstratoSelect(int index)
{
    bool ok = false;
    // The item text must parse as an integer, e.g. "12" gives 12. An empty or non-numeric text
    // returns with the items unchanged, and only the parsed number enters the statement.
    const long long estrato = m_strata->itemText(index).toLongLong(&ok);
    if (!ok)
        return;
    // The chosen stratum's items, without touching the plan's current stratum.
    DataSet &items = *m_dm.ADOTableDefQuart;
    items.checkBrowseMode();
    // The master link is cleared so that only the statement's Estrato filter decides the rows.
    items.setMaster(nullptr, QString(), QString());
    items.setStatement(QStringLiteral("Select * from DefinicaoQuart where Estrato = %1").arg(estrato));
    items.open();
    // Marks the items as unlinked, so the next linkToPlan restores the table and the master link.
    m_linked = false;
}

void TFormVisualizarBairros::linkToPlan()
{
    // Already following the plan: a move does not reopen the items.
    if (m_linked)
        return;
    DataSet &items = *m_dm.ADOTableDefQuart;
    // The table replaces the custom statement before the master link is set again.
    items.setTable(MunicipalTables::DefinicaoQuart);
    items.setMaster(m_dm.ADOTablePlanoAmostral, Estrato, Estrato);
    items.open();
    m_linked = true;
    const QSignalBlocker blocker(m_strata);
    // The selection is cleared silently, since the grid once more shows the plan's stratum.
    m_strata->setCurrentIndex(-1);
}

void TFormVisualizarBairros::closeEvent(QCloseEvent *event)
{
    // Relinks on close, so the shared DefQuart data set again follows the plan after this window.
    // A failure is handled inside runStep, and the close still proceeds.
    Dialogs::runStep(this, [this] { linkToPlan(); });
    QWidget::closeEvent(event);
}

} // namespace MunicipalWindows
