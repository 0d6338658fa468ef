#ifndef VORLYN_VOVERVIEWPROFILE_H
#define VORLYN_VOVERVIEWPROFILE_H

#include "vorlynapp_export.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace vorlyn {

/*
 * One profile card of the own-profile overview (184 x 96 pixels): a rounded white card with a
 * picture and, in profile mode, nickname, full name, age and a gender sign, or, in prompt mode,
 * a link-styled prompt to create the profile. A click on the card emits clicked(); in profile
 * mode a click on the picture opens the enlarged picture instead. GUI thread only.
 */
class VORLYNAPP_EXPORT VOverviewProfile : public QWidget
{
    Q_OBJECT

public:
    explicit VOverviewProfile(QWidget *parent = nullptr);
    ~VOverviewProfile() override;

    // Profile mode: the picture drawn on the card, the one zoomed on a click, the two text
    // lines, the age in years (shown from 1 to 199) and the gender (1 male, 2 female).
    void setProfileData(
        QPixmap picture, QPixmap largePicture, QString name, QString text, int age, int gender);
    // Prompt mode: the picture and the prompt text.
    void setPrompt(QPixmap picture, QString text);

    bool isPromptMode() const { return !m_prompt.isEmpty(); }
    QString name() const { return m_name; }
    QString text() const { return m_text; }
    int age() const { return m_age; }
    int gender() const { return m_gender; }
    QString prompt() const { return m_prompt; }
    QPixmap picture() const { return m_picture; }
    QPixmap largePicture() const { return m_largePicture; }
    QRect pictureRect() const { return m_pictureRect; }
    QRect cardRect() const { return m_cardRect; }
    QRect promptRect() const { return m_promptRect; }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_largePicture;
    QPixmap m_picture;
    QString m_name;
    QString m_text;
    int m_age = 0;
    int m_gender = 0;
    QString m_prompt;
    bool m_hovered = false;
    bool m_pictureHovered = false;
    QRect m_promptRect;
    QRect m_pictureRect;
    QRect m_cardRect;
};

} // namespace vorlyn

#endif
