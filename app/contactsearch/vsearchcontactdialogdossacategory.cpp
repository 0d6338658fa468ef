#include "vsearchcontactdialogdossacategory.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vextendedprofilemessages.h"
#include "vsearchcontactdialogdossamodelfind.h"
#include "vsearchcontactdialogdossamodelnoobs.h"
#include "vsearchcontactdialogdossaproperty.h"

namespace {

// A count of 255 or more is a full weight of 100; the divisor is the single-precision 2.55.
int VSearchContactDialogDossaCategory_weight(qint64 count)
{
    const float weight = float(count) / 2.55f;
    return int(qBound(0.0f, weight, 100.0f));
}

} // namespace

namespace vorlyn {

VSearchContactDialogDossaCategory::VSearchContactDialogDossaCategory(QObject *parent)
    : QObject(parent)
{ }

VSearchContactDialogDossaCategory::~VSearchContactDialogDossaCategory()
{
    qDeleteAll(m_properties);
}

QString VSearchContactDialogDossaCategory::name() const
{
    return m_name;
}

QMap<QString, int> VSearchContactDialogDossaCategory::tags() const
{
    return m_tags;
}

QList<VSearchContactDialogDossaProperty *> VSearchContactDialogDossaCategory::properties() const
{
    return m_properties;
}

VSearchContactDialogDossaProperty *VSearchContactDialogDossaCategory::propertyByFieldId(
    int fieldId) const
{
    for (VSearchContactDialogDossaProperty *property : m_properties) {
        if (property->fieldId() == fieldId)
            return property;
    }
    return nullptr;
}

void VSearchContactDialogDossaCategory::loadTagsFromServer()
{
    VCommMain::instance().sendMessage(VExtendedProfileMessages::tagsRequest(
                                          vprotocol_extendedprofile::ProfileType(m_profileType)),
        nullptr, this, SLOT(slotOnLoadTagsFromServerSucceeded(Request *)),
        SLOT(slotOnLoadTagsFromServerFailed(Request *)));
}

void VSearchContactDialogDossaCategory::loadSuggestionsFromServer()
{
    VCommMain::instance().sendMessage(VExtendedProfileMessages::suggestionsRequest(
                                          vprotocol_extendedprofile::ProfileType(m_profileType)),
        nullptr, this, SLOT(slotOnLoadSuggestionsFromServerSucceeded(Request *)),
        SLOT(slotOnLoadSuggestionsFromServerFailed(Request *)));
}

VSearchContactDialogDossaModelFind *VSearchContactDialogDossaCategory::createFindModel(
    const QStringList &keywords, const QMap<VSearchContactDialogDossaProperty *, QString> &values,
    bool onlineOnly, bool withPictureOnly, int minAge, int maxAge)
{
    QMap<quint32, QString> textCriteria;
    QMap<quint32, quint32> choiceCriteria;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const VSearchContactDialogDossaProperty *property = it.key();
        if (!property)
            continue;
        // The choices come in ascending id order: the first match is the smallest id.
        const QMap<int, QString> choices = property->choices();
        auto choice = choices.cbegin();
        while (choice != choices.cend() && choice.value() != it.value())
            ++choice;
        if (choice == choices.cend())
            textCriteria.insert(quint32(property->fieldId()), it.value());
        else
            choiceCriteria.insert(quint32(property->fieldId()), quint32(choice.key()));
    }
    auto *model = new VSearchContactDialogDossaModelFind();
    model->setCriteria(
        this, onlineOnly, withPictureOnly, keywords, textCriteria, choiceCriteria, minAge, maxAge);
    return model;
}

VSearchContactDialogDossaModelBase *VSearchContactDialogDossaCategory::createNoobsModel()
{
    auto *model = new VSearchContactDialogDossaModelNoobs();
    model->getRecentProfiles(this);
    return model;
}

int VSearchContactDialogDossaCategory::id() const
{
    return m_profileType;
}

QPixmap VSearchContactDialogDossaCategory::picture() const
{
    return m_icon;
}

QPixmap VSearchContactDialogDossaCategory::smallPicture() const
{
    return m_smallIcon;
}

VSearchContactDialogDossaProperty *VSearchContactDialogDossaCategory::property(int fieldId) const
{
    return propertyByFieldId(fieldId);
}

VSearchContactDialogDossaModelBase *VSearchContactDialogDossaCategory::startSearch(
    const QStringList &keywords,
    const QMap<VSearchContactDialogDossaProperty *, QString> &conditions, bool onlyOnline,
    bool onlyPicture, int ageFrom, int ageTo)
{
    return createFindModel(keywords, conditions, onlyOnline, onlyPicture, ageFrom, ageTo);
}

void VSearchContactDialogDossaCategory::slotOnLoadTagsFromServerSucceeded(Request *request)
{
    m_tags.clear();
    const QList<VExtendedProfileMessages::Tag> tags
        = VExtendedProfileMessages::readTags(request->responseMessage());
    for (const VExtendedProfileMessages::Tag &tag : tags) {
        if (tag.text.isEmpty() || tag.count <= 0)
            continue;
        QString text = tag.text;
        text.remove(QLatin1Char('\n'));
        text.remove(QLatin1Char('\r'));
        m_tags.insert(text, VSearchContactDialogDossaCategory_weight(tag.count));
    }
    VCommMain::instance().freeRequest(request);
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogDossaCategory::slotOnLoadTagsFromServerFailed(Request *request)
{
    VDEBUG("contactsearch") << "tags of profile type" << m_profileType << "not loaded";
    VCommMain::instance().freeRequest(request);
}

void VSearchContactDialogDossaCategory::slotOnLoadSuggestionsFromServerSucceeded(Request *request)
{
    for (VSearchContactDialogDossaProperty *property : std::as_const(m_properties))
        property->m_suggestions.clear();
    const QList<VExtendedProfileMessages::SuggestionGroup> groups
        = VExtendedProfileMessages::readSuggestions(request->responseMessage());
    for (const VExtendedProfileMessages::SuggestionGroup &group : groups) {
        VSearchContactDialogDossaProperty *property = propertyByFieldId(int(group.fieldId));
        if (!property)
            continue;
        for (const QString &text : group.texts) {
            if (!text.isEmpty())
                property->m_suggestions.append(text);
        }
    }
    VCommMain::instance().freeRequest(request);
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogDossaCategory::slotOnLoadSuggestionsFromServerFailed(Request *request)
{
    VDEBUG("contactsearch") << "suggestions of profile type" << m_profileType << "not loaded";
    VCommMain::instance().freeRequest(request);
}

} // namespace vorlyn
