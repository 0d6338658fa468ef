#ifndef VORLYN_SEARCHTESTOBJECTS_H
#define VORLYN_SEARCHTESTOBJECTS_H

// Small result models, result views, profile infos and partner-profile categories for the
// tests of the search pages: they follow the contracts of the search results code closely
// enough for a page to be driven through every state, and count their lives.

#include "vsearchcontactdialogdossa.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossamodelbase.h"
#include "vsearchcontactdialogprofileinfobase.h"
#include "vsearchcontactdialogtargetmodel.h"
#include "vsearchcontactdialogview.h"
#include "../searchviewstandin.h"

#include <QPointer>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace searchtest {

using namespace vorlyn;

// A person search model over a plain item model: the test adds rows and ends the search.
class TestTargetModel : public VSearchContactDialogTargetModel
{
public:
    explicit TestTargetModel(QObject *parent = nullptr)
        : VSearchContactDialogTargetModel(parent)
    {
        setSourceModel(&m_source);
        s_alive.insert(this);
    }
    ~TestTargetModel() override { s_alive.remove(this); }

    void startSearch(
        const QList<VContactSearchRequest> &requests, QFlags<Vo::SearchOption> options) override
    {
        if (m_started)
            return;
        m_started = true;
        m_requests = requests;
        m_options = options;
        Q_EMIT signalOnStarted();
    }

    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            m_source.appendRow(
                new QStandardItem(QStringLiteral("found %1").arg(m_source.rowCount())));
        Q_EMIT signalOnSomethingFound();
    }
    void endSearch()
    {
        if (rowCount() > 0)
            Q_EMIT signalOnSearchSucceeded();
        else
            Q_EMIT signalOnSearchFailed();
    }
    void clickProfile(VSearchContactDialogProfileInfoBase *info) { Q_EMIT signalOnProfile(info); }

    bool m_started = false;
    QList<VContactSearchRequest> m_requests;
    QFlags<Vo::SearchOption> m_options;
    static inline QSet<const TestTargetModel *> s_alive;

private:
    QStandardItemModel m_source;
};

// Newly created accounts of a category: a few rows at once.
class TestNoobsModel : public VSearchContactDialogDossaModelBase
{
public:
    TestNoobsModel(VSearchContactDialogDossaCategory *category, int rows)
        : m_category(category)
        , m_rows(rows)
    {
        s_alive.insert(this);
    }
    ~TestNoobsModel() override { s_alive.remove(this); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }
    VSearchContactDialogDossaCategory *category() const override { return m_category; }

    static inline QSet<const TestNoobsModel *> s_alive;

private:
    VSearchContactDialogDossaCategory *m_category;
    int m_rows;
};

class TestCategory : public VSearchContactDialogDossaCategory
{
public:
    explicit TestCategory(int id)
        : m_id(id)
    { }
    int id() const override { return m_id; }
    QString name() const override { return QStringLiteral("category %1").arg(m_id); }
    QPixmap picture() const override { return QPixmap(); }
    QPixmap smallPicture() const override { return QPixmap(); }
    QMap<QString, int> tags() const override { return {}; }
    QList<VSearchContactDialogDossaProperty *> properties() const override { return {}; }
    VSearchContactDialogDossaProperty *property(int) const override { return nullptr; }
    VSearchContactDialogDossaModelBase *createNoobsModel() override
    {
        ++m_noobsModels;
        return new TestNoobsModel(this, 12);
    }
    VSearchContactDialogDossaModelBase *startSearch(const QStringList &,
        const QMap<VSearchContactDialogDossaProperty *, QString> &, bool, bool, int, int) override
    {
        return nullptr;
    }

    int m_noobsModels = 0;

private:
    int m_id;
};

class TestDossa : public VSearchContactDialogDossa
{
public:
    QList<VSearchContactDialogDossaCategory *> categories() const override { return m_categories; }
    VSearchContactDialogDossaCategory *category(int id) const override
    {
        for (VSearchContactDialogDossaCategory *c : m_categories) {
            if (c->id() == id)
                return c;
        }
        return nullptr;
    }
    void buildCategories() override { m_built = true; }
    bool areCategoriesBuilt() const override { return m_built; }
    void loadTagsAndSuggestions() override { m_requested = true; }
    bool areTagsAndSuggestionsRequested() const override { return m_requested; }

    QList<VSearchContactDialogDossaCategory *> m_categories;
    bool m_built = false;
    bool m_requested = false;
};

// A paged view that follows the signals of its model as the search results view does; it
// counts the views made and alive.
class TestView : public PagedTestView
{
public:
    explicit TestView(QWidget *parent)
        : PagedTestView(parent)
    {
        s_alive.insert(this);
        ++s_created;
    }
    ~TestView() override { s_alive.remove(this); }

    void setModel(QAbstractItemModel *model) override
    {
        QListView::setModel(model);
        followModel(model);
    }

    static inline QSet<const TestView *> s_alive;
    static inline int s_created = 0;
};

class TestProfileInfo : public VSearchContactDialogProfileInfoBase
{
public:
    using VSearchContactDialogProfileInfoBase::VSearchContactDialogProfileInfoBase;
};

} // namespace searchtest

#endif
