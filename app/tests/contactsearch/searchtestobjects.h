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

    void startSearch(const QList<VContactSearchRequest> &requests,
        QFlags<Vo::SearchOption> options) override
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
            m_source.appendRow(new QStandardItem(QStringLiteral("found %1").arg(m_source.rowCount())));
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
    {
    }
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
        const QMap<VSearchContactDialogDossaProperty *, QString> &, bool, bool, int,
        int) override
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

// A paged view that follows the signals of its model as the search results view does.
class TestView : public VSearchContactDialogView
{
public:
    explicit TestView(QWidget *parent)
        : VSearchContactDialogView(parent)
    {
        s_alive.insert(this);
        ++s_created;
    }
    ~TestView() override { s_alive.remove(this); }

    void setModel(QAbstractItemModel *model) override
    {
        QListView::setModel(model);
        m_model = model;
        m_state = SearchIdle;
        auto follow = [this](auto *m) {
            connect(m, &std::remove_pointer_t<decltype(m)>::signalOnStarted, this,
                [this] { setState(Searching); });
            connect(m, &std::remove_pointer_t<decltype(m)>::signalOnSomethingFound, this,
                [this] { setState(SomethingFound); });
            connect(m, &std::remove_pointer_t<decltype(m)>::signalOnSearchSucceeded, this,
                [this] { setState(SearchSucceeded); });
            connect(m, &std::remove_pointer_t<decltype(m)>::signalOnSearchFailed, this,
                [this] { setState(SearchFailed); });
            connect(m, &std::remove_pointer_t<decltype(m)>::signalOnProfile, this,
                &VSearchContactDialogView::signalOnProfile);
        };
        if (auto *target = qobject_cast<VSearchContactDialogTargetModel *>(model))
            follow(target);
        else if (auto *dossa = qobject_cast<VSearchContactDialogDossaModelBase *>(model))
            follow(dossa);
        setState(model && model->rowCount() > 0 ? SomethingFound : Searching);
    }
    void setRowCount(int rows) override
    {
        if (rows > 0 && rows != m_rows) {
            m_rows = rows;
            Q_EMIT signalOnChanged();
        }
    }
    void setColumnCount(int columns) override
    {
        if (columns > 0 && columns != m_columns) {
            m_columns = columns;
            Q_EMIT signalOnChanged();
        }
    }
    void setShowSearchAnimation(bool show) override { m_animation = show; }
    int currentPage() const override { return m_page; }
    bool hasPreviousPage() const override { return m_page > 0; }
    bool hasNextPage() const override { return m_page < pageCount() - 1; }
    int pageCount() const override
    {
        if (!m_model)
            return 0;
        const int perPage = m_rows * m_columns;
        return (m_model->rowCount() + perPage - 1) / perPage;
    }
    void previousPage() override
    {
        if (hasPreviousPage()) {
            --m_page;
            Q_EMIT signalOnChanged();
        }
    }
    void nextPage() override
    {
        if (hasNextPage()) {
            ++m_page;
            Q_EMIT signalOnChanged();
        }
    }
    int searchState() const override { return m_state; }
    QSize sizeHint() const override { return QSize(m_columns * 184, m_rows * 96 + 2); }

    int m_rows = 3;
    int m_columns = 3;
    bool m_animation = false;
    static inline QSet<const TestView *> s_alive;
    static inline int s_created = 0;

private:
    void setState(int state)
    {
        m_state = state;
        Q_EMIT signalOnChanged();
    }

    QPointer<QAbstractItemModel> m_model;
    int m_state = SearchIdle;
    int m_page = 0;
};

class TestProfileInfo : public VSearchContactDialogProfileInfoBase
{
public:
    using VSearchContactDialogProfileInfoBase::VSearchContactDialogProfileInfoBase;
};

} // namespace searchtest

#endif
