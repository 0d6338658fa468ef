#ifndef VORLYN_MULTICHATJOIN_H
#define VORLYN_MULTICHATJOIN_H

#include "ui_multichatjoin.h"

#include <QDialog>

class QDialogButtonBox;

namespace vorlyn {

/*
 * Shows somebody's invitation to a multi chat and lets the user join or decline. The three
 * texts are the opener's (the invitation's server id, access key and a further value): the
 * dialog only hands them back, and only on Join. It deletes itself when closed.
 * GUI thread only.
 */
class MultichatJoin : public QDialog, public Ui::MultichatJoin
{
    Q_OBJECT

public:
    explicit MultichatJoin(QWidget *parent = nullptr);
    ~MultichatJoin() override;

    QString title() const;
    void setTitle(const QString &title);
    void setFirst(const QString &text) { m_first = text; }
    void setSecond(const QString &text) { m_second = text; }
    void setThird(const QString &text) { m_third = text; }

    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

Q_SIGNALS:
    void sendMultichatInformations(
        const QString &first, const QString &second, const QString &third);

public Q_SLOTS:
    void accept() override;
    void setNickname(const QString &nickname);

private:
    QDialogButtonBox *m_buttonBox = nullptr;
    QString m_first;
    QString m_second;
    QString m_third;
};

} // namespace vorlyn

#endif
