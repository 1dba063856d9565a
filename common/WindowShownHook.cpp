/*
 * Installs an application-wide event filter that passes each shown top-level window or dialog to a
 * callback; the filter's parent is the application object, so it lives as long as the application
 * does.
 */
#include "common/WindowShownHook.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace WindowShownHook {

namespace {

class Watcher : public QObject
{
public:
    Watcher(std::function<void(QWidget *)> onShown, QObject *parent) : QObject(parent), m_onShown(std::move(onShown)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog))
                m_onShown(w);
        }
        // Returning false lets the Show event still reach the window and any other filter.
        return false;
    }

private:
    std::function<void(QWidget *)> m_onShown;
};

} // namespace

void install(std::function<void(QWidget *)> onShown)
{
    qApp->installEventFilter(new Watcher(std::move(onShown), qApp));
}

} // namespace WindowShownHook
