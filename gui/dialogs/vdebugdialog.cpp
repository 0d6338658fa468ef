#include "vdebugdialog.h"

#include "vdebugmessagemodel.h"
#include "vdebugmessageview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

VDebugDialog::VDebugDialog(QWidget *parent)
    : QDialog(parent)
    , m_moduleBox(nullptr)
    , m_messageView(nullptr)
{
    vorlyn::VDebugMessageModel *debugModel = vorlyn::VDebugMessageModel::instance();
    debugModel->setModelFunctionalityEnabled(true);

    setWindowTitle(QStringLiteral("Debug Message Viewer"));
    setMinimumWidth(800);

    auto *layout = new QVBoxLayout;
    layout->setSpacing(2);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(4);
    layout->addLayout(bar);

    auto *filterEdit = new QLineEdit(this);
    bar->addWidget(filterEdit);

    m_moduleBox = new QComboBox(this);
    m_moduleBox->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_moduleBox->setMinimumWidth(100);
    m_moduleBox->addItem(QStringLiteral("all"));
    m_moduleBox->addItems(debugModel->moduleList());
    m_moduleBox->setCurrentIndex(m_moduleBox->count() - 1);
    bar->addWidget(m_moduleBox);

    const struct
    {
        const char *text;
        void (VDebugDialog::*slot)(bool);
    } switches[] = {
        { "time", &VDebugDialog::hideTimeColumn },
        { "type", &VDebugDialog::hideTypeColumn },
        { "module", &VDebugDialog::hideModuleColumn },
        { "file", &VDebugDialog::hideFileColumn },
        { "line", &VDebugDialog::hideLineColumn },
    };
    QList<QCheckBox *> checkBoxes;
    for (const auto &entry : switches) {
        auto *box = new QCheckBox(QLatin1String(entry.text), this);
        box->setChecked(true);
        bar->addWidget(box);
        checkBoxes.append(box);
    }

    m_messageView = new VDebugMessageView(this);
    m_messageView->setModuleFiler(m_moduleBox->currentText());
    layout->addWidget(m_messageView);

    setLayout(layout);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *textFilter = static_cast<QSortFilterProxyModel *>(m_messageView->model());
    connect(filterEdit, &QLineEdit::textChanged, textFilter,
        &QSortFilterProxyModel::setFilterFixedString);
    connect(debugModel, &vorlyn::VDebugMessageModel::moduleAdded, this, &VDebugDialog::addItem);
    connect(m_moduleBox, &QComboBox::currentTextChanged, m_messageView,
        &VDebugMessageView::setModuleFiler);
    for (int i = 0; i < checkBoxes.size(); ++i)
        connect(checkBoxes.at(i), &QCheckBox::toggled, this, switches[i].slot);

    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
}

VDebugDialog::~VDebugDialog() = default;

void VDebugDialog::addItem(const QString &module)
{
    // Appended, not sorted in: the insert policy only governs what the user types.
    m_moduleBox->insertItem(m_moduleBox->count(), module);
}

void VDebugDialog::showColumn(int column, bool show)
{
    if (show)
        m_messageView->horizontalHeader()->showSection(column);
    else
        m_messageView->horizontalHeader()->hideSection(column);
}

void VDebugDialog::hideTimeColumn(bool show)
{
    showColumn(1, show);
}
void VDebugDialog::hideTypeColumn(bool show)
{
    showColumn(2, show);
}
void VDebugDialog::hideModuleColumn(bool show)
{
    showColumn(3, show);
}
void VDebugDialog::hideFileColumn(bool show)
{
    showColumn(4, show);
}
void VDebugDialog::hideLineColumn(bool show)
{
    showColumn(5, show);
}
