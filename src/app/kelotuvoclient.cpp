#include "kelotuvoclient.h"

#include "kelotuvofuncview.h"

#include <QCoreApplication>
#include <QEvent>

KeloTuvoClient::KeloTuvoClient()
    : m_funcView(new KeloTuvoFuncView(this))
{
    QCoreApplication::instance()->installEventFilter(this);
    connect(&m_displayState, &DisplayState::displayStateChanged,
            this, &KeloTuvoClient::displayStateChanged);
}

KeloTuvoClient::~KeloTuvoClient()
{
    delete m_funcView;
}

void KeloTuvoClient::showExpanded()
{
    m_funcView->showFullScreen();
}

bool KeloTuvoClient::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::ApplicationDeactivate)
        emit switchToDeactivate();
    else if (event->type() == QEvent::ApplicationActivate)
        emit switchToActivate();
    return QObject::eventFilter(obj, event);
}

void KeloTuvoClient::displayStateChanged(DisplayState::State state)
{
    if (state == DisplayState::On)
        emit wakeup();
    else if (state == DisplayState::Off)
        emit sleep();
}
