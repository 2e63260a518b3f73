#include "kelotuvomessagelistmodel.h"
#include "kelotuvomodel.h"
#include "kelotuvomodelcontentdetail.h"
#include "liststore.h"
#include "statushandlers.h"
#include "statusrecords.h"
#include "timetext.h"
#include "userhandlers.h"
#include "userrecords.h"
#include "xmlparse.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <ctime>

// The times of posts, comments and messages as the reader sees them: the service writes them on
// its own clock with the offset beside them, the reader here lives three hours behind UTC.

namespace {

// The reader's "now" in every case: 13 December 2026, 12:00 UTC, 09:00 on the reader's clock.
QDateTime readerNow()
{
    return QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);
}

// A direct-message reply with one message written at serviceTime.
QByteArray messageReply(const QByteArray &serviceTime)
{
    return "<direct_messages><direct_message><id>3003</id><text>hello</text>"
           "<sender_id>51</sender_id><recipient_id>1</recipient_id>"
           "<created_at>" + serviceTime + "</created_at>"
           "<sender_screen_name>sender</sender_screen_name>"
           "<recipient_screen_name>me</recipient_screen_name>"
           "<sender><id>51</id><screen_name>sender</screen_name>"
           "<created_at>Fri Aug 28 00:00:00 +0800 2009</created_at></sender>"
           "<recipient><id>1</id><screen_name>me</screen_name></recipient>"
           "</direct_message></direct_messages>";
}

} // namespace

class TestTimeText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void forReader_data();
    void forReader();
    void exact_data();
    void exact();
    void messageRowsGoThroughTheSameText_data();
    void messageRowsGoThroughTheSameText();
    void postPageGoesThroughTheSameText();
};

void TestTimeText::initTestCase()
{
    QCOMPARE(readerNow().toLocalTime().time(), QTime(9, 0));
    ListStore::GetInstance()->createConnection("QSQLITE", "KeloTuvoClient.db");
}

void TestTimeText::cleanupTestCase()
{
    delete KeloTuvoModel::GetInstance();
}

void TestTimeText::forReader_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("serviceTime");
    QTest::addColumn<QString>("shown");

    const QString gb = "en_GB";
    const QString us = "en_US";
    QTest::newRow("now, +0800") << gb << "Sun Dec 13 20:00:00 +0800 2026" << "now";
    QTest::newRow("half a minute ago, +0000") << gb << "Sun Dec 13 11:59:30 +0000 2026" << "now";
    // The service's clock may run a little ahead of the reader's.
    QTest::newRow("a minute ahead, +0800") << gb << "Sun Dec 13 20:01:00 +0800 2026" << "now";
    QTest::newRow("5 min, -0500") << gb << "Sun Dec 13 06:55:00 -0500 2026" << "5 min";
    QTest::newRow("59 min, +0800") << gb << "Sun Dec 13 19:01:00 +0800 2026" << "59 min";
    QTest::newRow("3 h, +0000") << gb << "Sun Dec 13 09:00:00 +0000 2026" << "3 h";
    QTest::newRow("early today, the service's day too")
            << gb << "Sun Dec 13 11:30:00 +0800 2026" << "8 h";
    // The service's 13 December is still the 12th on the reader's clock.
    QTest::newRow("yesterday, the service's today")
            << gb << "Sun Dec 13 10:30:00 +0800 2026" << "yesterday 23:30";
    QTest::newRow("yesterday, -0500") << gb << "Sat Dec 12 19:04:00 -0500 2026" << "yesterday 21:04";
    QTest::newRow("yesterday, the locale's clock")
            << us << "Sat Dec 12 19:04:00 -0500 2026" << "yesterday 9:04 PM";
    QTest::newRow("two days ago, no year") << gb << "Fri Dec 11 21:00:00 +0800 2026" << "11/12";
    QTest::newRow("this year, the locale's order")
            << us << "Fri Dec 11 21:00:00 +0800 2026" << "12/11";
    QTest::newRow("spring this year") << gb << "Fri Mar 20 12:00:00 +0000 2026" << "20/03";
    // New year in UTC is still the old year on the reader's clock.
    QTest::newRow("last year on the reader's clock")
            << gb << "Thu Jan 01 02:00:00 +0000 2026" << "31/12/2025";
    QTest::newRow("long ago, +0800") << gb << "Tue Nov 30 15:49:25 +0800 2010" << "30/11/2010";
    QTest::newRow("long ago, the locale's form") << us << "Tue Nov 30 15:49:25 +0800 2010" << "11/30/10";
    // A clock far ahead: the time of day, or the date, as for any other moment.
    QTest::newRow("later today") << gb << "Sun Dec 13 18:00:00 +0000 2026" << "15:00";
    QTest::newRow("tomorrow") << gb << "Mon Dec 14 20:00:00 +0800 2026" << "14/12";
    QTest::newRow("extra blanks") << gb << "  Sun Dec 13  06:55:00 -0500   2026 " << "5 min";

    // Anything else is shown as the service gave it.
    for (const char *malformed : {"", "yesterday", "Tue Nov 30 15:49:25 2010",
                                  "Tue Nov 31 15:49:25 +0800 2010", "Tue Nov 30 25:49:25 +0800 2010",
                                  "Tue Noe 30 15:49:25 +0800 2010", "Tue Nov 30 15:49:25 +08 2010",
                                  "Tue Nov 30 15:49:25 +0800 2010 extra", "Mar 30 12:34",
                                  "Tue Nov xx 15:49:25 +0800 2010", "Tue Nov 30 15:49:25 +0800 yyyy"})
        QTest::newRow(qPrintable(QString("malformed: \"%1\"").arg(malformed)))
                << gb << malformed << malformed;
}

void TestTimeText::forReader()
{
    QFETCH(QString, locale);
    QFETCH(QString, serviceTime);
    QLocale::setDefault(QLocale(locale));
    QTEST(TimeText::forReader(serviceTime, readerNow()), "shown");
    // The same moment asked for in another zone's terms reads the same.
    QTEST(TimeText::forReader(serviceTime, readerNow().toOffsetFromUtc(8 * 3600)), "shown");
}

void TestTimeText::exact_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("serviceTime");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en_GB") << "en_GB" << "Tue Nov 30 15:49:25 +0800 2010" << "30/11/2010 04:49";
    QTest::newRow("en_US") << "en_US" << "Tue Nov 30 15:49:25 +0800 2010" << "11/30/10 4:49 AM";
    // The C locale's short time has seconds; the exact time is to the minute.
    QTest::newRow("C") << "C" << "Tue Nov 30 15:49:25 -0500 2010" << "30 Nov 2010 17:49";
    QTest::newRow("malformed") << "en_GB" << "Tue Nov 30 15:49:25" << "Tue Nov 30 15:49:25";
}

void TestTimeText::exact()
{
    QFETCH(QString, locale);
    QFETCH(QString, serviceTime);
    QLocale::setDefault(QLocale(locale));
    QTEST(TimeText::exact(serviceTime), "shown");
}

void TestTimeText::messageRowsGoThroughTheSameText_data()
{
    QTest::addColumn<QString>("serviceTime");
    QTest::addColumn<QString>("dateInfo");
    QTest::addColumn<QString>("shown");
    QTest::newRow("from the service")
            << "Sun Dec 13 19:55:00 +0800 2026" << "Dec 13 19:55" << "5 min";
    // Parked by a version whose cache kept the short time only: shown as it was.
    QTest::newRow("parked without its whole time") << "" << "Mar 30 12:34" << "Mar 30 12:34";
}

void TestTimeText::messageRowsGoThroughTheSameText()
{
    QFETCH(QString, serviceTime);
    QFETCH(QString, dateInfo);
    QLocale::setDefault(QLocale("en_GB"));
    auto *messages = new QList<MessageItem *>;
    if (serviceTime.isEmpty()) {
        auto *message = new MessageItem;
        message->m_messageId = "3003";
        message->m_createAt = dateInfo;
        messages->append(message);
    } else {
        XmlHandlerMessageList handler(messages);
        QCOMPARE(runXmlHandler(handler, messageReply(serviceTime.toLatin1())), 200);
        QCOMPARE(messages->size(), 1);
    }

    KeloTuvoMessageListModel model(KeloTuvoModel::GetInstance(), ListStore::GetInstance());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.getMessageList(messages, 200);
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    const QHash<int, QByteArray> roles = model.roleNames();
    QCOMPARE(roles.value(KeloTuvoMessageListModel::DateInfoRole), QByteArray("dateInfo"));
    QCOMPARE(roles.value(KeloTuvoMessageListModel::ServiceTimeRole), QByteArray("serviceTime"));
    QCOMPARE(row.data(KeloTuvoMessageListModel::DateInfoRole).toString(), dateInfo);
    QTEST(TimeText::forReader(row.data(KeloTuvoMessageListModel::ServiceTimeRole).toString(),
                              readerNow()),
          "shown");
}

void TestTimeText::postPageGoesThroughTheSameText()
{
    QLocale::setDefault(QLocale("en_GB"));
    auto *post = new StatusShowItem;
    XmlHandlerStatusShow handler(post);
    QCOMPARE(runXmlHandler(handler, "<status><created_at>Sun Dec 13 19:55:00 +0800 2026"
                                    "</created_at><id>11488058246</id><text>hi</text></status>"),
             200);
    KeloTuvoModelContentDetail detail;
    detail.getKeloTuvoDetailFinished(post, 200);
    // The old display form stays as it was; the whole time reads on the reader's clock.
    QCOMPARE(detail.getStatusCreateTime(), QString("2026 Dec 13 19:55:00"));
    QCOMPARE(detail.property("statusServiceTime").toString(),
             QString("Sun Dec 13 19:55:00 +0800 2026"));
    QCOMPARE(TimeText::exact(detail.getStatusServiceTime()), QString("13/12/2026 08:55"));
    QCOMPARE(TimeText::forReader(detail.getStatusServiceTime(), readerNow()), QString("5 min"));
}

int main(int argc, char *argv[])
{
    // The reader's zone, set before any time is converted: UTC-3, without summer time.
    qputenv("TZ", "<-03>3");
    tzset();
    QCoreApplication app(argc, argv);
    TestTimeText test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timetext.moc"
