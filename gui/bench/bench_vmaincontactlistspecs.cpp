// 1,000 contact rows painted in layout mode 4 through the main list delegate, against a plain
// QStyledItemDelegate on the same model; the ratio of the two is printed at the end. The store
// lives in a temporary home of its own.
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontactlistmodel.h"
#include "vcontactmainlistdelegate.h"
#include "vfont.h"
#include "vorlynbench.h"
#include "vsettings.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int RowCount = 1000;

struct Rows
{
    Rows()
    {
        VSettings(QStringLiteral("contactlist"), UserScope).setValue(QStringLiteral("view2"), 4);
        const VContactList contacts
            = VBaseUserModel::createContactList(RowCount, QStringLiteral("all"));
        VBaseUserModel::ValueMap values;
        QList<VCommunicationChannel> channels;
        for (const VContact &contact : contacts) {
            values.insert({ contact, Vo::NicknameRole },
                QStringLiteral("Contact number %1").arg(contact.toLocalId()));
            values.insert({ contact, Vo::SurnameRole }, QStringLiteral("Surname"));
            VCommunicationChannel channel;
            channel.setContact(contact);
            channel.setType(Vo::VorlynRovedavov);
            channel.setId(QString::number(100000 + contact.toLocalId()));
            channel.setAccountId(QStringLiteral("default"));
            channel.setStatus(contact.toLocalId() % 3 ? Vo::ChannelOffline : Vo::ChannelOnline);
            channel.setStatusText(QStringLiteral("Status text of a contact"));
            channel.setDefault(Vo::DefaultChannel);
            channels << channel;
        }
        VBaseUserModel::setGlobalValue(values);
        VBaseUserModel::addOrUpdateCommunicationChannelList(channels);
        VBaseUserModel::addTagByContactList(contacts, QStringLiteral("contactlist"), {});
        model.setContactList(contacts);
        view.resize(300, 600);
        view.setModel(&model);
    }

    // Paints every row once, as the view would, into an image.
    void paintAll(QAbstractItemDelegate *delegate)
    {
        QImage image(300, 80, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            option.rect = QRect(QPoint(0, 0), delegate->sizeHint(option, index));
            delegate->paint(&painter, option, index);
        }
    }

    VContactListModel model;
    QListView view;
};

Rows *g_rows = nullptr;

void areaDelegateMode4(benchmark::State &state)
{
    VContactMainListDelegate delegate(&g_rows->view);
    for (auto _ : state)
        g_rows->paintAll(&delegate);
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(areaDelegateMode4)->Unit(benchmark::kMillisecond);

void styledItemDelegate(benchmark::State &state)
{
    QStyledItemDelegate delegate;
    for (auto _ : state)
        g_rows->paintAll(&delegate);
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(styledItemDelegate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const VorlynBench::PrivateHome home(VorlynBench::CacheFolder | VorlynBench::Offscreen);
    QApplication app(argc, argv);
    VFont::init();
    VBaseUserModel::initialize(QStringLiteral("31337"));
    {
        Rows rows;
        g_rows = &rows;
        benchmark::Initialize(&argc, argv);
        VorlynBench::TimeReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const double area = reporter.realTime("areaDelegateMode4");
        const double styled = reporter.realTime("styledItemDelegate");
        if (area > 0 && styled > 0)
            std::printf("area delegate (mode 4) / styled item delegate: %.2f\n", area / styled);
        benchmark::Shutdown();
        g_rows = nullptr;
    }
    VBaseUserModel::cleanup();
    return 0;
}
