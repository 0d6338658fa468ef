#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGEDOSSASEARCH_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGEDOSSASEARCH_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogpagebase.h"
#include "vsearchcontactdialogpagedossasearchform.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

class QLabel;

namespace vorlyn {

class VSearchContactDialogProfileInfoBase;
class VSearchContactDialogView;

/*
 * The page of the contact search dialog that searches the partner profiles: a category, its
 * properties, keywords (mirrored by the category's tag cloud) and two flags become one search
 * of the category, whose result model goes to the result page. Below the inputs it shows the
 * category's newly created accounts. The page places its widgets itself. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogPageDossaSearch
    : public VSearchContactDialogPageBase,
      private Ui::VSearchContactDialogPageDossaSearchForm
{
    Q_OBJECT

public:
    explicit VSearchContactDialogPageDossaSearch(QWidget *parent);
    ~VSearchContactDialogPageDossaSearch() override;

    void openPage(const QVariant &parameters) override;
    void retranslatePage() override;
    QVariant saveState() override;
    void restoreState(const QVariant &state) override;
    void releaseState(const QVariant &state) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private Q_SLOTS:
    void slotOnSearchButtonClicked();
    void slotOnCategoryChanged();
    void slotOnTagSelectionChanged();
    void slotOnKeywordEdited();
    void slotOnButtonsStateRefresh();
    void slotOnCategoriesListChanged();
    void slotOnProfile(vorlyn::VSearchContactDialogProfileInfoBase *info);

private:
    QStringList keywords() const;
    void setKeywords(const QStringList &keywords);
    void selectTagsForKeywords(const QStringList &keywords);
    QStringList selectedTagTexts() const;
    static void sortPropertyLabels(QList<QLabel *> &labels);
    void relayout();
    QList<QLabel *> sortedPropertyLabels() const;

    VSearchContactDialogView *m_noobsView = nullptr;
    int m_profileType = 4;
    // Label (null for the age selector, which shares the gender row) to editor.
    QHash<QLabel *, QWidget *> m_propertyWidgets;
    bool m_keywordsUpdating = false;
    bool m_visible = false;
    QPointer<QObject> m_connectedCategory;
    static int s_noobsCategoryId;
};

} // namespace vorlyn

#endif
