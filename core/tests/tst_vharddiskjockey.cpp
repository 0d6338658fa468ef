#include "vharddiskjockeycopyfile.h"
#include "vharddiskjockeydeletedirectory.h"
#include "vharddiskjockeydeletefile.h"
#include "vharddiskjockeysearch.h"

#include <QtTest>

#include <unistd.h>

using namespace vorlyn;

namespace {

// What a job reported, gathered in the test's thread through queued connections.
struct Outcome
{
    bool done = false;
    QVariant data;
    bool success = false;
    int error = -1;
    bool searchDone = false;
    bool searchBeforeJob = false;
    QStringList names;
};

// A job that only notes the priority it ran at.
class PriorityProbe : public VHardDiskJockey
{
public:
    using VHardDiskJockey::VHardDiskJockey;
    static inline std::atomic<int> s_seen { -1 };

protected:
    bool process(int &) override
    {
        s_seen = int(QThread::currentThread()->priority());
        return true;
    }
};

} // namespace

class tst_VHardDiskJockey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void copiesOverExistingFile();
    void copyFromMissingSourceFailsAtOnce();
    void copyThatKeepsFailingGivesUp();
    void deletesFile();
    void deletingMissingFileFails();
    void deletesFolderTreeWithHiddenEntries();
    void deletingMissingFolderSucceeds();
    void deletingFolderReportsWhatRemains();
    void folderOfFileInfoIsItsParent();
    void searchesWithFiltersAndBounds_data();
    void searchesWithFiltersAndBounds();
    void searchOnMissingFolderReportsEmptyList();
    void runsAtPriorityOfUrgency_data();
    void runsAtPriorityOfUrgency();
    void startAddsOneThreadToPool();

private:
    Outcome run(VHardDiskJockey *job);
    QString path(const QString &name) const { return m_root.filePath(name); }
    static void write(const QString &file, const QByteArray &content = "x");

    QTemporaryDir m_temp;
    QDir m_root;
};

void tst_VHardDiskJockey::init()
{
    m_root = QDir(
        m_temp.path() + QStringLiteral("/") + QString::fromLatin1(QTest::currentTestFunction()));
    m_root.removeRecursively();
    QVERIFY(m_root.mkpath(QStringLiteral(".")));
}

void tst_VHardDiskJockey::write(const QString &file, const QByteArray &content)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

Outcome tst_VHardDiskJockey::run(VHardDiskJockey *job)
{
    auto outcome = std::make_shared<Outcome>();
    connect(job, &VHardDiskJockey::atJobDone, this,
        [outcome](const QVariant &data, bool success, qint32 error) {
            outcome->done = true;
            outcome->data = data;
            outcome->success = success;
            outcome->error = error;
        });
    if (auto *search = qobject_cast<VHardDiskJockeySearch *>(job)) {
        connect(search, &VHardDiskJockeySearch::atSearchDone, this,
            [outcome](const QFileInfoList &entries, const QVariant &) {
                outcome->searchDone = true;
                outcome->searchBeforeJob = !outcome->done;
                for (const QFileInfo &entry : entries)
                    outcome->names << entry.fileName();
            });
    }
    job->start();
    if (!QTest::qWaitFor([outcome]() { return outcome->done; }, 10000))
        qWarning("job did not finish");
    return *outcome;
}

void tst_VHardDiskJockey::copiesOverExistingFile()
{
    write(path(QStringLiteral("source")), "new content");
    write(path(QStringLiteral("target")), "old");
    const Outcome outcome = run(new VHardDiskJockeyCopyFile(
        QFileInfo(path(QStringLiteral("source"))), QFileInfo(path(QStringLiteral("target"))), 42));
    QVERIFY(outcome.success);
    QCOMPARE(outcome.error, 0);
    QCOMPARE(outcome.data, QVariant(42));
    QFile target(path(QStringLiteral("target")));
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("new content"));
}

void tst_VHardDiskJockey::copyFromMissingSourceFailsAtOnce()
{
    const Outcome outcome = run(new VHardDiskJockeyCopyFile(
        path(QStringLiteral("missing")), path(QStringLiteral("target"))));
    QVERIFY(outcome.done);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.error, int(VHardDiskJockey::FileMissingError));
    QVERIFY(!QFile::exists(path(QStringLiteral("target"))));
}

void tst_VHardDiskJockey::copyThatKeepsFailingGivesUp()
{
    write(path(QStringLiteral("source")));
    QElapsedTimer timer;
    timer.start();
    const Outcome outcome = run(new VHardDiskJockeyCopyFile(path(QStringLiteral("source")),
        path(QStringLiteral("no folder/target")), QStringLiteral("d")));
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.error, int(VHardDiskJockey::CopyFailedError));
    QCOMPARE(outcome.data, QVariant(QStringLiteral("d")));
    QVERIFY(timer.elapsed() >= 150); // three attempts, each followed by its wait
    QVERIFY(QFile::exists(path(QStringLiteral("source"))));
}

void tst_VHardDiskJockey::deletesFile()
{
    write(path(QStringLiteral("file")));
    const Outcome outcome
        = run(new VHardDiskJockeyDeleteFile(QFileInfo(path(QStringLiteral("file")))));
    QVERIFY(outcome.success);
    QCOMPARE(outcome.error, 0);
    QVERIFY(!QFile::exists(path(QStringLiteral("file"))));

    // A link whose target is gone is still a file to delete.
    QVERIFY(QFile::link(path(QStringLiteral("gone")), path(QStringLiteral("dangling"))));
    QVERIFY(run(new VHardDiskJockeyDeleteFile(path(QStringLiteral("dangling")))).success);
    QVERIFY(QFileInfo(path(QStringLiteral("dangling"))).symLinkTarget().isEmpty());
}

void tst_VHardDiskJockey::deletingMissingFileFails()
{
    const Outcome outcome = run(new VHardDiskJockeyDeleteFile(path(QStringLiteral("missing"))));
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.error, int(VHardDiskJockey::FileMissingError));
}

void tst_VHardDiskJockey::deletesFolderTreeWithHiddenEntries()
{
    QVERIFY(m_root.mkpath(QStringLiteral("tree/sub/.hidden folder")));
    write(path(QStringLiteral("tree/.hidden")));
    write(path(QStringLiteral("tree/file")));
    write(path(QStringLiteral("tree/sub/.hidden folder/.x")));
    write(path(QStringLiteral("outside")));
    QVERIFY(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("tree/sub/link"))));
    QVERIFY(m_root.mkpath(QStringLiteral("kept")));
    write(path(QStringLiteral("kept/file")));
    QVERIFY(QFile::link(path(QStringLiteral("kept")), path(QStringLiteral("tree/folder link"))));

    const Outcome outcome
        = run(new VHardDiskJockeyDeleteDirectory(QDir(path(QStringLiteral("tree"))), 7, -5));
    QVERIFY(outcome.success);
    QCOMPARE(outcome.error, 0);
    QCOMPARE(outcome.data, QVariant(7));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("tree"))));
    // Links are removed as links; what they point to stays.
    QVERIFY(QFile::exists(path(QStringLiteral("outside"))));
    QVERIFY(QFile::exists(path(QStringLiteral("kept/file"))));
}

void tst_VHardDiskJockey::deletingMissingFolderSucceeds()
{
    const Outcome outcome
        = run(new VHardDiskJockeyDeleteDirectory(path(QStringLiteral("missing"))));
    QVERIFY(outcome.success);
    QCOMPARE(outcome.error, 0);
}

void tst_VHardDiskJockey::deletingFolderReportsWhatRemains()
{
    if (::geteuid() == 0)
        QSKIP("the superuser may delete from a read-only folder");
    QVERIFY(m_root.mkpath(QStringLiteral("tree/locked")));
    write(path(QStringLiteral("tree/locked/.hidden")));
    write(path(QStringLiteral("tree/free")));
    QFile::setPermissions(path(QStringLiteral("tree/locked")), QFile::ReadOwner | QFile::ExeOwner);
    const Outcome outcome = run(new VHardDiskJockeyDeleteDirectory(path(QStringLiteral("tree"))));
    QFile::setPermissions(path(QStringLiteral("tree/locked")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!outcome.success);
    // The file could not go, then neither could its folders: the last failure is reported.
    QCOMPARE(outcome.error, int(VHardDiskJockey::FolderNotRemovedError));
    QVERIFY(QFile::exists(path(QStringLiteral("tree/locked/.hidden"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("tree/free"))));
}

void tst_VHardDiskJockey::folderOfFileInfoIsItsParent()
{
    QVERIFY(m_root.mkpath(QStringLiteral("parent/child")));
    write(path(QStringLiteral("parent/child/file")));
    const Outcome outcome = run(
        new VHardDiskJockeyDeleteDirectory(QFileInfo(path(QStringLiteral("parent/child/file")))));
    QVERIFY(outcome.success);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("parent/child"))));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("parent"))));
}

void tst_VHardDiskJockey::searchesWithFiltersAndBounds_data()
{
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<int>("bound"); // which bounds the test sets, see the switch below
    QTest::addColumn<QStringList>("expected");
    // Files "a.txt" (modified 3 days ago), "b.log" (2 days ago), "c.txt" (1 day ago), folder "sub".
    QTest::newRow("all files by name")
        << QStringList() << 0 << QStringList { "a.txt", "b.log", "c.txt" };
    QTest::newRow("name filter") << QStringList { "*.txt" } << 0
                                 << QStringList { "a.txt", "c.txt" };
    QTest::newRow("minimum modified now") << QStringList() << 1 << QStringList();
    QTest::newRow("minimum modified equal to b")
        << QStringList() << 2 << QStringList { "b.log", "c.txt" };
    QTest::newRow("maximum modified equal to b")
        << QStringList() << 3 << QStringList { "a.txt", "b.log" };
    QTest::newRow("window and filter") << QStringList { "*.txt" } << 4 << QStringList();
    QTest::newRow("maximum read long ago") << QStringList() << 5 << QStringList();
    QTest::newRow("minimum created long ago")
        << QStringList() << 6 << QStringList { "a.txt", "b.log", "c.txt" };
}

void tst_VHardDiskJockey::searchesWithFiltersAndBounds()
{
    QFETCH(QStringList, nameFilters);
    QFETCH(int, bound);
    QFETCH(QStringList, expected);
    const QDateTime now = QDateTime::currentDateTime();
    const QStringList names { "a.txt", "b.log", "c.txt" };
    for (int i = 0; i < names.size(); ++i) {
        QFile file(path(names.at(i)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(now.addDays(i - 3), QFileDevice::FileModificationTime));
    }
    QVERIFY(m_root.mkpath(QStringLiteral("sub/deeper")));
    write(path(QStringLiteral("sub/deeper.txt")));

    const QDateTime b = QFileInfo(path(QStringLiteral("b.log"))).lastModified();
    auto *job = nameFilters.isEmpty()
        ? new VHardDiskJockeySearch(m_root, QDir::Files, QDir::Name, QStringLiteral("search"))
        : new VHardDiskJockeySearch(
            m_root, nameFilters, QDir::Files, QDir::Name, QStringLiteral("search"));
    switch (bound) {
    case 1:
        job->setMinimumLastModified(now);
        break;
    case 2:
        job->setMinimumLastModified(b);
        break;
    case 3:
        job->setMaximumLastModified(b);
        break;
    case 4:
        job->setMinimumLastModified(b);
        job->setMaximumLastModified(b);
        break;
    case 5:
        job->setMaximumLastRead(now.addYears(-10));
        break;
    case 6:
        job->setMinimumCreated(now.addYears(-10));
        break;
    }
    QCOMPARE(job->minimumLastModified(),
        bound == 1                       ? now
            : (bound == 2 || bound == 4) ? b
                                         : QDateTime());
    const Outcome outcome = run(job);
    QVERIFY(outcome.success);
    QCOMPARE(outcome.error, 0);
    QVERIFY(outcome.searchDone);
    QVERIFY(outcome.searchBeforeJob);
    QCOMPARE(outcome.names, expected);
}

void tst_VHardDiskJockey::searchOnMissingFolderReportsEmptyList()
{
    const Outcome outcome = run(new VHardDiskJockeySearch(
        QDir(path(QStringLiteral("missing"))), QDir::AllEntries, QDir::NoSort));
    QVERIFY(outcome.searchDone);
    QVERIFY(outcome.searchBeforeJob);
    QVERIFY(outcome.names.isEmpty());
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.error, int(VHardDiskJockey::FolderMissingError));
}

void tst_VHardDiskJockey::runsAtPriorityOfUrgency_data()
{
    QTest::addColumn<int>("urgency");
    QTest::addColumn<int>("priority");
    QTest::newRow("-200") << -200 << int(QThread::IdlePriority);
    QTest::newRow("-101") << -101 << int(QThread::IdlePriority);
    QTest::newRow("-100") << -100 << int(QThread::LowestPriority);
    QTest::newRow("-1") << -1 << int(QThread::LowestPriority);
    QTest::newRow("0") << 0 << int(QThread::LowPriority);
    QTest::newRow("1") << 1 << int(QThread::NormalPriority);
    QTest::newRow("99") << 99 << int(QThread::NormalPriority);
    QTest::newRow("100") << 100 << int(QThread::HighPriority);
}

void tst_VHardDiskJockey::runsAtPriorityOfUrgency()
{
    QFETCH(int, urgency);
    QFETCH(int, priority);
    auto *job = new PriorityProbe(QVariant(), 0);
    job->setUrgency(urgency); // set before the run: it counts for the run
    QCOMPARE(job->urgency(), urgency);
    PriorityProbe::s_seen = -1;
    QVERIFY(run(job).success);
    QCOMPARE(PriorityProbe::s_seen.load(), priority);
}

void tst_VHardDiskJockey::startAddsOneThreadToPool()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int saved = pool->maxThreadCount();
    const int ideal = qMax(1, QThread::idealThreadCount());
    pool->setMaxThreadCount(ideal);
    QVERIFY(run(new PriorityProbe).success);
    QCOMPARE(pool->maxThreadCount(), ideal + 1);
    QVERIFY(run(new PriorityProbe).success);
    QCOMPARE(pool->maxThreadCount(), ideal + 1);
    pool->setMaxThreadCount(saved);
}

QTEST_GUILESS_MAIN(tst_VHardDiskJockey)

#include "tst_vharddiskjockey.moc"
