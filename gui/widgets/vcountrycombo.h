#ifndef VORLYN_VCOUNTRYCOMBO_H
#define VORLYN_VCOUNTRYCOMBO_H

#include "gui_export.h"
#include "vphoneinfo.h"
#include "vsettings.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QItemDelegate>
#include <QListView>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace vorlyn {

class VLineEdit;
class VPhoneParser;

/*
 * The countries of the reference data that have a dialling code, sorted by name, as a list
 * model with flags, names, dialling codes and prefixes; optionally led by a row for the
 * service's own free calls (id -1). Rebuilds whenever the country tables are replaced and
 * announces complete data with ready(). GUI thread only.
 *
 * Roles: display the ISO code, decoration the flag, tooltip the name, Qt::UserRole the id,
 * +1 the ISO code, +2 whether SMS can be sent there, +3 the dialling code, +4 the national and
 * +5 the international prefix, +6 the name; other user roles answer -1.
 */
class GUI_EXPORT VCountryComboModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole,
        IsoRole,
        SmsRole,
        DiallingCodeRole,
        NationalPrefixRole,
        InternationalPrefixRole,
        NameRole
    };

    explicit VCountryComboModel(
        QObject *parent = nullptr, bool showVorlynLogo = false, bool showSmsOnly = false);
    ~VCountryComboModel() override;

    bool showVorlynLogo() const { return m_showVorlynLogo; }
    void setShowVorlynLogo(bool on);
    bool showSmsOnly() const { return m_showSmsOnly; }
    void setShowSmsOnly(bool on);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void ready();

private Q_SLOTS:
    void slotAllCountriesChanged();

private:
    QList<int> m_countryIds;
    QStringList m_names;
    bool m_showVorlynLogo;
    bool m_showSmsOnly;
};

// The country model whose rows show no text of their own (the phone edit's drop-down).
class GUI_EXPORT VPhoneEditModel : public VCountryComboModel
{
    Q_OBJECT

public:
    explicit VPhoneEditModel(QObject *parent = nullptr);
    ~VPhoneEditModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

// The fixed-size drop-down list of countries.
class GUI_EXPORT VCountryComboView : public QListView
{
    Q_OBJECT

public:
    explicit VCountryComboView(QWidget *parent = nullptr);
    ~VCountryComboView() override;

    QSize sizeHint() const override;
};

// Paints a country row with name, dialling code and flag, or compactly with flag and ISO code.
class GUI_EXPORT VCountryComboDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit VCountryComboDelegate(QObject *parent = nullptr, bool compact = false);
    ~VCountryComboDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool m_compact;
};

/*
 * A combo box of countries paired with a separate number edit: parses the typed number, follows
 * the number's country code, reports whether the number is valid and can keep the user's last
 * choice in a settings file. GUI thread only.
 */
class GUI_EXPORT VCountryCombo : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool SmsOnly READ smsOnly WRITE setSmsOnly)

public:
    explicit VCountryCombo(QWidget *parent = nullptr);
    ~VCountryCombo() override;

    void setNumberEdit(VLineEdit *edit);
    bool smsOnly() const { return m_smsOnly; }
    void setSmsOnly(bool on);
    void storeLastSelectedItem(
        const QString &settingsName, const QString &key, VSettingsScope scope);
    VPhoneInfo phoneInfo() const { return m_phoneInfo; }
    QString parsedNumber() const { return m_phoneInfo.parsedNumber(); }
    // The hint of the number edit; %1 stands for the country's name.
    void setDefaultText(const QString &text) { m_defaultText = text; }

public Q_SLOTS:
    void setReferenceText(const QString &text);

Q_SIGNALS:
    void numberValid(bool valid);

private Q_SLOTS:
    void slotReinitialize();
    void slotCurrentIndexChanged(int index);
    void slotModelReady();

private:
    void selectByCombo(int row);
    void setParserCountry(int countryId);
    void checkSettings();
    void showDefaultText();

    VCountryComboModel *m_model;
    VCountryComboView *m_view;
    VPhoneParser *m_parser;
    QPointer<VLineEdit> m_numberEdit;
    QString m_defaultText;
    VPhoneInfo m_phoneInfo;
    std::unique_ptr<VSettings> m_settings;
    bool m_smsOnly = false;
    qint32 m_selectedCountryId = -1;
    qint32 m_selectedIndex = -1;
    bool m_storeLastSelected = false;
    QString m_settingsName;
    QString m_settingsKey;
    VSettingsScope m_settingsScope = ProgramScope;
    bool m_indexChangeByCombo = false;
    bool m_lastChangeByCombo = false;
    bool m_numberValid = false;
    bool m_modelResetting = false;
};

} // namespace vorlyn

#endif
