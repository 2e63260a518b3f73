#ifndef DESKTOPNOTIFIER_H
#define DESKTOPNOTIFIER_H

#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

// One desktop notification at a time through the session's notification service
// (org.freedesktop.Notifications on the session bus). A new one takes the place of the one still
// shown. Without a session bus or without the service nothing is shown and nothing is reported:
// the notification is a courtesy, not something the caller has to handle.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    explicit DesktopNotifier(QObject *parent = nullptr);

    // Shows text as the notification's summary; activating it emits activated().
    void show(const QString &text);

signals:
    // The user activated the notification shown last (its default action).
    void activated();

private slots:
    void notifyFinished(QDBusPendingCallWatcher *call);
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    uint m_shown = 0; // the service's id of the notification shown, 0 for none
};

#endif
