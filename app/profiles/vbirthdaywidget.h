#ifndef VORLYN_VBIRTHDAYWIDGET_H
#define VORLYN_VBIRTHDAYWIDGET_H

#include "vo.h"
#include "vorlynapp_export.h"

#include <QDate>
#include <QWidget>

class QComboBox;

namespace vorlyn {

/*
 * A date in three combo boxes (day, month, year; each with a blank first entry). With global and
 * private values it shows the private date over the published (global) one; while the shown date
 * differs from the global one the boxes carry the style's attention mark and the tool tip names
 * the global date; a blank entry brings the global date back. In only-global mode it is a plain
 * date editor. The year list runs from this year down 100 years. GUI thread only.
 */
class VORLYNAPP_EXPORT VBirthdayWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool onlyGlobal READ onlyGlobal WRITE setOnlyGlobal)
    Q_PROPERTY(bool attention READ attention WRITE setAttention)

public:
    explicit VBirthdayWidget(QWidget *parent = nullptr);
    ~VBirthdayWidget() override;

    // The date to save: invalid while a box is blank, and outside only-global mode also while
    // the date equals the global one.
    QDate birthday() const;
    // Blanks the boxes; the global date and the day list stay.
    void reset();

    bool onlyGlobal() const { return m_onlyGlobal; }
    void setOnlyGlobal(bool on) { m_onlyGlobal = on; }
    bool attention() const { return m_attention; }
    void setAttention(bool on) { m_attention = on; }

Q_SIGNALS:
    // The user picked an entry in one of the boxes.
    void dateChanged();

public Q_SLOTS:
    void setBirthday(QDate date, Vo::ContactValueType type);
    void showGlobalData();

private Q_SLOTS:
    void dayChanged(int index);
    void monthChanged(int index);
    void yearChanged(const QString &text);
    // Shows the date in the boxes.
    void setBirthday(QDate date);

private:
    void connectBoxes();
    void disconnectBoxes();
    QDate boxesDate() const;
    void setDayCount(int days);
    void fitDaysToMonth();
    void checkAttention();
    void clearAttention();
    void updateAttention();

    QComboBox *m_dayBox;
    QComboBox *m_monthBox;
    QComboBox *m_yearBox;
    QDate m_globalDate;
    bool m_onlyGlobal = false;
    bool m_attention = true;
    QList<QMetaObject::Connection> m_boxConnections;
};

} // namespace vorlyn

#endif
