#ifndef VORLYN_VCONTACTFILTERMENUACTION_H
#define VORLYN_VCONTACTFILTERMENUACTION_H

#include "vorlynapp_export.h"

#include <QAction>

namespace vorlyn {

/*
 * An entry of the action popup of a text field: a QAction that also says for which kind of
 * text it is offered (a combination of VContactFilterMenu::VisibilityFlag bits). GUI thread
 * only.
 */
class VORLYNAPP_EXPORT VContactFilterMenuAction : public QAction
{
    Q_OBJECT

public:
    VContactFilterMenuAction(QObject *parent, int visibilityFlags);
    VContactFilterMenuAction(const QString &text, int visibilityFlags, QObject *parent);
    VContactFilterMenuAction(
        const QIcon &icon, const QString &text, int visibilityFlags, QObject *parent);
    ~VContactFilterMenuAction() override;

    int visibilityFlags() const { return m_visibilityFlags; }

private:
    int m_visibilityFlags;
};

} // namespace vorlyn

#endif
