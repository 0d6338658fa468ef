#ifndef VORLYN_VPROFILECOMBOBOX_H
#define VORLYN_VPROFILECOMBOBOX_H

#include "vo.h"
#include "vorlynapp_export.h"

#include <QComboBox>

namespace vorlyn {

/*
 * The combo box of a choice-valued profile field (gender, countries, any list of items with an
 * integer id under Qt::UserRole). In its two-value mode it holds a contact's published (global)
 * and private choice, shows the private one over the global one, drops a private choice equal
 * to the global one and, while "attention" is on, marks a differing private choice and names the
 * global one in its tool tip. In "onlyGlobal" mode it edits the global choice alone. Item 0
 * stands for "no value". Callers learn of a user's choice from activated(int) and read it with
 * currentId(). GUI thread only.
 */
class VORLYNAPP_EXPORT VProfileComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool onlyGlobal READ onlyGlobal WRITE setOnlyGlobal)
    Q_PROPERTY(bool attention READ attention WRITE setAttention)

public:
    explicit VProfileComboBox(QWidget *parent = nullptr);
    ~VProfileComboBox() override;

    // The id the box stands for: the global choice in onlyGlobal mode, else the private one
    // (0 while the global value is shown); -1 reads as 0.
    int currentId() const;
    // Forgets both values, selects item 0 and removes mark and tool tip.
    void reset();

    bool onlyGlobal() const { return m_onlyGlobal; }
    void setOnlyGlobal(bool on) { m_onlyGlobal = on; }
    bool attention() const { return m_attention; }
    void setAttention(bool on) { m_attention = on; }

public Q_SLOTS:
    // Fills the countries on first use; an unknown id stands for item 0.
    void setCountryId(int id, Vo::ContactValueType type);
    void setCountryId(int id);
    void setId(int id, Vo::ContactValueType type);
    // Fills the gender items on first use.
    void setGender(Vo::Gender gender, Vo::ContactValueType type);
    void setGender(Vo::Gender gender);
    // Drops the private value and shows the global one.
    void showGlobalData();

private Q_SLOTS:
    void setGlobalId();
    // The user's choice; the argument is an item index.
    void setId(int index);

private:
    void applyIndex(int index, Vo::ContactValueType type);
    void connectChoice();
    void disconnectChoice();
    void updateAttention();

    int m_privateIndex = 0;
    int m_globalIndex = 0;
    bool m_onlyGlobal = false;
    bool m_attention = true;
    QMetaObject::Connection m_choice;
};

} // namespace vorlyn

#endif
