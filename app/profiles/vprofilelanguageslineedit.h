#ifndef VORLYN_VPROFILELANGUAGESLINEEDIT_H
#define VORLYN_VPROFILELANGUAGESLINEEDIT_H

#include "vlanguage.h"
#include "vo.h"
#include "vorlynapp_export.h"

#include <QLineEdit>

namespace vorlyn {

/*
 * Shows a contact's language list: the private list over the published (global) one. A private
 * list that is empty or holds the same languages as the published one (in any order) is not
 * kept. While a private list is shown and the hint is enabled, the edit carries the style's
 * attention mark and a tool tip that names the published list. The address book makes it
 * read-only and sets the private list from its language picker. GUI thread only.
 */
class VORLYNAPP_EXPORT VProfileLanguagesLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit VProfileLanguagesLineEdit(QWidget *parent = nullptr);
    ~VProfileLanguagesLineEdit() override;

    // The list shown: the private one when there is one, else the published one.
    VLanguageList languages() const;
    // The private list to save; empty when the published list is shown.
    VLanguageList privateLanguages() const { return m_privateLanguages; }
    void clearValues();
    // Takes effect at the next value change.
    void setOriginalDataHintEnabled(bool on) { m_hintEnabled = on; }

public Q_SLOTS:
    // A list of the contact in its scope: global, or else private.
    void setLanguages(const VLanguageList &list, Vo::ContactValueType type);
    void setPrivateLanguages(const VLanguageList &list);

private:
    void updateHint();

    VLanguageList m_privateLanguages;
    VLanguageList m_globalLanguages;
    bool m_hintEnabled = true;
};

} // namespace vorlyn

#endif
