#include "gui/pages/deployments/VercelConnectFormView.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/Notice.h"
#include "gui/design/SideBySide.h"
#include "gui/design/StatusPill.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/WrapLayout.h"
#include "gui/design/keyboard/FocusFollower.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/pages/github/ConnectFormControls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace quillbrook {

namespace vercel_connect_form_view_detail {

// One loadable project: tick, name, folder pill and detail; the whole row ticks or unticks it.
// The name and the detail end in an ellipsis where the list is too narrow for them.
class ProjectRow : public PickerRow {
public:
    explicit ProjectRow(std::function<void()> toggle)
        : PickerRow(std::move(toggle), QAccessible::CheckBox),
          m_mark(new SymbolView("square", 11, Palette::secondary())),
          m_name(new ElidedLabel(QString(), ViewFonts::system(11, QFont::Medium), Palette::primary())),
          m_folder(new StatusPill("Folder", Tone::success)),
          m_detail(new ElidedLabel(QString(), ViewFonts::system(10), Palette::secondary())) {
        QHBoxLayout* layout = row();
        layout->addWidget(m_mark);
        layout->addWidget(m_name);
        layout->addWidget(m_folder);
        layout->addStretch(1);
        layout->addSpacing(4);
        layout->addWidget(m_detail);
    }
    void render(const VercelConnectFormPresenter::PickerRow& row) {
        m_mark->setName(row.ticked ? "checkmark.square.fill" : "square");
        m_mark->setColor(row.ticked ? Palette::accent() : Palette::secondary());
        m_name->setText(QString::fromStdString(row.name));
        m_folder->setVisible(row.folder);
        m_detail->setText(QString::fromStdString(row.detail));
        setAccessibleName(m_name->text());
        setHighlighted(row.ticked);
    }

private:
    SymbolView* m_mark;
    ElidedLabel* m_name;
    StatusPill* m_folder;
    ElidedLabel* m_detail;
};

// A ticked project the list does not hold: its label (ending in an ellipsis where the form is too
// narrow for it, so the remove button stays in the form) and a remove button.
class ManualRow : public QWidget {
public:
    // `remove` is called with the row's label.
    explicit ManualRow(std::function<void(const std::string&)> remove)
        : m_label(new ElidedLabel(QString(), ViewFonts::monospaced(11), Palette::primary())) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        layout->addWidget(new SymbolView("checkmark.square.fill", 11, Palette::accent()));
        // Takes the row's room, the remove button at its end.
        m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        layout->addWidget(m_label, 1);
        auto* button = new QPushButton;
        m_remove = button;
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleName(ViewText::localized("Remove"));
        button->setToolTip(ViewText::plainToolTip(ViewText::localized("Remove")));
        auto* mark = new SymbolView("xmark", 9, Palette::secondary());
        auto* inside = new QHBoxLayout(button);
        inside->setContentsMargins(2, 2, 2, 2);
        inside->addWidget(mark);
        button->setFixedSize(18, 18);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, this, [this, remove = std::move(remove)] {
            // The row goes with the call: its label is taken first.
            const std::string label = m_name;
            if (remove)
                remove(label);
        });
    }
    void render(const VercelConnectFormPresenter::ManualRow& row) {
        m_name = row.label;
        m_label->setText(QString::fromStdString(row.label));
        // One "Remove" per project: the name says which.
        AccessibleName::set(m_remove, ViewText::of(TextKey("Remove %@", {row.label})));
    }

    QPushButton* removeButton() const { return m_remove; }

private:
    std::string m_name;
    ElidedLabel* m_label;
    QPushButton* m_remove;
};

} // namespace vercel_connect_form_view_detail

VercelConnectFormView::VercelConnectFormView(Intents intents, QWidget* parent)
    : QWidget(parent), m_intents(std::move(intents)),
      m_token(new ValidatedField("Access token", "Vercel token", true)),
      m_load(ConnectFormControls::button("Load projects")), m_noticeSlot(new QVBoxLayout),
      m_picker(new QWidget),
      m_pickerHeader(new ThemedLabel(QString(), ViewFonts::system(10, QFont::Medium), Palette::secondary())),
      m_list(new QScrollArea), m_pickerRows(nullptr), m_manualRows(new QVBoxLayout),
      m_project(new ValidatedField("Add by ID or name", "prj_\u2026 or my-app", false)),
      m_team(new ValidatedField("Team ID \u00b7 team projects only", "team_\u2026", false)),
      m_add(ConnectFormControls::button("Add")),
      m_connect(ConnectFormControls::defaultButton("Verify and connect 1 project")),
      m_holdNote(ConnectFormControls::draftHoldNote()),
      m_explanation(new ThemedLabel(
          ViewText::localized(
              "Quillbrook only reads deployments, but Vercel tokens are not read-only: scope the token to "
              "the account or team that owns these projects. Nothing is saved until every selected "
              "project is readable."),
          ViewFonts::system(11), Palette::secondary())),
      m_checklist(new ChecklistView) {
    // "Load projects" goes under the token where the form is too narrow for both.
    auto* tokenRow = new SideBySide(m_token, m_load, false);

    auto* rows = new QWidget;
    m_pickerRows = new QVBoxLayout(rows);
    m_pickerRows->setContentsMargins(3, 3, 3, 3);
    m_pickerRows->setSpacing(1);
    m_pickerRows->addStretch(1);
    m_list->setWidget(rows);
    auto* pickerLayout = new QVBoxLayout(m_picker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->setSpacing(4);
    // Wraps where the form is narrow (the card beside the catalogue's list).
    m_pickerHeader->setWordWrap(true);
    pickerLayout->addWidget(m_pickerHeader);
    pickerLayout->addWidget(ConnectFormControls::listWell(m_list));

    m_manualRows->setContentsMargins(0, 0, 0, 0);
    m_manualRows->setSpacing(4);

    // The project and the team side by side; in the compact panel, and wherever the two labels do
    // not fit beside each other, the team goes under the project, "Add" beside it (under it where
    // even that is too wide).
    auto* entryRow = new SideBySide(m_project, new SideBySide(m_team, m_add, false), true);

    auto* connectRow = new WrapLayout(8);
    connectRow->addWidget(m_connect);
    connectRow->addWidget(ConnectFormControls::link("Create a token", [this] {
        if (m_intents.openTokenPage)
            m_intents.openTokenPage();
    }));

    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(tokenRow);
    left->addLayout(m_noticeSlot);
    left->addWidget(m_picker);
    left->addLayout(m_manualRows);
    left->addWidget(entryRow);
    left->addLayout(connectRow);
    left->addWidget(m_holdNote);
    left->addStretch(1);

    ConnectFormControls::placeVerification(this, left, m_explanation, m_checklist);

    const auto forward = [this](ValidatedField* field,
                                std::function<void(const std::string&)> Intents::*intent) {
        connect(field->editor(), &QLineEdit::textEdited, this, [this, intent](const QString& text) {
            if (m_intents.*intent)
                (m_intents.*intent)(text.toStdString());
        });
        connect(field->editor(), &QLineEdit::returnPressed, this, [this, field] {
            if (field != m_token)
                addOrPressDefault();
            else
                ConnectFormControls::returnInToken(m_connect, m_load, [this] { pressDefault(); });
        });
    };
    forward(m_token, &Intents::tokenEdited);
    forward(m_project, &Intents::projectEdited);
    forward(m_team, &Intents::teamEdited);
    m_loading = new ActionOutcome(m_load, [this] {
        if (m_intents.loadProjects)
            m_intents.loadProjects();
    });
    m_adding = new ActionOutcome(m_add, [this] {
        if (m_intents.add)
            m_intents.add();
    });
    connect(m_connect, &QPushButton::clicked, this, [this] {
        m_checklist->awaitOutcome();
        if (m_intents.connect)
            m_intents.connect();
    });
}

void VercelConnectFormView::pressDefault() {
    // Disabled, Connect says why: the problem shown under a field.
    if (m_connect->isEnabled())
        m_connect->click();
    else
        ValidatedField::tellRefusal({m_token, m_team, m_project});
}

void VercelConnectFormView::addOrPressDefault() {
    // A project typed here is what Return is for: it is added (or its problem stays under the
    // field), and never left out of a verification the same key would start.
    if (m_project->text().isEmpty()) {
        // The field is empty because the Return just before added its project: a Return pressed
        // twice in quick succession adds, and does not go on to verify.
        if (m_addedByReturn.isValid() && m_addedByReturn.elapsed() < QApplication::doubleClickInterval())
            return;
        pressDefault();
    } else if (m_add->isEnabled()) {
        m_add->click();
        m_addedByReturn.start();
    } else {
        ValidatedField::tellRefusal({m_project});
    }
}

template <typename Row, typename Make>
QWidget* VercelConnectFormView::keep(std::map<std::string, QWidget*>& rows, QVBoxLayout* layout,
                                     const std::vector<Row>& shown, Make make, QWidget* before,
                                     QWidget* fallback) {
    // Rows are kept by project identifier and updated in place.
    std::vector<QWidget*> order;
    for (int item = 0; item < layout->count(); ++item)
        if (QWidget* widget = layout->itemAt(item)->widget())
            order.push_back(widget);
    std::map<std::string, QWidget*> kept;
    QWidget* previous = before;
    for (std::size_t index = 0; index < shown.size(); ++index) {
        const Row& row = shown[index];
        auto found = rows.find(row.projectID);
        QWidget* widget = nullptr;
        if (found != rows.end()) {
            widget = found->second;
            rows.erase(found);
        } else {
            widget = make(row.projectID);
        }
        make.render(widget, row);
        if (layout->indexOf(widget) != static_cast<int>(index)) {
            layout->removeWidget(widget);
            layout->insertWidget(static_cast<int>(index), widget);
        }
        widget->show();
        kept[row.projectID] = widget;
    }
    for (auto& [id, widget] : rows) {
        // A row going with the keyboard inside it (its remove button pressed from the keyboard)
        // hands the keyboard to the next row that stays, else to `fallback`, rather than to none.
        const auto at = std::find(order.begin(), order.end(), widget);
        const auto next = std::find_if(at == order.end() ? at : at + 1, order.end(), [&](QWidget* row) {
            return std::any_of(kept.begin(), kept.end(),
                               [row](const auto& entry) { return entry.second == row; });
        });
        KeyboardHandOff::setVisible(widget, false, next != order.end() ? make.focusTarget(*next) : fallback);
        delete widget;
    }
    rows = std::move(kept);
    return previous;
}

void VercelConnectFormView::render(const VercelConnectFormPresenter::View& view, const Fields& fields) {
    namespace detail = vercel_connect_form_view_detail;
    m_token->setText(QString::fromStdString(fields.token));
    m_token->setProblem(view.tokenProblem ? std::optional<QString>(ViewText::of(*view.tokenProblem))
                                          : std::nullopt);
    m_load->setText(ViewText::of(view.loadTitle));
    const QString listNotice = view.listNotice ? ViewText::of(*view.listNotice) : QString();
    // While the list loads, the keyboard waits in the token's field rather than on the next button.
    m_loading->show(view.loadEnabled, m_token->editor(),
                    {view.listLoading, listNotice, ViewText::of(view.pickerHeader)});

    ConnectFormControls::showNotice(m_noticeSlot, m_listNotice,
                                    view.listNotice ? std::optional<QString>(listNotice) : std::nullopt);

    m_picker->setVisible(view.showPicker);
    m_pickerHeader->setText(ViewText::of(view.pickerHeader));
    struct PickerMaker {
        VercelConnectFormView* form;
        QWidget* operator()(const std::string& id) const {
            return new detail::ProjectRow([form = form, id] {
                if (form->m_intents.toggled)
                    form->m_intents.toggled(id);
            });
        }
        void render(QWidget* widget, const VercelConnectFormPresenter::PickerRow& row) const {
            static_cast<detail::ProjectRow*>(widget)->render(row);
        }
        QWidget* focusTarget(QWidget* widget) const { return widget; }
    };
    QWidget* lastPicked = keep(m_pickerByID, m_pickerRows, view.pickerRows, PickerMaker{this},
                               m_list->widget(), m_token->editor());
    struct ManualMaker {
        VercelConnectFormView* form;
        QWidget* operator()(const std::string& id) const {
            return new detail::ManualRow([form = form, id](const std::string& label) {
                VercelConnectFormView* const shown = form;
                if (shown->m_intents.toggled)
                    shown->m_intents.toggled(id);
                // Heard as an entry added is: the row itself is gone.
                ActionOutcome::tell(shown, ViewText::of(TextKey("Removed %@", {label})));
            });
        }
        void render(QWidget* widget, const VercelConnectFormPresenter::ManualRow& row) const {
            static_cast<detail::ManualRow*>(widget)->render(row);
        }
        // The next row's remove button takes the keyboard of a row removed.
        QWidget* focusTarget(QWidget* widget) const {
            return static_cast<detail::ManualRow*>(widget)->removeButton();
        }
    };
    keep(m_manualByID, m_manualRows, view.manualRows, ManualMaker{this}, lastPicked, m_project->editor());

    // What Add was pressed on, before the field shows what the model holds now.
    const QString entered = m_project->text();
    m_project->setText(QString::fromStdString(fields.project));
    m_team->setText(QString::fromStdString(fields.team));
    m_project->setProblem(view.projectProblem ? std::optional<QString>(ViewText::of(*view.projectProblem))
                                              : std::nullopt);
    m_team->setProblem(view.teamProblem ? std::optional<QString>(ViewText::of(*view.teamProblem))
                                        : std::nullopt);
    // An entry added empties the fields: the keyboard stays in the project's field for the next
    // one, and hears the entry ticked (else that it was ticked already, the fields kept).
    const bool added = fields.project.empty();
    // Return in the team field added the entry: the keyboard goes to the project's field for the
    // next one, as after Add, rather than staying below the row the entry pushed down.
    if (added && !entered.isEmpty() && m_team->editor()->window()->focusWidget() == m_team->editor())
        KeyboardHandOff::give(m_project->editor(), KeyboardHandOff::Brought::byKey);
    // The row the entry added pushed the project's field down: it shows again where the keyboard
    // waits in it.
    if (added && !entered.isEmpty() && m_project->editor()->window()->focusWidget() == m_project->editor())
        FocusFollower::showAgain(m_project->editor());
    m_adding->show(view.addEnabled, m_project->editor(),
                   {false,
                    added ? QString() : ViewText::of(TextKey("Already ticked: %@", {entered.toStdString()})),
                    ViewText::of(TextKey("Added %@", {entered.toStdString()}))});
    m_connect->setText(ViewText::of(view.connectTitle));
    m_holdNote->setVisible(fields.draftHoldNote);

    m_explanation->setVisible(!view.showChecklist);
    m_checklist->setVisible(view.showChecklist);
    m_checklist->setChecks(view.checks);
    ConnectFormControls::setVerifyEnabled(m_connect, view.connectEnabled, m_checklist, m_explanation);
}

QWidget* VercelConnectFormView::pickerRow(const std::string& projectID) const {
    const auto found = m_pickerByID.find(projectID);
    return found == m_pickerByID.end() ? nullptr : found->second;
}

QWidget* VercelConnectFormView::manualRow(const std::string& projectID) const {
    const auto found = m_manualByID.find(projectID);
    return found == m_manualByID.end() ? nullptr : found->second;
}

} // namespace quillbrook
