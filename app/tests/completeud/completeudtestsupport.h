#ifndef VORLYN_COMPLETEUDTESTSUPPORT_H
#define VORLYN_COMPLETEUDTESTSUPPORT_H

// Shared helpers of the complete-user-data wizard's tests: the reference tables, a fresh real
// contact store for the signed-in user and picture files of a given size.

#include "../ownrecordtestsupport.h"
#include "referencedatafeed.h"
#include "vbaseusermodel.h"
#include "vcompleteudwizard.h"
#include "vcompleteudwizardgeneraldatapage.h"
#include "vcontact.h"
#include "vdir.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

namespace completeudtest {

using namespace ownrecordtest;

inline bool writePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return image.save(path);
}

inline vorlyn::VCompleteUdWizardGeneralDataPage *generalPage(vorlyn::VCompleteUdWizard *wizard)
{
    return qobject_cast<vorlyn::VCompleteUdWizardGeneralDataPage *>(wizard->page(0));
}

} // namespace completeudtest

#endif
