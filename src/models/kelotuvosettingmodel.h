#ifndef KELOTUVOSETTINGMODEL_H
#define KELOTUVOSETTINGMODEL_H

#include <QObject>
#include <QString>

// The user's preferences, kept in the settings store across runs: the reading mode the pages
// choose, whether new items are announced with a sound, and per account the topic used last.
// Every read and write opens the store afresh, so two objects (or two runs) never hold stale
// copies of each other's values.
class KeloTuvoSettingModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int readMode READ getReadMode WRITE setReadMode NOTIFY readModeChanged)
public:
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

signals:
    void readModeChanged();

private:
    int m_readMode = 0;
};

#endif
