#ifndef VORLYN_VURLWIZARD_H
#define VORLYN_VURLWIZARD_H

#include "vorlynapp_export.h"

#include <QWizard>

namespace vorlyn {

class VUrlPage1;

/*
 * The wizard in which the user chooses the web name of the public profile page: page 1 has the
 * server check a name, page 2 has it store the name (a commit page), page 3 shows the new
 * address. The stored name leaves through sendWebName. GUI thread only.
 */
class VORLYNAPP_EXPORT VUrlWizard : public QWizard
{
    Q_OBJECT

public:
    explicit VUrlWizard(QWidget *parent = nullptr);
    ~VUrlWizard() override;

    // The name that page 1 found free.
    QString webName() const { return m_webName; }

Q_SIGNALS:
    void sendWebName(const QString &name);

private:
    friend class VUrlPage1;

    QString m_webName;
};

} // namespace vorlyn

#endif
