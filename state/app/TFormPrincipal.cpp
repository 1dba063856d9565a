/*
 * The state module's main window: a record view of one consolidated municipality row, a table view
 * built the first time its tab shows, and the validation and pending-reports pages, all on the
 * rows of StateData's ADOQueryKavel through DataSourceKavel. The record view's boxes, the
 * navigator and the grid are bound to that source, so moving or editing the row in one shows in
 * the others. m_narrowing holds the chosen class, states, periods and sort column, and narrow()
 * applies them to the result set. A zero-interval single-shot timer turns many row changes into
 * one totals refresh. Members of the table view stay null until it is built, so every method that
 * reaches them checks first or builds the page; the text of the position label is also kept in
 * m_positionText so the page can show it once built.
 */
#include "state/app/TFormPrincipal.h"

#include "common/Accessibility.h"
#include "common/BoundLineEdit.h"
#include "common/ContainerClasses.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DeferredPage.h"
#include "common/Dialogs.h"
#include "common/DocumentsFile.h"
#include "common/Glyphs.h"
#include "common/KavelFields.h"
#include "common/Looks.h"
#include "common/NavigatorBar.h"
#include "common/QueryProgress.h"
#include "common/RiskBands.h"
#include "common/SqlEngine.h"
#include "common/SqliteStatement.h"
#include "common/StepError.h"
#include "common/Transaction.h"
#include "common/UnsavedRows.h"
#include "common/report/ReportEngine.h"
#include "state/Classification.h"
#include "state/KavelChecks.h"
#include "state/KavelChoices.h"
#include "state/KavelDeletion.h"
#include "state/KavelImport.h"
#include "state/KavelTotals.h"
#include "state/PositionLabel.h"
#include "state/ReportingStatus.h"
#include "state/StateData.h"
#include "state/StateSchema.h"
#include "state/StateWorkbook.h"
#include "state/app/KavelGridDelegate.h"
#include "state/app/ReportingPage.h"
#include "state/app/StateArtwork.h"
#include "state/app/ValidationPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace StateWindows {

namespace {

// An import of more files than this shows its progress at once, not after a second.
constexpr int manyFiles = 10;
// Rows whose export shows its progress at once.
constexpr int manyRows = 2000;

// The grey fill that panel() gives every group box on the record view.
const QColor panelBackground(0xd4, 0xd4, 0xd4);

// A caption's own font, so that a panel's bold title does not pass to it.
QLabel *caption(const QString &text, QWidget *parent, Looks::Emphasis emphasis = Looks::Emphasis::Plain)
{
    auto *label = new QLabel(text, parent);
    Looks::emphasise(label, emphasis);
    return label;
}

// A species' name in bold italic, drawn slanted from the bold face the panels use.
QLabel *species(const QString &name, QWidget *parent)
{
    auto *label = new DrawnLabel(name, 0, 0.2, parent);
    Looks::emphasise(label, Looks::Emphasis::Bold);
    return label;
}

// A bold, grey-filled group box; identityPanel passes an empty title and gets a frame with no
// heading.
QGroupBox *panel(const QString &title, QWidget *parent)
{
    auto *group = new FilledGroupBox(title, panelBackground, parent);
    Looks::emphasise(group, Looks::Emphasis::Bold);
    return group;
}

} // namespace

// Builds the record view at once and defers the table view. The two calls at the end fill what
// exists now: showPeriodo returns early while m_periodo is null, and updatePositionLabels sets the
// record view's label and keeps its text for the table view's label.
TFormPrincipal::TFormPrincipal(StateData &data, ReportEngine &reports, QWidget *parent)
    : QMainWindow(parent), m_data(data), m_reports(reports)
{
    setWindowTitle(QStringLiteral("Nubrel Versão 1.2 - Dados consolidados dos Municípios"));
    auto *central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette background = central->palette();
    background.setColor(QPalette::Window, QColor(191, 205, 219)); // inactive title bars
    central->setPalette(background);
    auto *layout = new QVBoxLayout(central);
    layout->addLayout(topBar(central));

    m_tabs = new QTabWidget(central);
    m_tabs->addTab(recordView(), QStringLiteral("Dados consolidados do município"));
    // The table view and its grid are built the first time their tab shows.
    m_tableView = new DeferredPage([this](QWidget *page) { buildTableView(page); }, m_tabs);
    m_tabs->addTab(m_tableView, QStringLiteral("Classificação"));
    m_validation = new ValidationPage(m_data, m_tabs);
    m_tabs->addTab(m_validation, QStringLiteral("Validação"));
    m_reporting = new ReportingPage(m_data, m_reports, m_tabs);
    m_tabs->addTab(m_reporting, QStringLiteral("Pendências"));
    layout->addWidget(m_tabs, 1);
    setCentralWidget(central);
    // A row chosen on the validation page becomes the current row, so the window moves to the
    // record view and its label shows the new position.
    connect(m_validation, &ValidationPage::rowChosen, this, [this] {
        m_tabs->setCurrentIndex(0);
        updatePositionLabels();
    });
    // Deleted rows change the count that the position label shows.
    connect(m_validation, &ValidationPage::rowsDeleted, this, &TFormPrincipal::updatePositionLabels);
    // Each page reloads its data as it becomes current; the record view at index 0 needs nothing
    // here. If the table view has not been built yet, reloadFilterChoices returns early and
    // filters() fills the lists while the page is built.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tabs->widget(index) == m_tableView)
            Dialogs::runStep(this, [this] { reloadFilterChoices(); });
        else if (m_tabs->widget(index) == m_validation)
            Dialogs::runStep(this, [this] { m_validation->check(); });
        else if (m_tabs->widget(index) == m_reporting)
            Dialogs::runStep(this, [this] { m_reporting->reloadChoices(); });
    });
    // The totals follow the rows once an action has ended, not at each row it adds or removes.
    m_totalsTimer.setSingleShot(true);
    // With interval 0 the timeout waits only until control returns to the event loop, so an action
    // that adds a hundred rows restarts the timer a hundred times and showTotals runs once
    // afterwards.
    m_totalsTimer.setInterval(0);
    connect(&m_totalsTimer, &QTimer::timeout, this, &TFormPrincipal::showTotals);
    // qOverload<> picks the start() with no argument, which restarts the timer with its current
    // interval; restarting a single-shot timer that is already pending postpones it and does not
    // add a second timeout.
    connect(m_data.ADOQueryKavel, &DataSet::rowsChanged, &m_totalsTimer, qOverload<>(&QTimer::start));
    connect(m_data.ADOQueryKavel, &DataSet::stateChanged, &m_totalsTimer, qOverload<>(&QTimer::start));
    // Anything the engine takes long over can be cancelled.
    m_queryProgress = new QueryProgress(m_data.ADOConnection1, this);

    // The period label follows the current row and any edit to its fields.
    connect(m_data.ADOQueryKavel, &DataSet::recordChanged, this, &TFormPrincipal::showPeriodo);
    connect(m_data.ADOQueryKavel, &DataSet::fieldChanged, this, &TFormPrincipal::showPeriodo);
    showPeriodo();
    updatePositionLabels();
}

// The bar of buttons over the heading, and the logo beside them.
QHBoxLayout *TFormPrincipal::topBar(QWidget *central)
{
    auto *top = new QHBoxLayout;
    auto *buttons = new QHBoxLayout;
    auto *importar = new QPushButton(QStringLiteral("Importar dados"), central);
    auto *help = new QToolButton(central);
    help->setIcon(Glyphs::icon(Glyphs::Glyph::Help, help));
    Accessibility::hint(help, QStringLiteral("Ajuda"));
    auto *credits = new QPushButton(QStringLiteral("Créditos"), central);
    auto *apagar = new QPushButton(QStringLiteral("Apagar todo o BD"), central);
    auto *sair = new QPushButton(QStringLiteral("Sair do Sistema"), central);
    auto *mapa = new QPushButton(QStringLiteral("Mapa de risco"), central);
    auto *evolucao = new QPushButton(QStringLiteral("Evolução"), central);
    // The casts give the initializer list a single element type, QWidget *, so that all seven
    // buttons fit in one loop.
    for (QWidget *b : {static_cast<QWidget *>(importar), static_cast<QWidget *>(help), static_cast<QWidget *>(credits),
                       static_cast<QWidget *>(apagar), static_cast<QWidget *>(sair), static_cast<QWidget *>(mapa),
                       static_cast<QWidget *>(evolucao)})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *titles = new QVBoxLayout;
    titles->addLayout(buttons);
    auto *heading = new DrawnLabel(QStringLiteral("Nubrel Versão 1.2 - Módulo do Estado"), 16, 0, central);
    Looks::emphasise(heading, Looks::Emphasis::Bold);
    Looks::colour(heading, Qt::darkCyan, Qt::white);
    Looks::pad(heading, 13, 6);
    titles->addWidget(heading);
    top->addLayout(titles, 1);
    auto *logo = new QLabel(central);
    logo->setPixmap(StateArtwork::logo(72));
    top->addWidget(logo, 0, Qt::AlignTop | Qt::AlignRight);
    // Import and delete go through Dialogs::connectStep; help, credits, map and trend only emit
    // this window's signals, and the exit button closes the window, which runs closeEvent.
    Dialogs::connectStep(importar, &QPushButton::clicked, this, &TFormPrincipal::BtnImportarClick);
    connect(help, &QToolButton::clicked, this, &TFormPrincipal::helpRequested);
    connect(credits, &QPushButton::clicked, this, &TFormPrincipal::creditsRequested);
    Dialogs::connectStep(apagar, &QPushButton::clicked, this, &TFormPrincipal::BtnApagarClick);
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    connect(mapa, &QPushButton::clicked, this, &TFormPrincipal::mapRequested);
    connect(evolucao, &QPushButton::clicked, this, &TFormPrincipal::trendRequested);
    return top;
}

// Makes a line edit bound to field on DataSourceKavel, names it "DBEdit" plus the field, and
// records it in m_boxes under the field name; importPaths uses that record to type an imported
// value into its field's box. The municipality and period boxes get 260 pixels, every other box
// 90.
BoundLineEdit *TFormPrincipal::box(const QString &field, const QString &captionText, QWidget *parent)
{
    auto *edit = new BoundLineEdit(parent);
    Looks::emphasise(edit, Looks::Emphasis::Plain);
    edit->setObjectName(QStringLiteral("DBEdit") + field);
    edit->setAccessibleName(captionText);
    edit->bind(m_data.DataSourceKavel, field);
    edit->setMaximumWidth(field == KavelFields::Municipio || field == KavelFields::Periodo ? 260 : 90);
    m_boxes.insert(field, edit);
    return edit;
}

// Stacks the identity panel, then the indices and risk classes on the left with the containers
// beside them, then the navigator row; the stretches at the end keep the panels at the top.
QWidget *TFormPrincipal::recordView()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(identityPanel(page));
    // The indices and the classes on the left, the containers beside them.
    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(indicesPanel(page));
    left->addWidget(riskClassesPanel(page));
    left->addStretch();
    middle->addLayout(left);
    middle->addWidget(containersPanel(page), 0, Qt::AlignTop);
    layout->addLayout(middle);
    layout->addLayout(navigatorRow(page));
    layout->addStretch();
    return page;
}

// Municipality, state, period and code.
QWidget *TFormPrincipal::identityPanel(QWidget *page)
{
    auto *identity = panel(QString(), page);
    auto *idLayout = new QGridLayout(identity);
    // Each entry places a caption at its row and column and the field's box in the next column;
    // the labels are UTF-8 literals because of their accents, and the caption's text also becomes
    // the box's accessible name.
    const struct
    {
        const char *label;
        QString field;
        int row, column;
    } ids[] = {{"Município :", KavelFields::Municipio, 0, 0},
               {"UF :", KavelFields::UF, 0, 2},
               {"Período :", KavelFields::Periodo, 1, 0},
               {"Cod.", KavelFields::CodMun, 1, 2}};
    for (const auto &id : ids) {
        auto *label = caption(QString::fromUtf8(id.label), identity);
        auto *edit = box(id.field, label->text(), identity);
        Accessibility::label(label, edit);
        idLayout->addWidget(label, id.row, id.column);
        idLayout->addWidget(edit, id.row, id.column + 1);
    }
    return identity;
}

// IIP and Breteau index of each species.
QWidget *TFormPrincipal::indicesPanel(QWidget *page)
{
    auto *indices = panel(QStringLiteral("Índices de infestação predial (IIP) e Breteau (IB) do município"), page);
    auto *indLayout = new QGridLayout(indices);
    indLayout->addWidget(species(QStringLiteral("Aedes aegypti"), indices), 0, 1);
    indLayout->addWidget(species(QStringLiteral("Aedes albopictus"), indices), 0, 2);
    indLayout->addWidget(caption(QStringLiteral("I.I.P."), indices), 1, 0);
    indLayout->addWidget(caption(QStringLiteral("I.B."), indices), 2, 0);
    indLayout->addWidget(box(KavelFields::IIP, QStringLiteral("I.I.P. Aedes aegypti"), indices), 1, 1);
    indLayout->addWidget(box(KavelFields::IIPalb, QStringLiteral("I.I.P. Aedes albopictus"), indices), 1, 2);
    indLayout->addWidget(box(KavelFields::IB, QStringLiteral("I.B. Aedes aegypti"), indices), 2, 1);
    indLayout->addWidget(box(KavelFields::IBalb, QStringLiteral("I.B. Aedes albopictus"), indices), 2, 2);
    return indices;
}

// The strata of each risk class: number, share and the class's colour.
QWidget *TFormPrincipal::riskClassesPanel(QWidget *page)
{
    // The grid has a header row of number, share and risk, then one row for each risk band.
    auto *classes = panel(QStringLiteral("Classificação de estratos segundo o I.I.P. para Aedes aegypti"), page);
    auto *clsLayout = new QGridLayout(classes);
    clsLayout->addWidget(caption(QStringLiteral("N°"), classes), 0, 1);
    clsLayout->addWidget(caption(QStringLiteral("%"), classes), 0, 2);
    clsLayout->addWidget(caption(QStringLiteral("Risco"), classes), 0, 3);
    // The table's size is riskBands.size(), so rows[i] describes riskBands[i]; a list of more
    // entries than there are bands would not compile.
    const struct
    {
        const char *label;
        const char *colour;
    } rows[riskBands.size()] = {{"Estratos com I.I.P. <= 0,9", "lime"},
                                {"1,0 <= Estratos com I.I.P. <= 3,9", "yellow"},
                                {"Estratos com I.I.P >=4,0", "red"}};
    // For band i, on grid row i + 1 below the header: the caption, boxes for the count and share
    // fields of the band's kavelGroup, and the band's risk text boxed on its colour, which a
    // QColor reads from the colour's name.
    for (int i = 0; i < int(riskBands.size()); ++i) {
        const QString label = QString::fromUtf8(rows[i].label);
        const QString group = QString::fromUtf8(riskBands[i].kavelGroup);
        clsLayout->addWidget(caption(label, classes), i + 1, 0);
        clsLayout->addWidget(box(KavelFields::count(group), label + QStringLiteral(" N°"), classes), i + 1, 1);
        clsLayout->addWidget(box(KavelFields::share(group), label + QStringLiteral(" %"), classes), i + 1, 2);
        auto *risk = new BoxedLabel(QString::fromUtf8(riskBands[i].risk), QColor(QLatin1String(rows[i].colour)),
                                    Qt::gray, classes);
        Looks::emphasise(risk, Looks::Emphasis::Plain);
        risk->setAlignment(Qt::AlignCenter);
        clsLayout->addWidget(risk, i + 1, 3);
    }
    return classes;
}

// The positive containers of each class: number and share.
QWidget *TFormPrincipal::containersPanel(QWidget *page)
{
    auto *containers = panel(QStringLiteral("Criadouros para Aedes aegypti"), page);
    auto *cntLayout = new QGridLayout(containers);
    // One row per container class, its number and share side by side.
    cntLayout->addWidget(caption(QStringLiteral("N°"), containers), 0, 1);
    cntLayout->addWidget(caption(QStringLiteral("%"), containers), 0, 2);
    int row = 1;
    // The same layout as the risk classes: each container class gets its caption and the boxes for
    // its count and share fields, starting at row 1 under the header.
    for (const QString name : containerClasses) {
        cntLayout->addWidget(caption(name, containers, Looks::Emphasis::Bold), row, 0);
        cntLayout->addWidget(box(KavelFields::count(name), name + QStringLiteral(" N°"), containers), row, 1);
        cntLayout->addWidget(box(KavelFields::share(name), name + QStringLiteral(" %"), containers), row, 2);
        ++row;
    }
    return containers;
}

// The navigator and the record view's position label.
QHBoxLayout *TFormPrincipal::navigatorRow(QWidget *page)
{
    // The bar drives DataSourceKavel with its insert button hidden. Every button it holds at this
    // moment refreshes the position labels after a click, since a click may move the current row.
    auto *bottom = new QHBoxLayout;
    m_navigator = new NavigatorBar(page);
    m_navigator->hideInsert();
    m_navigator->bind(m_data.DataSourceKavel);
    for (QAbstractButton *button : m_navigator->findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::clicked, this, &TFormPrincipal::updatePositionLabels);
    bottom->addWidget(m_navigator);
    m_labelRegistro1 = new QLabel(page);
    m_labelRegistro1->setObjectName(QStringLiteral("LabelRegistro1"));
    bottom->addWidget(m_labelRegistro1);
    bottom->addStretch();
    return bottom;
}

// Run by the DeferredPage the first time the table tab shows. It builds the grid and the filter
// lists, the totals, the period and position labels, the classification and SQL controls and the
// export and print actions; the three lines at the end fill in what was skipped while these
// widgets were null.
void TFormPrincipal::buildTableView(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    m_gridKavel = new DataGrid(page);
    m_gridKavel->setObjectName(QStringLiteral("DBGridKavel"));
    m_gridKavel->setAccessibleName(QStringLiteral("Municípios"));
    m_gridKavel->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    m_gridKavel->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_gridKavel->setItemDelegate(new KavelGridDelegate(m_gridKavel));
    m_gridKavel->bind(m_data.DataSourceKavel);
    // eventFilter watches the grid's focus and key events and refreshes the position labels after
    // them.
    m_gridKavel->installEventFilter(this);
    connect(m_gridKavel, &QAbstractItemView::clicked, this, &TFormPrincipal::updatePositionLabels);
    // A click on a heading sorts by its column: ascending, then descending.
    m_gridKavel->horizontalHeader()->setSectionsClickable(true);
    // fieldOf maps the clicked column to a field of the result set; a negative value means the
    // column has no field, and an inactive result set has nothing to sort.
    connect(m_gridKavel->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const int field = m_gridKavel->dataModel()->fieldOf(column);
        if (field < 0 || !m_data.ADOQueryKavel->isActive())
            return;
        m_narrowing.sortBy(m_data.ADOQueryKavel->field(field).name);
        Dialogs::runStep(this, [this] { narrow(); });
    });
    auto *gridAndFilters = new QHBoxLayout;
    gridAndFilters->addWidget(m_gridKavel, 1);
    gridAndFilters->addWidget(filters(page));
    layout->addLayout(gridAndFilters, 1);
    m_totais = new QLabel(page);
    m_totais->setObjectName(QStringLiteral("LabelTotais"));
    m_totais->setWordWrap(true);
    m_totais->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(m_totais);

    auto *info = new QHBoxLayout;
    info->addWidget(caption(QStringLiteral("Período de execução :"), page, Looks::Emphasis::Bold));
    m_periodo = new QLabel(page);
    m_periodo->setObjectName(QStringLiteral("LabelPeriodo"));
    info->addWidget(m_periodo);
    info->addStretch();
    m_labelRegistro2 = new QLabel(page);
    m_labelRegistro2->setObjectName(QStringLiteral("LabelRegistro2"));
    info->addWidget(m_labelRegistro2);
    layout->addLayout(info);

    auto *controls = new QHBoxLayout;
    auto *classLabel = caption(QStringLiteral("Classificar municípios por faixa de IIP :"), page);
    m_comboClassificacao = new QComboBox(page);
    m_comboClassificacao->addItems(Classification::items());
    // No class is chosen at start. Using activated rather than an index-change signal means only a
    // pick by the user runs ComboClassificacaoChange, and picking the same item again runs it
    // again.
    m_comboClassificacao->setCurrentIndex(-1);
    m_comboClassificacao->setStyleSheet(QStringLiteral("QComboBox { font-weight: bold; background: #d4d4d4; }"));
    Accessibility::label(classLabel, m_comboClassificacao);
    controls->addWidget(classLabel);
    controls->addWidget(m_comboClassificacao);
    Dialogs::connectStep(m_comboClassificacao, &QComboBox::activated, this, &TFormPrincipal::ComboClassificacaoChange);

    // A flat, link-like button that runs the statement typed in m_memoConsulta below it.
    auto *consultas = new QPushButton(QStringLiteral("Consultas SQL"), page);
    consultas->setFlat(true);
    consultas->setCursor(Qt::PointingHandCursor);
    consultas->setStyleSheet(QStringLiteral("QPushButton { color: blue; font-weight: bold; border: none; }"));
    m_memoConsulta = new QPlainTextEdit(page);
    m_memoConsulta->setAccessibleName(QStringLiteral("Comando SQL"));
    m_memoConsulta->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #d4d4d4; }"));
    m_memoConsulta->setMaximumHeight(70);
    Dialogs::connectStep(consultas, &QPushButton::clicked, this, &TFormPrincipal::LabelConsultasClick);
    controls->addWidget(consultas);
    controls->addWidget(m_memoConsulta, 1);
    layout->addLayout(controls);

    auto *actions = new QHBoxLayout;
    auto *exportar = new QPushButton(QStringLiteral("Exportar para o Excel"), page);
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), page);
    m_withTrend = new QCheckBox(QStringLiteral("Incluir a folha Evolução"), page);
    Dialogs::connectStep(exportar, &QPushButton::clicked, this, &TFormPrincipal::BtnExportarClick);
    Dialogs::connectStep(imprimir, &QPushButton::clicked, this, &TFormPrincipal::BtnImprimirClick);
    actions->addStretch();
    actions->addWidget(m_withTrend);
    actions->addWidget(exportar);
    actions->addWidget(imprimir);
    layout->addLayout(actions);
    // The label was not built when the position last changed; m_positionText holds that text.
    m_labelRegistro2->setText(m_positionText);
    showPeriodo();
    showTotals();
}

QString TFormPrincipal::recordViewLabel() const
{
    return m_labelRegistro1->text();
}

// Builds the table view if needed, so its label exists and holds the current position before it is
// read.
QString TFormPrincipal::tableViewLabel() const
{
    m_tableView->ensureBuilt();
    return m_labelRegistro2->text();
}

void TFormPrincipal::showRecordView()
{
    m_tabs->setCurrentIndex(0);
    updatePositionLabels();
}

// Sets both position labels from the result set's current position. The text is kept so that
// buildTableView can show it, because m_labelRegistro2 is null until then.
void TFormPrincipal::updatePositionLabels()
{
    const QString text = PositionLabel::text(*m_data.ADOQueryKavel);
    m_labelRegistro1->setText(text);
    m_positionText = text;
    if (m_labelRegistro2)
        m_labelRegistro2->setText(text);
}

// Finds the period field by name on the current row; with no such field the label is cleared, and
// with several fields of that name the last one wins.
void TFormPrincipal::showPeriodo()
{
    if (!m_periodo)
        return; // the table view is not built yet; it shows the period when it is
    const DataSet &ds = *m_data.ADOQueryKavel;
    QString periodo;
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (ds.field(i).name == KavelFields::Periodo)
            periodo = ds.asText(i);
    m_periodo->setText(periodo);
}

void TFormPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window shown again may have a different current row, so the labels are set from the result
    // set.
    updatePositionLabels();
}

void TFormPrincipal::closeEvent(QCloseEvent *event)
{
    // mayLeave is true only when the step runs and UnsavedRows agrees to leave, so a pending row
    // that is not settled keeps the window open.
    bool mayLeave = false;
    Dialogs::runStep(this, [&] { mayLeave = UnsavedRows::settleBeforeLeaving({m_data.ADOQueryKavel}, m_questions); });
    if (!mayLeave) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    QApplication::quit(); // the program ends with its window, whatever else is open
}

bool TFormPrincipal::eventFilter(QObject *watched, QEvent *event)
{
    // The base class filters first and its result is returned unchanged, so the grid still gets
    // every event.
    const bool result = QMainWindow::eventFilter(watched, event);
    // Focus and key events on the grid may move the current row; clicks are handled by the
    // connection to its clicked signal.
    if (watched == m_gridKavel) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // After the grid has handled the event, the current row is known.
            QMetaObject::invokeMethod(this, &TFormPrincipal::updatePositionLabels, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return result;
}

// Closing the file dialog gives an empty list, and importPaths returns at once.
void TFormPrincipal::BtnImportarClick()
{
    const QStringList paths = Dialogs::openFileNames(this, QStringLiteral("Importar dados"), QStringLiteral("*.nubrel"),
                                                     QStringLiteral("Tarvessa (*.nubrel)"));
    importPaths(paths);
}

// Paths can come from outside the window's own button. While any modal dialog is open the call
// retries every 300 ms, with the paths captured by value; then the window is restored from
// minimised, raised and activated before the import runs.
void TFormPrincipal::importFiles(const QStringList &paths)
{
    // Files arriving while a dialog is open wait until it is closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(300, this, [this, paths] { importFiles(paths); });
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    Dialogs::runStep(this, [this, paths] { importPaths(paths); });
}

// Imports the given files into ADOQueryKavel. A pending row must be settled first, or nothing is
// imported. One file is appended as a row typed through the record view's boxes and then checked;
// several files go through KavelImport::importFiles with a cancellable progress dialog and a
// report of each file. Afterwards the filter lists are reloaded, and if any warning was raised and
// older duplicate rows exist, the validation page offers to keep only the newest.
void TFormPrincipal::importPaths(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    DataSet &kavel = *m_data.ADOQueryKavel;
    if (!KavelImport::settlePendingRow(kavel, m_questions))
        return;
    KavelChecks::ImportChecks checks(m_data.ADOConnection1);
    bool warned = false;
    if (paths.size() == 1) {
        const KavelImport::Record record = KavelImport::readRecord(paths.first());
        // Each value is typed into the box of its field, so it reaches the row the same way as a
        // value the user types.
        KavelImport::appendRecord(kavel, record.texts, [this, &kavel](int field, const QString &text) {
            m_boxes.value(kavel.field(field).name)->typeText(text);
        });
        // The appended row is the current one, and rowAt takes its place as recNo() - 1.
        const QStringList warnings = checks.check(KavelChecks::rowAt(kavel, kavel.recNo() - 1));
        warned = !warnings.isEmpty();
        // A message is shown only when the file was UTF-8 or the checks found something; a plain
        // file without warnings is imported silently.
        if (record.utf8 || warned) {
            QStringList lines{
                KavelImport::line({paths.first(), QString(), record.utf8, {}}, QFileInfo(paths.first()).fileName())};
            for (const QString &w : warnings)
                lines << QStringLiteral("    aviso: ") + w;
            Dialogs::message(this, QStringLiteral("Importar dados"), lines.join(QLatin1Char('\n')));
        }
    } else {
        // Cancelled between two files, the import stores nothing.
        QProgressDialog progress(QStringLiteral("Importando os arquivos..."), QStringLiteral("Cancelar"), 0,
                                 int(paths.size()), this);
        progress.setWindowTitle(QStringLiteral("Importar dados"));
        progress.setWindowModality(Qt::WindowModal);
        // More than manyFiles shows the dialog at once: eleven files show it immediately, ten only
        // if the import is still running after 1000 ms.
        progress.setMinimumDuration(paths.size() > manyFiles ? 0 : 1000);
        const KavelImport::Result result = KavelImport::importFiles(
            kavel, m_data.ADOConnection1, paths, [&checks](const KavelChecks::Row &row) { return checks.check(row); },
            [&progress](int done) {
                progress.setValue(done);
                return !progress.wasCanceled();
            });
        progress.close();
        if (result.cancelled) {
            m_labelRegistro1->setText(QString::number(kavel.recordCount()));
            Dialogs::message(this, QStringLiteral("Importar dados"),
                             QStringLiteral("Importação cancelada: nenhum arquivo foi importado."));
            return;
        }
        QStringList lines;
        lines.reserve(result.outcomes.size());
        for (const KavelImport::Outcome &o : result.outcomes) {
            lines << KavelImport::line(o, QFileInfo(o.path).fileName());
            for (const QString &w : o.warnings)
                lines << QStringLiteral("    aviso: ") + w;
            warned = warned || !o.warnings.isEmpty();
        }
        // The last argument is true when at least one file was refused.
        Dialogs::report(this, QStringLiteral("Importar dados"), KavelImport::summary(result), lines,
                        result.refused() > 0);
    }
    // Both branches end with the record label showing the number of rows; the next position update
    // replaces it with the position text.
    m_labelRegistro1->setText(QString::number(kavel.recordCount()));
    reloadFilterChoices();
    // A file sent again: the user may keep only the newest row of each municipality and period.
    if (warned && KavelChecks::olderDuplicates(m_data.ADOConnection1) > 0)
        m_validation->keepNewest();
}

// Deletes the result set's rows through KavelDeletion, with m_questions for what it asks the user.
void TFormPrincipal::BtnApagarClick()
{
    KavelDeletion::deleteResultRows(*m_data.ADOQueryKavel, m_data.ADOConnection1, m_questions);
}

// An item with no statement leaves the narrowing as it is; any other item becomes the class and
// the result set is narrowed again.
void TFormPrincipal::ComboClassificacaoChange()
{
    if (Classification::statementFor(m_comboClassificacao->currentText()).isEmpty())
        return;
    m_narrowing.classItem = m_comboClassificacao->currentText();
    narrow();
}

// Builds the UF and period lists beside the grid. Both allow several items chosen at once, and
// each change of choice narrows the result set again; the period list gets twice the UF list's
// share of height. m_ufFilter is set before reloadFilterChoices, so the call fills the lists and
// does not return early.
QWidget *TFormPrincipal::filters(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *ufLabel = caption(QStringLiteral("Filtrar por UF :"), box);
    m_ufFilter = new QListWidget(box);
    auto *periodLabel = caption(QStringLiteral("Filtrar por período :"), box);
    m_periodFilter = new QListWidget(box);
    for (QListWidget *list : {m_ufFilter, m_periodFilter}) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setMaximumWidth(180);
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this] { Dialogs::runStep(this, [this] { narrow(); }); });
    }
    Accessibility::label(ufLabel, m_ufFilter);
    Accessibility::label(periodLabel, m_periodFilter);
    layout->addWidget(ufLabel);
    layout->addWidget(m_ufFilter, 1);
    layout->addWidget(periodLabel);
    layout->addWidget(m_periodFilter, 2);
    reloadFilterChoices();
    return box;
}

// The states and periods of the table; the ones chosen stay chosen. On the
// file they are read again only when the table may have changed since they
// were read; on a server, where others change it, every time.
void TFormPrincipal::reloadFilterChoices()
{
    if (!m_ufFilter)
        return; // the table view is not built yet; it fills its lists when it is
    // On the file, the total change count together with the data version fingerprints the table;
    // on a server the pair is -1, -1 and the comparison is skipped.
    const bool server = SqlEngine::isServer(m_data.ADOConnection1);
    const std::pair<qint64, qint64> changes =
        server ? std::pair<qint64, qint64>{-1, -1}
               : std::pair<qint64, qint64>{SqliteStatement::totalChanges(m_data.ADOConnection1),
                                           SqliteStatement::dataVersion(m_data.ADOConnection1)};
    if (!server && changes == m_filterChoicesRead)
        return;
    const KavelChoices::Lists choices = KavelChoices::read(m_data.ADOConnection1);
    // The fingerprint is stored only after the read returns, so a read that fails is tried again
    // on the next call.
    m_filterChoicesRead = changes;
    const std::pair<QListWidget *, QStringList> lists[] = {{m_ufFilter, choices.ufs},
                                                           {m_periodFilter, choices.periods}};
    for (const auto &[list, values] : lists) {
        // The blocker keeps clearing and choosing items from firing itemSelectionChanged, which
        // would narrow the result set once for each item. A chosen item whose text is no longer in
        // the table is dropped.
        const QSignalBlocker blocker(list);
        QStringList chosen;
        for (const QListWidgetItem *item : list->selectedItems())
            chosen << item->text();
        list->clear();
        list->addItems(values);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(chosen.contains(list->item(i)->text()));
    }
}

// The class, the chosen states and periods and the sorted column make up the result set's statement.
void TFormPrincipal::narrow()
{
    // Reads the chosen states and periods from the lists each time, so a change in either list
    // replaces both.
    m_narrowing.ufs.clear();
    m_narrowing.periods.clear();
    for (const QListWidgetItem *item : m_ufFilter->selectedItems())
        m_narrowing.ufs << item->text();
    for (const QListWidgetItem *item : m_periodFilter->selectedItems())
        m_narrowing.periods << item->text();
    m_narrowing.apply(*m_data.ADOQueryKavel);
    // The sort arrow shows only when a column has been sorted, on the grid column whose field has
    // the sort field's name.
    m_gridKavel->horizontalHeader()->setSortIndicatorShown(!m_narrowing.orderField.isEmpty());
    if (!m_narrowing.orderField.isEmpty()) {
        for (int c = 0; c < m_gridKavel->dataModel()->columnCount(); ++c) {
            const int field = m_gridKavel->dataModel()->fieldOf(c);
            if (field >= 0 && m_data.ADOQueryKavel->field(field).name == m_narrowing.orderField)
                m_gridKavel->horizontalHeader()->setSortIndicator(c, m_narrowing.descending ? Qt::DescendingOrder
                                                                                            : Qt::AscendingOrder);
        }
    }
}

// Shows the totals of the result set in m_totais; it does nothing while the table view is not
// built.
void TFormPrincipal::showTotals()
{
    if (!m_totais)
        return;
    // Summed by the engine, so that the rows need not all be read; a
    // statement it cannot sum (a result lacking a column) is summed row by row.
    // Not while the engine is inside a statement: its rows are not all there yet.
    if (m_queryProgress->engineBusy()) {
        // start(50) also sets the interval to 50 ms, so the check repeats until the engine is
        // free; the line below restores 0 once it is.
        m_totalsTimer.start(50);
        return;
    }
    m_totalsTimer.setInterval(0);
    const DataSet &kavel = *m_data.ADOQueryKavel;
    KavelTotals totals;
    try {
        // A statement the user typed runs once: its totals are summed from its rows.
        if (kavel.isActive())
            totals = kavel.statement() == m_typedStatement ? KavelTotals::of(kavel)
                                                           : KavelTotals::ofStatement(kavel, m_data.ADOConnection1);
    } catch (const StepError &) {
        totals = KavelTotals::of(kavel);
    }
    m_totais->setText(totals.line());
}

// Builds the table view if needed, so the totals label exists and has been filled before it is
// read.
QString TFormPrincipal::totalsLine() const
{
    m_tableView->ensureBuilt();
    return m_totais->text();
}

// Keeps the typed text, which showTotals compares with the result set's statement so that it sums
// the rows instead of having the engine run the statement again.
void TFormPrincipal::LabelConsultasClick()
{
    m_typedStatement = m_memoConsulta->toPlainText();
    Classification::runQuery(*m_data.ADOQueryKavel, m_data.ADOConnection1, m_typedStatement, &m_questions);
}

// Called before export and print; after checkBrowseMode the position labels are set again in case
// the row or the count changed.
void TFormPrincipal::storePendingRow()
{
    m_data.ADOQueryKavel->checkBrowseMode();
    updatePositionLabels();
}

void TFormPrincipal::BtnExportarClick()
{
    storePendingRow();
    DataSet &kavel = *m_data.ADOQueryKavel;
    // The name is taken before last() moves the current row.
    const QString name = StateWorkbook::fileName(kavel);
    if (!kavel.isEmpty())
        kavel.last(); // the record view shows the row the name comes from
    Dialogs::message(this, QStringLiteral("Exportar para o Excel"),
                     QStringLiteral("O arquivo será salvo como \"%1\"  na pasta Meus Documentos").arg(name));
    const bool withTrend = m_withTrend->isChecked();
    // Thousands of rows take seconds: a progress dialog can cancel them, and then no file is written.
    const int rows = kavel.recordCount();
    // The range is the row count, and each callback reports the rows written; above manyRows the
    // dialog shows at once, otherwise only after 1000 ms.
    QProgressDialog progress(QStringLiteral("Exportando os registros..."), QStringLiteral("Cancelar"), 0, rows, this);
    progress.setWindowTitle(QStringLiteral("Exportar para o Excel"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(rows > manyRows ? 0 : 1000);
    // Only a cancellation is caught here, to close the dialog and tell the user; other exceptions
    // leave this method.
    try {
        DocumentsFile::save(m_questions, name, [&](const QString &path) {
            StateWorkbook::write(kavel, path, QDate::currentDate(), withTrend, [&progress](int written) {
                progress.setValue(written);
                return !progress.wasCanceled();
            });
        });
    } catch (const StateWorkbook::Cancelled &) {
        progress.close();
        Dialogs::message(this, QStringLiteral("Exportar para o Excel"),
                         QStringLiteral("Exportação cancelada: nenhum arquivo foi gravado."));
    }
}

// Stores the pending row, then has the report engine print the report named Report1 with this
// window as its parent.
void TFormPrincipal::BtnImprimirClick()
{
    storePendingRow();
    m_reports.executeReport(QStringLiteral("Report1"), this);
}

} // namespace StateWindows
