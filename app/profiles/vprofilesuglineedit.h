#ifndef VORLYN_VPROFILESUGLINEEDIT_H
#define VORLYN_VPROFILESUGLINEEDIT_H

#include "vorlynapp_export.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPointer>

namespace vorlyn {

/*
 * A line edit for a text of comma-separated items that offers suggestions for the item under
 * the cursor through a completer the page fills and hands over. The completion opens after
 * every key but the comma; a chosen suggestion replaces the item under the cursor. The edit owns
 * its completer. GUI thread only.
 */
class VORLYNAPP_EXPORT VProfileSugLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit VProfileSugLineEdit(QWidget *parent = nullptr);
    ~VProfileSugLineEdit() override;

    // Takes the completer over (QLineEdit's own completer stays unused; as QLineEdit's member of
    // that name is not virtual, call this one on the derived type). An earlier completer is
    // detached and deleted; null leaves the edit without completion.
    void setCompleter(QCompleter *completer);
    QCompleter *completer() const { return m_completer; }
    // Opens the completion for the item under the cursor; with hideOnEmptyItem an empty item
    // hides the popup instead.
    void complete(bool hideOnEmptyItem);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void setSuggestions(const QString &suggestion);

private:
    void dropCompleter();

    QPointer<QCompleter> m_completer;
};

} // namespace vorlyn

#endif
