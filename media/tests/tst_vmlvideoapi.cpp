#include "vmlv4l2videoapi.h"
#include "vmlvideoapi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;

namespace tst_vmlvideoapi {

// A video API of named devices, for a machine without a camera.
class ListedVideoApi : public VMLVideoApi
{
public:
    QList<VMLVideoDevice> devices() const override { return m_devices; }
    QList<VMLVideoDevice> m_devices;
};

} // namespace tst_vmlvideoapi

// The video APIs: the Linux one reads the kernel's device list (here a folder laid out the same
// way), finding a device by name and the first usable device.
class tst_VMLVideoApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheKernelsCaptureDevices_data();
    void listsTheKernelsCaptureDevices();
    void findsDevicesByName();
    void firstUsableDeviceOfTheDefaultApi();
};

void tst_VMLVideoApi::listsTheKernelsCaptureDevices_data()
{
    QTest::addColumn<QStringList>("entries"); // "<folder>=<name>"; no "=": no name file
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("none") << QStringList() << QStringList() << QStringList();
    QTest::newRow("two, in order")
        << QStringList { QStringLiteral("video1=USB camera\n"), QStringLiteral("video0=Front") }
        << QStringList { QStringLiteral("Front"), QStringLiteral("USB camera") }
        << QStringList { QStringLiteral("/dev/video0"), QStringLiteral("/dev/video1") };
    QTest::newRow("without a name, and not a video device") << QStringList {
        QStringLiteral("video0"), QStringLiteral("vbi0=Teletext"), QStringLiteral("video2=  ")
    } << QStringList() << QStringList();
}

void tst_VMLVideoApi::listsTheKernelsCaptureDevices()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, names);
    QFETCH(QStringList, paths);
    QTemporaryDir sys;
    QVERIFY(sys.isValid());
    for (const QString &entry : std::as_const(entries)) {
        const QString folder = entry.section(QLatin1Char('='), 0, 0);
        QVERIFY(QDir(sys.path()).mkpath(folder));
        if (!entry.contains(QLatin1Char('=')))
            continue;
        QFile name(sys.filePath(folder + QStringLiteral("/name")));
        QVERIFY(name.open(QIODevice::WriteOnly));
        name.write(entry.section(QLatin1Char('='), 1).toUtf8());
    }
    const VMLV4l2VideoApi api(sys.path());
    QStringList foundNames;
    QStringList foundPaths;
    for (const VMLVideoDevice &device : api.devices()) {
        QVERIFY(device.isValid());
        foundNames << device.name();
        foundPaths << device.path();
    }
    QCOMPARE(foundNames, names);
    QCOMPARE(foundPaths, paths);
}

void tst_VMLVideoApi::findsDevicesByName()
{
    tst_vmlvideoapi::ListedVideoApi api;
    api.m_devices << VMLVideoDevice(QStringLiteral("Front"), QStringLiteral("/dev/video0"))
                  << VMLVideoDevice(QStringLiteral("Back"), QStringLiteral("/dev/video1"));
    QCOMPARE(api.deviceByName(QStringLiteral("Back")).path(), QStringLiteral("/dev/video1"));
    QVERIFY(!api.deviceByName(QStringLiteral("back")).isValid());
    QVERIFY(!api.deviceByName(QString()).isValid());
}

void tst_VMLVideoApi::firstUsableDeviceOfTheDefaultApi()
{
    tst_vmlvideoapi::ListedVideoApi api;
    VMLVideoApi::setDefaultApi(&api);
    QCOMPARE(VMLVideoApi::defaultApi(), &api);
    QVERIFY(!VMLVideoApi::findValidVideoDevice(
        {}, VMLVideoApi::SizeFormatQcif, VMLVideoApi::SizeFormatVga, nullptr)
                 .isValid());
    api.m_devices << VMLVideoDevice() << VMLVideoDevice(QStringLiteral("Front"), QString());
    QCOMPARE(VMLVideoApi::findValidVideoDevice(
                 {}, VMLVideoApi::SizeFormatQcif, VMLVideoApi::SizeFormatVga, nullptr)
                 .name(),
        QStringLiteral("Front"));
    VMLVideoApi::setDefaultApi(nullptr);
    QVERIFY(VMLVideoApi::defaultApi() != &api);
}

QTEST_MAIN(tst_VMLVideoApi)
#include "tst_vmlvideoapi.moc"
