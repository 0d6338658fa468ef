#include "vprofilelanguageslineedit.h"

#include "vprofiletooltip.h"
#include "vstyle.h"

#include <algorithm>

namespace vorlyn {

namespace {

const QString kSeparator = QStringLiteral(", ");

// The same languages, whatever their order.
bool sameLanguages(const VLanguageList &a, const VLanguageList &b)
{
    if (a.size() != b.size())
        return false;
    QList<unsigned int> left, right;
    for (const VLanguage &language : a)
        left << language.id();
    for (const VLanguage &language : b)
        right << language.id();
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    return left == right;
}

} // namespace

VProfileLanguagesLineEdit::VProfileLanguagesLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Dark text also when the address book makes the edit read-only.
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Text, QColor(51, 51, 51));
    setPalette(palette);
}

VProfileLanguagesLineEdit::~VProfileLanguagesLineEdit() = default;

VLanguageList VProfileLanguagesLineEdit::languages() const
{
    return m_privateLanguages.isEmpty() ? m_globalLanguages : m_privateLanguages;
}

void VProfileLanguagesLineEdit::setLanguages(const VLanguageList &list, Vo::ContactValueType type)
{
    if (type == Vo::ContactGlobalValue) {
        m_globalLanguages = list;
        if (m_privateLanguages.isEmpty()) {
            setText(VLanguage::languageListToString(m_globalLanguages, kSeparator));
        } else if (sameLanguages(m_privateLanguages, m_globalLanguages)) {
            m_privateLanguages.clear();
            setText(VLanguage::languageListToString(m_globalLanguages, kSeparator));
        }
    } else {
        m_privateLanguages = list;
        if (!m_privateLanguages.isEmpty())
            setPrivateLanguages(m_privateLanguages);
    }
    updateHint();
}

void VProfileLanguagesLineEdit::setPrivateLanguages(const VLanguageList &list)
{
    m_privateLanguages = list;
    if (m_privateLanguages.isEmpty() || sameLanguages(m_privateLanguages, m_globalLanguages)) {
        m_privateLanguages.clear();
        setText(VLanguage::languageListToString(m_globalLanguages, kSeparator));
    } else {
        setText(VLanguage::languageListToString(m_privateLanguages, kSeparator));
    }
    updateHint();
}

void VProfileLanguagesLineEdit::updateHint()
{
    if (!m_hintEnabled)
        return;
    if (m_privateLanguages.isEmpty()) {
        VStyle::drawAttentionToWidget(this, false);
        setToolTip(QString());
        return;
    }
    setToolTip(m_globalLanguages.isEmpty()
            ? tr("Die Originaldaten des Users sind leer.")
            : VProfileToolTip::originalData(tr("Originaldaten des Users:"),
                VLanguage::languageListToString(m_globalLanguages, kSeparator)));
    VStyle::drawAttentionToWidget(this, true);
}

void VProfileLanguagesLineEdit::clearValues()
{
    m_privateLanguages.clear();
    m_globalLanguages.clear();
    setText(QString());
    VStyle::drawAttentionToWidget(this, false);
    setToolTip(QString());
}

} // namespace vorlyn
