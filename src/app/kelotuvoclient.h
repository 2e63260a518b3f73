#ifndef KELOTUVOCLIENT_H
#define KELOTUVOCLIENT_H

#include "displaystate.h"
#include "interfacelanguage.h"

#include <QObject>

class KeloTuvoFuncView;

// The application object: owns the main view and turns activation and display changes into
// the four signals that drive background polling.
class KeloTuvoClient : public QObject
{
    Q_OBJECT
public:
    enum ScreenOrientation {
        ScreenOrientationLockPortrait = 0,
        ScreenOrientationLockLandscape = 1,
        ScreenOrientationAuto = 2
    };

    KeloTuvoClient();
    ~KeloTuvoClient() override;

    // The page layout follows the device; nothing to do.
    void setOrientation(ScreenOrientation) {}
    void showExpanded();

    KeloTuvoFuncView *view() const { return m_funcView; }
    DisplayState *displayState() { return &m_displayState; }

    bool eventFilter(QObject *obj, QEvent *event) override;

signals:
    void switchToDeactivate();
    void switchToActivate();
    void sleep();
    void wakeup();

public slots:
    void displayStateChanged(DisplayState::State state);

private:
    // Made first: the pages the view loads read their texts in the reader's language.
    InterfaceLanguage m_language;
    KeloTuvoFuncView *m_funcView;
    DisplayState m_displayState;
};

#endif
