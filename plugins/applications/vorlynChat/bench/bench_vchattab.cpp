// The conversation tab's display operations against a plain QTextBrowser.
//
// Workload: 1,000 lines shown through the tab (two authors, the peer's lines with minute changes,
// 10 % with an animated GIF emoticon, 10 % pictures), scrolled to the end after each line. The
// reference appends the same final HTML (what the tab put into its view, line by line) to a plain
// QTextBrowser and scrolls the same way. Measured against it: the total append time, the per-line
// time of the last 100 lines against the first 100, one correction at 1,000 entries (against
// setHtml of the whole text), a switch to the plain form, paging through the text, the resident
// memory of each view with its 1,000 lines (each in a child process of its own) and the CPU time
// over 5 s of idle event loop with 100 running animations (the tab's overlays against 100 labels
// with a QMovie over the plain browser). The ratios are printed at the end.
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchattab.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vfont.h"
#include "vcolorpicker.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vtoolbar.h"
#include "vo.h"
#include "vorlynbench.h"
#include "vtextbrowser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QProcess>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace vorlyn;

namespace {

constexpr int lineCount = 1000;
constexpr int sampleLines = 100;
constexpr int idleOverlays = 100;
constexpr int idleMs = 5000;
const QSize viewSize(600, 400);

QString g_gif; // an animated emoticon made with ImageMagick
QString g_picture; // a picture file that picture lines show

struct Line
{
    enum Kind { Own, Received, Picture } kind;
    QString html;
    QDateTime time;
};

// The workload: the peer writes in runs of one to four lines, the user answers in runs of one
// to three; the peer's clock moves on a minute every seventh line. Every tenth line holds an
// animated emoticon, every tenth (other) line is a picture.
std::vector<Line> workload()
{
    std::vector<Line> lines;
    QDateTime time(QDate(2026, 3, 2), QTime(9, 0));
    bool own = false;
    int run = 0;
    for (int i = 0; i < lineCount; ++i) {
        if (run == 0) {
            own = !own;
            run = own ? 1 + i % 3 : 1 + i % 4;
        }
        --run;
        if (i % 7 == 0)
            time = time.addSecs(60);
        QString html = QStringLiteral("Line %1: some words of a conversation, and a few more "
                                      "to fill a row of the view.")
                           .arg(i);
        Line::Kind kind = own ? Line::Own : Line::Received;
        if (i % 10 == 3)
            html += QStringLiteral(" <img src=\"%1\"> ").arg(g_gif);
        else if (i % 10 == 7)
            kind = Line::Picture;
        lines.push_back({ kind, html, time });
    }
    return lines;
}

void scrollToEnd(QAbstractScrollArea *view)
{
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
}

VContact contactWithChannel(const QString &name)
{
    const VContact contact = VBaseUserModel::createContact(name, QString());
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QStringLiteral("b%1").arg(contact.toLocalId()));
    channel.setStatus(Vo::ChannelOnline);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

// A chat window with one conversation, shown at a fixed size.
struct TabFixture
{
    TabFixture()
    {
        static const VContact peer = contactWithChannel(QStringLiteral("Anna"));
        chat = std::make_unique<VChat>();
        tab = new VChatTab(chat.get());
        tab->setContact(peer);
        chat->addChatTab(tab);
        chat->resize(viewSize + QSize(0, 200));
        chat->show();
        QApplication::processEvents();
    }

    // Shows one line; returns the HTML the view took for it.
    QString show(const Line &line, const QPixmap &picture, bool collect)
    {
        QTextDocument *document = tab->outputView()->document();
        const int before = document->characterCount() - 1;
        switch (line.kind) {
        case Line::Own:
            emit tab->inputWidget()->sendMessage(line.html, line.html);
            break;
        case Line::Received:
            tab->showReceivedMessage(line.html, line.time, false, false);
            break;
        case Line::Picture:
            tab->showPicture(picture, g_picture, VContact::currentUser());
            break;
        }
        scrollToEnd(tab->outputView());
        QApplication::processEvents();
        if (!collect)
            return QString();
        QTextCursor cursor(document);
        cursor.setPosition(before);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        return cursor.selection().toHtml();
    }

    std::unique_ptr<VChat> chat;
    VChatTab *tab = nullptr;
};

struct BrowserFixture
{
    BrowserFixture()
    {
        browser.resize(viewSize);
        browser.show();
        QApplication::processEvents();
    }

    void show(const QString &html)
    {
        browser.append(html);
        scrollToEnd(&browser);
        QApplication::processEvents();
    }

    QTextBrowser browser;
};

std::vector<Line> g_lines;
QStringList g_html; // what the tab put into its view, line by line
std::unique_ptr<QPixmap> g_pixmap; // made once the application is there

// Per-line times of the first and the last 100 lines, from the last run of each.
double g_tabFirst = 0, g_tabLast = 0, g_browserFirst = 0, g_browserLast = 0;

void fillTab(TabFixture &fixture, double *first, double *last)
{
    QElapsedTimer timer;
    timer.start();
    qint64 mark = 0;
    for (int i = 0; i < lineCount; ++i) {
        fixture.show(g_lines[size_t(i)], *g_pixmap, false);
        if (i + 1 == sampleLines && first)
            *first = double(timer.nsecsElapsed()) / sampleLines;
        if (i + 1 == lineCount - sampleLines)
            mark = timer.nsecsElapsed();
    }
    if (last)
        *last = double(timer.nsecsElapsed() - mark) / sampleLines;
}

void fillBrowser(BrowserFixture &fixture, double *first, double *last)
{
    QElapsedTimer timer;
    timer.start();
    qint64 mark = 0;
    for (int i = 0; i < lineCount; ++i) {
        fixture.show(g_html.at(i));
        if (i + 1 == sampleLines && first)
            *first = double(timer.nsecsElapsed()) / sampleLines;
        if (i + 1 == lineCount - sampleLines)
            mark = timer.nsecsElapsed();
    }
    if (last)
        *last = double(timer.nsecsElapsed() - mark) / sampleLines;
}

void BM_TabAppend(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<TabFixture>();
        state.ResumeTiming();
        fillTab(*fixture, &g_tabFirst, &g_tabLast);
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}

void BM_BrowserAppend(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<BrowserFixture>();
        state.ResumeTiming();
        fillBrowser(*fixture, &g_browserFirst, &g_browserLast);
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}

// A correction of the peer's last line at 1,000 entries.
void BM_TabCorrection(benchmark::State &state)
{
    TabFixture fixture;
    fillTab(fixture, nullptr, nullptr);
    for (auto _ : state) {
        fixture.tab->showReceivedMessage(QStringLiteral("corrected text"),
            g_lines.back().time, false, true);
        scrollToEnd(fixture.tab->outputView());
        QApplication::processEvents();
    }
}

void BM_BrowserSetHtml(benchmark::State &state)
{
    BrowserFixture fixture;
    const QString all = g_html.join(QString());
    for (auto _ : state) {
        fixture.browser.setHtml(all);
        scrollToEnd(&fixture.browser);
        QApplication::processEvents();
    }
}

// Switching the view to the plain form and back, against setting the whole text again twice.
void BM_TabPlainSwitch(benchmark::State &state)
{
    TabFixture fixture;
    fillTab(fixture, nullptr, nullptr);
    for (auto _ : state) {
        fixture.tab->outputView()->setPlain(true);
        QApplication::processEvents();
        fixture.tab->outputView()->setPlain(false);
        QApplication::processEvents();
    }
}

void BM_BrowserPlainSwitch(benchmark::State &state)
{
    BrowserFixture fixture;
    const QString all = g_html.join(QString());
    const QString plain = QTextDocumentFragment::fromHtml(all).toPlainText().toHtmlEscaped();
    for (auto _ : state) {
        fixture.browser.setHtml(plain);
        QApplication::processEvents();
        fixture.browser.setHtml(all);
        QApplication::processEvents();
    }
}

// Paging from the end to the top and back down, one page at a time.
void page(QAbstractScrollArea *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    while (bar->value() > bar->minimum()) {
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        QApplication::processEvents();
    }
    while (bar->value() < bar->maximum()) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QApplication::processEvents();
    }
}

void BM_TabPaging(benchmark::State &state)
{
    TabFixture fixture;
    fillTab(fixture, nullptr, nullptr);
    for (auto _ : state)
        page(fixture.tab->outputView());
}

void BM_BrowserPaging(benchmark::State &state)
{
    BrowserFixture fixture;
    fillBrowser(fixture, nullptr, nullptr);
    for (auto _ : state)
        page(&fixture.browser);
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double idleCpu()
{
    const double start = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(idleMs, &loop, &QEventLoop::quit);
    loop.exec();
    return cpuSeconds() - start;
}

// The CPU time of 5 s of idle event loop with 100 animations running in each view.
void idleComparison(double *tab, double *browser)
{
    {
        TabFixture fixture;
        for (int i = 0; i < idleOverlays; ++i) {
            fixture.tab->showReceivedMessage(
                QStringLiteral("<img src=\"%1\">").arg(g_gif), g_lines.front().time, false, false);
        }
        QApplication::processEvents();
        *tab = idleCpu();
    }
    {
        BrowserFixture fixture;
        QList<QLabel *> labels;
        for (int i = 0; i < idleOverlays; ++i) {
            fixture.show(QStringLiteral("<img src=\"%1\">").arg(g_gif));
            auto *movie = new QMovie(g_gif, QByteArray(), &fixture.browser);
            movie->setCacheMode(QMovie::CacheAll);
            auto *label = new QLabel(fixture.browser.viewport());
            label->setMovie(movie);
            label->move((i % 20) * 24, (i / 20) * 24);
            label->show();
            movie->start();
        }
        QApplication::processEvents();
        *browser = idleCpu();
    }
}

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Child process: fills one view and prints the growth of its resident memory in KiB.
int residentChild(const QString &which)
{
    if (which == QLatin1String("tab")) {
        const long before = residentKiB();
        TabFixture fixture;
        fillTab(fixture, nullptr, nullptr);
        std::printf("%ld\n", residentKiB() - before);
    } else {
        const long before = residentKiB();
        BrowserFixture fixture;
        fillBrowser(fixture, nullptr, nullptr);
        std::printf("%ld\n", residentKiB() - before);
    }
    return 0;
}

long residentOf(const QString &which)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--resident"), which, g_gif, g_picture });
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return -1;
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    return lines.last().toLong();
}

bool makeFiles(const QString &folder)
{
    // A 20 x 20 emoticon of eight frames; Qt cannot write GIF, ImageMagick can.
    g_gif = folder + QStringLiteral("/wink.gif");
    QStringList arguments { QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"),
        QStringLiteral("20x20") };
    const QStringList colours { QStringLiteral("red"), QStringLiteral("orange"),
        QStringLiteral("yellow"), QStringLiteral("green"), QStringLiteral("cyan"),
        QStringLiteral("blue"), QStringLiteral("purple"), QStringLiteral("white") };
    for (const QString &colour : colours)
        arguments << QStringLiteral("xc:") + colour;
    arguments << QStringLiteral("-loop") << QStringLiteral("0") << g_gif;
    if (QProcess::execute(QStringLiteral("convert"), arguments) != 0 || !QFile::exists(g_gif)) {
        std::fprintf(stderr, "ImageMagick's convert could not make the emoticon\n");
        return false;
    }
    g_picture = folder + QStringLiteral("/picture.png");
    QPixmap picture(160, 120);
    picture.fill(Qt::darkCyan);
    return picture.save(g_picture);
}

bool login()
{
    VFont::init();
    if (!VBaseUserModel::initialize(QStringLiteral("4711")))
        return false;
    g_pixmap = std::make_unique<QPixmap>(g_picture);
    g_lines = workload();
    return true;
}

// The HTML the tab puts into its view for each line, for the reference to append.
void collectHtml()
{
    TabFixture fixture;
    for (const Line &line : g_lines)
        g_html.append(fixture.show(line, *g_pixmap, true));
}

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

} // namespace

int main(int argc, char **argv)
{
    VorlynBench::PrivateHome home(VorlynBench::CacheFolder | VorlynBench::RuntimeFolder
        | VorlynBench::Offscreen);
    if (argc == 5 && std::string(argv[1]) == "--resident") {
        QApplication app(argc, argv);
        g_gif = QString::fromLocal8Bit(argv[3]);
        g_picture = QString::fromLocal8Bit(argv[4]);
        if (!login())
            return 1;
        collectHtml();
        return residentChild(QString::fromLocal8Bit(argv[2]));
    }

    QApplication app(argc, argv);
    if (!home.isValid() || !makeFiles(home.path()) || !login()) {
        std::fprintf(stderr, "bench_vchattab: could not prepare the workload\n");
        return 1;
    }
    collectHtml();

    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_TabAppend", BM_TabAppend)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BrowserAppend", BM_BrowserAppend)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TabCorrection", BM_TabCorrection)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BrowserSetHtml", BM_BrowserSetHtml)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TabPlainSwitch", BM_TabPlainSwitch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BrowserPlainSwitch", BM_BrowserPlainSwitch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TabPaging", BM_TabPaging)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BrowserPaging", BM_BrowserPaging)->Iterations(3)->Unit(benchmark::kMillisecond);
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    double tabIdle = 0, browserIdle = 0;
    idleComparison(&tabIdle, &browserIdle);
    const long tabResident = residentOf(QStringLiteral("tab"));
    const long browserResident = residentOf(QStringLiteral("browser"));

    const auto both = [&](const char *what, const char *tab, const char *browser) {
        const double a = reporter.realTime(tab), b = reporter.realTime(browser);
        std::printf("%-44s tab %10.2f ms  browser %10.2f ms  ratio %.2f\n", what, a, b, ratio(a, b));
    };
    std::printf("\n");
    both("append 1,000 lines, scrolled to the end", "BM_TabAppend", "BM_BrowserAppend");
    std::printf("%-44s tab %10.3f     browser %10.3f     (last/first per line)\n",
        "last 100 against first 100 lines", ratio(g_tabLast, g_tabFirst),
        ratio(g_browserLast, g_browserFirst));
    std::printf("%-44s ratio %.2f (tab's growth against the browser's)\n", "",
        ratio(ratio(g_tabLast, g_tabFirst), ratio(g_browserLast, g_browserFirst)));
    both("one correction at 1,000 entries vs setHtml", "BM_TabCorrection", "BM_BrowserSetHtml");
    both("plain-mode switch and back", "BM_TabPlainSwitch", "BM_BrowserPlainSwitch");
    both("paging to the top and back", "BM_TabPaging", "BM_BrowserPaging");
    std::printf("%-44s tab %10ld KiB browser %10ld KiB ratio %.2f\n",
        "resident memory of 1,000 lines", tabResident, browserResident,
        ratio(double(tabResident), double(browserResident)));
    std::printf("%-44s tab %10.3f s   browser %10.3f s   ratio %.2f\n",
        "idle CPU over 5 s, 100 running animations", tabIdle, browserIdle,
        ratio(tabIdle, browserIdle));
    benchmark::Shutdown();
    return 0;
}
