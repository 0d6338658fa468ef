#ifndef VORLYN_VINPUTSMILEYFRAME_H
#define VORLYN_VINPUTSMILEYFRAME_H

#include "gui_export.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

class QGridLayout;
class QLabel;
class QSpacerItem;

namespace vorlyn {

class VInputSmiley;

/*
 * The header bar of one emoticon theme in the picker: a 24 pixel high strip in the user's
 * colour with the theme's title. A click on it folds or unfolds the theme. GUI thread only.
 */
class GUI_EXPORT VInputSmileyClass : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString m_Text READ text WRITE setText)

public:
    explicit VInputSmileyClass(QWidget *parent = nullptr);
    ~VInputSmileyClass() override;

    QString text() const { return m_Text; }
    void setText(const QString &text);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_label;
    QString m_Text;
};

/*
 * One emoticon theme, or the user's own emoticons ("favorites"), in the picker: a header and
 * a grid of ten columns of emoticon cells. A theme is read from "smileys/<theme>/smileys.xml"
 * beside the program, with its pictures in the resource pack "smileys.res" next to it; loading
 * a theme also fills the process-wide shortcut table. The favourites are the checked files of
 * the store folder and are reloaded at every call of setTheme. GUI thread only.
 */
class GUI_EXPORT VInputSmileyFrame : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString m_Theme READ theme WRITE setTheme)

public:
    explicit VInputSmileyFrame(QWidget *parent = nullptr);
    ~VInputSmileyFrame() override;

    QString theme() const { return m_Theme; }
    void setTheme(const QString &theme);

    // The header's title.
    QString title() const;
    // The emoticon cells in grid order.
    QList<VInputSmiley *> smileys() const;
    // The sound file of a picture path of this theme, empty when none.
    QString soundFromImage(const QString &image) const { return m_sounds.value(image); }

    // One emoticon of a theme file: the attributes of its "image" element.
    struct Record
    {
        QString id;
        QString name;
        QString tr;
        QString shortcut;
        QString shortcutex;
        QString sound;
    };
    // Reads a theme description; false when it is not well-formed XML.
    static bool parseTheme(const QByteArray &bytes, QString *title, QList<Record> *records);

Q_SIGNALS:
    void add();
    void clicked(const QString &res, const QString &theme = QStringLiteral("default"));
    void hid();

private Q_SLOTS:
    void slotHideSmileysTimer();
    void slotHideSmileys();
    void slotSmileyTimer();
    void slotSmiley();

private:
    void init();
    void initTheme();
    void initFavourites();
    void place(VInputSmiley *cell, int index);

    VInputSmileyClass *m_header;
    QWidget *m_gridContainer;
    QGridLayout *m_grid;
    QPointer<VInputSmiley> m_clicked;
    QString m_Theme;
    QMap<QString, QString> m_sounds;
    QList<VInputSmiley *> m_favourites;
    QSpacerItem *m_spacer = nullptr;
};

} // namespace vorlyn

#endif
