#include "vsearchcontactdialogdossa.h"

#include "vcountry.h"
#include "vdebug.h"
#include "vextendedprofiledefinition.h"
#include "vprotocolextendedprofile.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossamodelbase.h"
#include "vsearchcontactdialogdossaproperty.h"

namespace vorlyn {

namespace {

struct DossaSingleton
{
    VSearchContactDialogDossa::Factory factory;
    VSearchContactDialogDossa *instance = nullptr;
};

DossaSingleton &dossaSingleton()
{
    static DossaSingleton singleton;
    return singleton;
}

struct DossaCategoryDefinition
{
    vprotocol_extendedprofile::ProfileType profileType;
    const char *icon;
    const char *smallIcon;
    int familyStatusField;
};

const DossaCategoryDefinition dossaCategories[] = {
    { vprotocol_extendedprofile::ChatCommunityProfile, ":/twirlchat-48x48.png",
        ":/twirlchat-24x24.png", VExtendedProfileDefinition::ChatCommunityRelationshipField },
    { vprotocol_extendedprofile::SingleProfile, ":/single-48x48.png", ":/flirt-24x24.png",
        VExtendedProfileDefinition::SingleRelationshipField },
};

} // namespace

// The categories' and properties' constructors are protected: only the record makes them.
class VSearchContactDialogDossaBuiltCategory : public VSearchContactDialogDossaCategory
{
public:
    using VSearchContactDialogDossaCategory::VSearchContactDialogDossaCategory;
};

class VSearchContactDialogDossaBuiltProperty : public VSearchContactDialogDossaProperty
{
public:
    using VSearchContactDialogDossaProperty::VSearchContactDialogDossaProperty;
};

VSearchContactDialogDossa::VSearchContactDialogDossa(QObject *parent)
    : QObject(parent)
{ }

VSearchContactDialogDossa::~VSearchContactDialogDossa()
{
    qDeleteAll(m_categories);
    DossaSingleton &singleton = dossaSingleton();
    if (singleton.instance == this)
        singleton.instance = nullptr;
}

VSearchContactDialogDossa *VSearchContactDialogDossa::instance()
{
    DossaSingleton &singleton = dossaSingleton();
    if (!singleton.instance)
        singleton.instance
            = singleton.factory ? singleton.factory() : new VSearchContactDialogDossa();
    return singleton.instance;
}

void VSearchContactDialogDossa::setFactory(Factory factory)
{
    dossaSingleton().factory = std::move(factory);
}

QList<VSearchContactDialogDossaCategory *> VSearchContactDialogDossa::categories() const
{
    return m_categories;
}

VSearchContactDialogDossaCategory *VSearchContactDialogDossa::categoryByType(int profileType) const
{
    for (VSearchContactDialogDossaCategory *category : m_categories) {
        if (category->profileType() == profileType)
            return category;
    }
    return nullptr;
}

VSearchContactDialogDossaCategory *VSearchContactDialogDossa::categoryForModel(
    const VSearchContactDialogDossaModelBase *model) const
{
    if (model) {
        if (VSearchContactDialogDossaCategory *category = categoryByType(model->profileType()))
            return category;
    }
    return m_categories.isEmpty() ? nullptr : m_categories.first();
}

void VSearchContactDialogDossa::createCategories()
{
    if (m_categoriesCreated)
        return;
    QMap<int, QString> genders;
    for (const int gender : { 1, 2 })
        genders.insert(gender, VExtendedProfileDefinition::genderToString(gender));
    QMap<int, QString> familyStates;
    for (int status = 1; status <= 5; ++status)
        familyStates.insert(status, vRelationshipStatusToString(status));
    QMap<int, QString> ages;
    const QList<VExtendedProfileDefinition::Choice> ageChoices
        = VExtendedProfileDefinition::ageChoices();
    for (const VExtendedProfileDefinition::Choice &choice : ageChoices)
        ages.insert(choice.second, choice.first);
    // The country table may still be empty: the country property then takes free text.
    QMap<int, QString> countries;
    const QList<VCountry> all = VCountry::all();
    for (const VCountry &country : all)
        countries.insert(country.id(), country.name());

    for (const DossaCategoryDefinition &definition : dossaCategories) {
        auto *category = new VSearchContactDialogDossaBuiltCategory();
        category->m_profileType = definition.profileType;
        category->m_name = VExtendedProfileDefinition::profileTypeToString(definition.profileType);
        category->m_icon = QPixmap(QLatin1String(definition.icon));
        category->m_smallIcon = QPixmap(QLatin1String(definition.smallIcon));
        const std::pair<int, const QMap<int, QString> *> properties[] = {
            { VExtendedProfileDefinition::GenderField, &genders },
            { definition.familyStatusField, &familyStates },
            { VExtendedProfileDefinition::AgeField, &ages },
            { VExtendedProfileDefinition::CountryField, &countries },
        };
        for (const auto &[fieldId, choices] : properties) {
            auto *property = new VSearchContactDialogDossaBuiltProperty();
            property->m_fieldId = fieldId;
            property->m_name = VExtendedProfileDefinition::fieldIdToString(fieldId);
            property->m_choices = *choices;
            property->m_editable = false;
            category->m_properties.append(property);
        }
        m_categories.append(category);
        connect(category, &VSearchContactDialogDossaCategory::signalOnChanged, this,
            &VSearchContactDialogDossa::signalOnChanged, Qt::QueuedConnection);
    }
    m_categoriesCreated = true;
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogDossa::loadFromServer()
{
    m_serverDataRequested = true;
    for (VSearchContactDialogDossaCategory *category : std::as_const(m_categories)) {
        category->loadTagsFromServer();
        category->loadSuggestionsFromServer();
    }
}

VSearchContactDialogDossaCategory *VSearchContactDialogDossa::category(int id) const
{
    return categoryByType(id);
}

void VSearchContactDialogDossa::buildCategories()
{
    createCategories();
}

bool VSearchContactDialogDossa::areCategoriesBuilt() const
{
    return m_categoriesCreated;
}

void VSearchContactDialogDossa::loadTagsAndSuggestions()
{
    loadFromServer();
}

bool VSearchContactDialogDossa::areTagsAndSuggestionsRequested() const
{
    return m_serverDataRequested;
}

} // namespace vorlyn
