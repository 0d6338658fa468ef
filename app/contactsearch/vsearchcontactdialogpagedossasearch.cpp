#include "vsearchcontactdialogpagedossasearch.h"

#include "vcontacttagmodel.h"
#include "vextendedprofiledefinition.h"
#include "vfont.h"
#include "vorlynutilities.h"
#include "vorlynutilitiesgui.h"
#include "vsearchcontactdialogdossa.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossacategorymodel.h"
#include "vsearchcontactdialogdossamodelbase.h"
#include "vsearchcontactdialogdossaproperty.h"
#include "vsearchcontactdialogprofileinfobase.h"
#include "vsearchcontactdialogview.h"
#include "vtag.h"

#include <QCompleter>
#include <QItemSelectionModel>
#include <QMetaType>
#include <QResizeEvent>
#include <QSortFilterProxyModel>

#include <algorithm>

namespace vorlyn {

namespace {

const char FieldIdProperty[] = "WIDGET_FIELDID_PROPERTY";
constexpr int GenderField = 101;
constexpr int CountryField = 114;
constexpr int FlirtFamilyStatusField = 404;
constexpr int ChatFamilyStatusField = 503;
constexpr int AgeField = 10000;

int fieldIdOf(const QWidget *widget)
{
    return widget ? widget->property(FieldIdProperty).toInt() : 0;
}

bool isFamilyStatus(int fieldId)
{
    return fieldId == FlirtFamilyStatusField || fieldId == ChatFamilyStatusField;
}

QString editorText(const QWidget *editor)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(editor))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentText();
    return QString();
}

const char CategoryKey[] = "categorycombo";
const char KeywordKey[] = "keywordedit";
const char PropertyKeyPrefix[] = "propwidget#";
const char AgeKey[] = "propwidget#oldmansrevenge";
const char OnlineKey[] = "onlyonlinecheck";
const char PictureKey[] = "onlypicturecheck";

} // namespace

int VSearchContactDialogPageDossaSearch::s_noobsCategoryId = 0;

VSearchContactDialogPageDossaSearch::VSearchContactDialogPageDossaSearch(QWidget *parent)
    : VSearchContactDialogPageBase(parent)
{
    setupUi(this);

    QPalette palette = m_tagView->palette();
    palette.setColor(QPalette::All, QPalette::Text, QColor(153, 153, 153));
    m_tagView->setPalette(palette);
    m_tagView->setReadOnly(false);
    m_tagView->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    m_tagView->viewport()->setAutoFillBackground(false);
    m_tagView->setModel(new VContactTagModel(m_tagView));
    connect(m_tagView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VSearchContactDialogPageDossaSearch::slotOnTagSelectionChanged);

    for (QPushButton *button : { m_startSearchButton1, m_startSearchButton2 }) {
        connect(button, &QAbstractButton::clicked, this,
            &VSearchContactDialogPageDossaSearch::slotOnSearchButtonClicked, Qt::QueuedConnection);
    }
    connect(m_keywordEdit, &QLineEdit::textChanged, this,
        &VSearchContactDialogPageDossaSearch::slotOnButtonsStateRefresh, Qt::QueuedConnection);
    connect(m_keywordEdit, &QLineEdit::textChanged, this,
        &VSearchContactDialogPageDossaSearch::slotOnKeywordEdited, Qt::QueuedConnection);

    auto *sorted = new QSortFilterProxyModel(m_categoryCombo);
    sorted->setSourceModel(new VSearchContactDialogDossaCategoryModel(m_categoryCombo));
    sorted->setSortLocaleAware(true);
    sorted->setDynamicSortFilter(true);
    sorted->setSortRole(Qt::DisplayRole);
    sorted->sort(0, Qt::AscendingOrder);
    m_categoryCombo->setModel(sorted);

    QFont font = m_categoryCombo->font();
    font.setWeight(QFont::Bold);
    m_categoryCombo->setFont(font);

    VFont::adapt(m_onlyOnlineCheck, VFont::Bodytext);
    VFont::adapt(m_onlyPictureCheck, VFont::Bodytext);

    if (VSearchContactDialogDossa *dossa = VSearchContactDialogDossa::instance()) {
        connect(dossa, &VSearchContactDialogDossa::signalOnChanged, this,
            &VSearchContactDialogPageDossaSearch::slotOnCategoriesListChanged,
            Qt::QueuedConnection);
        if (!dossa->areCategoriesBuilt())
            dossa->buildCategories();
    }

    slotOnButtonsStateRefresh();
    relayout();
}

VSearchContactDialogPageDossaSearch::~VSearchContactDialogPageDossaSearch() = default;

void VSearchContactDialogPageDossaSearch::slotOnCategoriesListChanged()
{
    if (m_categoryCombo->currentIndex() >= 0 || m_categoryCombo->count() < 1)
        return;
    const int row = m_categoryCombo->findData(m_profileType, Qt::UserRole);
    m_categoryCombo->setCurrentIndex(row >= 0 ? row : 0);
}

void VSearchContactDialogPageDossaSearch::showEvent(QShowEvent *event)
{
    m_visible = true;
    VSearchContactDialogPageBase::showEvent(event);
    if (VSearchContactDialogDossa *dossa = VSearchContactDialogDossa::instance()) {
        disconnect(dossa, &VSearchContactDialogDossa::signalOnChanged, this,
            &VSearchContactDialogPageDossaSearch::slotOnCategoriesListChanged);
        connect(dossa, &VSearchContactDialogDossa::signalOnChanged, this,
            &VSearchContactDialogPageDossaSearch::slotOnCategoriesListChanged,
            Qt::QueuedConnection);
        if (!dossa->areTagsAndSuggestionsRequested())
            dossa->loadTagsAndSuggestions();
    }
    slotOnCategoryChanged();
    disconnect(m_categoryCombo, &QComboBox::activated, this,
        &VSearchContactDialogPageDossaSearch::slotOnCategoryChanged);
    connect(m_categoryCombo, &QComboBox::activated, this,
        &VSearchContactDialogPageDossaSearch::slotOnCategoryChanged, Qt::QueuedConnection);
}

void VSearchContactDialogPageDossaSearch::hideEvent(QHideEvent *event)
{
    m_visible = false;
    VSearchContactDialogPageBase::hideEvent(event);
}

void VSearchContactDialogPageDossaSearch::resizeEvent(QResizeEvent *event)
{
    relayout();
    VSearchContactDialogPageBase::resizeEvent(event);
}

void VSearchContactDialogPageDossaSearch::slotOnCategoryChanged()
{
    if (!m_visible || m_categoryCombo->currentIndex() < 0)
        return;
    VSearchContactDialogDossa *dossa = VSearchContactDialogDossa::instance();
    const int id = m_categoryCombo->currentData(Qt::UserRole).toInt();
    VSearchContactDialogDossaCategory *category = dossa ? dossa->category(id) : nullptr;
    if (!category)
        return;

    // Tags that arrive later rebuild the page.
    if (m_connectedCategory)
        disconnect(m_connectedCategory, nullptr, this, nullptr);
    disconnect(category, &VSearchContactDialogDossaCategory::signalOnChanged, this,
        &VSearchContactDialogPageDossaSearch::slotOnCategoryChanged);
    connect(category, &VSearchContactDialogDossaCategory::signalOnChanged, this,
        &VSearchContactDialogPageDossaSearch::slotOnCategoryChanged, Qt::QueuedConnection);
    m_connectedCategory = category;

    if (auto *tagModel = qobject_cast<VContactTagModel *>(m_tagView->model())) {
        const QMap<QString, int> counts = category->tags();
        QStringList texts = counts.keys();
        VorlynUtilities::sortLocaleAware(texts);
        VTagList tags;
        for (const QString &text : std::as_const(texts)) {
            VTag tag(text, {});
            tag.setCount(counts.value(text, 0));
            tag.setMaxCount(150);
            tags.append(tag);
        }
        // The new tags mirror the keywords that are there; the keywords themselves stay.
        m_keywordsUpdating = true;
        tagModel->setTagList(tags);
        selectTagsForKeywords(keywords());
        m_keywordsUpdating = false;
    }
    m_categoryPicture->setPixmap(category->picture());

    if (sender() == m_categoryCombo)
        m_keywordEdit->clear();

    if (category->id() != s_noobsCategoryId || !m_noobsView) {
        s_noobsCategoryId = category->id();
        delete m_noobsView;
        m_noobsView = VSearchContactDialogView::create(this);
        if (m_noobsView) {
            m_noobsView->setShowSearchAnimation(false);
            // One strip of thirty accounts across the page: one row high (98 pixels), as
            // the space kept for it below the inputs expects.
            m_noobsView->setRowCount(1);
            m_noobsView->setColumnCount(30);
            m_noobsView->setFocusPolicy(Qt::NoFocus);
            m_noobsView->setModel(category->createNoobsModel());
            m_noobsView->show();
            connect(m_noobsView, &VSearchContactDialogView::signalOnProfile, this,
                &VSearchContactDialogPageDossaSearch::slotOnProfile);
        }
    }

    for (auto it = m_propertyWidgets.cbegin(); it != m_propertyWidgets.cend(); ++it) {
        delete it.key();
        delete it.value();
    }
    m_propertyWidgets.clear();

    QString ageName;
    VLabel *genderLabel = nullptr;
    const auto properties = category->properties();
    for (VSearchContactDialogDossaProperty *property : properties) {
        const int fieldId = property->fieldId();
        VLabel *label = nullptr;
        if (fieldId == AgeField) {
            ageName = property->name();
        } else {
            label = new VLabel(this);
            label->setText(property->name());
            VFont::adapt(label, VFont::Bodytext);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (fieldId == GenderField)
                genderLabel = label;
        }
        QWidget *editor = nullptr;
        const QMap<int, QString> choices = property->choices();
        if (choices.isEmpty()) {
            auto *edit = new QLineEdit(this);
            const QStringList completions = property->completions();
            if (!completions.isEmpty()) {
                auto *completer = new QCompleter(completions, edit);
                completer->setCaseSensitivity(Qt::CaseInsensitive);
                completer->setCompletionMode(QCompleter::PopupCompletion);
                edit->setCompleter(completer);
            }
            connect(edit, &QLineEdit::textChanged, this,
                &VSearchContactDialogPageDossaSearch::slotOnButtonsStateRefresh,
                Qt::QueuedConnection);
            editor = edit;
        } else {
            auto *combo = new QComboBox(this);
            combo->setEditable(property->isEditable());
            if (!property->isEditable())
                combo->addItem(QString(), -1);
            QList<int> keys = choices.keys();
            std::stable_sort(keys.begin(), keys.end(), [&choices](int a, int b) {
                return QString::localeAwareCompare(choices.value(a), choices.value(b)) < 0;
            });
            for (int key : std::as_const(keys))
                combo->addItem(choices.value(key), key);
            combo->setCurrentIndex(-1);
            connect(combo, &QComboBox::currentTextChanged, this,
                &VSearchContactDialogPageDossaSearch::slotOnButtonsStateRefresh,
                Qt::QueuedConnection);
            connect(combo, &QComboBox::editTextChanged, this,
                &VSearchContactDialogPageDossaSearch::slotOnButtonsStateRefresh,
                Qt::QueuedConnection);
            editor = combo;
        }
        if (label)
            label->setProperty(FieldIdProperty, fieldId);
        editor->setProperty(FieldIdProperty, fieldId);
        m_propertyWidgets.insert(label, editor);
    }
    if (genderLabel && !ageName.isEmpty())
        genderLabel->setText(genderLabel->text() + QStringLiteral(" / ") + ageName);

    slotOnButtonsStateRefresh();
    relayout();
}

void VSearchContactDialogPageDossaSearch::sortPropertyLabels(QList<QLabel *> &labels)
{
    const qsizetype n = labels.size();
    for (qsizetype pass = 0; pass < n; ++pass) {
        for (qsizetype i = 0; i + 1 < n; ++i) {
            QLabel *a = labels.at(i);
            QLabel *b = labels.at(i + 1);
            if (a && b && QString::localeAwareCompare(a->text(), b->text()) > 0)
                labels.swapItemsAt(i, i + 1);
        }
    }
    auto moveToEnd = [&labels](auto matches) {
        QList<QLabel *> moved;
        for (qsizetype i = 0; i < labels.size();) {
            if (labels.at(i) && matches(fieldIdOf(labels.at(i))))
                moved.append(labels.takeAt(i));
            else
                ++i;
        }
        labels.append(moved);
    };
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (labels.at(i) && fieldIdOf(labels.at(i)) == GenderField) {
            labels.move(i, 0);
            break;
        }
    }
    moveToEnd([](int fieldId) { return isFamilyStatus(fieldId); });
    moveToEnd([](int fieldId) { return fieldId == CountryField; });
}

QList<QLabel *> VSearchContactDialogPageDossaSearch::sortedPropertyLabels() const
{
    QList<QLabel *> labels = m_propertyWidgets.keys();
    // The hash has no order of its own: start from the order of creation, so that the layout
    // does not depend on addresses.
    std::stable_sort(labels.begin(), labels.end(), [this](QLabel *a, QLabel *b) {
        return children().indexOf(m_propertyWidgets.value(a))
            < children().indexOf(m_propertyWidgets.value(b));
    });
    sortPropertyLabels(labels);
    return labels;
}

QStringList VSearchContactDialogPageDossaSearch::keywords() const
{
    QStringList result;
    const QStringList pieces = m_keywordEdit->text().split(QLatin1Char(','));
    for (const QString &piece : pieces) {
        const QString term = piece.trimmed();
        if (!term.isEmpty())
            result.append(term);
    }
    return result;
}

void VSearchContactDialogPageDossaSearch::setKeywords(const QStringList &keywords)
{
    QStringList terms;
    for (const QString &keyword : keywords) {
        if (!keyword.isEmpty())
            terms.append(keyword);
    }
    const QString text = terms.join(QStringLiteral(", "));
    if (m_keywordEdit->text() != text)
        m_keywordEdit->setText(text);
}

void VSearchContactDialogPageDossaSearch::selectTagsForKeywords(const QStringList &keywords)
{
    auto *model = qobject_cast<VContactTagModel *>(m_tagView->model());
    QItemSelectionModel *selection = m_tagView->selectionModel();
    if (!model || !selection)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QString text = model->tagForIndex(index).text();
        if (text.isEmpty())
            continue;
        const bool wanted = keywords.contains(text, Qt::CaseSensitive);
        const bool selected = selection->isSelected(index);
        if (wanted && !selected)
            selection->select(index, QItemSelectionModel::Select);
        else if (!wanted && selected)
            selection->select(index, QItemSelectionModel::Deselect);
    }
}

QStringList VSearchContactDialogPageDossaSearch::selectedTagTexts() const
{
    auto *model = qobject_cast<VContactTagModel *>(m_tagView->model());
    QItemSelectionModel *selection = m_tagView->selectionModel();
    if (!model || !selection)
        return QStringList();
    QStringList texts;
    const QModelIndexList indexes = selection->selectedIndexes();
    for (const QModelIndex &index : indexes) {
        const QString text = model->tagForIndex(index).text();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

void VSearchContactDialogPageDossaSearch::slotOnKeywordEdited()
{
    if (m_keywordsUpdating)
        return;
    m_keywordsUpdating = true;
    selectTagsForKeywords(keywords());
    m_keywordsUpdating = false;
}

void VSearchContactDialogPageDossaSearch::slotOnTagSelectionChanged()
{
    if (m_keywordsUpdating)
        return;
    m_keywordsUpdating = true;
    QStringList terms = keywords();
    VSearchContactDialogDossa *dossa = VSearchContactDialogDossa::instance();
    VSearchContactDialogDossaCategory *category = dossa && m_categoryCombo->currentIndex() >= 0
        ? dossa->category(m_categoryCombo->currentData(Qt::UserRole).toInt())
        : nullptr;
    if (category) {
        const QStringList tagTexts = category->tags().keys();
        terms.removeIf([&tagTexts](const QString &term) {
            return tagTexts.contains(term, Qt::CaseInsensitive);
        });
    }
    const QStringList selected = selectedTagTexts();
    for (const QString &text : selected) {
        if (!terms.contains(text, Qt::CaseInsensitive))
            terms.append(text);
    }
    setKeywords(terms);
    m_keywordsUpdating = false;
}

void VSearchContactDialogPageDossaSearch::slotOnButtonsStateRefresh()
{
    bool filled = false;
    for (QWidget *editor : std::as_const(m_propertyWidgets)) {
        if (!editorText(editor).isEmpty()) {
            filled = true;
            break;
        }
    }
    if (!filled)
        filled = !m_keywordEdit->text().isEmpty();
    m_startSearchButton1->setEnabled(filled);

    QList<QWidget *> chain { m_categoryCombo };
    const QList<QLabel *> labels = sortedPropertyLabels();
    for (QLabel *label : labels)
        chain.append(m_propertyWidgets.value(label));
    chain << m_keywordEdit << m_onlyOnlineCheck << m_onlyPictureCheck << m_startSearchButton1
          << m_tagView << m_toggleButton;
    VorlynUtilitiesGui::widgetTabulate(chain);
}

void VSearchContactDialogPageDossaSearch::slotOnSearchButtonClicked()
{
    VSearchContactDialogDossa *dossa = VSearchContactDialogDossa::instance();
    if (!dossa || m_categoryCombo->currentIndex() < 0)
        return;
    VSearchContactDialogDossaCategory *category
        = dossa->category(m_categoryCombo->currentData(Qt::UserRole).toInt());
    if (!category)
        return;

    QMap<VSearchContactDialogDossaProperty *, QString> conditions;
    int ageFrom = -1;
    int ageTo = -1;
    for (QWidget *editor : std::as_const(m_propertyWidgets)) {
        const int fieldId = fieldIdOf(editor);
        VSearchContactDialogDossaProperty *property = category->property(fieldId);
        if (!property)
            continue;
        if (fieldId == AgeField) {
            auto *combo = qobject_cast<QComboBox *>(editor);
            if (combo && combo->currentIndex() > 0) {
                const int ageClass = combo->currentData().toInt();
                if (ageClass >= 0)
                    VExtendedProfileDefinition::ageRange(ageClass, &ageFrom, &ageTo);
            }
            continue;
        }
        const QString text = editorText(editor);
        if (!text.isEmpty())
            conditions.insert(property, text);
    }
    const QStringList terms = keywords();
    if (terms.isEmpty() && conditions.isEmpty() && ageFrom == -1 && ageFrom == ageTo)
        return;

    VSearchContactDialogDossaModelBase *model = category->startSearch(terms, conditions,
        m_onlyOnlineCheck->isChecked(), m_onlyPictureCheck->isChecked(), ageFrom, ageTo);
    if (!model)
        return;
    Q_EMIT signalOnSwitchToPage(QStringLiteral("vorlyn::VSearchContactDialogPageDossaResult"),
        searchDialogObjectToVariant(model));
}

void VSearchContactDialogPageDossaSearch::slotOnProfile(VSearchContactDialogProfileInfoBase *info)
{
    Q_EMIT signalOnSwitchToPage(QStringLiteral("vorlyn::VSearchContactDialogPageProfile"),
        searchDialogObjectToVariant(info));
}

void VSearchContactDialogPageDossaSearch::openPage(const QVariant &parameters)
{
    uint profileType = 1;
    QString searchText;
    bool searchImmediately = false;
    if (parameters.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap map = parameters.toMap();
        profileType = map.value(QStringLiteral("profiletype"), 1).toUInt();
        searchText = map.value(QStringLiteral("searchtext"), QString()).toString();
        searchImmediately = map.value(QStringLiteral("searchimmediately"), false).toBool();
        if (profileType == 0)
            profileType = 1;
    } else {
        bool ok = false;
        const qlonglong type = parameters.toLongLong(&ok);
        profileType = ok && type != 0 ? uint(type) : 1;
    }
    m_profileType = int(profileType);
    const int row = m_categoryCombo->findData(m_profileType, Qt::UserRole);
    if (row >= 0)
        m_categoryCombo->setCurrentIndex(row);
    if (!searchText.isEmpty())
        m_keywordEdit->setText(searchText);
    slotOnCategoryChanged();
    if (searchImmediately)
        slotOnSearchButtonClicked();
}

void VSearchContactDialogPageDossaSearch::retranslatePage()
{
    retranslateUi(this);
}

QVariant VSearchContactDialogPageDossaSearch::saveState()
{
    QVariantMap state;
    state.insert(QLatin1String(CategoryKey), VorlynUtilitiesGui::widgetSaveState(m_categoryCombo));
    state.insert(QLatin1String(KeywordKey), VorlynUtilitiesGui::widgetSaveState(m_keywordEdit));
    for (auto it = m_propertyWidgets.cbegin(); it != m_propertyWidgets.cend(); ++it) {
        const QString key = it.key() ? QLatin1String(PropertyKeyPrefix) + it.key()->text()
                                     : QString::fromLatin1(AgeKey);
        state.insert(key, VorlynUtilitiesGui::widgetSaveState(it.value()));
    }
    state.insert(QLatin1String(OnlineKey), VorlynUtilitiesGui::widgetSaveState(m_onlyOnlineCheck));
    state.insert(
        QLatin1String(PictureKey), VorlynUtilitiesGui::widgetSaveState(m_onlyPictureCheck));
    return state;
}

void VSearchContactDialogPageDossaSearch::restoreState(const QVariant &state)
{
    if (state.metaType().id() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = state.toMap();
    auto load = [&map](const QString &key, QWidget *widget) {
        if (map.contains(key))
            VorlynUtilitiesGui::widgetLoadState(widget, map.value(key));
    };
    load(QLatin1String(CategoryKey), m_categoryCombo);
    m_keywordsUpdating = true;
    load(QLatin1String(KeywordKey), m_keywordEdit);
    selectTagsForKeywords(keywords());
    m_keywordsUpdating = false;
    for (auto it = m_propertyWidgets.cbegin(); it != m_propertyWidgets.cend(); ++it) {
        const QString key = it.key() ? QLatin1String(PropertyKeyPrefix) + it.key()->text()
                                     : QString::fromLatin1(AgeKey);
        load(key, it.value());
    }
    load(QLatin1String(OnlineKey), m_onlyOnlineCheck);
    load(QLatin1String(PictureKey), m_onlyPictureCheck);
    slotOnButtonsStateRefresh();
}

void VSearchContactDialogPageDossaSearch::releaseState(const QVariant &) { }

void VSearchContactDialogPageDossaSearch::relayout()
{
    const int W = width();
    const int H = height();
    const int eh = m_keywordEdit->sizeHint().height();
    const int ch = m_onlyOnlineCheck->sizeHint().height();
    int lw = std::max(
        78, std::max(m_categoryLabel->sizeHint().width(), m_keywordLabel->sizeHint().width()));
    for (QLabel *label : m_propertyWidgets.keys()) {
        if (label)
            lw = std::max(lw, label->sizeHint().width());
    }
    const int cw = (W - 2 * lw - 68) / 2;

    VorlynUtilitiesGui::widgetVisible(
        { m_headerLabel2, m_headerLabel3, m_separatorLine2, m_toggleButton, m_startSearchButton2 },
        false);
    m_headerLabel1->setGeometry(23, 0, W - 146, 39);
    m_categoryLabel->setGeometry(23, 38, lw + 7, eh);
    m_categoryCombo->setGeometry(lw + 30, 38, cw, eh);
    m_categoryPicture->setGeometry(W - 170, 0, 146, eh + 46);

    const int y0 = eh + 46;
    int x = 23;
    int y = y0;
    bool rightColumn = false;
    QWidget *genderEditor = nullptr;
    QWidget *ageEditor = m_propertyWidgets.value(nullptr);
    const QList<QLabel *> labels = sortedPropertyLabels();
    for (QLabel *label : labels) {
        QWidget *editor = m_propertyWidgets.value(label);
        if (label && isFamilyStatus(fieldIdOf(label)) && !rightColumn) {
            rightColumn = true;
            x = cw + lw + 30;
            y = y0;
        }
        if (label) {
            label->setGeometry(x, y, lw + 7, eh);
            label->setAlignment((rightColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            label->show();
        }
        if (editor) {
            editor->setGeometry(x + (rightColumn ? lw + 14 : lw + 7), y, cw, eh);
            editor->show();
            if (fieldIdOf(editor) == GenderField)
                genderEditor = editor;
        }
        if (label)
            y += eh + 8;
    }
    if (ageEditor && genderEditor) {
        const QRect gender = genderEditor->geometry();
        const int right = gender.x() + gender.width();
        genderEditor->setGeometry(gender.x(), gender.y(), gender.width() - 100, gender.height());
        ageEditor->setGeometry(right - 95, gender.y(), 96, gender.height());
    }

    const int n = int(m_propertyWidgets.size());
    const int rows = (n - 1) / 2 + ((n - 1) % 2 != 0 ? 1 : 0);
    const int y1 = y0 + rows * (eh + 8);
    m_keywordLabel->setGeometry(23, y1 - eh - 8, lw + 7, eh);
    m_keywordEdit->setGeometry(lw + 30, y1 - eh - 8, cw, eh);
    m_keywordHintLabel->setGeometry(lw + 30, y1 - 8, W + lw - 2, eh + 16);

    const int yc = y1 + eh + 4;
    m_onlyOnlineCheck->setGeometry(lw + 30, yc, m_onlyOnlineCheck->sizeHint().width(), ch);
    m_onlyPictureCheck->setGeometry(lw + 30, yc + ch, m_onlyPictureCheck->sizeHint().width(), ch);
    m_startSearchButton1->setGeometry(cw + 2 * lw + 43, yc + (2 * ch - eh - 4) / 2, cw + 2, eh + 4);

    const int L = yc + 2 * ch + 5;
    int R = 116;
    if (m_noobsView) {
        const int P = m_noobsView->sizeHint().height();
        m_noobsView->setGeometry(17, H - P - 16, W - 17, P);
        R = P + 16;
    }
    m_headerLabel4->setGeometry(23, H - R - eh, W - 47, eh);

    const int V = H - R - eh - 10;
    const bool tagsFit = V - L - 10 >= eh;
    VorlynUtilitiesGui::widgetVisible({ m_separatorLine1, m_tagView }, tagsFit);
    if (tagsFit) {
        const int t = m_tagView->sizeHint().height();
        const int g = (H - t - R - L - 10) / 2;
        const int Ls = g > 0 ? L + g : L;
        m_separatorLine1->setGeometry(18, Ls, W - 37, 6);
        if (V - Ls - 10 > 0)
            m_tagView->setGeometry(23, Ls + 10, W - 47, V - Ls - 10);
    }
}

} // namespace vorlyn
