/*
 * Gives charts a plain-text title and exposes bar charts to assistive technology. setTitle keeps
 * the raw text for title() and hands QChart an HTML-escaped copy. install registers one
 * process-wide accessibility factory and marks each view with a dynamic property, and the factory
 * builds a ChartViewAccessible only for marked QChartView objects. That interface takes its name
 * from the chart's title and exposes each bar as a BarAccessible child. The child list is rebuilt
 * from the chart's current bar sets on every query, and the interfaces are cached by set and
 * index.
 */
#include "municipal/results/TextTitleChart.h"

#include "common/NumberText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QHash>
#include <QPointer>

void TextTitleChart::setTitle(const QString &text)
{
    m_title = text;
    // Spaces are kept as they stand: the classes title starts with blanks.
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    QChart::setTitle(html);
}

namespace {

// This is the name of the dynamic property that install sets and the factory checks.
const char *const chartMark = "nubrelBarChart";

// One bar: which stratum (and series) it stands for and its height.
struct Bar
{
    // The QPointer becomes null if the set is deleted, so a stale bar can be detected.
    QPointer<QBarSet> set;
    int index = 0;
};

class BarAccessible : public QAccessibleInterface
{
public:
    BarAccessible(QChartView *view, QBarSet *set, int index, bool manySeries)
        : m_view(view), m_set(set), m_index(index), m_manySeries(manySeries)
    {}

    // This turns false once the view or the set is gone, or once the set has shrunk below this
    // bar's index after a redraw; text then returns empty strings.
    bool isValid() const override { return m_view && m_set && m_index < m_set->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    // Every bar reports the whole view's screen rectangle, not its own.
    QRect rect() const override { return m_view ? QRect(m_view->mapToGlobal(QPoint(0, 0)), m_view->size()) : QRect(); }
    void setText(QAccessible::Text, const QString &) override {}
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name) {
            // For example, the IIP chart gives "Estrato 3", and the class chart, which has several
            // sets, gives "Estrato 3, " followed by the set's label.
            QString stratum = QStringLiteral("Estrato %1").arg(category());
            if (m_manySeries)
                stratum += QStringLiteral(", ") + m_set->label();
            return stratum;
        }
        if (t == QAccessible::Value)
            return NumberText::fixed(m_set->at(m_index), 1);
        return QString();
    }

private:
    QString category() const
    {
        const auto axes = m_view->chart()->axes(Qt::Horizontal);
        // The labels come from the first horizontal axis. Without one, the bar's position counted
        // from 1 is used, and an index past the labels gives an empty name.
        auto *axis = qobject_cast<QBarCategoryAxis *>(axes.value(0));
        QString c = axis ? axis->categories().value(m_index) : QString::number(m_index + 1);
        c.remove(QChar(0x200B)); // the marks that keep repeated numbers apart
        return c;
    }

    QPointer<QChartView> m_view;
    QPointer<QBarSet> m_set;
    int m_index;
    bool m_manySeries;
};

class ChartViewAccessible : public QAccessibleWidget
{
public:
    explicit ChartViewAccessible(QChartView *view) : QAccessibleWidget(view, QAccessible::Chart) {}
    // The child interfaces were registered with Qt, which owns them, so they are released through
    // their ids.
    ~ChartViewAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        // The title comes from TextTitleChart::title, so the name is the raw text rather than the
        // escaped HTML.
        if (t == QAccessible::Name)
            if (auto *chart = qobject_cast<TextTitleChart *>(view()->chart()))
                return chart->title();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(bars().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<Bar> all = bars();
        if (index < 0 || index >= all.size())
            return nullptr;
        const Bar &bar = all[index];
        // Keying on set and index hands out the same interface for a bar on every call, even
        // though the bar list is rebuilt each time.
        const auto key = std::make_pair(static_cast<QBarSet *>(bar.set), bar.index);
        auto it = m_children.constFind(key);
        if (it != m_children.constEnd())
            return QAccessible::accessibleInterface(*it);
        auto *iface = new BarAccessible(view(), bar.set, bar.index, manySeries());
        m_children.insert(key, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // This is a linear search, and each child(i) call rebuilds the bar list.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }

private:
    QChartView *view() const { return static_cast<QChartView *>(widget()); }

    QList<QBarSet *> sets() const
    {
        QList<QBarSet *> out;
        for (QAbstractSeries *s : view()->chart()->series())
            if (auto *bars = qobject_cast<QBarSeries *>(s))
                out += bars->barSets();
        return out;
    }
    bool manySeries() const { return sets().size() > 1; }

    // Stratum by stratum, and within one stratum series by series, as drawn.
    QList<Bar> bars() const
    {
        // For example, set A with 3 values and set B with 2 give A0, B0, A1, B1, A2; the number of
        // strata is that of the longest set.
        const QList<QBarSet *> all = sets();
        int strata = 0;
        for (QBarSet *set : all)
            strata = std::max(strata, set->count());
        QList<Bar> out;
        for (int i = 0; i < strata; ++i)
            for (QBarSet *set : all)
                if (i < set->count())
                    out.append(Bar{set, i});
        return out;
    }

    mutable QHash<std::pair<QBarSet *, int>, QAccessible::Id> m_children;
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    // Returning null for any other object leaves Qt to build its usual interface.
    if (object && object->property(chartMark).toBool())
        if (auto *view = qobject_cast<QChartView *>(object))
            return new ChartViewAccessible(view);
    return nullptr;
}

} // namespace

namespace BarChartAccessible {

void install(QChartView *view)
{
    // The static's initializer runs once, on the first call, so the factory is installed only once
    // however many views are marked.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    view->setProperty(chartMark, true);
    // An interface Qt made for the view before it was marked is dropped, so the next query makes ours.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    if (iface && !dynamic_cast<ChartViewAccessible *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace BarChartAccessible
