#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSA_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSA_H

#include "vorlynapp_export.h"

#include <QList>
#include <QObject>

#include <functional>

namespace vorlyn {

class VSearchContactDialogDossaCategory;
class VSearchContactDialogDossaModelBase;

/*
 * The record of the partner-profile search categories, one per program: the chat-community
 * and the single category with their properties, built when the search page first asks, and
 * their tags and suggestions, asked for from the server once per run. It passes every change
 * of a category on, on a later pass of the event loop. instance() makes it on first use (or
 * from a factory installed with setFactory(), which tests use); deleting it deletes the
 * categories, and the next instance() makes a new record. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossa : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<VSearchContactDialogDossa *()>;

    ~VSearchContactDialogDossa() override;

    static VSearchContactDialogDossa *instance();
    // Installs the factory used by the first instance() call after it; an empty factory makes
    // the record itself again.
    static void setFactory(Factory factory);

    // The categories in display order; empty until they are built.
    virtual QList<VSearchContactDialogDossaCategory *> categories() const;
    // The category of that profile type, or null.
    VSearchContactDialogDossaCategory *categoryByType(int profileType) const;
    // The category of the model's profile type; else the first one; null when there is none.
    VSearchContactDialogDossaCategory *categoryForModel(
        const VSearchContactDialogDossaModelBase *model) const;

    // Builds the two categories, once; the search page calls it while categoriesCreated() is
    // false.
    void createCategories();
    bool categoriesCreated() const { return m_categoriesCreated; }
    // Asks the server for every category's tags and suggestions; the search page calls it
    // while serverDataRequested() is false.
    void loadFromServer();
    bool serverDataRequested() const { return m_serverDataRequested; }

    // The same under the names the search pages use.
    virtual VSearchContactDialogDossaCategory *category(int id) const;
    virtual void buildCategories();
    virtual bool areCategoriesBuilt() const;
    virtual void loadTagsAndSuggestions();
    virtual bool areTagsAndSuggestionsRequested() const;

Q_SIGNALS:
    // The categories were built, or a category changed.
    void signalOnChanged();

protected:
    explicit VSearchContactDialogDossa(QObject *parent = nullptr);

private:
    bool m_categoriesCreated = false;
    bool m_serverDataRequested = false;
    QList<VSearchContactDialogDossaCategory *> m_categories;
};

} // namespace vorlyn

#endif
