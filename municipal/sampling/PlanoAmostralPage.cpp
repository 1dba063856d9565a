/*
 * Builds the sampling-plan page, one stratum at a time: boxes bound to the plan data source in
 * titled groups, stratum buttons and a report button. Leaving the dwellings box recomputes the
 * sample size, and leaving the blocks box runs the block plan with the page's seed source and
 * question helper; both happen through Dialogs::runStep. New and delete go to SamplePlan, and the
 * report receives the header values before it runs.
 */
#include "municipal/sampling/PlanoAmostralPage.h"

#include "common/Accessibility.h"
#include "common/BoundLineEdit.h"
#include "common/Dialogs.h"
#include "common/MoveButtons.h"
#include "common/report/ReportEngine.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/sampling/PageForms.h"
#include "municipal/sampling/RandomStart.h"
#include "municipal/sampling/WorkingValues.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace MunicipalFields;

// The seed source defaults to RandomStart::clockSeed and is handed to each block plan for its
// random start.
PlanoAmostralPage::PlanoAmostralPage(TDataModule1 &dm, WorkingValues &values, ReportEngine &reports,
                                     std::function<ReportParams()> headerParams, QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_values(values)
    , m_reports(reports)
    , m_headerParams(std::move(headerParams))
    , m_seed(&RandomStart::clockSeed)
{
    DataSource *plan = dm.DataSourcePlanoAmostral;
    auto *layout = new QVBoxLayout(this);

    auto *top = new QGridLayout;
    m_estrato = PageForms::addBox(top, this, QStringLiteral("Estrato :"), plan, Estrato, false);
    m_estrato->setFocusPolicy(Qt::ClickFocus); // typed over only by a click
    layout->addLayout(top);

    // Each call adds a titled group box to the page layout and returns its grid, so the groups
    // stack in the order they are created.
    const auto group = [&](const QString &title) {
        auto *box = new QGroupBox(title, this);
        auto *grid = new QGridLayout(box);
        layout->addWidget(box);
        return grid;
    };
    QGridLayout *size = group(QStringLiteral("Tamanho da amostra"));
    m_imoveis = PageForms::addBox(size, this, QStringLiteral("Número de imóveis no estrato :"), plan,
                                  NumeroDeImoveisNoEstrato, false);
    PageForms::addBox(size, this, QStringLiteral("Tamanho da amostra :"), plan, TamanhoDaAmostra, true);
    QGridLayout *estimate = group(QStringLiteral("Estimativa de imóveis por quarteirão"));
    m_quarteiroes = PageForms::addBox(estimate, this, QStringLiteral("Número de quarteirões no estrato :"), plan,
                                      NumeroDeQuarteiroesNoEstrato, false);
    PageForms::addBox(estimate, this, QStringLiteral("Estimativa de imóveis por quarteirão :"), plan,
                      EstimativaDeImoveisPorQuart, true);
    QGridLayout *sampled = group(QStringLiteral("Quarteirões a serem amostrados"));
    PageForms::addBox(sampled, this, QStringLiteral("Quart. que comporão a amostra :"), plan, QuartQueComporaoAmostra,
                      true);
    PageForms::addBox(sampled, this, QStringLiteral("% de quarteirões amostrados :"), plan, PercentualDeQuartAmostrado,
                      true);
    QGridLayout *interval = group(QStringLiteral("Intervalo amostral"));
    PageForms::addBox(interval, this, QStringLiteral("Intervalo de quarteirões :"), plan, IntervaloDeQuart, true);
    QGridLayout *random = group(QStringLiteral("Número aleatório"));
    PageForms::addBox(random, this, QStringLiteral("Quarteirão inicial :"), plan, QuartInicial, true);

    auto *buttons = new QHBoxLayout;
    auto *novo = new QPushButton(QStringLiteral("Novo Estrato"), this);
    auto *excluir = new QPushButton(QStringLiteral("Excluir"), this);
    m_moves = new MoveButtons({QStringLiteral("Primeiro estrato"), QStringLiteral("Estrato anterior"),
                               QStringLiteral("Próximo estrato"), QStringLiteral("Último estrato")},
                              this);
    m_moves->bind(plan);
    auto *relatorio = new QPushButton(QStringLiteral("Relatório"), this);
    buttons->addWidget(novo);
    buttons->addWidget(excluir);
    buttons->addWidget(m_moves);
    buttons->addStretch();
    buttons->addWidget(relatorio);
    layout->addLayout(buttons);
    layout->addStretch();
    Accessibility::buttonsFocusedByKeyboardOnly(this);

    // Tab goes from dwellings to blocks; the exit handlers then carry keyboard focus on to the
    // stratum box.
    setTabOrder(m_imoveis, m_quarteiroes);
    // exited reports whether the box was left by keyboard, and that decides below whether the
    // focus moves on.
    connect(m_imoveis, &BoundLineEdit::exited, this, &PlanoAmostralPage::DBEditNumImvEstratoExit);
    connect(m_quarteiroes, &BoundLineEdit::exited, this, &PlanoAmostralPage::DBEditNumQuartEstratoExit);
    Dialogs::connectStep(novo, &QPushButton::clicked, this, &PlanoAmostralPage::SpBtnPlanAmostralNovoClick);
    Dialogs::connectStep(excluir, &QPushButton::clicked, this, &PlanoAmostralPage::SpBtnPlanAmostralExcluirClick);
    Dialogs::connectStep(relatorio, &QPushButton::clicked, this, &PlanoAmostralPage::SpBtnRelatorioClick);
}

void PlanoAmostralPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each show starts at the stratum box, even though Tab alone never reaches it.
    m_estrato->setFocus();
}

void PlanoAmostralPage::DBEditNumImvEstratoExit(bool byKeyboard)
{
    // The step runs whether the box was left by keyboard or by mouse; only a keyboard exit moves
    // the focus on, since a click already placed it.
    Dialogs::runStep(this, [this] { SamplePlan::sampleSize(*m_dm.ADOTablePlanoAmostral); });
    if (byKeyboard)
        m_quarteiroes->setFocus(Qt::TabFocusReason);
}

void PlanoAmostralPage::DBEditNumQuartEstratoExit(bool byKeyboard)
{
    Dialogs::runStep(this, [this] { SamplePlan::blockPlan(m_dm, m_values, m_seed, m_questions); });
    // This closes the keyboard loop back to the stratum box, which Tab alone would skip.
    if (byKeyboard)
        m_estrato->setFocus(Qt::TabFocusReason);
}

void PlanoAmostralPage::SpBtnPlanAmostralNovoClick()
{
    SamplePlan::newStratum(m_dm, m_values, m_questions);
    // The page moves the focus itself: that is no user leaving the blocks box
    // of the new stratum, so its block plan does not run.
    const QSignalBlocker quiet(m_quarteiroes);
    m_imoveis->setFocus();
}

void PlanoAmostralPage::SpBtnPlanAmostralExcluirClick()
{
    SamplePlan::deleteStratum(m_dm, m_questions);
}

void PlanoAmostralPage::SpBtnRelatorioClick()
{
    const ReportParams header = m_headerParams();
    // Sets every name that HeaderParams::all lists from the header values read just now.
    for (const QString &name : HeaderParams::all)
        m_reports.setParam(name, header.value(name));
    m_reports.executeReport(QStringLiteral("Report1"), this);
}
