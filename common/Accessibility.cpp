/*
 * Gives widgets accessible names taken from their labels or hints, and lets buttons be pressed
 * with Alt+letter without moving the focus. label makes the label the control's buddy and names
 * the control after the caption with its ampersands removed. buttonsFocusedByKeyboardOnly limits
 * every button under a root to Tab focus and installs one shared filter on them all; root owns
 * that filter, which clicks a button when its unambiguous shortcut arrives.
 */
#include "common/Accessibility.h"

#include "common/AccessibleValues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QShortcutEvent>

namespace Accessibility {

void label(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    QString caption = label->text();
    caption.remove(QLatin1Char('&'));
    // A chooser keeps its caption as its name once a value is chosen.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        AccessibleValues::chooser(combo, caption.trimmed());
    else
        control->setAccessibleName(caption.trimmed());
}

void hint(QAbstractButton *button, const QString &hint)
{
    button->setToolTip(hint);
    button->setAccessibleName(hint);
}

namespace {

// Alt+letter presses the button without taking the focus, as a click does.
class ShortcutWithoutFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // An ambiguous shortcut passes through to the button's own handling, which cycles between
        // the buttons that share the key.
        if (!button || static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return false;
        button->click();
        // Returning true consumes the event, so the button's default shortcut handling, which
        // would give it the focus, never runs.
        return true;
    }
};

} // namespace

void buttonsFocusedByKeyboardOnly(QWidget *root)
{
    auto *filter = new ShortcutWithoutFocus(root);
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(filter);
    }
}

} // namespace Accessibility
