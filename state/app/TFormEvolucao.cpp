/*
 * Builds the "Evolução" window from the shared result set. On each show, and whenever the rows or
 * the current record change while it is shown, it reads the rows again. It then fills
 * TrendPainter::Content for the chosen UF and the current municipality and rebuilds the table of
 * periods. The picture widget and the printed report both paint that same m_content. The controls
 * are built lazily on first show through m_contents, and m_filling keeps the UF combo's change
 * signal from rebuilding while the combo is being refilled.
 */
#include "state/app/TFormEvolucao.h"

#include "common/Accessibility.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/KavelFields.h"
#include "common/report/PictureReport.h"
#include "common/report/ReportEngine.h"
#include "state/SurveyRows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace StateWindows {

namespace {

// The page picture, scaled to the widget.
class TrendView : public QWidget
{
public:
    // The view keeps a reference to the window's m_content, not a copy. rebuild() reassigns that
    // member in place, so a later repaint shows the new content.
    TrendView(const TrendPainter::Content &content, QWidget *parent) : QWidget(parent), m_content(content)
    {
        setMinimumSize(600, 424);
        setAccessibleName(QStringLiteral("Gráficos da evolução"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QSizeF page = TrendPainter::pageSize();
        // The page keeps its aspect ratio and is centred. For example, if the page were twice as
        // wide as the widget and the same height, the scale would be 0.5 and the leftover height
        // would be split equally above and below.
        const qreal scale = std::min(width() / page.width(), height() / page.height());
        painter.translate((width() - page.width() * scale) / 2, (height() - page.height() * scale) / 2);
        painter.scale(scale, scale);
        TrendPainter::paintPage(painter, m_content);
    }

private:
    const TrendPainter::Content &m_content;
};

} // namespace

TFormEvolucao::TFormEvolucao(DataSet &result, ReportEngine &reports, QWidget *parent)
    : QWidget(parent, Qt::Window), m_result(result), m_reports(reports)
{
    setWindowTitle(QStringLiteral("Evolução"));
    resize(1100, 800);
    // The controls, the picture and the table are built the first time the window shows.
    m_reports.addReport(reportName(), [this] {
        return std::make_unique<PictureReport>(
            TrendPainter::pageSize(), [this](QPainter &painter) { TrendPainter::paintPage(painter, m_content); });
    });
}

void TFormEvolucao::setVisible(bool visible)
{
    // The contents must exist before QWidget::setVisible, because showing triggers showEvent,
    // which reaches FormShow and its use of m_uf.
    if (visible)
        m_contents.ensure();
    QWidget::setVisible(visible);
}

void TFormEvolucao::buildContents()
{
    auto *layout = new QVBoxLayout(this);
    auto *controls = new QHBoxLayout;
    auto *ufLabel = new QLabel(QStringLiteral("UF :"), this);
    m_uf = new QComboBox(this);
    Accessibility::label(ufLabel, m_uf);
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    controls->addWidget(ufLabel);
    controls->addWidget(m_uf);
    controls->addStretch();
    controls->addWidget(imprimir);
    controls->addWidget(fechar);
    layout->addLayout(controls);
    m_picture = new TrendView(m_content, this);
    layout->addWidget(m_picture, 3);
    m_table = new QTableWidget(this);
    m_table->setAccessibleName(QStringLiteral("Municípios por classe de risco e período"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    layout->addWidget(m_table, 1);

    Dialogs::connectStep(m_uf, &QComboBox::currentTextChanged, this, &TFormEvolucao::ComboUFChange);
    Dialogs::connectStep(imprimir, &QPushButton::clicked, this, &TFormEvolucao::BtnImprimirClick);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // Changes are ignored while the window is hidden; the next showEvent reads everything again
    // through FormShow.
    const auto follow = [this] {
        if (isVisible())
            Dialogs::runStep(this, [this] { rebuild(); });
    };
    connect(&m_result, &DataSet::rowsChanged, this, follow);
    connect(&m_result, &DataSet::recordChanged, this, follow);
}

QString TFormEvolucao::reportName()
{
    return QStringLiteral("Evolução");
}

void TFormEvolucao::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Dialogs::runStep(this, [this] { FormShow(); });
}

// Opens on the UF of the current row, or keeps the one chosen.
void TFormEvolucao::FormShow()
{
    QString uf = m_uf->currentText();
    // On the first show the combo is empty, so the UF comes from the current row, trimmed and
    // upper-cased to match the listed states. Later shows keep the user's choice.
    if (uf.isEmpty() && m_result.isActive() && m_result.recNo() > 0)
        uf = m_result.asText(KavelFields::UF).trimmed().toUpper();
    const QVector<SurveyRows::Row> rows = m_result.isActive() ? SurveyRows::read(m_result) : QVector<SurveyRows::Row>();
    const QStringList states = StateTrend::states(rows);
    // With m_filling set, clearing and refilling the combo does not trigger ComboUFChange, so
    // rebuild runs only once, after the combo is filled.
    m_filling = true;
    m_uf->clear();
    m_uf->addItems(states);
    // If the wanted UF is not among the states, the first state is chosen; with no states at all,
    // value(0) gives an empty text.
    m_uf->setCurrentText(states.contains(uf) ? uf : states.value(0));
    m_filling = false;
    rebuild();
}

void TFormEvolucao::ComboUFChange()
{
    if (!m_filling)
        rebuild();
}

void TFormEvolucao::rebuild()
{
    const QVector<SurveyRows::Row> rows = m_result.isActive() ? SurveyRows::read(m_result) : QVector<SurveyRows::Row>();
    m_content = {};
    m_content.uf = m_uf->currentText();
    m_content.periods = StateTrend::ofState(rows, m_content.uf);
    // The municipality's own series is drawn only when a record is current (recNo > 0) and is not
    // being edited. Otherwise those fields stay empty after the reset above.
    if (m_result.isActive() && m_result.recNo() > 0 && !m_result.isEditing()) {
        m_content.municipality = m_result.asText(KavelFields::Municipio);
        // recNo is 1-based and the rows are 0-based, so record 3 reads row index 2.
        m_content.points = StateTrend::ofMunicipality(rows, m_result.recNo() - 1);
    }
    const QStringList headings = StateTrend::tableHeadings();
    m_table->clear();
    m_table->setColumnCount(int(headings.size()));
    m_table->setHorizontalHeaderLabels(headings);
    m_table->setRowCount(int(m_content.periods.size()));
    for (int r = 0; r < m_content.periods.size(); ++r) {
        const QStringList cells = StateTrend::tableRow(m_content.periods[r]);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // The first column, the period, is left-aligned; every other column holds a number and
            // is right-aligned.
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
    m_table->resizeColumnsToContents();
    m_picture->update();
}

void TFormEvolucao::BtnImprimirClick()
{
    m_reports.executeReport(reportName(), this);
}

} // namespace StateWindows
