#ifndef VORLYN_VABOUT_H
#define VORLYN_VABOUT_H

#include "vorlynapp_export.h"

#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace vorlyn {

/*
 * The about window: a frameless popup in the shape of its picture, painted with the version,
 * the build tag and the legal notice, with the credits in shuffled order and a link to the
 * acknowledgements file. Any click closes it; it deletes itself on close. GUI thread only.
 */
class VORLYNAPP_EXPORT VAbout : public QWidget
{
    Q_OBJECT

public:
    struct CreditGroup
    {
        QString label;
        QStringList names;
    };

    explicit VAbout(QWidget *parent);
    ~VAbout() override;

    // The credit groups in their fixed order, each with its names in a fixed order.
    static QList<CreditGroup> creditGroups();
    // The names in a random order: each step moves a randomly chosen remaining name to the end
    // of the result.
    static QStringList shuffled(QStringList names);
    static QString buildTag();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onAcknowledgementsLinkActivated();

private:
    QPixmap m_picture;
};

} // namespace vorlyn

#endif
