/*
 * Builds the "Mapa de risco" window, which colours the municipal mesh by risk class for a chosen
 * UF, or for the whole country, and a chosen period. FormShow reads the result rows and refills
 * both combos, fillPeriods lists the periods for the chosen UF, and rebuild makes a new RiskMap,
 * hands it to the view and updates the legend counts and the list of rows without an outline.
 * m_filling suppresses the combos' change handlers while they are refilled. A click on the map
 * moves the shared result set to that record and emits rowChosen.
 */
#include "state/app/TFormMapaRisco.h"

#include "common/Accessibility.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/KavelFields.h"
#include "common/NumberText.h"
#include "common/StepError.h"
#include "common/report/ReportEngine.h"
#include "state/app/RiskMapView.h"
#include "state/map/MunicipalMesh.h"
#include "state/map/RiskMap.h"
#include "state/map/RiskMapReport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace StateWindows {

TFormMapaRisco::TFormMapaRisco(DataSet &result, ReportEngine &reports, QWidget *parent)
    : QWidget(parent, Qt::Window), m_result(result), m_reports(reports)
{
    setWindowTitle(QStringLiteral("Mapa de risco"));
    resize(1100, 760);
    // The controls, the map and the legend are built the first time the window shows.
    m_reports.addReport(reportName(), [this]() -> std::unique_ptr<ReportLayout> {
        // Printing before any map has been built fails with this message instead of creating a
        // report.
        if (!m_map)
            throw StepError(QStringLiteral("Não há mapa a imprimir: escolha a UF e o período."));
        return std::make_unique<RiskMapReport>(*m_map);
    });
}

void TFormMapaRisco::setVisible(bool visible)
{
    if (visible)
        m_contents.ensure();
    QWidget::setVisible(visible);
}

void TFormMapaRisco::buildContents()
{
    auto *layout = new QVBoxLayout(this);

    auto *controls = new QHBoxLayout;
    auto *ufLabel = new QLabel(QStringLiteral("UF :"), this);
    m_uf = new QComboBox(this);
    Accessibility::label(ufLabel, m_uf);
    auto *periodoLabel = new QLabel(QStringLiteral("Período :"), this);
    m_periodo = new QComboBox(this);
    m_periodo->setMinimumContentsLength(16);
    Accessibility::label(periodoLabel, m_periodo);
    auto *whole = new QPushButton(QStringLiteral("Estado inteiro"), this);
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    controls->addWidget(ufLabel);
    controls->addWidget(m_uf);
    controls->addWidget(periodoLabel);
    controls->addWidget(m_periodo);
    controls->addWidget(whole);
    controls->addStretch();
    controls->addWidget(imprimir);
    controls->addWidget(fechar);
    layout->addLayout(controls);

    auto *body = new QHBoxLayout;
    m_view = new RiskMapView(this);
    body->addWidget(m_view, 1);
    auto *legend = new QGroupBox(QStringLiteral("Legenda"), this);
    auto *legendLayout = new QVBoxLayout(legend);
    // One swatch and one count label are created per class, in the order of MunicipalRisk::all.
    // rebuild() relies on that order to index m_counts.
    for (const MunicipalRisk::Class c : MunicipalRisk::all) {
        auto *row = new QHBoxLayout;
        auto *swatch = new QLabel(legend);
        swatch->setFixedSize(18, 14);
        swatch->setStyleSheet(
            QStringLiteral("background: %1; border: 1px solid gray;").arg(MunicipalRisk::colour(c).name()));
        auto *count = new QLabel(legend);
        row->addWidget(swatch);
        row->addWidget(count, 1);
        legendLayout->addLayout(row);
        m_counts << count;
    }
    m_missingTitle = new QLabel(legend);
    m_missingTitle->setWordWrap(true);
    m_missing = new QListWidget(legend);
    Accessibility::label(m_missingTitle, m_missing);
    legendLayout->addWidget(m_missingTitle);
    legendLayout->addWidget(m_missing, 1);
    auto *credit = new QLabel(QStringLiteral("Malha municipal: IBGE"), legend);
    legendLayout->addWidget(credit);
    legend->setFixedWidth(280);
    body->addWidget(legend);
    layout->addLayout(body, 1);

    Dialogs::connectStep(m_uf, &QComboBox::currentTextChanged, this, &TFormMapaRisco::ComboUFChange);
    Dialogs::connectStep(m_periodo, &QComboBox::currentTextChanged, this, &TFormMapaRisco::ComboPeriodoChange);
    Dialogs::connectStep(whole, &QPushButton::clicked, this, &TFormMapaRisco::BtnEstadoInteiroClick);
    Dialogs::connectStep(imprimir, &QPushButton::clicked, this, &TFormMapaRisco::BtnImprimirClick);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_view, &RiskMapView::rowChosen, this,
            [this](int row) { Dialogs::runStep(this, [this, row] { MapRowChosen(row); }); });
    // Only changes to the rows refresh the map; moving between records does not. While the window
    // is hidden, changes are ignored until the next show.
    connect(&m_result, &DataSet::rowsChanged, this, [this] {
        if (isVisible())
            Dialogs::runStep(this, [this] { FormShow(); });
    });
}

TFormMapaRisco::~TFormMapaRisco() = default;

QString TFormMapaRisco::reportName()
{
    return QStringLiteral("Mapa de risco");
}

QString TFormMapaRisco::wholeCountry()
{
    return QStringLiteral("Brasil");
}

void TFormMapaRisco::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Dialogs::runStep(this, [this] { FormShow(); });
}

void TFormMapaRisco::readRows()
{
    // With the result set inactive, the map is built from no rows.
    m_rows = m_result.isActive() ? SurveyRows::read(m_result) : QVector<SurveyRows::Row>();
}

// Opens on the UF and period of the current row, or keeps the ones chosen.
void TFormMapaRisco::FormShow()
{
    readRows();
    QString uf = m_uf->currentText();
    QString period = m_periodo->currentText();
    // The UF and period come from the current row only on the first show, when the UF combo is
    // still empty.
    if (uf.isEmpty() && m_result.isActive() && m_result.recNo() > 0) {
        uf = m_result.asText(KavelFields::UF).trimmed().toUpper();
        period = m_result.asText(KavelFields::Periodo);
    }
    m_filling = true;
    m_uf->clear();
    m_uf->addItems(MunicipalMesh::states());
    m_uf->addItem(wholeCountry());
    // A UF that the mesh does not list, including an empty one, falls back to the whole-country
    // entry.
    m_uf->setCurrentText(MunicipalMesh::states().contains(uf) ? uf : wholeCountry());
    fillPeriods(period);
    m_filling = false;
    rebuild();
}

void TFormMapaRisco::fillPeriods(const QString &wanted)
{
    // The whole-country entry is passed on as an empty UF.
    const QString uf = m_uf->currentText() == wholeCountry() ? QString() : m_uf->currentText();
    const QStringList periods = SurveyRows::periods(m_rows, uf);
    // The previous flag is saved and restored, so that a call from FormShow leaves it set and a
    // call from ComboUFChange leaves it clear.
    const bool filling = m_filling;
    m_filling = true;
    m_periodo->clear();
    m_periodo->addItems(periods);
    // If the wanted period is not listed, the last period is chosen. With no periods, value(-1)
    // gives an empty text.
    m_periodo->setCurrentText(periods.contains(wanted) ? wanted : periods.value(periods.size() - 1));
    m_filling = filling;
}

void TFormMapaRisco::rebuild()
{
    const QString uf = m_uf->currentText() == wholeCountry() ? QString() : m_uf->currentText();
    auto map = std::make_unique<RiskMap>(MunicipalMesh::country(), m_rows, uf, m_periodo->currentText());
    // The view is handed the new map before m_map lets go of the old one. setMap reads the old
    // map's UF, so the old map must still be alive at that point.
    m_view->setMap(map.get());
    m_map = std::move(map);
    for (int i = 0; i < int(MunicipalRisk::all.size()); ++i) {
        const MunicipalRisk::Class c = MunicipalRisk::all[size_t(i)];
        m_counts[i]->setText(
            QStringLiteral("%1: %2").arg(MunicipalRisk::label(c), NumberText::integer(m_map->count(c))));
    }
    // The title shows how many entries the list below it holds.
    m_missingTitle->setText(QStringLiteral("Sem contorno na malha (%1):").arg(m_map->withoutOutline().size()));
    m_missing->clear();
    m_missing->addItems(m_map->withoutOutline());
}

void TFormMapaRisco::ComboUFChange()
{
    if (m_filling)
        return;
    // The period shown so far is kept if the new UF also has it.
    fillPeriods(m_periodo->currentText());
    rebuild();
    m_view->showWhole();
}

void TFormMapaRisco::ComboPeriodoChange()
{
    if (!m_filling)
        rebuild();
}

void TFormMapaRisco::BtnEstadoInteiroClick()
{
    m_view->showWhole();
}

void TFormMapaRisco::BtnImprimirClick()
{
    m_reports.executeReport(reportName(), this);
}

void TFormMapaRisco::MapRowChosen(int row)
{
    m_result.checkBrowseMode();
    // The view reports 0-based rows and the result set moves by 1-based record numbers, so row 4
    // becomes record 5.
    m_result.moveTo(row + 1);
    emit rowChosen();
}

} // namespace StateWindows
