#include "app/update/UpdateAddress.h"

#include <QTest>

class UpdateAddressTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void aFeedIsAskedOverASecureConnectionOrOnThisMachine_data();
    void aFeedIsAskedOverASecureConnectionOrOnThisMachine();
    void whatAFeedLeadsToIsNoLessSecure_data();
    void whatAFeedLeadsToIsNoLessSecure();
};

void UpdateAddressTest::aFeedIsAskedOverASecureConnectionOrOnThisMachine_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<bool>("isAllowed");
    const auto row = [](const char *feed, bool isAllowed) {
        QTest::newRow(feed) << QString::fromLatin1(feed) << isAllowed;
    };
    row("https://vantorel.org/feed.xml", true);
    row("HTTPS://vantorel.org/feed.xml", true);
    row("https://127.0.0.1:8443/", true);
    row("http://127.0.0.1:8080/feed", true);
    row("http://127.8.9.1/feed", true);
    row("http://[::1]/feed", true);
    row("http://localhost/feed", true);
    row("http://vantorel.org/feed.xml", false);
    row("http://localhost.vantorel.org/", false);
    row("http://127.0.0.1.vantorel.org/", false);
    row("http://192.168.0.1/", false);
    row("http://0.0.0.0/", false);
    row("ftp://127.0.0.1/", false);
    row("file:///etc/passwd", false);
    row("file://localhost/etc/passwd", false);
    row("data:,x", false);
    row("https:///feed", false);
    row("https://user@vantorel.org/", false);
    row("https://user:word@vantorel.org/", false);
    row("//vantorel.org/feed", false);
    row("/feed", false);
    row("", false);
}

void UpdateAddressTest::aFeedIsAskedOverASecureConnectionOrOnThisMachine()
{
    QFETCH(QString, feed);
    QFETCH(bool, isAllowed);
    QCOMPARE(UpdateAddress::isFeedAllowed(QUrl(feed)), isAllowed);
}

void UpdateAddressTest::whatAFeedLeadsToIsNoLessSecure_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("isAllowed");
    const QString secure = QStringLiteral("https://a.org/feed");
    const QString own = QStringLiteral("http://127.0.0.1:8080/feed");
    const QString plain = QStringLiteral("http://a.org/feed");
    QTest::newRow("secure to secure") << secure << QStringLiteral("https://b.org/x") << true;
    QTest::newRow("secure to plain") << secure << plain << false;
    QTest::newRow("secure to this machine") << secure << own << false;
    QTest::newRow("this machine to itself") << own << QStringLiteral("http://localhost/x") << true;
    QTest::newRow("this machine to secure") << own << secure << true;
    QTest::newRow("this machine to plain") << own << plain << false;
    QTest::newRow("to a file") << own << QStringLiteral("file:///etc/passwd") << false;
}

void UpdateAddressTest::whatAFeedLeadsToIsNoLessSecure()
{
    QFETCH(QString, feed);
    QFETCH(QString, url);
    QFETCH(bool, isAllowed);
    QCOMPARE(UpdateAddress::isAllowed(QUrl(url), QUrl(feed)), isAllowed);
}

QTEST_MAIN(UpdateAddressTest)
#include "UpdateAddressTest.moc"
