#ifndef DISPLAYSTATE_H
#define DISPLAYSTATE_H

#include <QObject>

// Whether the display is on, dimmed or off. On the desktop the session's screen saver stands
// for the display: active is Off, inactive is On. Without a session bus nothing changes
// unless setDisplayState() is called.
class DisplayState : public QObject
{
    Q_OBJECT
public:
    enum State { Off = -1, Dimmed = 0, On = 1 };
    Q_ENUM(State)

    explicit DisplayState(QObject *parent = nullptr);

    State get() const { return m_state; }

public slots:
    void setDisplayState(DisplayState::State state);

signals:
    void displayStateChanged(DisplayState::State state);

private slots:
    void screenSaverActiveChanged(bool active);

private:
    State m_state = On;
};

#endif
