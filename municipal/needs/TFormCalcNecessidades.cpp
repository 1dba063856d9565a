/*
 * A window of its own with three groups of boxes, each with a "Calcular" button that runs one
 * NeedsCalculator computation, plus "Fechar". compute copies every box's text into a Boxes value
 * through the member-pointer table from boxes(). It passes that value and the needs dataset to the
 * computation, then writes every member back to its box. The write-back happens even when a
 * StepError escapes, and missingData is shown when the computation reports it. "Fechar" empties
 * all boxes and hides the window, and each time the window is shown it is centred again.
 */
#include "municipal/needs/TFormCalcNecessidades.h"

#include "common/Accessibility.h"
#include "common/Dialogs.h"
#include "common/StepError.h"
#include "common/WindowPlacement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace MunicipalWindows {

using NeedsCalculator::Boxes;
using NeedsCalculator::Outcome;

namespace {

// Appends a labelled row. Result boxes are read-only, silver and reachable only by click, so Tab
// moves between the boxes the user types into.
QLineEdit *addBox(QGridLayout *grid, QWidget *parent, const QString &caption, bool result)
{
    auto *label = new QLabel(caption, parent);
    auto *box = new QLineEdit(parent);
    Accessibility::label(label, box);
    if (result) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        box->setStyleSheet(QStringLiteral("background-color: silver;"));
    }
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

// Places the button in column 1 of a new row, under the boxes it computes.
QPushButton *addButton(QGridLayout *grid, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("Calcular"), parent);
    grid->addWidget(button, grid->rowCount(), 1);
    return button;
}

} // namespace

// Qt::Window makes this a top-level window even when it has a parent.
TFormCalcNecessidades::TFormCalcNecessidades(DataSet &needs, QWidget *parent)
    : QWidget(parent, Qt::Window), m_needs(needs)
{
    setWindowTitle(QStringLiteral("Cálculos necessários"));
    auto *layout = new QVBoxLayout(this);

    auto *servers = new QGroupBox(QStringLiteral("Servidores necessários"), this);
    auto *serversGrid = new QGridLayout(servers);
    m_dias = addBox(serversGrid, servers, QStringLiteral("Entre com os dias previstos"), false);
    m_servidores = addBox(serversGrid, servers, QStringLiteral("Servidores necessários"), true);
    m_supervisores = addBox(serversGrid, servers, QStringLiteral("Supervisores necessários"), true);
    QPushButton *calcServers = addButton(serversGrid, servers);
    layout->addWidget(servers);

    auto *days = new QGroupBox(QStringLiteral("Dias previstos"), this);
    auto *daysGrid = new QGridLayout(days);
    m_existentes = addBox(daysGrid, days, QStringLiteral("Entre com o n° de servidores existentes"), false);
    m_diasExecucao = addBox(daysGrid, days, QStringLiteral("Dias para execução"), true);
    QPushButton *calcDays = addButton(daysGrid, days);
    layout->addWidget(days);

    auto *lab = new QGroupBox(QStringLiteral("Recursos de laboratório"), this);
    auto *labGrid = new QGridLayout(lab);
    m_rendTubitos = addBox(labGrid, lab, QStringLiteral("Rendimento tubitos/hora/técnico"), true);
    m_tubitosDia = addBox(labGrid, lab, QStringLiteral("Tubitos dia/técnico"), true);
    m_tecnicos = addBox(labGrid, lab, QStringLiteral("Técnicos necessários"), true);
    m_boletins = addBox(labGrid, lab, QStringLiteral("Boletin diário campo/lab"), true);
    m_numTubitos = addBox(labGrid, lab, QStringLiteral("N° de tubitos"), true);
    // Intermediate results, kept out of sight.
    m_x = new QLineEdit(lab);
    m_y = new QLineEdit(lab);
    m_z = new QLineEdit(lab);
    // The hidden boxes have no label, so they get accessible names. They are never placed in the
    // grid.
    for (const auto &[hidden, name] : {std::pair{m_x, "X"}, std::pair{m_y, "Y"}, std::pair{m_z, "Z"}}) {
        hidden->setAccessibleName(QString::fromLatin1(name));
        hidden->hide();
    }
    QPushButton *calcLab = addButton(labGrid, lab);
    layout->addWidget(lab);

    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    layout->addWidget(fechar, 0, Qt::AlignRight);

    Dialogs::connectStep(calcServers, &QPushButton::clicked, this, &TFormCalcNecessidades::SpeedButton1Click);
    Dialogs::connectStep(calcDays, &QPushButton::clicked, this, &TFormCalcNecessidades::SpeedButton2Click);
    Dialogs::connectStep(calcLab, &QPushButton::clicked, this, &TFormCalcNecessidades::SpeedButton3Click);
    Dialogs::connectStep(fechar, &QPushButton::clicked, this, &TFormCalcNecessidades::SpeedButton4Click);
}

void TFormCalcNecessidades::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    WindowPlacement::centre(this);
}

// The one table that pairs each box with its Boxes member. Reading, writing back and clearing all
// go through it, so a new box needs an entry here.
QList<std::pair<QLineEdit *, QString Boxes::*>> TFormCalcNecessidades::boxes() const
{
    return {{m_dias, &Boxes::diasPrevistos},
            {m_servidores, &Boxes::servidoresNecessarios},
            {m_supervisores, &Boxes::supervisores},
            {m_existentes, &Boxes::servidoresExistentes},
            {m_diasExecucao, &Boxes::diasParaExecucao},
            {m_rendTubitos, &Boxes::rendTubitos},
            {m_tubitosDia, &Boxes::tubitosDia},
            {m_tecnicos, &Boxes::tecnicos},
            {m_boletins, &Boxes::boletins},
            {m_numTubitos, &Boxes::numTubitos},
            {m_x, &Boxes::x},
            {m_y, &Boxes::y},
            {m_z, &Boxes::z}};
}

void TFormCalcNecessidades::compute(Outcome (*computation)(DataSet &, Boxes &))
{
    // Every box is copied in, including results and the hidden X, Y and Z, so a computation sees
    // whatever an earlier run left there.
    Boxes texts;
    for (const auto &[box, member] : boxes())
        texts.*member = box->text();
    const auto show = [&] {
        for (const auto &[box, member] : boxes())
            box->setText(texts.*member);
    };
    Outcome outcome;
    try {
        outcome = computation(m_needs, texts);
    } catch (const StepError &) {
        // Shows what the computation wrote before it failed, then lets the error travel on to the
        // caller.
        show();
        throw;
    }
    show();
    // Each computation returns MissingData before writing any member, so in that case the boxes
    // keep their texts.
    if (outcome == Outcome::MissingData)
        Dialogs::message(this, windowTitle(), NeedsCalculator::missingData);
}

void TFormCalcNecessidades::SpeedButton1Click()
{
    // Servers are the total divided by the yield, then by the days. For example, 6000 properties
    // at 20 per man per day over 10 days gives 6000/20/10 = 30 servers and 30/10 = 3 supervisors.
    compute(&NeedsCalculator::serversNeeded);
}

void TFormCalcNecessidades::SpeedButton2Click()
{
    // With the same figures and 30 servers available, the result is 6000/20/30 = 10 days, and the
    // record's servers field receives the 30.
    compute(&NeedsCalculator::daysNeeded);
}

void TFormCalcNecessidades::SpeedButton3Click()
{
    // Reads days and servers from the record, so one of the two computations above usually runs
    // first.
    compute(&NeedsCalculator::laboratory);
}

void TFormCalcNecessidades::SpeedButton4Click()
{
    // Also empties the hidden intermediate boxes, so the next opening starts from blank texts.
    for (const auto &[box, member] : boxes())
        box->clear();
    hide();
}

} // namespace MunicipalWindows
