#ifndef VMAINCONTACTLISTSPECS_H
#define VMAINCONTACTLISTSPECS_H

#include "gui_export.h"
#include "vabstractcontactlistspecs.h"

#include <QFont>
#include <QHash>

class tst_VMainContactListSpecs;

/*
 * What the four row layouts of the main contact list share: the eight areas (status icon,
 * nickname, full name, picture, status text, messenger type, system type and camera icon), how
 * each is drawn, the display options of the per-user "contactlist" settings and the line
 * heights of the row fonts (both read once, at construction), and the double click that opens
 * the contact's default action. VMainContactListSpecs1 to VMainContactListSpecs4 add the row
 * height and the rectangles. No area has a cursor of its own, so presses and single clicks are
 * left to the view. GUI thread only.
 */
class GUI_EXPORT VMainContactListSpecs : public VAbstractContactListSpecs
{
    Q_OBJECT

public:
    explicit VMainContactListSpecs(QObject *parent = nullptr);
    ~VMainContactListSpecs() override;

    unsigned int areaCount() override;
    QString areaTooltip(int area, int &delay) override;
    void areaDraw(int area, QPainter *painter, QRect rect) override;
    void onAreaDoubleClicked(int area) override;

protected:
    bool showStatusText() const;
    bool showRovedavovType() const;
    bool showRovedavovTypeInStatusIcon() const;
    bool showSystemType(bool force);
    bool showCamera(bool force);
    QFont fontByStatus();
    int fontWidthOfNickname();

    int firstLineHeight() const { return m_firstLineHeight; }
    int secondLineHeight() const { return m_secondLineHeight; }
    int thirdLineHeight() const { return m_thirdLineHeight; }

private:
    friend class ::tst_VMainContactListSpecs;

    void drawStatusIcon(QPainter *painter, QRect rect);
    void drawNickname(QPainter *painter, QRect rect);
    void drawFullname(QPainter *painter, QRect rect);
    void drawAvatar(QPainter *painter, QRect rect);
    void drawStatusText(QPainter *painter, QRect rect);
    void drawRovedavovTypeIcon(QPainter *painter, QRect rect);
    void drawSystemTypeIcon(QPainter *painter, QRect rect);
    void drawCamera(QPainter *painter, QRect rect);

    int m_firstLineHeight = 0;
    int m_secondLineHeight = 0;
    int m_thirdLineHeight = 0;
    bool m_showStatusText = true;
    bool m_showRovedavovType = true;
    bool m_showRovedavovTypeInStatusIcon = true;
    bool m_showSystemType = false;
    bool m_showCamera = true;
    // Status code (one character) followed by the nickname, to the nickname's width.
    QHash<QString, int> m_nicknameWidths;
};

// Mode 1: one line of 19 pixels, status icon at the left.
class GUI_EXPORT VMainContactListSpecs1 : public VMainContactListSpecs
{
    Q_OBJECT

public:
    explicit VMainContactListSpecs1(QObject *parent = nullptr);
    ~VMainContactListSpecs1() override;

    int heightForWidth(int width) override;
    QRect areaRect(int area, QRect whole) override;
};

// Mode 2: the picture at the left, nickname and status text on lines of their own.
class GUI_EXPORT VMainContactListSpecs2 : public VMainContactListSpecs
{
    Q_OBJECT

public:
    explicit VMainContactListSpecs2(QObject *parent = nullptr);
    ~VMainContactListSpecs2() override;

    int heightForWidth(int width) override;
    QRect areaRect(int area, QRect whole) override;
};

// Mode 3: one line of 19 pixels, a small picture at the left, the status icon at the right.
class GUI_EXPORT VMainContactListSpecs3 : public VMainContactListSpecs
{
    Q_OBJECT

public:
    explicit VMainContactListSpecs3(QObject *parent = nullptr);
    ~VMainContactListSpecs3() override;

    int heightForWidth(int width) override;
    QRect areaRect(int area, QRect whole) override;
};

// Mode 4: the picture at the right, nickname, full name and status text on lines of their own.
class GUI_EXPORT VMainContactListSpecs4 : public VMainContactListSpecs
{
    Q_OBJECT

public:
    explicit VMainContactListSpecs4(QObject *parent = nullptr);
    ~VMainContactListSpecs4() override;

    int heightForWidth(int width) override;
    QRect areaRect(int area, QRect whole) override;
};

#endif
