#ifndef KELOTUVOLISTMODEL_H
#define KELOTUVOLISTMODEL_H

#include <QAbstractListModel>
#include <QString>

// What every list of posts or comments shows its page besides the rows: the time of the last
// refresh, whether parked rows wait in the cache, and whether a fetch is under way. Busy is true
// from the moment a request is sent (or a cache read announced) until its answer is taken.
class KeloTuvoListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString reflashTime READ reflashTime NOTIFY reflashTimeChanged)
    Q_PROPERTY(bool isReadingDB READ isReadingDB NOTIFY readingDBChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    // What a paging call asks for: the newest rows, newer rows, or older rows.
    enum ERequireType { ERefresh = 0, EScrollUp = 1, EScrollDown = 2 };
    Q_ENUM(ERequireType)

    using QAbstractListModel::QAbstractListModel;

    QString reflashTime() const { return m_reflashTime; }
    bool isReadingDB() const { return m_isReadingDB; }
    bool busy() const { return m_busy; }

    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // "Tue Nov 30 15:49:25 +0800 2010" -> "2010 Nov 30 15:49:25"; "" for fewer than six parts.
    static QString changeToKeloTime(const QString &created_at);

signals:
    void reflashTimeChanged();
    void readingDBChanged();
    void busyChanged();

protected:
    static bool isRequireType(int type) { return type >= ERefresh && type <= EScrollDown; }
    // The refresh time becomes now, "HH:MM:SS".
    void stampReflashTime();
    // Always signals: the page re-reads the flag after every answer.
    void setReadingDB(bool reading);
    void setBusy(bool busy);

private:
    QString m_reflashTime;
    bool m_isReadingDB = false;
    bool m_busy = false;
};

#endif
