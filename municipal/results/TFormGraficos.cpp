/*
 * Shows, for each stratum that the stratum query lists, three bar charts (IIP, Breteau index, and
 * the percentage of positive containers per class) plus a colour legend for the classes.
 * buildCharts creates the charts on first need, and every path that touches them calls it first:
 * showing the window, the DBChart accessors, redraw and paintPicture. redraw reads the query's
 * rows through StratumBars, replaces each bar set's values and resets the shared stratum labels
 * and value ranges. The risk buttons filter that same query and retitle the IIP chart, and any
 * change to the query's rows redraws the charts while the window is visible. "Imprimir" runs a
 * registered picture report that paints the window with its controls hidden.
 */
#include "municipal/results/TFormGraficos.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/NumberText.h"
#include "common/WindowPlacement.h"
#include "common/report/PictureReport.h"
#include "common/report/ReportEngine.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/results/StratumBars.h"
#include "municipal/results/TextTitleChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace MunicipalWindows {

namespace {

// TextTitleChart::setTitle turns each space into a non-breaking one, so these leading blanks are
// not collapsed and push the drawn title to the right.
const QString graphTitle3 =
    QStringLiteral("                          Frequência percentual de criadouros positivos para "
                   "Ae.aegypti em cada estrato do Município");

// Bars shaded from a lighter top to the colour at their base.
QBrush gradientBrush(const QColor &colour)
{
    // In ObjectBoundingMode the points are fractions of each bar's own rectangle, so 0 is the top
    // and 1 the base of every bar, whatever its height.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, colour.lighter(170));
    gradient.setColorAt(1, colour);
    return gradient;
}

// Bars shaded across their width, like a cylinder lit from the front.
QBrush cylinderBrush(const QColor &colour)
{
    // This runs from the left edge (0) to the right edge (1) of each bar, with the highlight at
    // 0.45, just left of centre.
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, colour.darker(140));
    gradient.setColorAt(0.45, colour.lighter(150));
    gradient.setColorAt(1, colour.darker(140));
    return gradient;
}

// The category axis refuses repeated texts; a stratum number stored twice
// still gets its own slot through invisible marks.
QStringList distinct(const QStringList &strata)
{
    // Each repeat gets one more zero-width space than the copy before it. For example {"1", "2",
    // "1", "1"} becomes "1", "2", "1" plus one mark, and "1" plus two marks. The accessible bar
    // names strip the marks again.
    QStringList out;
    for (const QString &s : strata) {
        QString label = s;
        while (out.contains(label))
            label += QChar(0x200B);
        out << label;
    }
    return out;
}

void setValues(QBarSet *set, const QVector<double> &values)
{
    // The whole set is emptied before the new values go in, so a stratum list that got shorter
    // leaves no stale bars at its end.
    set->remove(0, set->count());
    for (const double v : values)
        set->append(v);
}

} // namespace

// Qt::Window makes this a top-level window even when it has a parent.
TFormGraficos::TFormGraficos(TDataModule1 &dm, ReportEngine &reports, QWidget *parent)
    : QWidget(parent, Qt::Window), m_dm(dm), m_reports(reports)
{
    setWindowTitle(QStringLiteral("Gráficos do Nubrel para Aedes aegypti"));
    resize(1200, 820);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // A filled white background also gives the printed picture a white page behind the charts.
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    m_municipality = new QLabel(this);
    m_municipality->setObjectName(QStringLiteral("LabelMunicipio"));
    QFont bold = m_municipality->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_municipality->setFont(bold);
    layout->addWidget(m_municipality);
    // The charts take their place here the first time they are needed.
    m_chartArea = new QWidget(this);
    layout->addWidget(m_chartArea, 1);
    layout->addLayout(controlRow());

    // Bound to the stratum query: whatever changes its rows redraws the charts.
    const auto follow = [this] {
        if (isVisible())
            Dialogs::runStep(this, [this] { redraw(); });
    };
    connect(dm.ADOQueryIndices, &DataSet::rowsChanged, this, follow);
    connect(dm.ADOQueryIndices, &DataSet::fieldChanged, this, follow);

    // The picture is as large as the window is when the report runs, and paintPicture draws it.
    m_reports.addReport(reportName(), [this] {
        return std::make_unique<PictureReport>(QSizeF(size()), [this](QPainter &painter) { paintPicture(painter); });
    });
}

// The risk choices, "Fechar" and "Imprimir".
QHBoxLayout *TFormGraficos::controlRow()
{
    auto *controls = new QHBoxLayout;
    m_low = new QRadioButton(QStringLiteral("Estratos com baixo risco"), this);
    m_low->setObjectName(QStringLiteral("RadioButton1"));
    m_medium = new QRadioButton(QStringLiteral("Estratos com médio risco"), this);
    m_medium->setObjectName(QStringLiteral("RadioButton2"));
    m_high = new QRadioButton(QStringLiteral("Estratos com alto risco"), this);
    m_high->setObjectName(QStringLiteral("RadioButton3"));
    m_close = new QPushButton(QStringLiteral("Fechar"), this);
    m_close->setObjectName(QStringLiteral("SpeedButton1"));
    m_print = new QPushButton(QStringLiteral("Imprimir"), this);
    m_print->setObjectName(QStringLiteral("SpeedButton2"));
    // Each control keeps its space in the layout when hidden, which the print handler relies on.
    for (QWidget *w : std::initializer_list<QWidget *>{m_low, m_medium, m_high, m_close, m_print}) {
        // Hidden while printing, they keep their place so the charts do not move.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        controls->addWidget(w);
    }
    // The stretch goes after the three radio buttons, which pushes "Fechar" and "Imprimir" to the
    // right edge.
    controls->insertStretch(3);

    Dialogs::connectStep(m_low, &QRadioButton::clicked, this, &TFormGraficos::RadioButton1Click);
    Dialogs::connectStep(m_medium, &QRadioButton::clicked, this, &TFormGraficos::RadioButton2Click);
    Dialogs::connectStep(m_high, &QRadioButton::clicked, this, &TFormGraficos::RadioButton3Click);
    Dialogs::connectStep(m_close, &QPushButton::clicked, this, &TFormGraficos::SpeedButton1Click);
    Dialogs::connectStep(m_print, &QPushButton::clicked, this, &TFormGraficos::SpeedButton2Click);
    return controls;
}

// The three charts, their bar sets and the legend of the container classes:
// built the first time the window shows or a chart is asked for.
void TFormGraficos::buildCharts()
{
    // m_iip.view is set only here, so later calls return at once and the charts, sets and legend
    // are built exactly once.
    if (m_iip.view)
        return;
    m_iip = makeChart(ChartFilters::initialIipTitle(), QStringLiteral("Índice de infestação predial (IIP)"));
    m_ib = makeChart(QStringLiteral("Índice de Breteau (IB) para Ae.aegypti em cada estrato do Município"),
                     QStringLiteral("Índice de Breteau (IB)"));
    m_classes = makeChart(graphTitle3, QStringLiteral("Frequência % "));
    // The sets are added to their series before the series join their charts, because classLegend
    // reads each set's colour. It is called only after the loop below, once the palette has
    // coloured the sets.
    addBarSets();
    // The sets take the palette's colours once their series is in a chart.
    for (BarChart *c : {&m_iip, &m_ib, &m_classes}) {
        QChart *chart = c->view->chart();
        chart->addSeries(c->series);
        chart->addAxis(c->strata, Qt::AlignBottom);
        chart->addAxis(c->values, Qt::AlignLeft);
        c->series->attachAxis(c->strata);
        c->series->attachAxis(c->values);
        chart->legend()->hide();
    }
    m_iip.view->setObjectName(QStringLiteral("DBChart1"));
    m_classes.view->setObjectName(QStringLiteral("DBChart2"));
    m_ib.view->setObjectName(QStringLiteral("DBChart3"));

    auto *charts = new QGridLayout(m_chartArea);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->addWidget(m_iip.view, 0, 0);
    charts->addWidget(m_ib.view, 0, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_classes.view, 1);
    bottom->addWidget(classLegend());
    charts->addLayout(bottom, 1, 0, 1, 2);
    // Built after the controls, the charts still come first in the order of input.
    QWidget *const order[] = {m_iip.view, m_ib.view, m_classes.view, m_low, m_medium, m_high, m_close, m_print};
    // Each pair links one widget to the next, so Tab goes through the three charts and then the
    // controls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The IIP and Breteau bars, shaded, with their values above; one set per container class.
void TFormGraficos::addBarSets()
{
    // The sets are named after the stratum query's fields.
    m_iipBars = new QBarSet(MunicipalFields::IIPaeg);
    m_iipBars->setBrush(gradientBrush(QColor(0, 64, 64)));
    m_iipBars->setLabelColor(Qt::black);
    m_iip.series->append(m_iipBars);
    m_ibBars = new QBarSet(MunicipalFields::IBaeg);
    m_ibBars->setBrush(cylinderBrush(QColor(0, 128, 192)));
    m_ibBars->setPen(Qt::NoPen);
    m_ibBars->setLabelColor(Qt::black);
    m_ib.series->append(m_ibBars);
    for (const BarChart *c : {&m_iip, &m_ib}) {
        // A bar takes 0.4 of its stratum's slot, and its value is drawn above its top. The class
        // chart shows no value labels.
        c->series->setBarWidth(0.4);
        c->series->setLabelsVisible(true);
        c->series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    }
    // The sets follow the order of StratumBars::classNames, and redraw fills them by the same
    // position from bars.classes.
    for (const QString &name : StratumBars::classNames) {
        auto *set = new QBarSet(name);
        m_classBars << set;
        m_classes.series->append(set);
    }
}

QString TFormGraficos::reportName()
{
    return QStringLiteral("Gráficos");
}

// Each accessor builds the charts first, so callers may use it before the window has ever shown.
// The cast holds because makeChart creates every chart as a TextTitleChart.
TextTitleChart *TFormGraficos::DBChart1()
{
    buildCharts();
    return static_cast<TextTitleChart *>(m_iip.view->chart());
}

TextTitleChart *TFormGraficos::DBChart2()
{
    buildCharts();
    return static_cast<TextTitleChart *>(m_classes.view->chart());
}

TextTitleChart *TFormGraficos::DBChart3()
{
    buildCharts();
    return static_cast<TextTitleChart *>(m_ib.view->chart());
}

// The series and both axes are owned by the chart, and the view is owned by this window; nothing
// is attached here, as buildCharts does that.
TFormGraficos::BarChart TFormGraficos::makeChart(const QString &title, const QString &valueTitle)
{
    BarChart c;
    auto *chart = new TextTitleChart;
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(8);
    chart->setTitleFont(titleFont);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    // Axis numbers follow the user's locale, so the "%.1f" labels use its decimal separator.
    chart->setLocalizeNumbers(true);
    chart->setLocale(NumberText::userLocale());
    c.series = new QBarSeries(chart);
    c.strata = new QBarCategoryAxis(chart);
    c.strata->setTitleText(QStringLiteral("Estratos"));
    c.values = new QValueAxis(chart);
    c.values->setTitleText(valueTitle);
    c.values->setLabelFormat(QStringLiteral("%.1f"));
    for (QAbstractAxis *axis : std::initializer_list<QAbstractAxis *>{c.strata, c.values}) {
        QFont axisTitle = axis->titleFont();
        axisTitle.setPointSizeF(8);
        axis->setTitleFont(axisTitle);
        axis->setGridLineVisible(false);
        axis->setMinorGridLineVisible(false);
    }
    c.view = new QChartView(chart, this);
    c.view->setRenderHint(QPainter::Antialiasing);
    c.view->setBackgroundBrush(Qt::white);
    c.view->setMinimumSize(320, 220);
    // This marks the view so that screen readers get its title and one child per bar.
    BarChartAccessible::install(c.view);
    return c;
}

// The legend of the container classes, titled "Criadouros": a swatch of each series' colour and its name.
QWidget *TFormGraficos::classLegend()
{
    // Each row of the grid is a 14-pixel colour square filled from the bar set's colour, followed
    // by the set's name.
    auto *box = new QGroupBox(QStringLiteral("Criadouros"), this);
    box->setObjectName(QStringLiteral("LegendaCriadouros"));
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < m_classBars.size(); ++i) {
        auto *swatch = new QLabel(box);
        swatch->setFixedSize(14, 14);
        swatch->setAutoFillBackground(true);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, m_classBars[i]->color());
        swatch->setPalette(p);
        grid->addWidget(swatch, i, 0);
        grid->addWidget(new QLabel(m_classBars[i]->label(), box), i, 1);
    }
    // A stretch row after the last entry keeps the entries packed at the top of the box.
    grid->setRowStretch(m_classBars.size(), 1);
    return box;
}

void TFormGraficos::showEvent(QShowEvent *event)
{
    // The charts are built before the base class handles the event, so they are laid out when the
    // window first appears.
    buildCharts();
    QWidget::showEvent(event);
    Dialogs::runStep(this, [this] { FormShow(); });
}

void TFormGraficos::FormShow()
{
    // The window is centred only on its first show, so a position the user chose later is kept.
    if (!m_centred) {
        WindowPlacement::centre(this);
        m_centred = true;
    }
    const DataSet &cadastro = *m_dm.ADOTableCadastro;
    // The label shows the current row of the registry table, for example "Municipio - UF".
    m_municipality->setText(cadastro.asText(MunicipalFields::Municipio) + QStringLiteral(" - ")
                            + cadastro.asText(MunicipalFields::UF));
    redraw();
}

void TFormGraficos::RadioButton1Click()
{
    choose(ChartFilters::Choice::LowRisk);
}

void TFormGraficos::RadioButton2Click()
{
    choose(ChartFilters::Choice::MediumRisk);
}

void TFormGraficos::RadioButton3Click()
{
    choose(ChartFilters::Choice::HighRisk);
}

// Choosing all strata before hiding leaves the shared stratum query unfiltered after the window
// closes.
void TFormGraficos::SpeedButton1Click()
{
    choose(ChartFilters::Choice::AllStrata);
    hide();
}

void TFormGraficos::SpeedButton2Click()
{
    // The municipality names the PDF file, as for every other report.
    const DataSet &cadastro = *m_dm.ADOTableCadastro;
    // Municipio and UF are passed as report parameters from the registry's current row.
    for (const QString &field : {MunicipalFields::Municipio, MunicipalFields::UF})
        m_reports.setParam(field, cadastro.asText(field));
    const QList<QWidget *> controls{m_low, m_medium, m_high, m_close, m_print};
    for (QWidget *w : controls)
        w->hide();
    // Shown again however printing ends.
    struct Restore
    {
        // Restore holds a reference to controls. Because controls is declared first, the list
        // outlives Restore, whose destructor runs whether executeReport returns or throws.
        const QList<QWidget *> &controls;
        ~Restore()
        {
            for (QWidget *w : controls)
                w->show();
        }
    } restore{controls};
    m_reports.executeReport(reportName(), this);
}

// Draws the window once, then paints each chart's scene again over its own place.
void TFormGraficos::paintPicture(QPainter &painter)
{
    buildCharts();
    // A title or bars changed by the last action are laid out before they are drawn.
    for (const BarChart *c : {&m_iip, &m_ib, &m_classes})
        if (QGraphicsLayout *chartLayout = c->view->chart()->layout())
            chartLayout->activate();
    render(&painter);
    // A view drawn through render() on a scaled painter drops the bar labels
    // away from its corner; its scene draws them all.
    for (const BarChart *c : {&m_iip, &m_ib, &m_classes}) {
        // The target is the view's rectangle in window coordinates. The white fill covers the
        // chart that render() left incomplete, and the source is the part of the scene that the
        // viewport shows.
        const QRectF target(c->view->mapTo(this, QPoint(0, 0)), c->view->size());
        painter.fillRect(target, Qt::white);
        c->view->scene()->render(&painter, target, c->view->mapToScene(c->view->viewport()->rect()).boundingRect());
    }
}

void TFormGraficos::choose(ChartFilters::Choice choice)
{
    // The filter's statement goes to the stratum query, and its IIP title goes to the IIP chart.
    // DBChart1 builds the charts if they are not there yet.
    const ChartFilters::Filter filter = ChartFilters::filter(choice);
    ChartFilters::apply(*m_dm.ADOQueryIndices, filter.statement);
    DBChart1()->setTitle(filter.iipTitle);
    redraw();
}

void TFormGraficos::redraw()
{
    buildCharts();
    // All three charts are refilled from one reading of the query's current rows.
    const StratumBars bars = StratumBars::read(*m_dm.ADOQueryIndices);
    setValues(m_iipBars, bars.iipAeg);
    setValues(m_ibBars, bars.ibAeg);
    for (int c = 0; c < m_classBars.size(); ++c)
        setValues(m_classBars[c], bars.classes[c]);

    // The three charts share one category list, so each stratum sits in the same slot across them.
    const QStringList strata = distinct(bars.strata);
    for (BarChart *c : {&m_iip, &m_ib, &m_classes}) {
        c->strata->clear();
        c->strata->append(strata);
    }
    // An empty list counts as 0.
    const auto top = [](const QVector<double> &values) {
        return values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end());
    };
    double classesTop = 0;
    for (const QVector<double> &values : bars.classes)
        classesTop = std::max(classesTop, top(values));
    // Room above the tallest bar for its value label.
    const auto range = [](QValueAxis *axis, double highest) {
        // For example, a tallest bar of 4.2 gives a range of 0 to 4.83 before applyNiceNumbers
        // rounds the ends to tick-friendly values. With no bars, or only zeros, the axis spans 0
        // to 1 instead of collapsing.
        axis->setRange(0, highest > 0 ? highest * 1.15 : 1.0);
        axis->applyNiceNumbers();
    };
    range(m_iip.values, top(bars.iipAeg));
    range(m_ib.values, top(bars.ibAeg));
    range(m_classes.values, classesTop);
}

} // namespace MunicipalWindows
