/*
 * Shows the stratum indices page with two choosers, a grid of the stratum query under grouped
 * headings, a box per container class and four buttons. Each chooser runs a risk-band query for
 * IIP or IB and shows the number of strata it returns. Only the report button acts here.
 * Statistics, charts and spreadsheet are forwarded as signals to the owner, which enables or
 * disables those buttons through the setters. The report reads its header parameters from the
 * callback at each click.
 */
#include "municipal/results/IndicesPage.h"

#include "common/Accessibility.h"
#include "common/ContainerClasses.h"
#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/report/ReportEngine.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/results/GroupHeadings.h"
#include "municipal/results/ResultsPageParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One grid column per field: the twelve fixed fields, then one per container class, each using the
// class name as both field and heading.
const QVector<DataSetModel::Column> columns = [] {
    QVector<DataSetModel::Column> c{
        {MunicipalFields::Estrato, QStringLiteral("Estrato"), true},
        {MunicipalFields::ImoveisProgramados, QStringLiteral("Prog."), true},
        {MunicipalFields::ImoveisInspecionados, QStringLiteral("Insp."), true},
        {MunicipalFields::ImoveisComAegTB, QStringLiteral("TB"), true},
        {MunicipalFields::ImoveisComAegOutros, QStringLiteral("Outros"), true},
        {MunicipalFields::ImoveisComAlbTB, QStringLiteral("TB"), true},
        {MunicipalFields::ImoveisComAlbOutros, QStringLiteral("Outros"), true},
        {MunicipalFields::PerdaNaAmostra, QStringLiteral("% de perda"), true},
        {MunicipalFields::IIPaeg, QStringLiteral("aeg"), true},
        {MunicipalFields::IIPalb, QStringLiteral("alb"), true},
        {MunicipalFields::IBaeg, QStringLiteral("aeg"), true},
        {MunicipalFields::IBalb, QStringLiteral("alb"), true},
    };
    for (QLatin1String cls : containerClasses)
        c.append({cls, cls, true});
    return c;
}();

// Spans are column numbers of `columns`; level 0 is the top row and level 1 the row beneath it.
// Estrato (0) has no group and "% de perda" (7) only the top one. They are the same spans the
// workbook merges over its table.
const QVector<GroupHeadings::Group> groups{
    {0, 1, 6, QStringLiteral("Imóveis")},
    {0, 7, 18, QStringLiteral("Indicadores")},
    {1, 3, 4, QStringLiteral("Ae. aeg (%)")},
    {1, 5, 6, QStringLiteral("Ae. alb (%)")},
    {1, 8, 9, QStringLiteral("IIP (%)")},
    {1, 10, 11, QStringLiteral("IB (%)")},
    {1, 12, 18, QStringLiteral("ITR ( Ae.aegypti [%] )")},
};

} // namespace

IndicesPage::IndicesPage(TDataModule1 &dm, ReportEngine &reports, std::function<ReportParams()> headerParams,
                         QWidget *parent)
    : QWidget(parent), m_dm(dm), m_reports(reports), m_headerParams(std::move(headerParams))
{
    auto *layout = new QVBoxLayout(this);
    auto *choosers = new QHBoxLayout;
    choosers->addWidget(chooser(RiskFilter::Index::IIP, QStringLiteral("N° de estratos para cada faixa de IIP :"),
                                m_comboBox1, m_edit1));
    choosers->addWidget(
        chooser(RiskFilter::Index::IB, QStringLiteral("N° de estratos para cada faixa de IB :"), m_comboBox2, m_edit2));
    choosers->addStretch();
    layout->addLayout(choosers);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid2"));
    m_grid->setAccessibleName(QStringLiteral("Índices"));
    m_grid->bind(dm.DataSourceIndices, columns);
    // Columns are 52 pixels wide by default; column 7, "% de perda", has the longest heading and
    // gets 80.
    m_grid->horizontalHeader()->setDefaultSectionSize(52);
    m_grid->setColumnWidth(7, 80);
    auto *gridLayout = new QVBoxLayout;
    // No spacing, so the group headings sit directly on the grid's own header row.
    gridLayout->setSpacing(0);
    gridLayout->addWidget(new GroupHeadings(m_grid, groups, this));
    gridLayout->addWidget(m_grid, 1);
    layout->addLayout(gridLayout, 1);

    auto *shares =
        new QGroupBox(QStringLiteral("Frequência percentual de criadouros de Ae. aegypti em todos os estratos"), this);
    auto *classes = new QGridLayout(shares);
    // One computed box per container class, in the same order as the grid's class columns, each
    // given its class's PercentDep field of DataSourcePercCriadouros.
    for (QLatin1String cls : containerClasses)
        ResultsPageParts::addComputedBox(classes, 0, shares, cls, dm.DataSourcePercCriadouros,
                                         MunicipalFields::PercentDep(cls));
    layout->addWidget(shares);

    auto *buttons = new QHBoxLayout;
    QPushButton *relatorio = ResultsPageParts::addButton(buttons, this, QStringLiteral("Relatório"));
    // Kept in members so the setters below can enable or disable them; Relatório is not kept.
    m_estatistica = ResultsPageParts::addButton(buttons, this, QStringLiteral("Estatística"), false);
    m_graficos = ResultsPageParts::addButton(buttons, this, QStringLiteral("Gráficos"), false);
    m_excel = ResultsPageParts::addButton(buttons, this, QStringLiteral("Excel"), false);
    buttons->addStretch();
    layout->addLayout(buttons);

    Dialogs::connectStep(relatorio, &QPushButton::clicked, this, &IndicesPage::SpeedButton1Click);
    // These three only forward the click as a signal; the owner does the work.
    connect(m_estatistica, &QPushButton::clicked, this, &IndicesPage::statisticsRequested);
    connect(m_graficos, &QPushButton::clicked, this, &IndicesPage::chartsRequested);
    connect(m_excel, &QPushButton::clicked, this, &IndicesPage::spreadsheetRequested);
    Dialogs::connectStep(m_comboBox1, &QComboBox::activated, this, &IndicesPage::ComboBox1Click);
    Dialogs::connectStep(m_comboBox2, &QComboBox::activated, this, &IndicesPage::ComboBox2Click);
}

QWidget *IndicesPage::chooser(RiskFilter::Index index, const QString &heading, QComboBox *&combo, QLineEdit *&count)
{
    auto *frame = new QWidget(this);
    auto *grid = new QGridLayout(frame);
    auto *label = new QLabel(heading, frame);
    // The new widgets are handed back through the references, which is how the constructor fills
    // m_comboBox1/m_edit1 and m_comboBox2/m_edit2.
    combo = new QComboBox(frame);
    combo->setEditable(true);
    // Typed text is never added as an item, and no item is selected at first, so the edit shows
    // the prompt until the user picks a query.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(RiskFilter::items(index));
    combo->setCurrentIndex(-1);
    combo->setEditText(QStringLiteral("Selecionar uma consulta"));
    combo->setMinimumContentsLength(18);
    Accessibility::label(label, combo);
    auto *countLabel = new QLabel(QStringLiteral("N° de estratos"), frame);
    count = new QLineEdit(frame);
    // Read-only: it only shows the count that choosing a query returns.
    count->setReadOnly(true);
    count->setMaximumWidth(60);
    Accessibility::label(countLabel, count);
    grid->addWidget(label, 0, 0);
    grid->addWidget(combo, 1, 0);
    grid->addWidget(countLabel, 0, 1);
    grid->addWidget(count, 1, 1);
    return frame;
}

void IndicesPage::ComboBox1Click()
{
    // Runs the chosen IIP query on the stratum query through RiskFilter::choose and shows the
    // number it returns in the box beside the combo.
    m_edit1->setText(
        QString::number(RiskFilter::choose(*m_dm.ADOQueryIndices, RiskFilter::Index::IIP, m_comboBox1->currentText())));
}

void IndicesPage::ComboBox2Click()
{
    // Same as ComboBox1Click, for the IB bands.
    m_edit2->setText(
        QString::number(RiskFilter::choose(*m_dm.ADOQueryIndices, RiskFilter::Index::IB, m_comboBox2->currentText())));
}

void IndicesPage::SpeedButton1Click()
{
    // Asked at each click, so the report's header shows the values current now.
    const ReportParams header = m_headerParams();
    for (const QString &name : HeaderParams::all)
        m_reports.setParam(name, header.value(name));
    m_reports.executeReport(QStringLiteral("Report4"), this);
}

void IndicesPage::setStatisticsEnabled(bool enabled)
{
    m_estatistica->setEnabled(enabled);
}

void IndicesPage::setChartsEnabled(bool enabled)
{
    m_graficos->setEnabled(enabled);
}

void IndicesPage::setSpreadsheetEnabled(bool enabled)
{
    m_excel->setEnabled(enabled);
}
