/*
 * Builds the page where each neighbourhood item of a stratum gets its blocks to work, and prints
 * the block lists. The grid boxes bind to the DefQuart data source, except the planned-sample box,
 * which binds to the plan source. The stratum total box is filled from WorkingValues and refreshed
 * whenever it emits changed. Button and box actions run through the Dialogs step helpers and hand
 * the work to BlockSelection, with the shared data module and question helper. Printing builds a
 * document with BlockListPrinting, saves it with CommandDocument::saveNew and tries to open it on
 * the desktop.
 */
#include "municipal/sampling/DefinicaoQuartPage.h"

#include "common/Accessibility.h"
#include "common/BoundLineEdit.h"
#include "common/BoundTextEdit.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/MoveButtons.h"
#include "common/StepError.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/sampling/BlockSelection.h"
#include "municipal/sampling/CommandDocument.h"
#include "municipal/sampling/PageForms.h"
#include "municipal/sampling/WorkingValues.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace MunicipalFields;

DefinicaoQuartPage::DefinicaoQuartPage(TDataModule1 &dm, WorkingValues &values,
                                       std::function<BlockListPrinting::Header()> header, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_values(values), m_header(std::move(header))
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(itemBoxes());
    layout->addLayout(itemButtons());
    layout->addLayout(printChoices());
    layout->addStretch();
    Accessibility::buttonsFocusedByKeyboardOnly(this);
    // The connection is made before the first showValues call, so the box shows the current total
    // now and follows each later change.
    connect(&values, &WorkingValues::changed, this, &DefinicaoQuartPage::showValues);
    showValues();
}

// The item's bound boxes, its blocks to work and the stratum's totals.
QGridLayout *DefinicaoQuartPage::itemBoxes()
{
    DataSource *items = m_dm.DataSourceDefQuart;
    auto *grid = new QGridLayout;
    PageForms::addBox(grid, this, QStringLiteral("Estrato :"), items, Estrato, true);
    m_item = PageForms::addBox(grid, this, QStringLiteral("Item :"), items, Item, false);
    // Neighbourhood names stop at 35 characters, and the block count stops at 5.
    PageForms::addBox(grid, this, QStringLiteral("Bairro :"), items, Bairro, false)->setMaxLength(35);
    BoundLineEdit *quarteiroes =
        PageForms::addBox(grid, this, QStringLiteral("Quarteirões :"), items, Quarteirao, false);
    quarteiroes->setMaxLength(5);
    PageForms::addBox(grid, this, QStringLiteral("Total de quarteirões a inspecionar do Bairro :"), items,
                      TotalQuartBairro, true);

    auto *listLabel = new QLabel(QStringLiteral("Quarteirões a serem trabalhados :"), this);
    auto *list = new BoundTextEdit(this);
    list->bind(items, QuarteiroesATrabalhar);
    list->setTabChangesFocus(true);
    list->setMaximumHeight(90);
    Accessibility::label(listLabel, list);
    // The row is taken after the addBox rows, so the list lands on the next free row; the label is
    // top-aligned so it sits beside the first line of the taller list.
    const int listRow = grid->rowCount();
    grid->addWidget(listLabel, listRow, 0, Qt::AlignTop);
    grid->addWidget(list, listRow, 1);

    auto *observation = new BoundLineEdit(this);
    observation->bind(items, Observacao);
    // This is a display line under the list: it is read-only, unframed and out of the tab chain,
    // so it reads as text, while its accessible name still announces it.
    observation->setReadOnly(true);
    observation->setFocusPolicy(Qt::NoFocus);
    observation->setFrame(false);
    observation->setAccessibleName(QStringLiteral("Observação"));
    grid->addWidget(observation, grid->rowCount(), 1);

    // These rows hold computed values: they are read-only, reached by click but skipped by Tab,
    // and shaded green to set them apart from the boxes the user types into.
    const auto valueRow = [&](const QString &caption, QLineEdit *box) {
        auto *label = new QLabel(caption, this);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        box->setStyleSheet(QStringLiteral("background-color: #c8f0c8;"));
        Accessibility::label(label, box);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    };
    m_stratumTotal = new QLineEdit(this);
    valueRow(QStringLiteral("Total de quarteirões a inspecionar no estrato :"), m_stratumTotal);
    auto *planned = new BoundLineEdit(this);
    // This box is bound to the plan source, so it shows the current stratum's planned block count
    // rather than a field of the item.
    planned->bind(m_dm.DataSourcePlanoAmostral, QuartQueComporaoAmostra);
    valueRow(QStringLiteral("Total de quarteirões que comporão a amostra :"), planned);
    // textEdited fires only when the user types, not when the binding fills the box on a record
    // move, so the step runs only for typed counts.
    Dialogs::connectStep(quarteiroes, &QLineEdit::textEdited, this, &DefinicaoQuartPage::DBEditQuarteiraoChange);
    return grid;
}

// "Cálculo", "Novo item", delete, the move buttons and the neighbourhood view.
QHBoxLayout *DefinicaoQuartPage::itemButtons()
{
    auto *buttons = new QHBoxLayout;
    auto *calculo = new QPushButton(QStringLiteral("Cálculo"), this);
    auto *novo = new QPushButton(QStringLiteral("Novo item"), this);
    auto *excluir = new QToolButton(this);
    excluir->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Accessibility::hint(excluir, QStringLiteral("Excluir registro"));
    auto *moves = new MoveButtons({QStringLiteral("Primeiro registro"), QStringLiteral("Registro anterior"),
                                   QStringLiteral("Próximo registro"), QStringLiteral("Último registro")},
                                  this);
    moves->bind(m_dm.DataSourceDefQuart);
    auto *view = new QPushButton(QStringLiteral("Visualizar total de bairros"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{calculo, novo, excluir, moves, view})
        buttons->addWidget(w);
    buttons->addStretch();
    Dialogs::connectStep(calculo, &QPushButton::clicked, this, &DefinicaoQuartPage::SpBtnCalculoQuartClick);
    Dialogs::connectStep(novo, &QPushButton::clicked, this, &DefinicaoQuartPage::SpBtnNovoItemClick);
    Dialogs::connectStep(excluir, &QToolButton::clicked, this, &DefinicaoQuartPage::SpBtnExcluirItemClick);
    // There is no step here: the page only emits the signal, and whoever owns the page shows the
    // view.
    connect(view, &QPushButton::clicked, this, &DefinicaoQuartPage::neighbourhoodViewRequested);
    return buttons;
}

// The two print choices and "Imprimir".
QHBoxLayout *DefinicaoQuartPage::printChoices()
{
    auto *print = new QHBoxLayout;
    m_allNeighbourhoods = new QCheckBox(QStringLiteral("Imprimir todos os bairros do estrato atual"), this);
    m_currentNeighbourhood = new QCheckBox(QStringLiteral("Imprimir o bairro atual"), this);
    m_print = new QPushButton(QStringLiteral("Imprimir"), this);
    // The button stays off until one of the two check boxes is clicked.
    m_print->setEnabled(false);
    print->addWidget(m_allNeighbourhoods);
    print->addWidget(m_currentNeighbourhood);
    print->addWidget(m_print);
    print->addStretch();
    // clicked fires only on user clicks, so the setChecked calls in CheckBoxClick and
    // BtnImprimirClick do not loop back here.
    connect(m_allNeighbourhoods, &QCheckBox::clicked, this, [this] { CheckBoxClick(m_allNeighbourhoods); });
    connect(m_currentNeighbourhood, &QCheckBox::clicked, this, [this] { CheckBoxClick(m_currentNeighbourhood); });
    Dialogs::connectStep(m_print, &QPushButton::clicked, this, &DefinicaoQuartPage::BtnImprimirClick);
    return print;
}

void DefinicaoQuartPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The total is recomputed on every show, not once at construction, so it reflects the tables
    // as they are when the page appears.
    Dialogs::runStep(this, [this] { TabSheetDefQuartShow(); });
}

void DefinicaoQuartPage::showValues()
{
    m_stratumTotal->setText(m_values.TotalQuartEstrato);
}

void DefinicaoQuartPage::TabSheetDefQuartShow()
{
    BlockSelection::recomputeStratumTotal(m_dm, m_values);
}

void DefinicaoQuartPage::DBEditQuarteiraoChange()
{
    BlockSelection::blockCountTyped(m_dm);
}

void DefinicaoQuartPage::SpBtnCalculoQuartClick()
{
    BlockSelection::calculate(m_dm, m_values, m_questions);
}

void DefinicaoQuartPage::SpBtnNovoItemClick()
{
    BlockSelection::newItem(m_dm, m_questions);
    // The new item's number is typed next.
    if (m_dm.ADOTableDefQuart->state() == DataSet::State::Insert)
        m_item->setFocus(Qt::OtherFocusReason);
}

void DefinicaoQuartPage::SpBtnExcluirItemClick()
{
    BlockSelection::deleteItem(m_dm, m_questions);
}

void DefinicaoQuartPage::CheckBoxClick(QCheckBox *clicked)
{
    // Any click enables printing, including one that unchecks a box. With neither box checked,
    // BtnImprimirClick builds no document and only resets the choices.
    m_print->setEnabled(true);
    // The two boxes act as one choice: checking either one clears the other.
    QCheckBox *other = clicked == m_allNeighbourhoods ? m_currentNeighbourhood : m_allNeighbourhoods;
    other->setChecked(false);
}

void DefinicaoQuartPage::BtnImprimirClick()
{
    std::unique_ptr<CommandDocument> document;
    QString name;
    // The header is read once, so the document and its file name use the same municipality and
    // state.
    const BlockListPrinting::Header header = m_header();
    const QString estrato = m_dm.ADOTablePlanoAmostral->asText(Estrato);
    if (m_currentNeighbourhood->isChecked()) {
        // The item record is brought up to date before the document is built from it.
        m_dm.ADOTableDefQuart->updateRecord();
        document = BlockListPrinting::currentNeighbourhood(m_dm, header);
        // Only the single-neighbourhood name adds the neighbourhood; the whole-stratum name ends
        // at the stratum.
        name = QStringLiteral("Quarteirões a trabalhar - %1-%2 - Estrato %3 - %4")
                   .arg(header.municipio, header.uf, estrato, m_dm.ADOTableDefQuart->asText(Bairro));
    } else if (m_allNeighbourhoods->isChecked()) {
        document = BlockListPrinting::wholeStratum(m_dm, header);
        name = QStringLiteral("Quarteirões a trabalhar - %1-%2 - Estrato %3").arg(header.municipio, header.uf, estrato);
    }
    // The document is null when neither box was checked.
    if (document) {
        const QString path = document->saveNew(BlockListPrinting::documentsFolder(), name);
        // The document is written: one message says where, and whether a program opened it.
        if (Dialogs::openWithDesktop(path))
            Dialogs::message(this, QStringLiteral("Documento gravado"),
                             QStringLiteral("O documento foi gravado em:\n%1").arg(path));
        else
            Dialogs::message(this, QStringLiteral("Documento gravado"),
                             QStringLiteral("O documento foi gravado em:\n%1\n\nNenhum programa pôde abri-lo: "
                                            "abra-o com um processador de textos para imprimir.")
                                 .arg(path));
    }
    // Both choices and the button reset after each print, so the next print needs a fresh choice.
    m_allNeighbourhoods->setChecked(false);
    m_currentNeighbourhood->setChecked(false);
    m_print->setEnabled(false);
}
