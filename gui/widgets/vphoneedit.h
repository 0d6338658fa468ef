#ifndef VORLYN_VPHONEEDIT_H
#define VORLYN_VPHONEEDIT_H

#include "gui_export.h"
#include "vlineedit.h"
#include "vphoneinfo.h"

#include <QPointer>

class QKeyEvent;

namespace vorlyn {

class VCountryComboDelegate;
class VCountryComboModel;
class VCountryComboView;
class VPhoneParser;

/*
 * A telephone number edit with the country drop-down inside its frame: the drop-down shows flag
 * and ISO code of the country the number is read against and follows the country code of what
 * is typed. The country the user last chose is kept per user ("voip", "lastusedvoipcountry").
 * GUI thread only.
 */
class GUI_EXPORT VPhoneEdit : public VLineEdit
{
    Q_OBJECT

public:
    // The parent is required: the edit starts as wide as it.
    explicit VPhoneEdit(QWidget *parent);
    ~VPhoneEdit() override;

    // The typed text read against the current country.
    VPhoneInfo info() const;
    VCountryComboView *comboView() const;
    // Makes the row the drop-down's choice, reads numbers against it and keeps it as the
    // user's country.
    void setNewCountry(const QModelIndex &index);

Q_SIGNALS:
    void valid(bool valid);
    void keyPressed(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void slotTextChanged(const QString &text);
    void slotDropDownSelected(const QModelIndex &index);

private:
    int defaultCountryRow();
    void setDefaultCountry(int row);
    void setCountry(const QModelIndex &index);
    int getCountryIndex(const VPhoneInfo &info);

    QPointer<VCountryComboModel> m_model;
    QPointer<VCountryComboView> m_comboView; // no parent; deleted by the destructor
    QPointer<VCountryComboDelegate> m_listDelegate;
    QPointer<VCountryComboDelegate> m_compactDelegate;
    QPointer<VPhoneParser> m_parser;
    qint32 m_countryRow = -1;
};

} // namespace vorlyn

#endif
