#ifndef WINDOWGEOMETRY_H
#define WINDOWGEOMETRY_H

#include <QObject>
#include <QRect>
#include <QTimer>
#include <QVector>

class QWindow;

// Keeps a desktop window's size and place across runs in the settings store. restore() puts the
// window where it was when that place is still on a screen; from then on each change of size or
// place is stored a moment after the last one (a drag stores once), and at once when the window
// is hidden or closed. A maximised or full-screen window keeps the place it had before.
class WindowGeometry : public QObject
{
    Q_OBJECT
public:
    // Owned by the window.
    explicit WindowGeometry(QWindow *window);

    void restore();

    // Where a window saved at saved goes now, given the available areas of the screens: on the
    // screen that shows most of it, made to fit that screen whole. A null rectangle when no
    // screen shows a useful part of it (a screen since removed, a smaller screen).
    static QRect usable(const QRect &saved, const QVector<QRect> &screens);

private:
    void changed();
    void save();

    QWindow *m_window;
    QTimer m_saveLater;
};

#endif
