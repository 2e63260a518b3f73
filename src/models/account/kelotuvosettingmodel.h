#ifndef KELOTUVOSETTINGMODEL_H
#define KELOTUVOSETTINGMODEL_H

#include <QObject>
#include <QString>

// The user's preferences, kept in the settings store across runs: the reading mode the pages
// choose, whether new items are announced with a sound and on the desktop, the size of the
// pages' text, and per account the topic used last.
// Every read and write opens the store afresh, so two objects (or two runs) never hold stale
// copies of each other's values.
class KeloTuvoSettingModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int readMode READ getReadMode WRITE setReadMode NOTIFY readModeChanged)
    // Whether new items are announced by a desktop notification while the window is behind.
    Q_PROPERTY(bool desktopNotifications READ desktopNotifications WRITE setDesktopNotifications
                   NOTIFY desktopNotificationsChanged)
    // The step of the pages' text size, 0 (normal) to textSizeSteps - 1, stored when set; the
    // pages multiply their font sizes by textScale.
    Q_PROPERTY(int textSize READ textSize WRITE setTextSize NOTIFY textSizeChanged)
    Q_PROPERTY(qreal textScale READ textScale NOTIFY textSizeChanged)
public:
    static constexpr int textSizeSteps = 3;

    explicit KeloTuvoSettingModel(QObject *parent = nullptr);

    int getReadMode() const { return m_readMode; }
    void setReadMode(int readMode);

    // Stores the mode without changing the property; readReadMode() loads it into the property.
    Q_INVOKABLE void saveReadMode(int readMode);
    Q_INVOKABLE void readReadMode();
    Q_INVOKABLE void saveAudioMode(bool audioMode);
    Q_INVOKABLE bool readAudioMode();
    Q_INVOKABLE void saveRecentTopic(QString userId, QString recentTopic);
    Q_INVOKABLE QString loadRecentTopic(QString userId);

    bool desktopNotifications() const;
    void setDesktopNotifications(bool on);

    int textSize() const { return m_textSize; }
    void setTextSize(int step);
    qreal textScale() const;

signals:
    void readModeChanged();
    void desktopNotificationsChanged();
    void textSizeChanged();

private:
    int m_readMode = 0;
    int m_textSize = 0;
};

#endif
