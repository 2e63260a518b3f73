/*
 * Persists one window's normal geometry in QSettings and restores it onto a screen that still
 * shows it. Each size or position signal restarts a 500 ms single-shot timer, and the timer's
 * timeout saves, so a drag writes once. Hiding the window saves at once. restore() fits the stored
 * rectangle with usable(), then stops the timer so that its own move is not saved again.
 */
#include "windowgeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace {

const QString geometryKey = QStringLiteral("Window/geometry");

// Less than this much of a window on a screen cannot be grabbed to pull it back.
constexpr int minimumShown = 64;

// The size and place of a window that is neither minimised, maximised nor full screen.
bool isNormal(const QWindow *window)
{
    return !(window->windowStates()
             & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

WindowGeometry::WindowGeometry(QWindow *window)
    : QObject(window)
    , m_window(window)
{
    // Because every change restarts the timer, the save happens 500 ms after the last change.
    m_saveLater.setSingleShot(true);
    m_saveLater.setInterval(500);
    connect(&m_saveLater, &QTimer::timeout, this, &WindowGeometry::save);
    connect(window, &QWindow::xChanged, this, &WindowGeometry::changed);
    connect(window, &QWindow::yChanged, this, &WindowGeometry::changed);
    connect(window, &QWindow::widthChanged, this, &WindowGeometry::changed);
    connect(window, &QWindow::heightChanged, this, &WindowGeometry::changed);
    // Hiding stops the pending timer and saves immediately, so a close during the delay still
    // records the last place; save() itself skips maximised and full-screen states.
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible) {
            m_saveLater.stop();
            save();
        }
    });
}

void WindowGeometry::restore()
{
    const QRect saved = QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"))
                                .value(geometryKey)
                                .toRect();
    // A missing key yields an invalid rectangle, which leaves the window where the platform placed
    // it.
    if (!saved.isValid())
        return;
    QVector<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect place = usable(saved, screens);
    if (place.isValid())
        m_window->setGeometry(place);
    m_saveLater.stop(); // the window is where it was stored
}

QRect WindowGeometry::usable(const QRect &saved, const QVector<QRect> &screens)
{
    QRect best;
    int bestShown = 0;
    for (const QRect &screen : screens) {
        const QRect shown = saved.intersected(screen);
        // An overlap narrower or shorter than 64 pixels does not count, so a sliver left on a
        // screen cannot win.
        if (shown.width() < minimumShown || shown.height() < minimumShown)
            continue;
        // The screen showing the largest area wins; on a tie the earlier screen stays, because the
        // comparison is strict.
        if (shown.width() * shown.height() > bestShown) {
            bestShown = shown.width() * shown.height();
            best = screen;
        }
    }
    if (best.isNull())
        return QRect();
    // For example, saved (1800,100, 800x600) on screen (0,0, 1920x1080) keeps its size; left is
    // bounded to 1919 - 800 + 1 = 1120, and top stays 100 because the bound there is 480.
    QRect place(saved.topLeft(), saved.size().boundedTo(best.size()));
    place.moveLeft(qBound(best.left(), place.left(), best.right() - place.width() + 1));
    place.moveTop(qBound(best.top(), place.top(), best.bottom() - place.height() + 1));
    return place;
}

void WindowGeometry::changed()
{
    // Changes while hidden or maximised are not scheduled, so the normal geometry is not
    // overwritten.
    if (m_window->isVisible() && isNormal(m_window))
        m_saveLater.start();
}

void WindowGeometry::save()
{
    // This is checked again because the state may change between scheduling and the timeout.
    if (!isNormal(m_window))
        return;
    // The organisation and application names must match the ones restore() reads.
    QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"))
            .setValue(geometryKey, m_window->geometry());
}
