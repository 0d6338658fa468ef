#ifndef VORLYN_VSCREENSHOOTERENLIGHTENMENTDIALOG_H
#define VORLYN_VSCREENSHOOTERENLIGHTENMENTDIALOG_H

#include "gui_export.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class tst_VScreenShooter;
class tst_VScreenShooterEnlightenmentDialog;

namespace vorlyn {
class VLabel;
class VWebBrowser;
} // namespace vorlyn

/*
 * Explains the steps of a screenshot or of choosing an area to share before the countdown or
 * the editor starts, with a choice not to show the explanation again. The two small pictures
 * travel inside the page. GUI thread only.
 */
class GUI_EXPORT VScreenShooterEnlightenmentDialog : public QDialog
{
    Q_OBJECT

public:
    VScreenShooterEnlightenmentDialog(
        uint msecs, bool nowButton, bool cut, bool desktopSharing, QWidget *parent = nullptr);
    ~VScreenShooterEnlightenmentDialog() override;

    bool dontShowAgain() const;

private:
    friend class ::tst_VScreenShooter;
    friend class ::tst_VScreenShooterEnlightenmentDialog;

    void setupForm();

    vorlyn::VLabel *m_glabel = nullptr;
    vorlyn::VWebBrowser *m_webBrowser = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QCheckBox *m_dontShowAgainCheckBox = nullptr;
    QString m_page;
};

#endif
