/*
 * Gives the buttons and tab captions of top-level windows Alt+letter mnemonics. Once install() has
 * put a filter on the application, each Show of a window or dialog runs assign() on it again.
 * Captions that already carry a mnemonic keep it and reserve its letter, and the rest get the
 * first free letter, word starts first. Tab captions, and buttons outside any innermost tab page,
 * share one set of letters; each innermost page draws from its own copy of that set.
 */
#include "common/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// One caption that takes a mnemonic: how to read and write it.
struct Command
{
    std::function<QString()> text;
    std::function<void(const QString &)> setText;
};

QChar mnemonicOf(const QString &text)
{
    // A doubled && is a literal ampersand and is skipped, and a lone & at the end marks nothing;
    // for example, 'Save && &Quit' gives q.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return QChar();
}

bool usable(QChar c)
{
    // Only ASCII letters and digits count, so an accented letter such as ç is passed over for the
    // next candidate.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Marks the first letter of `text` not in `used`, word starts first.
QString withMnemonic(const QString &text, QSet<QChar> &used)
{
    // Word starts come first, then every other position in order. For 'Abrir arquivo' with a
    // already taken, both word starts fail and b gives 'A&brir arquivo'.
    QList<int> candidates;
    for (int i = 0; i < text.size(); ++i)
        if (text[i].isLetterOrNumber() && (i == 0 || !text[i - 1].isLetterOrNumber()))
            candidates << i;
    for (int i = 0; i < text.size(); ++i)
        if (!candidates.contains(i))
            candidates << i;
    for (const int i : std::as_const(candidates)) {
        const QChar c = text[i].toLower();
        if (usable(c) && !used.contains(c)) {
            used.insert(c);
            QString marked = text;
            marked.insert(i, QLatin1Char('&'));
            return marked;
        }
    }
    return text; // every letter taken: the command stays reachable by Tab
}

void give(QList<Command> &commands, QSet<QChar> &used)
{
    for (Command &c : commands) {
        const QString text = c.text();
        const QChar own = mnemonicOf(text);
        if (own.isNull())
            continue;
        used.insert(own);
        // Written back unchanged. For a tool bar button the read falls back to the action's text,
        // so this moves an existing mnemonic into the icon text the button shows.
        c.setText(text); // a tool bar button shows it only through its icon text
    }
    for (Command &c : commands) {
        const QString text = c.text();
        if (mnemonicOf(text).isNull() && !text.trimmed().isEmpty())
            c.setText(withMnemonic(text, used));
    }
}

Command buttonCommand(QAbstractButton *button)
{
    if (auto *tool = qobject_cast<QToolButton *>(button))
        if (QAction *action = tool->defaultAction())
            // A tool bar button shows its action's icon text; set with a
            // mnemonic, the button underlines it and answers Alt+letter.
            return {[action] {
                        return action->iconText().contains(QLatin1Char('&')) ? action->iconText() : action->text();
                    },
                    [action](const QString &t) { action->setIconText(t); }};
    return {[button] { return button->text(); }, [button](const QString &t) { button->setText(t); }};
}

// The pages of tab widgets that hold no further tab widget.
QList<QWidget *> leafPages(QWidget *window)
{
    QList<QWidget *> pages;
    // findChildren searches the whole tree, so nested tab widgets are included. A page that holds
    // one is not a leaf, and the buttons directly on it go to the shared set.
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->findChildren<QTabWidget *>().isEmpty())
                pages << tabs->widget(i);
    return pages;
}

QWidget *pageOf(QWidget *w, const QList<QWidget *> &pages)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (pages.contains(p))
            return p;
    return nullptr;
}

class Watcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            // Popups, tool tips and other window types are left alone.
            if (w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                Mnemonics::assign(w);
        }
        return false;
    }
};

} // namespace

namespace Mnemonics {

void install()
{
    // Created once per process and parented to the application, which deletes it; qApp must exist
    // before install() is called.
    static Watcher *watcher = [] {
        auto *w = new Watcher(qApp);
        qApp->installEventFilter(w);
        return w;
    }();
    Q_UNUSED(watcher);
}

void assign(QWidget *window)
{
    const QList<QWidget *> pages = leafPages(window);
    QList<Command> shared;
    QHash<QWidget *, QList<Command>> perPage;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            shared.append(
                {[tabs, i] { return tabs->tabText(i); }, [tabs, i](const QString &t) { tabs->setTabText(i, t); }});
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // Qt's own parts (tab bar arrows, a line edit's clear button) carry no caption.
        if (button->text().isEmpty() && !qobject_cast<QToolButton *>(button))
            continue;
        // A tool button with no default action has no caption that buttonCommand can read or
        // write.
        if (auto *tool = qobject_cast<QToolButton *>(button); tool && !tool->defaultAction())
            continue;
        if (QWidget *page = pageOf(button, pages))
            perPage[page].append(buttonCommand(button));
        else
            shared.append(buttonCommand(button));
    }
    QSet<QChar> used;
    give(shared, used);
    for (QWidget *page : pages) {
        // Each page starts from the shared letters, so two pages may reuse a letter, but none
        // clashes with a tab or with a button outside the pages.
        QSet<QChar> pageUsed = used;
        give(perPage[page], pageUsed);
    }
}

} // namespace Mnemonics
