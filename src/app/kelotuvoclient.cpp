/*
 * Owns the main view and turns application activation and display state into the client's signals.
 * The event filter installed on the application instance sees the application's events and emits
 * switchToDeactivate or switchToActivate. DisplayState changes become sleep or wakeup.
 * showExpanded() picks a full-screen view or a restored desktop window by the platform's name.
 */
#include "kelotuvoclient.h"

#include "kelotuvofuncview.h"
#include "windowgeometry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

KeloTuvoClient::KeloTuvoClient()
    : m_funcView(new KeloTuvoFuncView(this))
{
    QCoreApplication::instance()->installEventFilter(this);
    connect(&m_displayState, &DisplayState::displayStateChanged,
            this, &KeloTuvoClient::displayStateChanged);
}

KeloTuvoClient::~KeloTuvoClient()
{
    // The client is passed to the view only as a client, not as a QObject parent, so the view is
    // deleted by hand.
    delete m_funcView;
}

void KeloTuvoClient::showExpanded()
{
    // In a desktop session the window keeps its size and place from run to run; on a device
    // without windows around it, it fills the screen.
    const QString platform = QGuiApplication::platformName();
    // X11, any Wayland variant, Windows and macOS count as desktops; every other platform gets a
    // full-screen view.
    const bool desktop = platform == QLatin1String("xcb")
        || platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows")
        || platform == QLatin1String("cocoa");
    if (!desktop) {
        m_funcView->showFullScreen();
        return;
    }
    (new WindowGeometry(m_funcView))->restore();
    m_funcView->show();
}

bool KeloTuvoClient::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::ApplicationDeactivate)
        emit switchToDeactivate();
    else if (event->type() == QEvent::ApplicationActivate)
        emit switchToActivate();
    // The filter only watches: it returns the base result, so every event still reaches its
    // receiver.
    return QObject::eventFilter(obj, event);
}

void KeloTuvoClient::displayStateChanged(DisplayState::State state)
{
    if (state == DisplayState::On)
        emit wakeup();
    else if (state == DisplayState::Off)
        emit sleep();
}
