/*
 * Tracks the display state and reports each real change of it; on a connected session bus, the
 * screen saver's ActiveChanged signal drives the state, and otherwise only explicit
 * setDisplayState() calls change it.
 */
#include "displaystate.h"

#include <QDBusConnection>

DisplayState::DisplayState(QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // An empty service name matches this signal from any sender on that path and interface.
    if (bus.isConnected())
        bus.connect(QString(), QStringLiteral("/org/freedesktop/ScreenSaver"),
                    QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"),
                    this, SLOT(screenSaverActiveChanged(bool)));
}

void DisplayState::setDisplayState(DisplayState::State state)
{
    // Equal states are dropped, so two screen-saver activations in a row emit Off only once.
    if (state == m_state)
        return;
    m_state = state;
    emit displayStateChanged(state);
}

void DisplayState::screenSaverActiveChanged(bool active)
{
    setDisplayState(active ? Off : On);
}
