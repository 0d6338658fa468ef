#ifndef PARTNERSEARCHTESTSUPPORT_H
#define PARTNERSEARCHTESTSUPPORT_H

// Small profile info objects for the search pages' tests: each makes a real label as its
// widget and counts how often its action ran.

#include "vsearchcontactdialogdossa.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossamodelbase.h"
#include "vsearchcontactdialogdossaproperty.h"
#include "vsearchcontactdialogprofileinfobase.h"
#include "vsearchcontactdialogview.h"
#include "../searchviewstandin.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSortFilterProxyModel>

// The address of an object as the search dialog's pages hand it over.
inline QVariant addressOf(QObject *object)
{
    return QVariant(qulonglong(quintptr(object)));
}

class TestProfileInfo;

// The widget of a test profile; it notes when it outlives the info it draws from.
class ProfileWidget : public QLabel
{
public:
    ProfileWidget(QObject *info, QWidget *parent)
        : QLabel(parent)
        , m_info(info)
    {
        setText(info->objectName());
    }
    ~ProfileWidget() override
    {
        if (!m_info)
            ++s_outlivedInfo;
    }
    QPointer<QObject> m_info;
    static inline int s_outlivedInfo = 0;
};

class TestProfileInfo : public vorlyn::VSearchContactDialogProfileInfoBase
{
    Q_OBJECT

public:
    explicit TestProfileInfo(const QString &name, bool actionAvailable = true)
        : m_name(name)
        , m_actionAvailable(actionAvailable)
    {
        setObjectName(name);
    }

    bool hasAction() const override { return m_actionAvailable; }
    void doAction() override { ++m_triggered; }
    QPixmap actionIcon() const override
    {
        QPixmap pixmap(24, 24);
        pixmap.fill(Qt::red);
        return pixmap;
    }
    QString actionText() const override { return QStringLiteral("Start chat"); }
    QWidget *createWidget(QWidget *parent) override
    {
        if (!m_makesWidget)
            return nullptr;
        auto *label = new ProfileWidget(this, parent);
        label->setObjectName(QStringLiteral("profileWidget"));
        m_widgets.append(label);
        return label;
    }

    void setActionAvailable(bool on)
    {
        m_actionAvailable = on;
        Q_EMIT signalOnChanged();
    }

    QString m_name;
    bool m_actionAvailable = true;
    bool m_makesWidget = true;
    int m_triggered = 0;
    QList<QPointer<QLabel>> m_widgets;
};

// A partner-profile result model with a given number of rows; the test drives its signals.
class TestResultModel : public vorlyn::VSearchContactDialogDossaModelBase
{
    Q_OBJECT

public:
    explicit TestResultModel(vorlyn::VSearchContactDialogDossaCategory *category, int rows = 0)
        : m_category(category)
        , m_rows(rows)
    { }

    vorlyn::VSearchContactDialogDossaCategory *category() const override { return m_category; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        return QStringLiteral("profile %1").arg(index.row());
    }
    // Adds rows as a search would, with the signals of a search that found something.
    void find(int rows)
    {
        beginInsertRows(QModelIndex(), m_rows, m_rows + rows - 1);
        m_rows += rows;
        endInsertRows();
        Q_EMIT signalOnSomethingFound();
    }
    void clickProfile(const QString &name) { Q_EMIT signalOnProfile(new TestProfileInfo(name)); }

    QPointer<vorlyn::VSearchContactDialogDossaCategory> m_category;
    int m_rows = 0;
};

// A paged result view over a filter proxy, as the real one: rows x columns results a page,
// the search state following the model's signals. It deletes its model with itself.
class TestSearchView : public searchtest::PagedTestView
{
    Q_OBJECT

public:
    explicit TestSearchView(QWidget *parent)
        : PagedTestView(parent)
    {
        ++s_created;
    }
    ~TestSearchView() override { delete m_source.data(); }

    void setModel(QAbstractItemModel *model) override
    {
        auto *proxy = new QSortFilterProxyModel(this);
        proxy->setSourceModel(model);
        QListView::setModel(proxy);
        followModel(model);
    }

    static inline int s_created = 0;
};

class TestProperty : public vorlyn::VSearchContactDialogDossaProperty
{
public:
    TestProperty(int fieldId, QString name, QMap<int, QString> choices = {}, bool editable = false,
        QStringList completions = {})
        : m_fieldId(fieldId)
        , m_name(std::move(name))
        , m_choices(std::move(choices))
        , m_editable(editable)
        , m_completions(std::move(completions))
    { }
    int fieldId() const override { return m_fieldId; }
    QString name() const override { return m_name; }
    QMap<int, QString> choices() const override { return m_choices; }
    bool isEditable() const override { return m_editable; }
    QStringList completions() const override { return m_completions; }

    int m_fieldId;
    QString m_name;
    QMap<int, QString> m_choices;
    bool m_editable;
    QStringList m_completions;
};

// A category with fixed properties and tags; it records the searches started in it.
class TestCategory : public vorlyn::VSearchContactDialogDossaCategory
{
    Q_OBJECT

public:
    TestCategory(int id, QString name)
        : m_id(id)
        , m_name(std::move(name))
    { }
    ~TestCategory() override { qDeleteAll(m_properties); }

    int id() const override { return m_id; }
    QString name() const override { return m_name; }
    QPixmap picture() const override
    {
        QPixmap pixmap(48, 48);
        pixmap.fill(m_id == 1 ? Qt::blue : Qt::magenta);
        return pixmap;
    }
    QPixmap smallPicture() const override { return picture().scaled(24, 24); }
    QMap<QString, int> tags() const override { return m_tags; }
    QList<vorlyn::VSearchContactDialogDossaProperty *> properties() const override
    {
        return m_properties;
    }
    vorlyn::VSearchContactDialogDossaProperty *property(int fieldId) const override
    {
        for (auto *property : m_properties) {
            if (property->fieldId() == fieldId)
                return property;
        }
        return nullptr;
    }
    vorlyn::VSearchContactDialogDossaModelBase *createNoobsModel() override
    {
        auto *model = new TestResultModel(this, 5);
        m_noobsModels.append(model);
        return model;
    }
    vorlyn::VSearchContactDialogDossaModelBase *startSearch(const QStringList &keywords,
        const QMap<vorlyn::VSearchContactDialogDossaProperty *, QString> &conditions,
        bool onlyOnline, bool onlyPicture, int ageFrom, int ageTo) override
    {
        Search search { keywords, {}, onlyOnline, onlyPicture, ageFrom, ageTo };
        for (auto it = conditions.cbegin(); it != conditions.cend(); ++it)
            search.conditions.insert(it.key()->fieldId(), it.value());
        m_searches.append(search);
        auto *model = new TestResultModel(this);
        m_searchModels.append(model);
        return model;
    }
    void setTags(const QMap<QString, int> &tags)
    {
        m_tags = tags;
        Q_EMIT signalOnChanged();
    }

    struct Search
    {
        QStringList keywords;
        QMap<int, QString> conditions;
        bool onlyOnline;
        bool onlyPicture;
        int ageFrom;
        int ageTo;
    };

    int m_id;
    QString m_name;
    QMap<QString, int> m_tags;
    QList<vorlyn::VSearchContactDialogDossaProperty *> m_properties;
    QList<Search> m_searches;
    QList<QPointer<TestResultModel>> m_searchModels;
    QList<QPointer<TestResultModel>> m_noobsModels;
};

// The category singleton over test categories, built on request as the real one.
class TestDossa : public vorlyn::VSearchContactDialogDossa
{
    Q_OBJECT

public:
    QList<vorlyn::VSearchContactDialogDossaCategory *> categories() const override
    {
        return m_built ? m_categories : QList<vorlyn::VSearchContactDialogDossaCategory *>();
    }
    vorlyn::VSearchContactDialogDossaCategory *category(int id) const override
    {
        for (auto *category : categories()) {
            if (category->id() == id)
                return category;
        }
        return nullptr;
    }
    void buildCategories() override
    {
        if (m_built)
            return;
        m_built = true;
        Q_EMIT signalOnChanged();
    }
    bool areCategoriesBuilt() const override { return m_built; }
    void loadTagsAndSuggestions() override { ++m_tagRequests; }
    bool areTagsAndSuggestionsRequested() const override { return m_tagRequests > 0; }

    QList<vorlyn::VSearchContactDialogDossaCategory *> m_categories;
    bool m_built = false;
    int m_tagRequests = 0;
};

#endif
