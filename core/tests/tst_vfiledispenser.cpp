#include "vfiledispenser.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace vorlyn;

namespace {

// A registrant that takes the files its rule accepts and records every offer.
class Taker : public QObject
{
    Q_OBJECT

public:
    Taker(const QString &name, QStringList *log, std::function<bool(const QString &)> wants)
        : m_name(name)
        , m_log(log)
        , m_wants(std::move(wants))
    { }

    QStringList taken;
    QString lastSource;
    VContactList lastContacts;
    std::function<void()> whileOffered;

public slots:
    void doOnDragADrop(QString source, QStringList &files, VContactList contacts)
    {
        m_log->append(m_name);
        lastSource = source;
        lastContacts = contacts;
        if (whileOffered)
            whileOffered();
        for (auto it = files.begin(); it != files.end();) {
            if (m_wants(*it)) {
                taken << *it;
                it = files.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    QString m_name;
    QStringList *m_log;
    std::function<bool(const QString &)> m_wants;
};

bool isPicture(const QString &file)
{
    return file.endsWith(QLatin1String(".jpg")) || file.endsWith(QLatin1String(".png"));
}

bool everything(const QString &)
{
    return true;
}

} // namespace

class tst_VFileDispenser : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void emptyListOffersNothing();
    void filesGoToTheEagerestTaker_data();
    void filesGoToTheEagerestTaker();
    void equalCravingsAreAskedByName();
    void registeringAgainReplaces();
    void unregisteredNameIsNotAsked();
    void destroyedReceiverIsSkipped();
    void filesNobodyTakesStayWithTheCaller();
    void incompatibleSlotIsSkipped();
    void receiverGetsSourceAndContacts();
    void receiverMayUnregisterWhileOffered();

private:
    VFileDispenser &dispenser() { return VFileDispenser::instance(); }
    QStringList m_log;
    QStringList m_names;
    void registerTaker(
        const QString &name, Taker *taker, VFileDispenser::VFileDispenserCravingType craving)
    {
        dispenser().doRegister(
            name, taker, SLOT(doOnDragADrop(QString, QStringList &, VContactList)), craving);
        m_names << name;
    }
};

void tst_VFileDispenser::cleanup()
{
    for (const QString &name : std::as_const(m_names))
        dispenser().unregister(name);
    m_names.clear();
    m_log.clear();
}

void tst_VFileDispenser::emptyListOffersNothing()
{
    Taker all(QStringLiteral("all"), &m_log, everything);
    registerTaker(QStringLiteral("all"), &all, VFileDispenser::CravingStrong);
    QStringList files;
    QVERIFY(dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContactList()));
    QVERIFY(m_log.isEmpty());
}

void tst_VFileDispenser::filesGoToTheEagerestTaker_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("toSlideshow");
    QTest::addColumn<QStringList>("toFiletransfer");
    QTest::addColumn<QStringList>("asked");

    QTest::newRow("pictures and a document")
        << QStringList { "/a.jpg", "/doc.pdf", "/b.png" } << QStringList { "/a.jpg", "/b.png" }
        << QStringList { "/doc.pdf" } << QStringList { "slideshow", "filetransfer" };
    QTest::newRow("pictures only")
        << QStringList { "/a.jpg", "/b.png" } << QStringList { "/a.jpg", "/b.png" } << QStringList()
        << QStringList { "slideshow" };
    QTest::newRow("documents only")
        << QStringList { "/doc.pdf" } << QStringList() << QStringList { "/doc.pdf" }
        << QStringList { "slideshow", "filetransfer" };
}

void tst_VFileDispenser::filesGoToTheEagerestTaker()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, toSlideshow);
    QFETCH(QStringList, toFiletransfer);
    QFETCH(QStringList, asked);

    Taker slideshow(QStringLiteral("slideshow"), &m_log, isPicture);
    Taker filetransfer(QStringLiteral("filetransfer"), &m_log, everything);
    // Registered in the opposite order of eagerness, and "filetransfer" sorts first by name:
    // only the craving decides.
    registerTaker(QStringLiteral("filetransfer"), &filetransfer, VFileDispenser::CravingWeak);
    registerTaker(QStringLiteral("slideshow"), &slideshow, VFileDispenser::CravingNormal);

    QVERIFY(dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContact(7)));
    QVERIFY(files.isEmpty());
    QCOMPARE(slideshow.taken, toSlideshow);
    QCOMPARE(filetransfer.taken, toFiletransfer);
    QCOMPARE(m_log, asked);
}

void tst_VFileDispenser::equalCravingsAreAskedByName()
{
    Taker beta(QStringLiteral("beta"), &m_log, everything);
    Taker alpha(QStringLiteral("alpha"), &m_log, isPicture);
    registerTaker(QStringLiteral("beta"), &beta, VFileDispenser::CravingNormal);
    registerTaker(QStringLiteral("alpha"), &alpha, VFileDispenser::CravingNormal);

    QStringList files { "/a.jpg", "/doc.pdf" };
    QVERIFY(dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContactList()));
    QCOMPARE(m_log, (QStringList { "alpha", "beta" }));
    QCOMPARE(alpha.taken, QStringList { "/a.jpg" });

    m_log.clear();
    files = QStringList { "/a.jpg" };
    QVERIFY(dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContactList()));
    QCOMPARE(m_log, QStringList { "alpha" }); // alpha took all: beta is not asked
}

void tst_VFileDispenser::registeringAgainReplaces()
{
    Taker first(QStringLiteral("first"), &m_log, everything);
    Taker second(QStringLiteral("second"), &m_log, everything);
    Taker other(QStringLiteral("other"), &m_log, everything);
    registerTaker(QStringLiteral("x"), &first, VFileDispenser::CravingWeak);
    registerTaker(QStringLiteral("other"), &other, VFileDispenser::CravingNormal);
    registerTaker(QStringLiteral("x"), &second, VFileDispenser::CravingStrong);

    QStringList files { "/a.txt" };
    QVERIFY(dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContactList()));
    QCOMPARE(m_log, QStringList { "second" });
    QVERIFY(first.taken.isEmpty());
}

void tst_VFileDispenser::unregisteredNameIsNotAsked()
{
    Taker taker(QStringLiteral("taker"), &m_log, everything);
    registerTaker(QStringLiteral("taker"), &taker, VFileDispenser::CravingStrong);
    dispenser().unregister(QStringLiteral("taker"));
    dispenser().unregister(QStringLiteral("never registered"));

    QStringList files { "/a.txt" };
    QVERIFY(!dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContactList()));
    QVERIFY(m_log.isEmpty());
}

void tst_VFileDispenser::destroyedReceiverIsSkipped()
{
    auto *gone = new Taker(QStringLiteral("gone"), &m_log, everything);
    Taker late(QStringLiteral("late"), &m_log, everything);
    registerTaker(QStringLiteral("gone"), gone, VFileDispenser::CravingStrong);
    registerTaker(QStringLiteral("late"), &late, VFileDispenser::CravingWeak);
    delete gone;

    QStringList files { "/a.txt" };
    QVERIFY(dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContactList()));
    QCOMPARE(m_log, QStringList { "late" });
}

void tst_VFileDispenser::filesNobodyTakesStayWithTheCaller()
{
    Taker slideshow(QStringLiteral("slideshow"), &m_log, isPicture);
    registerTaker(QStringLiteral("slideshow"), &slideshow, VFileDispenser::CravingNormal);

    QStringList files { "/a.jpg", "/doc.pdf", "/notes.txt" };
    QVERIFY(!dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContactList()));
    QCOMPARE(files, (QStringList { "/doc.pdf", "/notes.txt" }));

    const QStringList mine { "/c.jpg", "/doc.pdf" };
    dispenser().dispense(QStringLiteral("chat"), mine, VContact(3));
    QCOMPARE(mine.size(), 2); // the plain form works on a copy
    QCOMPARE(slideshow.taken, (QStringList { "/a.jpg", "/c.jpg" }));
}

void tst_VFileDispenser::incompatibleSlotIsSkipped()
{
    Taker wrong(QStringLiteral("wrong"), &m_log, everything);
    Taker right(QStringLiteral("right"), &m_log, everything);
    dispenser().doRegister(QStringLiteral("wrong"), &wrong, SLOT(doOnDragADrop(QString)),
        VFileDispenser::CravingStrong);
    m_names << QStringLiteral("wrong");
    registerTaker(QStringLiteral("right"), &right, VFileDispenser::CravingWeak);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QObject::connect")));
    QStringList files { "/a.txt" };
    QVERIFY(dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContactList()));
    QCOMPARE(m_log, QStringList { "right" });
}

void tst_VFileDispenser::receiverGetsSourceAndContacts()
{
    Taker taker(QStringLiteral("taker"), &m_log, everything);
    registerTaker(QStringLiteral("taker"), &taker, VFileDispenser::CravingNormal);

    dispenser().dispense(QStringLiteral("slideshow"), QStringList { "/a" }, VContactList { 4, 9 });
    QCOMPARE(taker.lastSource, QStringLiteral("slideshow"));
    QCOMPARE(taker.lastContacts, (VContactList { 4, 9 }));

    dispenser().dispense(QStringLiteral("chat"), QStringList { "/a" }, VContact(12));
    QCOMPARE(taker.lastSource, QStringLiteral("chat"));
    QCOMPARE(taker.lastContacts, VContactList { 12 });
}

void tst_VFileDispenser::receiverMayUnregisterWhileOffered()
{
    Taker first(QStringLiteral("first"), &m_log, isPicture);
    Taker second(QStringLiteral("second"), &m_log, everything);
    first.whileOffered = [this] {
        dispenser().unregister(QStringLiteral("first"));
        dispenser().unregister(QStringLiteral("second"));
    };
    registerTaker(QStringLiteral("first"), &first, VFileDispenser::CravingStrong);
    registerTaker(QStringLiteral("second"), &second, VFileDispenser::CravingWeak);

    QStringList files { "/a.jpg", "/doc.pdf" };
    QVERIFY(dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContactList()));
    QCOMPARE(m_log, (QStringList { "first", "second" })); // this offer was already under way

    m_log.clear();
    files = QStringList { "/a.jpg" };
    QVERIFY(!dispenser().dispenseOrElse(QStringLiteral("chat"), files, VContactList()));
    QVERIFY(m_log.isEmpty());
}

QTEST_GUILESS_MAIN(tst_VFileDispenser)
#include "tst_vfiledispenser.moc"
