#ifndef VORLYN_VINPUTSMILEYPICKER_H
#define VORLYN_VINPUTSMILEYPICKER_H

#include "gui_export.h"

#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

class QVBoxLayout;

namespace vorlyn {

class VInputSmileyFrame;
class VMenuItem;

/*
 * The scrolling column of the picker popup: one section per installed theme ("default"
 * first), then the user's own emoticons. The theme sections are read once, here; the user's
 * own are reloaded at every opening. GUI thread only.
 */
class GUI_EXPORT VInputSmileyArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit VInputSmileyArea(QWidget *parent = nullptr);
    ~VInputSmileyArea() override;

    VInputSmileyFrame *defaultFrame() const { return m_defaultFrame; }
    VInputSmileyFrame *favouritesFrame() const { return m_favouritesFrame; }
    // The theme sections in column order (the default one first when it is shown).
    QList<VInputSmileyFrame *> frames() const;
    void reloadFavourites();

Q_SIGNALS:
    void add();
    void clicked(const QString &res, const QString &theme = QStringLiteral("default"));
    void hid();

private Q_SLOTS:
    void slotSmileyClicked(const QString &res, const QString &theme);

private:
    QVBoxLayout *m_column;
    VInputSmileyFrame *m_defaultFrame;
    VInputSmileyFrame *m_favouritesFrame;
};

/*
 * The popup window of the picker: the emoticon column and below it the entry
 * "Add an Emoticon... (F9)". Hiding it in any way emits hid(). GUI thread only.
 */
class GUI_EXPORT VInputSmileyAreaReal : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool m_IsMoreSmileys READ isMoreSmileys WRITE setMoreSmileys)

public:
    explicit VInputSmileyAreaReal(QWidget *parent = nullptr);
    ~VInputSmileyAreaReal() override;

    bool isMoreSmileys() const { return m_IsMoreSmileys; }
    void setMoreSmileys(bool on);
    VInputSmileyArea *area() const { return m_area; }
    VMenuItem *addEntry() const { return m_addEntry; }

Q_SIGNALS:
    void clicked(const QString &res, const QString &theme = QStringLiteral("default"));
    void hid();

protected:
    void hideEvent(QHideEvent *event) override;

private Q_SLOTS:
    void slotSmileyClicked(const QString &res, const QString &theme);
    void slotMoreTimer();
    void slotMore();

private:
    VInputSmileyArea *m_area;
    VMenuItem *m_addEntry;
    bool m_IsMoreSmileys = false;
};

/*
 * The emoticon button of the chat input's tool bar: checked while its popup is open. A chosen
 * or newly added emoticon comes out as smiley(picture path); the input area connects that to
 * the message input. It also answers the shortcut and sound lookups of the installed themes.
 * GUI thread only.
 */
class GUI_EXPORT VInputSmileyPicker : public QToolButton
{
    Q_OBJECT

public:
    explicit VInputSmileyPicker(QWidget *parent = nullptr);
    ~VInputSmileyPicker() override;

    void addSmiley();
    void enableFavorites(bool on);
    bool isEnableFavorites() const;

    QString smileyFromShortcut(const QString &shortcut) const;
    QString soundFromImage(const QString &image) const;
    QMap<QString, QString> smileyMap() const;

    VInputSmileyAreaReal *popup() const { return m_popup; }

Q_SIGNALS:
    void smiley(const QString &res);

private Q_SLOTS:
    void slotSmileysTimer();
    void slotSmileys();
    void slotPopupClosed();
    void slotSmileyClicked(const QString &res, const QString &theme);

private:
    QString saveInFavourites(QString path);
    void addFromFile();
    QString fileDialogFilter() const;

    VInputSmileyAreaReal *m_popup;
};

} // namespace vorlyn

#endif
