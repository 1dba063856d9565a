/*
 * Gives marked combo boxes and labels accessible interfaces of their own, which report the caption
 * as the name and the shown text as the value. chooser() and valueLabel() each install a factory
 * once and set a dynamic property on the widget. They then drop any interface Qt already built for
 * that widget and set its accessible name. When Qt next asks for the widget's interface, the
 * factory builds ChooserAccessible or ValueLabelAccessible, but only for a widget that carries the
 * matching property and is of the matching class. announce() sends a value-change event so that
 * assistive tools read a label's new text.
 */
#include "common/AccessibleValues.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace {

// Dynamic property names read by the factory; a widget with the property set to true gets one of
// the interfaces below.
const char *const chooserMark = "nubrelChooser";
const char *const valueLabelMark = "nubrelValueLabel";

// Gives a combo box the role ComboBox; its only child is the popup list's view, so the list of
// choices stays reachable.
class ChooserAccessible : public QAccessibleWidget
{
public:
    explicit ChooserAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return combo()->accessibleName();
        case QAccessible::Value:
            return combo()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // Exactly one child: index 0 gives the popup view's interface and any other index gives null,
    // and indexOfChild mirrors this.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == combo()->view() ? 0 : -1;
    }

    // Both the show-menu and the press actions open the popup.
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
    }
};

class ValueLabelAccessible : public QAccessibleWidget
{
public:
    explicit ValueLabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return widget()->accessibleName();
        case QAccessible::Value:
            return static_cast<QLabel *>(widget())->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// Returns null for anything unmarked or of the wrong class, so Qt falls back to its own interfaces
// for every other object.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (object->property(chooserMark).toBool())
        if (auto *combo = qobject_cast<QComboBox *>(object))
            return new ChooserAccessible(combo);
    if (object->property(valueLabelMark).toBool())
        if (auto *label = qobject_cast<QLabel *>(object))
            return new ValueLabelAccessible(label);
    return nullptr;
}

// An interface Qt made for the control before it was marked is dropped, so the next query makes ours.
template <typename Ours>
void dropOthers(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (iface && !dynamic_cast<Ours *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void installFactory()
{
    // A function-local static, so the factory is installed on the first call only, however many
    // controls are marked.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

namespace AccessibleValues {

void chooser(QComboBox *combo, const QString &caption)
{
    installFactory();
    // The mark is set before the drop, so the query inside dropOthers already builds ours when no
    // interface existed, and then nothing is deleted.
    combo->setProperty(chooserMark, true);
    dropOthers<ChooserAccessible>(combo);
    combo->setAccessibleName(caption);
}

void valueLabel(QLabel *label, const QString &caption)
{
    installFactory();
    label->setProperty(valueLabelMark, true);
    dropOthers<ValueLabelAccessible>(label);
    label->setAccessibleName(caption);
}

void announce(QLabel *label)
{
    // The event carries the label's current text as the new value.
    QAccessibleValueChangeEvent event(label, label->text());
    QAccessible::updateAccessibility(&event);
}

} // namespace AccessibleValues
