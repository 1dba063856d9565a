/*
 * A window showing the summary record, one BoundLineEdit per record column bound to
 * DataSourceKavel, grouped into municipality, index, strata and container panels. Its contents are
 * built when m_contents.ensure() runs: on showing, in generate and in shownTexts. generate fills
 * the boxes live through SummaryRecord's callback. "Gerar" saves the box texts to a summary file,
 * "Imprimir" prints Report6 with the header parameters, and "Fechar" posts pending edits and hides
 * the window.
 */
#include "municipal/summary/TFormKavel.h"

#include "common/Accessibility.h"
#include "common/BoundLineEdit.h"
#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/KavelFields.h"
#include "common/RiskBands.h"
#include "common/SafeFile.h"
#include "common/StepError.h"
#include "common/SummaryFile.h"
#include "common/WindowPlacement.h"
#include "common/report/ReportEngine.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/summary/SummaryRecord.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace MunicipalWindows {

namespace {

// The coloured cell of a risk class; the colour text is placed straight into the style sheet.
QLabel *riskPanel(const QString &text, const QString &colour, QWidget *parent)
{
    auto *panel = new QLabel(text, parent);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("background-color: %1; color: black; border: 1px solid gray;").arg(colour));
    return panel;
}

} // namespace

TFormKavel::TFormKavel(TDataModule1 &dm, ReportEngine &reports, std::function<ReportParams()> headerParams,
                       QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dm(dm)
    , m_reports(reports)
    , m_headerParams(std::move(headerParams))
    , m_contents([this] { buildContents(); })
{
    setWindowTitle(QStringLiteral("Geração de dados para Dorsk-Kavel"));
}

void TFormKavel::setVisible(bool visible)
{
    if (visible)
        m_contents.ensure();
    QWidget::setVisible(visible);
}

void TFormKavel::buildContents()
{
    TDataModule1 &dm = m_dm;
    // Every box is created before any panel, because the panels fetch them by column name through
    // box().
    for (const QString &field : SummaryRecord::fields()) {
        auto *edit = new BoundLineEdit(this);
        edit->bind(dm.DataSourceKavel, field);
        m_boxes.insert(field, edit);
    }

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Dados gerais dos Municípios"), this);
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(municipalityPanel());
    layout->addWidget(indicesPanel());
    layout->addWidget(strataPanel());
    layout->addWidget(containersPanel());
    layout->addLayout(buttonRow());

    // Sized first, so centring uses the size of the built contents.
    adjustSize();
    WindowPlacement::centre(this);
}

// "Município": name, state, code and period.
QWidget *TFormKavel::municipalityPanel()
{
    auto *municipio = new QGroupBox(QStringLiteral("Município"), this);
    auto *municipioGrid = new QGridLayout(municipio);
    addLabelledBox(municipioGrid, 0, 0, QStringLiteral("Município:"), KavelFields::Municipio);
    addLabelledBox(municipioGrid, 0, 2, QStringLiteral("UF:"), KavelFields::UF);
    addLabelledBox(municipioGrid, 0, 4, QStringLiteral("Cod."), KavelFields::CodMun);
    addLabelledBox(municipioGrid, 1, 0, QStringLiteral("Período :"), KavelFields::Periodo);
    return municipio;
}

// The IIP and Breteau index of each species, side by side.
QWidget *TFormKavel::indicesPanel()
{
    auto *indices = new QGroupBox(QStringLiteral("Índices de infestação predial e Breteau"), this);
    auto *species = new QHBoxLayout(indices);
    // Each array gives a species heading and its IIP and IB column names, bound as heading, iip
    // and ib.
    for (const auto &[heading, iip, ib] :
         {std::array<QString, 3>{QStringLiteral("Aedes aegypti"), KavelFields::IIP, KavelFields::IB},
          std::array<QString, 3>{QStringLiteral("Aedes albopictus"), KavelFields::IIPalb, KavelFields::IBalb}}) {
        auto *column = new QGroupBox(heading, indices);
        column->setAccessibleName(heading); // the two columns hold boxes of the same captions
        auto *grid = new QGridLayout(column);
        addLabelledBox(grid, 0, 0, QStringLiteral("IIP:"), iip);
        addLabelledBox(grid, 1, 0, QStringLiteral("IB:"), ib);
        species->addWidget(column);
    }
    return indices;
}

// The strata counted by risk class, with their shares and the class colours.
QWidget *TFormKavel::strataPanel()
{
    auto *strata = new QGroupBox(QStringLiteral("Classificação de estratos segundo o IIP para Ae. aegypti"), this);
    auto *strataGrid = new QGridLayout(strata);
    strataGrid->addWidget(new QLabel(QStringLiteral("N°"), strata), 0, 1);
    strataGrid->addWidget(new QLabel(QStringLiteral("%"), strata), 0, 2);
    strataGrid->addWidget(new QLabel(QStringLiteral("Risco"), strata), 0, 3);
    // In the order of the risk bands.
    const struct
    {
        QString caption, colour;
    } classes[riskBands.size()] = {
        {QStringLiteral("Estratos <= 0,9"), "#00c000"},
        {QStringLiteral("1,0 =< Estratos <= 3,9"), "#ffff00"},
        {QStringLiteral("Estratos >=4,0"), "#ff0000"},
    };
    int row = 1;
    for (const RiskBand &band : riskBands) {
        // The captions are indexed by row - 1, so classes must list the bands in the order of
        // riskBands. Row 0 holds the headers.
        const auto &c = classes[row - 1];
        const QString share = KavelFields::share(band.kavelGroup);
        addLabelledBox(strataGrid, row, 0, c.caption, KavelFields::count(band.kavelGroup));
        // The count's label and box fill columns 0 and 1 through addLabelledBox; the share box
        // goes in column 2 and the risk cell in column 3.
        strataGrid->addWidget(box(share), row, 2);
        // The share box has no label of its own, so it is named from the caption, e.g. "Estratos
        // >=4,0 %".
        box(share)->setAccessibleName(c.caption + QStringLiteral(" %"));
        strataGrid->addWidget(riskPanel(QString::fromUtf8(band.risk), c.colour, strata), row, 3);
        ++row;
    }
    return strata;
}

// The positive containers of each class: number and share.
QWidget *TFormKavel::containersPanel()
{
    auto *containers = new QGroupBox(QStringLiteral("Criadouros para Ae. aegypti"), this);
    auto *containerGrid = new QGridLayout(containers);
    containerGrid->addWidget(new QLabel(QStringLiteral("N°"), containers), 0, 1);
    containerGrid->addWidget(new QLabel(QStringLiteral("%"), containers), 0, 2);
    int row = 1;
    for (const QString c : containerClasses) {
        addLabelledBox(containerGrid, row, 0, c, KavelFields::count(c));
        QWidget *share = box(KavelFields::share(c));
        containerGrid->addWidget(share, row, 2);
        share->setAccessibleName(c + QStringLiteral(" %"));
        ++row;
    }
    return containers;
}

// "Gerar", "Imprimir" and "Fechar".
QHBoxLayout *TFormKavel::buttonRow()
{
    auto *buttons = new QHBoxLayout;
    auto *gerar = new QPushButton(QStringLiteral("Gerar"), this);
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    buttons->addStretch();
    for (QPushButton *b : {gerar, imprimir, fechar})
        buttons->addWidget(b);
    Dialogs::connectStep(gerar, &QPushButton::clicked, this, &TFormKavel::SpeedButton1Click);
    Dialogs::connectStep(imprimir, &QPushButton::clicked, this, &TFormKavel::SpeedButton2Click);
    Dialogs::connectStep(fechar, &QPushButton::clicked, this, &TFormKavel::SpBtnFecharClick);
    return buttons;
}

BoundLineEdit *TFormKavel::box(const QString &field)
{
    // Null for a name not in SummaryRecord::fields().
    return m_boxes.value(field);
}

void TFormKavel::addLabelledBox(QGridLayout *grid, int row, int column, const QString &caption, const QString &field)
{
    // Parented to the grid's own widget, the group box that holds it.
    auto *label = new QLabel(caption, grid->parentWidget());
    BoundLineEdit *edit = box(field);
    Accessibility::label(label, edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
}

void TFormKavel::generate()
{
    // Built before showing, so every box exists when the callback first writes to one; show and
    // raise let the user watch the values arrive.
    m_contents.ensure();
    show();
    raise();
    try {
        SummaryRecord::generate(m_dm, [this](int field, const QString &text) {
            // The callback's index into fields() picks the box for that column.
            QLineEdit *shown = box(SummaryRecord::fields()[field]);
            shown->setText(text);
            shown->setCursorPosition(0); // a long name shows its start
        });
    } catch (const StepError &) {
        // The boxes show the stored record again, not the texts of a generation that failed.
        m_dm.ADOQueryKavel->cancelAndReread();
        // Rethrown after the reread, so the caller still reports the failure.
        throw;
    }
}

QStringList TFormKavel::shownTexts() const
{
    m_contents.ensure();
    QStringList texts;
    for (const QString &field : SummaryRecord::fields())
        texts << m_boxes.value(field)->text();
    return texts;
}

void TFormKavel::SpeedButton1Click()
{
    const QString proposed = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                 .filePath(SummaryRecord::proposedFileName(m_dm));
    const QString path = Dialogs::saveFileNameUnconfirmed(this, QStringLiteral("Salvar dados para Kavel"), proposed,
                                                          QStringLiteral("Tarvessa (*.nubrel)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // A summary already sent to the state is not replaced by a slip.
    if (!SafeFile::mayReplace(m_questions, path))
        return;
    // Writes the texts the boxes show, corrections included, not the stored row.
    SummaryFile::write(path, SummaryRecord::fileTable(shownTexts()));
}

void TFormKavel::SpeedButton2Click()
{
    // Fetched anew on every print; each name in HeaderParams::all is set, with value()'s default
    // for any name the callback left out.
    const ReportParams header = m_headerParams();
    for (const QString &name : HeaderParams::all)
        m_reports.setParam(name, header.value(name));
    m_reports.executeReport(QStringLiteral("Report6"), this);
}

void TFormKavel::SpBtnFecharClick()
{
    // A value corrected in a box is kept in the record.
    m_dm.ADOQueryKavel->checkBrowseMode();
    hide();
}

} // namespace MunicipalWindows
