/*
 * Builds the needs page: fourteen boxes bound to the fields of the needs table, with planning
 * figures and inputs on the left, calculated figures read-only on the right, and three buttons
 * below. "Cálculos necessários" puts the record into editing and shows the calculator window made
 * with the page over the same table. "Imprimir" prints Report2 with header parameters fetched at
 * that moment, and "Limpar" empties the record. A key typed into a calculated box is swallowed
 * with a message that points to the calculator, and editing the total of properties clears the
 * calculated fields. Hiding the page calls checkBrowseMode on the table.
 */
#include "municipal/needs/NecessidadesPage.h"

#include "common/Accessibility.h"
#include "common/BoundLineEdit.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/report/ReportEngine.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/needs/NeedsCalculator.h"
#include "municipal/needs/TFormCalcNecessidades.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Decides each box's column, how it takes focus and its colour: Plan and Input go left, Calculated
// goes right.
enum class Kind { Plan, Input, Calculated };

// Entry i is bound to NeedsCalculator::fields[i], so both lists must keep the same order. The last
// eight entries are Calculated, which matches calculatedFields being fields.mid(6).
const struct
{
    const char *caption;
    Kind kind;
} boxes[] = {
    {"Quantidade de estratos a levantar", Kind::Plan},
    {"Soma dos imóveis a trabalhar", Kind::Plan},
    {"Rendimento imóveis/homem/dia", Kind::Input},
    {"Exame larva/hora/técnico", Kind::Input},
    {"Média larvas/tubito", Kind::Input},
    {"Horas de trabalho", Kind::Input},
    {"Dias previstos", Kind::Calculated},
    {"Servidores necessários", Kind::Calculated},
    {"Supervisores necessários", Kind::Calculated},
    {"Rendimento tubito/hora/técnico", Kind::Calculated},
    {"Tubitos dia/técnico", Kind::Calculated},
    {"Técnicos necessários", Kind::Calculated},
    {"Boletin diário campo/Lab", Kind::Calculated},
    {"Número de tubitos", Kind::Calculated},
};

} // namespace

// The calculator works on the same table as the page's boxes and lives as long as the page.
NecessidadesPage::NecessidadesPage(TDataModule1 &dm, ReportEngine &reports, std::function<ReportParams()> headerParams,
                                   QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_reports(reports)
    , m_headerParams(std::move(headerParams))
    , m_calculator(std::make_unique<MunicipalWindows::TFormCalcNecessidades>(*dm.ADOTableNecessidades))
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Recursos para execução das atividades"), this);
    auto *columns = new QHBoxLayout(group);
    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    columns->addLayout(left);
    columns->addSpacing(24);
    columns->addLayout(right);

    // Chains the tab order through the four Input boxes in table order. Plan and Calculated boxes
    // take focus only by click, so Tab skips them.
    BoundLineEdit *previousInput = nullptr;
    for (int i = 0; i < int(std::size(boxes)); ++i) {
        QGridLayout *grid = boxes[i].kind == Kind::Calculated ? right : left;
        auto *label = new QLabel(QString::fromUtf8(boxes[i].caption), group);
        auto *box = new BoundLineEdit(group);
        // The box binds by position, which is why the caption table and the field list must line
        // up.
        box->bind(dm.DataSourceNecessidades, NeedsCalculator::fields[i]);
        Accessibility::label(label, box);
        switch (boxes[i].kind) {
        case Kind::Plan:
            box->setFocusPolicy(Qt::ClickFocus);
            box->setStyleSheet(QStringLiteral("background-color: #c8f0c8;"));
            break;
        case Kind::Input:
            if (previousInput)
                setTabOrder(previousInput, box);
            previousInput = box;
            break;
        case Kind::Calculated:
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::ClickFocus);
            box->setStyleSheet(QStringLiteral("background-color: silver;"));
            // The page filters this box's keys, so typing over a calculated figure brings up the
            // message instead.
            box->installEventFilter(this);
            break;
        }
        // Each grid takes its next free row, so the left and right columns fill independently of
        // each other.
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        // m_boxes keeps page order, so fields.indexOf(field) finds a field's box, as the
        // textEdited connection below does.
        m_boxes << box;
    }
    layout->addWidget(group);

    auto *buttons = new QHBoxLayout;
    auto *calcular = new QPushButton(QStringLiteral("Cálculos necessários"), this);
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    auto *limpar = new QPushButton(QStringLiteral("Limpar"), this);
    for (QPushButton *button : {calcular, imprimir, limpar}) {
        // Reached by Tab after the inputs; a click leaves the focus in its box.
        button->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    Dialogs::connectStep(calcular, &QPushButton::clicked, this, &NecessidadesPage::SpBtnCalcNecClick);
    Dialogs::connectStep(imprimir, &QPushButton::clicked, this, &NecessidadesPage::SpBtnNecImprimirClick);
    Dialogs::connectStep(limpar, &QPushButton::clicked, this, &NecessidadesPage::SpBtnLimparNecClick);
    // Only what the user types counts as a change of the total; the record
    // being read again shows its own stored figures.
    Dialogs::connectStep(m_boxes.at(NeedsCalculator::fields.indexOf(MunicipalFields::SomaDosImoveisATrabalhar)),
                         &QLineEdit::textEdited, this, &NecessidadesPage::DBEdit2Change);
}

NecessidadesPage::~NecessidadesPage() = default;

void NecessidadesPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Programmatic focus still reaches the first box even though its focus policy is click-only.
    m_boxes.first()->setFocus();
}

void NecessidadesPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A new record left unfilled when the page is hidden is dropped rather than stored empty.
    Dialogs::runStep(this, [this] { TabSheetNecessidadesExit(); });
}

bool NecessidadesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab and Backtab produce text too, so they are excluded to keep focus moving. Keys
        // without text, such as arrows, pass through to the box.
        const bool typing = !key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
        if (typing) {
            Dialogs::runStep(this, [this] { DBEdit7KeyPress(); });
            // Returning true consumes the key, so the box never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NecessidadesPage::SpBtnCalcNecClick()
{
    // The record enters editing before the calculator is shown; the calculator's computations then
    // write into it.
    m_dm.ADOTableNecessidades->edit();
    m_calculator->show();
    m_calculator->raise();
}

void NecessidadesPage::SpBtnNecImprimirClick()
{
    // What the boxes show is what is printed.
    m_dm.ADOTableNecessidades->updateRecord();
    // The header values are fetched at each print, so they reflect whatever the callback returns
    // now. Every name in HeaderParams::all is set on the engine.
    const ReportParams header = m_headerParams();
    for (const QString &name : HeaderParams::all)
        m_reports.setParam(name, header.value(name));
    m_reports.executeReport(QStringLiteral("Report2"), this);
}

void NecessidadesPage::SpBtnLimparNecClick()
{
    // Empties every field, or drops a record still being inserted.
    NeedsCalculator::clearAll(*m_dm.ADOTableNecessidades);
}

void NecessidadesPage::DBEdit2Change()
{
    // Reached only through textEdited on the total, so a change made by the program leaves the
    // calculated figures alone.
    NeedsCalculator::clearCalculated(*m_dm.ADOTableNecessidades);
}

void NecessidadesPage::DBEdit7KeyPress()
{
    Dialogs::message(this, QStringLiteral("Atenção!"), QStringLiteral("Utilize o botão Cálculos necessários"));
}

void NecessidadesPage::TabSheetNecessidadesExit()
{
    // A new record nobody filled in is dropped rather than stored empty.
    m_dm.ADOTableNecessidades->checkBrowseMode();
}
