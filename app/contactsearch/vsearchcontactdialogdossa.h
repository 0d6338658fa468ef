#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSA_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSA_H

#include "vorlynapp_export.h"

#include <QList>
#include <QObject>

#include <functional>

namespace vorlyn {

class VSearchContactDialogDossaCategory;

/*
 * The process-wide partner-profile search categories. instance() makes the singleton on first
 * use from the factory that the partner-profile code installs with setFactory(), and never
 * deletes it. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossa : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<VSearchContactDialogDossa *()>;

    ~VSearchContactDialogDossa() override;

    // The singleton; null (and a debug line) while no factory is installed.
    static VSearchContactDialogDossa *instance();
    // Installs the factory used by the first instance() call after it.
    static void setFactory(Factory factory);

    // The ordered categories; may be empty.
    virtual QList<VSearchContactDialogDossaCategory *> categories() const = 0;
    // The category with that id, or null.
    virtual VSearchContactDialogDossaCategory *category(int id) const = 0;

    // Builds the category list once.
    virtual void buildCategories() = 0;
    virtual bool areCategoriesBuilt() const = 0;
    // Requests the tags and suggestions of every category from the server.
    virtual void loadTagsAndSuggestions() = 0;
    virtual bool areTagsAndSuggestionsRequested() const = 0;

Q_SIGNALS:
    // The category list or a category changed.
    void signalOnChanged();

protected:
    explicit VSearchContactDialogDossa(QObject *parent = nullptr);
};

} // namespace vorlyn

#endif
