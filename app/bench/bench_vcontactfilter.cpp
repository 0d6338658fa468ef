// One keystroke in the contact filter line until both dynamic contact models of the main window
// (the main list's and the main tree's) have their new layout, over a store of 5,000 contacts;
// against one keystroke in a plain QLineEdit that sets a wildcard filter on a
// QSortFilterProxyModel over the same 5,000 nicknames in a plain QListView. The filter line is
// wired to the models as the main view wires it: every text it publishes becomes the pattern of
// both models. Each timed keystroke types one letter into the empty field; clearing the field
// again is not timed. The store lives in a temporary home of its own.
#include "vabstractcontactdynamicmodel.h"
#include "vbaseusermodel.h"
#include "vcontactfilter.h"
#include "vcontactmainlistview.h"
#include "vcontactmaintreeview.h"
#include "vfont.h"
#include "vlineedit.h"
#include "vorlynbench.h"
#include "vsettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int ContactCount = 5000;
const char Letters[] = { 'a', 'e', 'n', 'o', 'r', 'l' };
QStringList g_nicknames;
// Real time per keystroke in milliseconds, as the reporter receives it.

QStringList makeNicknames()
{
    static const char *const first[] = { "Anna", "Bert", "Carla", "Dieter", "Emil", "Frieda",
        "Gustav", "Hanna", "Ida", "Jonas", "Karl", "Lena", "Moritz", "Nora", "Otto", "Paula" };
    static const char *const last[] = { "Albers", "Brandt", "Claasen", "Dorn", "Ebert", "Fuchs",
        "Graf", "Hoffmann", "Imhof", "Jansen", "Krause", "Lorenz", "Meyer", "Neumann" };
    QStringList names;
    names.reserve(ContactCount);
    for (int i = 0; i < ContactCount; ++i) {
        names << QStringLiteral("%1 %2 %3")
                     .arg(QLatin1String(first[i % std::size(first)]),
                         QLatin1String(last[(i / std::size(first)) % std::size(last)]))
                     .arg(i);
    }
    return names;
}

// Runs the event loop until both models have reported a new layout.
class LayoutWaiter : public QObject
{
public:
    LayoutWaiter(QAbstractItemModel *list, QAbstractItemModel *tree)
    {
        connect(list, &QAbstractItemModel::layoutChanged, this, [this] {
            if (!m_list)
                listMs = double(m_clock.nsecsElapsed()) / 1e6;
            m_list = true;
            quitWhenBoth();
        });
        connect(tree, &QAbstractItemModel::layoutChanged, this, [this] {
            if (!m_tree)
                treeMs = double(m_clock.nsecsElapsed()) / 1e6;
            m_tree = true;
            quitWhenBoth();
        });
    }

    void arm()
    {
        m_list = false;
        m_tree = false;
        m_clock.start();
    }

    // Milliseconds from the last arm() to each model's first new layout.
    double listMs = 0;
    double treeMs = 0;

    bool wait()
    {
        if (m_list && m_tree)
            return true;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        guard.start(10000);
        m_loop.exec();
        return m_list && m_tree;
    }

private:
    void quitWhenBoth()
    {
        if (m_list && m_tree)
            m_loop.quit();
    }

    QEventLoop m_loop;
    QElapsedTimer m_clock;
    bool m_list = false;
    bool m_tree = false;
};

void filterLine(benchmark::State &state)
{
    VContactMainListView list;
    VContactMainTreeView tree;
    auto *listModel = qobject_cast<VAbstractContactDynamicModel *>(list.model());
    auto *treeModel = qobject_cast<VAbstractContactDynamicModel *>(tree.model());
    if (!listModel || !treeModel) {
        state.SkipWithError("the views have no dynamic models");
        return;
    }
    VContactFilter filter(nullptr, nullptr);
    QObject::connect(&filter, &VContactFilter::filter, &filter, [&](const QString &text) {
        listModel->setFilterPattern(text);
        treeModel->setFilterPattern(text);
    });
    filter.resize(300, 30);
    filter.show();
    list.resize(300, 800);
    list.show();
    (void)QTest::qWaitForWindowExposed(&list);
    LayoutWaiter waiter(listModel, treeModel);
    VLineEdit *field = filter.lineEdit();
    field->setFocus();

    int keystroke = 0;
    int listRows = 0;
    double listMs = 0;
    double treeMs = 0;
    for (auto _ : state) {
        waiter.arm();
        QTest::keyClick(field, Letters[keystroke++ % std::size(Letters)]);
        if (!waiter.wait()) {
            state.SkipWithError("no new layout within 10 s");
            break;
        }
        state.PauseTiming();
        listRows += listModel->rowCount();
        listMs += waiter.listMs;
        treeMs += waiter.treeMs;
        waiter.arm();
        QTest::keyClick(field, Qt::Key_Backspace);
        waiter.wait();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    const double iterations = double(std::max<qint64>(1, state.iterations()));
    state.counters["listRows"] = benchmark::Counter(double(listRows) / iterations);
    // From the keystroke to each model's own new layout, in milliseconds.
    state.counters["listMs"] = benchmark::Counter(listMs / iterations);
    state.counters["treeMs"] = benchmark::Counter(treeMs / iterations);
}
BENCHMARK(filterLine)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void proxyModel(benchmark::State &state)
{
    QStringListModel source(g_nicknames);
    QSortFilterProxyModel proxy;
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&source);
    QListView view;
    view.setModel(&proxy);
    view.resize(300, 800);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    QLineEdit field;
    QObject::connect(&field, &QLineEdit::textChanged, &proxy,
        [&proxy](const QString &text) { proxy.setFilterWildcard(text); });
    field.show();
    field.setFocus();

    int keystroke = 0;
    int rows = 0;
    for (auto _ : state) {
        // The proxy filters within the keystroke: its layout is new when the key returns.
        QTest::keyClick(&field, Letters[keystroke++ % std::size(Letters)]);
        state.PauseTiming();
        rows += proxy.rowCount();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["listRows"]
        = benchmark::Counter(double(rows) / double(std::max<qint64>(1, state.iterations())));
}
BENCHMARK(proxyModel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    const VorlynBench::PrivateHome home(
        VorlynBench::CacheFolder | VorlynBench::RuntimeFolder | VorlynBench::Offscreen);
    QApplication app(argc, argv);
    VFont::init();
    g_nicknames = makeNicknames();
    if (!VBaseUserModel::initialize(QStringLiteral("31339"))) {
        std::fprintf(stderr, "The contact store did not open\n");
        return 1;
    }
    {
        VSettings(QStringLiteral("contactlist"), UserScope).setValue(QStringLiteral("sorting"), 0);
        const VContactList contacts
            = VBaseUserModel::createContactList(ContactCount, QStringLiteral("all"));
        VBaseUserModel::ValueMap nicknames;
        for (int i = 0; i < contacts.size(); ++i)
            nicknames.insert({ contacts.at(i), Vo::NicknameRole }, g_nicknames.at(i));
        VBaseUserModel::setGlobalValue(nicknames);
        VBaseUserModel::addTagByContactList(contacts, QStringLiteral("contactlist"), {});
        VBaseUserModel::addTagByContactList(contacts, QStringLiteral("friends"), {});
    }
    benchmark::Initialize(&argc, argv);
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double filterLineMs = reporter.realTime("filterLine");
    const double proxyMs = reporter.realTime("proxyModel");
    if (filterLineMs > 0 && proxyMs > 0) {
        std::printf("keystroke to new layout: filter line with both dynamic models %.2f ms, "
                    "wildcard proxy in a plain list view %.3f ms, ratio %.1f\n",
            filterLineMs, proxyMs, filterLineMs / proxyMs);
    }
    benchmark::Shutdown();
    VBaseUserModel::cleanup();
    return 0;
}
