#pragma once

#include <QChart>

// A chart whose title is plain text. QChart reads its title as rich text and
// drops everything from a "<" on ("Estratos com 0%=<IIP<=0.9%"); this one
// keeps the text as given and draws it as written. Set and read the title
// through this class, not through QChart.
class TextTitleChart : public QChart
{
    Q_OBJECT

public:
    using QChart::QChart;

    void setTitle(const QString &text);
    QString title() const { return m_title; }

private:
    QString m_title;
};

class QChartView;

// The chart view's accessible name is its chart's title; its children are
// its bars, each named by its stratum (and series, where there are several)
// with the bar's height as value.
namespace BarChartAccessible {
void install(QChartView *view);
}
