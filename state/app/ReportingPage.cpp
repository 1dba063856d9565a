/*
 * Shows, for a chosen UF and period, which municipalities have sent data, which are pending and
 * which records are set apart, and exports or prints the pending list. The widgets are built
 * lazily through m_contents the first time the page is shown or asked to show something, so each
 * entry point calls ensure() before touching them. refresh() recomputes m_status from the
 * database; the workbook export and the "Pendencias" report both read that same status, each
 * refreshing it first.
 */
#include "state/app/ReportingPage.h"

#include "common/Accessibility.h"
#include "common/Dialogs.h"
#include "common/DocumentsFile.h"
#include "common/KavelFields.h"
#include "common/NumberText.h"
#include "common/report/ReportEngine.h"
#include "state/MunicipalityTable.h"
#include "state/ReportingDocuments.h"
#include "state/ReportingStatus.h"
#include "state/StateData.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace StateWindows {

namespace {

QTableWidget *table(const QString &name, const QStringList &headings, QWidget *parent)
{
    // A read-only table that selects whole rows, with its row numbers hidden.
    auto *t = new QTableWidget(0, int(headings.size()), parent);
    t->setAccessibleName(name);
    t->setHorizontalHeaderLabels(headings);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    t->setCornerButtonEnabled(false);
    // The corner button found among the table's children still gets an accessible name, although
    // it is disabled above.
    for (QAbstractButton *corner : t->findChildren<QAbstractButton *>())
        corner->setAccessibleName(QStringLiteral("Selecionar tudo"));
    return t;
}

void fill(QTableWidget *t, const QVector<QStringList> &rows)
{
    // Cells fill columns from the left; a row shorter than the table leaves its remaining cells
    // empty, and items already in the kept rows are replaced.
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    t->resizeColumnsToContents();
}

} // namespace

ReportingPage::ReportingPage(StateData &data, ReportEngine &reports, QWidget *parent)
    : QWidget(parent), m_data(data), m_reports(reports), m_contents([this] { build(); })
{
    // Registered at construction, before the widgets exist; the factory reads m_status only when
    // the report runs, so it shows whatever the last refresh computed.
    m_reports.addReport(QStringLiteral("Pendencias"),
                        [this] { return std::make_unique<ReportingDocuments::Report>(m_status); });
}

void ReportingPage::setVisible(bool visible)
{
    // Building before showing means the page appears with its widgets already laid out.
    if (visible)
        m_contents.ensure();
    QWidget::setVisible(visible);
}

void ReportingPage::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *choosers = new QHBoxLayout;
    auto *ufLabel = new QLabel(QStringLiteral("UF :"), this);
    m_uf = new QComboBox(this);
    m_uf->addItems(MunicipalityTable::builtIn().states());
    Accessibility::label(ufLabel, m_uf);
    auto *periodoLabel = new QLabel(QStringLiteral("Período :"), this);
    m_periodo = new QComboBox(this);
    // Editable, so a period not listed by the database can be typed in.
    m_periodo->setEditable(true);
    m_periodo->setMinimumContentsLength(16);
    Accessibility::label(periodoLabel, m_periodo);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("LabelPendencias"));
    m_summary->setStyleSheet(QStringLiteral("font-weight: bold;"));
    choosers->addWidget(ufLabel);
    choosers->addWidget(m_uf);
    choosers->addWidget(periodoLabel);
    choosers->addWidget(m_periodo);
    choosers->addWidget(m_summary, 1);
    layout->addLayout(choosers);

    auto *lists = new QGridLayout;
    m_missing =
        table(QStringLiteral("Municípios pendentes"), {QStringLiteral("Código"), QStringLiteral("Município")}, this);
    m_received =
        table(QStringLiteral("Municípios recebidos"),
              {QStringLiteral("Código"), QStringLiteral("Município"), KavelFields::IIP, QStringLiteral("Risco")}, this);
    m_apart =
        table(QStringLiteral("Registros à parte"),
              {QStringLiteral("Município"), KavelFields::UF, QStringLiteral("Código"), QStringLiteral("Motivo")}, this);
    lists->addWidget(new QLabel(QStringLiteral("Pendentes :"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Recebidos :"), this), 0, 1);
    lists->addWidget(m_missing, 1, 0);
    lists->addWidget(m_received, 1, 1);
    lists->addWidget(new QLabel(QStringLiteral("Registros à parte (código desconhecido ou divergente) :"), this), 2, 0,
                     1, 2);
    lists->addWidget(m_apart, 3, 0, 1, 2);
    layout->addLayout(lists, 1);
    auto *actions = new QHBoxLayout;
    auto *exportar = new QPushButton(QStringLiteral("Exportar pendências"), this);
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir pendências"), this);
    actions->addStretch();
    actions->addWidget(exportar);
    actions->addWidget(imprimir);
    layout->addLayout(actions);
    Dialogs::connectStep(exportar, &QPushButton::clicked, this, &ReportingPage::exportWorkbook);
    Dialogs::connectStep(imprimir, &QPushButton::clicked, this, &ReportingPage::print);

    // Both choosers recompute only on a user's choice (activated, textActivated), not on changes
    // made in code such as those in show(), which then calls refresh() once itself.
    connect(m_uf, &QComboBox::activated, this, [this] { Dialogs::runStep(this, [this] { refresh(); }); });
    connect(m_periodo, &QComboBox::textActivated, this, [this] { Dialogs::runStep(this, [this] { refresh(); }); });
}

void ReportingPage::reloadChoices()
{
    m_contents.ensure();
    const QSqlDatabase &db = m_data.ADOConnection1;
    const QString uf = ReportingStatus::defaultUf(db);
    m_periodo->clear();
    m_periodo->addItems(ReportingStatus::periods(db));
    // When the database gives no default UF, the current selection stays; the default period is
    // still asked for with the database's UF, even when that is empty.
    show(uf.isEmpty() ? m_uf->currentText() : uf, ReportingStatus::defaultPeriodo(db, uf));
}

void ReportingPage::show(const QString &uf, const QString &periodo)
{
    m_contents.ensure();
    // On the non-editable UF chooser, setCurrentText selects only a state already in its list; the
    // editable period chooser takes any text.
    m_uf->setCurrentText(uf);
    m_periodo->setCurrentText(periodo);
    refresh();
}

QString ReportingPage::summary() const
{
    // Checked because summary() may be called before build() has run.
    return m_summary ? m_summary->text() : QString();
}

void ReportingPage::refresh()
{
    m_status = ReportingStatus::compute(m_data.ADOConnection1, m_uf->currentText(), m_periodo->currentText());
    const ReportingStatus::Status &status = m_status;
    m_summary->setText(status.summary());
    QVector<QStringList> rows;
    for (const MunicipalityTable::Municipality &m : status.missing)
        rows.append({QString::number(m.code), m.name});
    fill(m_missing, rows);
    rows.clear();
    for (const ReportingStatus::Received &r : status.received)
        rows.append({QString::number(r.municipality.code), r.municipality.name,
                     r.iip.isNull() ? QString() : NumberText::userLocale().toString(r.iip.toDouble(), 'g', 12),
                     r.risk});
    fill(m_received, rows);
    rows.clear();
    for (const ReportingStatus::Apart &a : status.apart)
        rows.append({a.municipio, a.uf, a.codMun.toString(), a.reason});
    fill(m_apart, rows);
}

void ReportingPage::exportWorkbook()
{
    // Refreshing first makes the file match the database at the moment of the click; its name and
    // its content come from the same copy of the status.
    refresh();
    const ReportingStatus::Status status = m_status;
    DocumentsFile::save(m_questions, ReportingDocuments::fileName(status),
                        [&status](const QString &path) { ReportingDocuments::write(status, path); });
}

void ReportingPage::print()
{
    // Refreshed first so the report, which reads m_status, prints the current choices and data.
    refresh();
    m_reports.executeReport(QStringLiteral("Pendencias"), this);
}

} // namespace StateWindows
