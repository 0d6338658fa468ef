#ifndef VORLYN_MULTICHATOPEN_H
#define VORLYN_MULTICHATOPEN_H

#include "ui_multichatopen.h"

#include <QDialog>

class QDialogButtonBox;

namespace vorlyn {

class VStatusBar;

/*
 * Asks for the topic of a new multi chat before its invitations go out. The opener runs it
 * modally and, when it was accepted, reads the topic as the plain text of inputName.
 * GUI thread only.
 */
class MultichatOpen : public QDialog, public Ui::MultichatOpen
{
    Q_OBJECT

public:
    explicit MultichatOpen(QWidget *parent = nullptr);
    ~MultichatOpen() override;

    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QDialogButtonBox *m_buttonBox = nullptr;
};

} // namespace vorlyn

#endif
