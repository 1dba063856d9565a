#include "common/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const char *const fillMark = "nubrelFillAvailableArea";
const char *const placedMark = "nubrelPlaced";

// The room the window system's frame takes around the client area. Before a
// window is first mapped the frame is unknown; a title bar and thin borders
// are kept free then.
QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (window->testAttribute(Qt::WA_WState_Created) && frame != client)
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    return QGuiApplication::platformName() == QLatin1String("offscreen") ? QMargins() : QMargins(4, 32, 4, 4);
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
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog))
                WindowPlacement::place(w);
        }
        return false;
    }
};

// Fits the window into the available area; centred the first time and when asked.
void fitInside(QWidget *window, bool centred)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins margins = frameMargins(window);
    const QRect room = screen->availableGeometry().marginsRemoved(margins);
    const bool first = !window->property(placedMark).toBool();
    window->setProperty(placedMark, true);

    QSize size = window->property(fillMark).toBool() && first ? room.size() : window->size();
    size = size.boundedTo(room.size()).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    QRect client(window->pos() + QPoint(margins.left(), margins.top()), window->size());
    if (first || centred)
        client.moveCenter(room.center());
    // Wholly inside where it fits; its top-left corner visible where it does not.
    client.moveLeft(std::max(room.left(), std::min(client.left(), room.right() - client.width() + 1)));
    client.moveTop(std::max(room.top(), std::min(client.top(), room.bottom() - client.height() + 1)));
    window->move(client.topLeft() - QPoint(margins.left(), margins.top()));
}

} // namespace

namespace WindowPlacement {

void install()
{
    static Watcher *watcher = [] {
        auto *w = new Watcher(qApp);
        qApp->installEventFilter(w);
        return w;
    }();
    Q_UNUSED(watcher);
}

void fillAvailableArea(QWidget *window)
{
    window->setProperty(fillMark, true);
}

void place(QWidget *window)
{
    fitInside(window, false);
}

void centre(QWidget *window)
{
    fitInside(window, true);
}

} // namespace WindowPlacement
