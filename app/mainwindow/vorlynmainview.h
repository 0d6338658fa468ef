#ifndef VORLYN_VORLYNMAINVIEW_H
#define VORLYN_VORLYNMAINVIEW_H

#include "vorlynapp_export.h"
#include "vprotocolmessage.h"

#include <QWidget>

namespace vorlyn {

/*
 * The window content the user sees while signed in. The main controller creates it when a
 * login reaches the contact list, with itself as parent, and deletes it at sign-out; other
 * windows reach it through instance(), which is null while nobody is signed in.
 *
 * So far an empty page: the contact page, its bars and panels come with the view's own work.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynMainView : public QWidget
{
    Q_OBJECT

public:
    explicit VorlynMainView(QWidget *parent);
    ~VorlynMainView() override;

    // The view most recently constructed while it lives, else null; never creates one.
    static VorlynMainView *instance();

Q_SIGNALS:
    // The user chose another own status in the view.
    void changeStatus(const vorlyn::VProtocolMessage::UserStatus status);
};

} // namespace vorlyn

#endif
