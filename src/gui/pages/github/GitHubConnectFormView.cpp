#include "gui/pages/github/GitHubConnectFormView.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/Card.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/FieldWell.h"
#include "gui/design/Notice.h"
#include "gui/design/SideBySide.h"
#include "gui/design/StatusPill.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/WrapLayout.h"
#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/InView.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/pages/github/ConnectFormControls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace quillbrook {

namespace github_connect_form_view_detail {

// One repository of the picker: a radio mark, the full name (shortened with an ellipsis where the
// list is narrow), the folder pill and the visibility mark; the whole row picks it.
class RepositoryRow : public PickerRow {
public:
    RepositoryRow(const std::string& shownName, std::function<void()> pick)
        : PickerRow(std::move(pick), QAccessible::RadioButton),
          m_mark(new SymbolView("circle", 10, Palette::secondary())),
          m_folder(new StatusPill("Folder", Tone::success)),
          m_visibility(new SymbolView("globe", 9, Palette::secondary())) {
        QHBoxLayout* layout = row();
        auto* name =
            new ElidedLabel(QString::fromStdString(shownName), ViewFonts::monospaced(11), Palette::primary());
        name->setElideMode(Qt::ElideMiddle);
        // Takes the row's room, the pill and the mark after it.
        name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        layout->addWidget(m_mark);
        layout->addWidget(name, 1);
        layout->addWidget(m_folder);
        layout->addSpacing(4);
        layout->addWidget(m_visibility);
        setAccessibleName(name->text());
    }

    void render(const GitHubConnectFormPresenter::Row& row) {
        m_mark->setName(row.selected ? "largecircle.fill.circle" : "circle");
        m_mark->setColor(row.selected ? Palette::accent() : Palette::secondary());
        m_folder->setVisible(row.folder);
        m_visibility->setName(row.isPrivate ? "lock.fill" : "globe");
        setHighlighted(row.selected);
    }
    bool selected() const { return isHighlighted(); }

private:
    SymbolView* m_mark;
    StatusPill* m_folder;
    SymbolView* m_visibility;
};

} // namespace github_connect_form_view_detail

GitHubConnectFormView::GitHubConnectFormView(Intents intents, QWidget* parent)
    : QWidget(parent), m_intents(std::move(intents)),
      m_token(new ValidatedField("Fine-grained token \u00b7 optional for public repositories",
                                 "github_pat_\u2026", true)),
      m_load(ConnectFormControls::button("Load repositories")), m_noticeSlot(new QVBoxLayout),
      m_createNoticeSlot(new QVBoxLayout), m_picker(new QWidget),
      m_pickerHeader(new ThemedLabel(QString(), ViewFonts::system(10, QFont::Medium), Palette::secondary())),
      m_filter(new QLineEdit), m_list(new QScrollArea), m_rowsLayout(nullptr),
      m_repository(new ValidatedField("Repository", "owner/repository", false)), m_detected(new QWidget),
      m_connect(ConnectFormControls::defaultButton("Verify and connect")),
      m_creatorToggle(ConnectFormControls::borderless("New repository\u2026")),
      m_holdNote(ConnectFormControls::draftHoldNote()), m_creator(new Card(9)),
      m_newName(new ValidatedField("New repository name", "my-saas", false)),
      m_private(new QRadioButton(ViewText::localized("Private"))),
      m_public(new QRadioButton(ViewText::localized("Public"))),
      m_create(ConnectFormControls::button("Create repository")),
      m_creatorNote(new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary())),
      m_created(new QWidget),
      m_createdText(new ThemedLabel(QString(), ViewFonts::system(10), Palette::success())),
      m_explanation(
          new ThemedLabel(ViewText::localized("Private repositories need read-only access to Metadata, Pull "
                                              "requests and Actions. Nothing is saved until GitHub "
                                              "confirms the repository is readable."),
                          ViewFonts::system(11), Palette::secondary())),
      m_checklist(new ChecklistView) {
    // Key row: "Load repositories" goes under the field where the form is too narrow for both.
    auto* keyRow = new SideBySide(m_token, m_load, false);

    // Picker: header with the filter, then the list.
    m_filter->setPlaceholderText(ViewText::localized("Filter"));
    m_filter->setAccessibleName(ViewText::localized("Filter repositories"));
    m_filter->setFont(ViewFonts::system(11));
    m_filter->setFrame(false);
    auto* filterWell = new FieldWell(m_filter);
    filterWell->setFixedWidth(130);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    // Wraps where the form is narrow, beside the filter.
    m_pickerHeader->setWordWrap(true);
    header->addWidget(m_pickerHeader, 1);
    header->addWidget(filterWell);
    auto* rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(3, 3, 3, 3);
    m_rowsLayout->setSpacing(1);
    m_rowsLayout->addStretch(1);
    m_list->setWidget(rows);
    rows->setAutoFillBackground(false);
    auto* pickerLayout = new QVBoxLayout(m_picker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->setSpacing(4);
    pickerLayout->addLayout(header);
    pickerLayout->addWidget(ConnectFormControls::listWell(m_list));

    auto* detected = new QHBoxLayout(m_detected);
    detected->setContentsMargins(0, 0, 0, 0);
    detected->setSpacing(4);
    detected->addWidget(new SymbolView("folder.badge.gearshape", 10, Palette::success()));
    detected->addWidget(new ThemedLabel(ViewText::localized("Detected from the project folder"),
                                        ViewFonts::system(10), Palette::success()));
    detected->addStretch(1);

    auto* actions = new WrapLayout(8);
    actions->addWidget(m_connect);
    actions->addWidget(ConnectFormControls::link("Create a token", [this] {
        if (m_intents.openTokenPage)
            m_intents.openTokenPage();
    }));
    actions->addWidget(m_creatorToggle);

    // New-repository panel.
    m_public->setFont(ViewFonts::system(11));
    m_private->setFont(ViewFonts::system(11));
    auto* visibility = new QWidget;
    // A group named by what it sets, so each choice is heard with it.
    AccessibleControl::markPart(visibility, QAccessible::Grouping);
    visibility->setAccessibleName(ViewText::localized(QStringLiteral("Visibility")));
    auto* choices = new QHBoxLayout(visibility);
    choices->setContentsMargins(0, 0, 0, 0);
    choices->setSpacing(4);
    choices->addWidget(m_private);
    choices->addWidget(m_public);
    choices->addStretch(1);
    // The name, the visibility and "Create repository" side by side where the panel holds them;
    // in the compact panel, and wherever they do not fit, the visibility and the button go under
    // the name (the button under the visibility where even that is too wide).
    auto* creatorRow = new SideBySide(m_newName, new SideBySide(visibility, m_create, false), true);
    m_creatorNote->setWordWrap(true);
    auto* creatorLayout = static_cast<Card*>(m_creator)->contentLayout();
    creatorLayout->setSpacing(7);
    creatorLayout->addWidget(creatorRow);
    creatorLayout->addLayout(m_createNoticeSlot);
    creatorLayout->addWidget(m_creatorNote);

    auto* created = new QHBoxLayout(m_created);
    created->setContentsMargins(0, 0, 0, 0);
    created->setSpacing(4);
    created->addWidget(new SymbolView("checkmark.circle.fill", 10, Palette::success()));
    m_createdText->setWordWrap(true);
    created->addWidget(m_createdText, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(keyRow);
    left->addLayout(m_noticeSlot);
    left->addWidget(m_picker);
    left->addWidget(m_repository);
    left->addWidget(m_detected);
    left->addLayout(actions);
    left->addWidget(m_holdNote);
    left->addWidget(m_creator);
    left->addWidget(m_created);
    left->addStretch(1);

    ConnectFormControls::placeVerification(this, left, m_explanation, m_checklist);

    // Only the user's own edits become drafts: a text set by `render` is no edit.
    connect(m_token->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_intents.tokenEdited)
            m_intents.tokenEdited(text.toStdString());
    });
    connect(m_repository->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_intents.repositoryEdited)
            m_intents.repositoryEdited(text.toStdString());
    });
    connect(m_filter, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_intents.queryEdited)
            m_intents.queryEdited(text.toStdString());
    });
    connect(m_newName->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_intents.newNameEdited)
            m_intents.newNameEdited(text.toStdString());
    });
    connect(m_token->editor(), &QLineEdit::returnPressed, this,
            [this] { ConnectFormControls::returnInToken(m_connect, m_load, [this] { pressDefault(); }); });
    connect(m_repository->editor(), &QLineEdit::returnPressed, this, [this] { pressDefault(); });
    // Return in the new repository's name is "Create repository", or says what keeps it off.
    connect(m_newName->editor(), &QLineEdit::returnPressed, this, [this] {
        if (m_create->isEnabled())
            m_create->click();
        else
            ValidatedField::tellRefusal({m_newName, m_token});
    });
    m_loading = new ActionOutcome(m_load, [this] {
        if (m_intents.loadRepositories)
            m_intents.loadRepositories();
    });
    connect(m_connect, &QPushButton::clicked, this, [this] {
        m_checklist->awaitOutcome();
        if (m_intents.connect)
            m_intents.connect();
    });
    connect(m_creatorToggle, &QPushButton::clicked, this, [this] {
        if (m_intents.toggleCreator)
            m_intents.toggleCreator();
    });
    m_creator->installEventFilter(this);
    m_creating = new ActionOutcome(m_create, [this] {
        if (m_intents.createRepository)
            m_intents.createRepository();
    });
    connect(m_private, &QRadioButton::clicked, this, [this] {
        if (m_intents.newPrivateChosen)
            m_intents.newPrivateChosen(true);
    });
    connect(m_public, &QRadioButton::clicked, this, [this] {
        if (m_intents.newPrivateChosen)
            m_intents.newPrivateChosen(false);
    });
}

bool GitHubConnectFormView::eventFilter(QObject* watched, QEvent* event) {
    // Esc from a control in the open "New repository" panel (the key comes up from it) is the
    // panel's: it folds away as "Cancel new repository" folds it, and the keyboard goes to that
    // button, where Return opens it again.
    const bool escape = (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
                        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
    if (watched != m_creator || !escape || !m_creator->isVisible() || m_intents.toggleCreator == nullptr)
        return QWidget::eventFilter(watched, event);
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        // Heard once, on the button with the name it has once the panel folded (the form renders
        // it on a later pass).
        auto hold = std::make_shared<FocusEventHold>();
        KeyboardHandOff::give(m_creatorToggle, KeyboardHandOff::Brought::byKey);
        m_intents.toggleCreator();
        FocusEventHold::endAfterQueued(std::move(hold));
    }
    return true;
}

void GitHubConnectFormView::pressDefault() {
    // Disabled, Connect says why: the problem shown under a field.
    if (m_connect->isEnabled())
        m_connect->click();
    else
        ValidatedField::tellRefusal({m_token, m_repository});
}

void GitHubConnectFormView::render(const GitHubConnectFormPresenter::View& view, const Fields& fields) {
    m_token->setText(QString::fromStdString(fields.token));
    m_token->setProblem(view.tokenProblem ? std::optional<QString>(ViewText::of(*view.tokenProblem))
                                          : std::nullopt);
    m_load->setText(ViewText::of(view.loadTitle));
    const QString listNotice = view.listNotice ? ViewText::of(*view.listNotice) : QString();
    // While the list loads, the keyboard waits in the token's field rather than on the next button.
    m_loading->show(view.loadEnabled, m_token->editor(),
                    {view.listLoading, listNotice, ViewText::of(view.pickerHeader)});

    // A creation's failure lands in the list's notice; it shows under "Create repository", where
    // the user is, for as long as the notice says it and the panel is open.
    if (m_creating->awaiting() && !view.creating && view.listNotice)
        m_createFailure = listNotice;
    if (!view.listNotice || listNotice != m_createFailure || view.creating || !view.creatorOpen)
        m_createFailure.reset();
    ConnectFormControls::showNotice(m_noticeSlot, m_listNotice,
                                    view.listNotice && !m_createFailure ? std::optional<QString>(listNotice)
                                                                        : std::nullopt);
    const bool newFailure =
        m_createFailure &&
        (m_createNotice == nullptr || m_createNotice->property("shownText").toString() != *m_createFailure);
    ConnectFormControls::showNotice(m_createNoticeSlot, m_createNotice, m_createFailure);
    if (newFailure)
        InView::reveal(m_createNotice);

    m_picker->setVisible(view.showPicker);
    m_pickerHeader->setText(ViewText::of(view.pickerHeader));
    if (m_filter->text().toStdString() != fields.query)
        m_filter->setText(QString::fromStdString(fields.query));
    renderRows(view.rows);

    m_repository->setText(QString::fromStdString(fields.repository));
    m_repository->setProblem(view.repositoryProblem
                                 ? std::optional<QString>(ViewText::of(*view.repositoryProblem))
                                 : std::nullopt);
    m_detected->setVisible(view.detectedLabel);
    m_connect->setText(ViewText::of(view.connectTitle));
    m_creatorToggle->setText(ViewText::of(view.creatorToggle));
    m_holdNote->setVisible(fields.draftHoldNote);

    // A creation that succeeded closes the panel: the keyboard in it goes to the repository
    // field, which now holds the repository made.
    if (!view.creatorOpen && m_creator->isVisible()) {
        const QWidget* focused = window()->focusWidget();
        if (focused != nullptr && m_creator->isAncestorOf(focused) && m_repository->isVisible())
            m_repository->editor()->setFocus(Qt::OtherFocusReason);
    }
    m_creator->setVisible(view.creatorOpen);
    m_newName->setText(QString::fromStdString(fields.newName));
    m_newName->setProblem(view.newNameProblem ? std::optional<QString>(ViewText::of(*view.newNameProblem))
                                              : std::nullopt);
    m_private->setChecked(fields.newPrivate);
    m_public->setChecked(!fields.newPrivate);
    m_create->setText(ViewText::of(view.createTitle));
    // While the repository is made, the keyboard waits in its name's field; the creation's failure
    // shows in the list's notice, its success under the panel.
    m_creating->show(
        view.createEnabled, m_newName->editor(),
        {view.creating, listNotice, view.createdLabel ? ViewText::of(*view.createdLabel) : QString()});
    m_creatorNote->setText(ViewText::of(view.creatorNote));
    m_creatorNote->setColor(view.creatorNoteWarns ? Palette::warning() : Palette::secondary());
    m_created->setVisible(view.createdLabel.has_value());
    if (view.createdLabel)
        m_createdText->setText(ViewText::of(*view.createdLabel));

    m_explanation->setVisible(!view.showChecklist);
    m_checklist->setVisible(view.showChecklist);
    m_checklist->setChecks(view.checks);
    ConnectFormControls::setVerifyEnabled(m_connect, view.connectEnabled, m_checklist, m_explanation);
}

void GitHubConnectFormView::renderRows(const std::vector<GitHubConnectFormPresenter::Row>& rows) {
    using github_connect_form_view_detail::RepositoryRow;
    // Rows are kept by full name: a new list or filter updates them in place and adds or removes
    // only what changed, so the list keeps its scroll position.
    std::map<std::string, QWidget*> kept;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const GitHubConnectFormPresenter::Row& row = rows[index];
        auto found = m_rows.find(row.fullName);
        RepositoryRow* widget = nullptr;
        if (found != m_rows.end()) {
            widget = static_cast<RepositoryRow*>(found->second);
            m_rows.erase(found);
        } else {
            widget = new RepositoryRow(row.shown, [this, name = row.fullName] {
                if (m_intents.repositoryPicked)
                    m_intents.repositoryPicked(name);
            });
        }
        widget->render(row);
        if (m_rowsLayout->indexOf(widget) != static_cast<int>(index)) {
            m_rowsLayout->removeWidget(widget);
            m_rowsLayout->insertWidget(static_cast<int>(index), widget);
        }
        widget->show();
        kept[row.fullName] = widget;
    }
    for (auto& [name, widget] : m_rows)
        delete widget;
    m_rows = std::move(kept);
}

std::vector<QWidget*> GitHubConnectFormView::pickerRows() const {
    std::vector<QWidget*> result;
    for (int index = 0; index < m_rowsLayout->count(); ++index)
        if (QWidget* widget = m_rowsLayout->itemAt(index)->widget())
            result.push_back(widget);
    return result;
}

QWidget* GitHubConnectFormView::pickerRow(const std::string& fullName) const {
    const auto found = m_rows.find(fullName);
    return found == m_rows.end() ? nullptr : found->second;
}

} // namespace quillbrook
