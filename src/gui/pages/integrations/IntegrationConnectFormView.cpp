#include "gui/pages/integrations/IntegrationConnectFormView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "core/state/ConnectedProvider.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/WrapLayout.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/pages/github/ConnectFormControls.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace quillbrook {

IntegrationConnectFormView::IntegrationConnectFormView(IntegrationKind kind, bool stacked, Intents intents,
                                                       QWidget* parent)
    : QWidget(parent), m_stacked(stacked), m_intents(std::move(intents)),
      m_help(new ThemedLabel(QString(), ViewFonts::system(11), Palette::secondary(), 1.0)),
      m_verify(new QPushButton),
      // In the accent, as every link of the connect forms; its title comes with each render.
      m_link(ConnectFormControls::link("",
                                       [this] {
                                           if (m_intents.openLink)
                                               m_intents.openLink(m_view.keyLink.url);
                                       })),
      m_disconnect(new QPushButton(ViewText::localized(QStringLiteral("Disconnect")))),
      m_fields(new QVBoxLayout), m_checklist(new ChecklistView),
      m_explanation(new ThemedLabel(
          ViewText::localized(QString::fromUtf8(IntegrationConnectFormPresenter::kExplanation)),
          ViewFonts::system(11), Palette::secondary(), 1.0)) {
    const IntegrationConnectFormPresenter::View initial =
        IntegrationConnectFormPresenter::present({kind, {}, {}, false, false, {}});
    m_help->setWordWrap(true);
    m_fields->setContentsMargins(0, 0, 0, 0);
    m_fields->setSpacing(static_cast<int>(Metrics::scaled(9)));
    m_fields->addWidget(m_help);
    if (initial.scopeField) {
        m_scope = new ValidatedField(QString::fromStdString(initial.scopeField->label.key),
                                     QString::fromStdString(initial.scopeField->placeholder.key), false);
        // The scope's rule is asked also while it is empty: a required project says so once the
        // user has edited the field or left it, never before anything is typed. Its room is kept,
        // so the key field below never moves under the pointer.
        m_scope->setProblemWhileEmpty(true);
        connect(m_scope, &ValidatedField::textChanged, this, [this](const QString& text) {
            if (m_intents.scopeEdited)
                m_intents.scopeEdited(text.toStdString());
        });
        m_fields->addWidget(m_scope);
    }
    m_key = new ValidatedField(QString::fromStdString(initial.keyField.label.key),
                               QString::fromStdString(initial.keyField.placeholder.key), true);
    // Read alone ("API key"), the field would not say whose key it takes: the guided setup shows
    // the provider only on its chip.
    AccessibleName::set(
        m_key->editor(),
        ViewText::of(TextKey("%1$@ for %2$@", {ViewText::of(initial.keyField.label).toStdString(),
                                               std::string(providerTitle(ConnectedProvider::of(kind)))})));
    connect(m_key, &ValidatedField::textChanged, this, [this](const QString& text) {
        if (m_intents.keyEdited)
            m_intents.keyEdited(text.toStdString());
    });
    m_fields->addWidget(m_key);

    // The buttons go one under the other where the form is too narrow for them side by side.
    auto* controls = new WrapLayout(static_cast<int>(Metrics::scaled(8)));
    m_verify->setDefault(true);
    connect(m_verify, &QPushButton::clicked, this, [this] {
        if (!m_view.verifyEnabled || !m_intents.verify)
            return;
        m_checklist->awaitOutcome();
        m_intents.verify();
    });
    connect(m_disconnect, &QPushButton::clicked, this, [this] {
        if (m_intents.disconnect)
            m_intents.disconnect();
    });
    // Return in a field presses the form's default button, as a dialog's would, while it is enabled;
    // else the problem that keeps it disabled is heard.
    for (ValidatedField* field : {m_scope, m_key})
        if (field != nullptr)
            connect(field->editor(), &QLineEdit::returnPressed, this, [this] {
                if (m_verify->isEnabled())
                    m_verify->click();
                else
                    ValidatedField::tellRefusal({m_scope, m_key});
            });
    controls->addWidget(m_verify);
    controls->addWidget(m_link);
    controls->addWidget(m_disconnect);
    m_fields->addLayout(controls);

    auto* verification = new QVBoxLayout;
    verification->setContentsMargins(0, 0, 0, 0);
    verification->setSpacing(static_cast<int>(Metrics::scaled(8)));
    verification->addWidget(new Eyebrow(QStringLiteral("Verification"), "checkmark.shield"));
    verification->addWidget(m_checklist);
    m_explanation->setWordWrap(true);
    verification->addWidget(m_explanation);
    verification->addStretch(1);

    m_layout = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_fieldsHost = new QWidget;
    m_fieldsHost->setLayout(m_fields);
    m_verificationHost = new QWidget;
    m_verificationHost->setLayout(verification);
    m_layout->addWidget(m_fieldsHost, 0, Qt::AlignTop);
    m_layout->addWidget(m_verificationHost, 0, Qt::AlignTop);
    placeVerification();
    render(initial);
}

bool IntegrationConnectFormView::besideFits() const {
    if (m_stacked || Metrics::isCompact())
        return false;
    const int needed =
        std::max(m_fieldsHost->minimumSizeHint().width(), WrapLayout::unwrappedWidth(*m_fields)) +
        static_cast<int>(Metrics::scaled(kBesideSpacing)) + static_cast<int>(Metrics::scaled(kColumnWidth));
    return width() >= needed;
}

void IntegrationConnectFormView::placeVerification() {
    const bool beside = besideFits();
    if (m_placed && beside == m_beside)
        return;
    m_placed = true;
    m_beside = beside;
    m_layout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setSpacing(static_cast<int>(Metrics::scaled(beside ? kBesideSpacing : kStackedSpacing)));
    m_layout->setStretchFactor(m_fieldsHost, beside ? 1 : 0);
    if (beside) {
        m_verificationHost->setFixedWidth(static_cast<int>(Metrics::scaled(kColumnWidth)));
    } else {
        m_verificationHost->setMinimumWidth(0);
        m_verificationHost->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    updateGeometry();
}

QSize IntegrationConnectFormView::minimumSizeHint() const {
    QSize hint = QWidget::minimumSizeHint();
    // The form never asks its host for the width of both columns side by side: it only goes
    // beside where its host already gives that width, so its least width is the stacked one.
    if (m_beside) {
        hint.setWidth(std::max(m_fieldsHost->minimumSizeHint().width(),
                               m_verificationHost->layout()->minimumSize().width()));
    }
    return hint;
}

void IntegrationConnectFormView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeVerification();
}

void IntegrationConnectFormView::render(const IntegrationConnectFormPresenter::View& view) {
    m_view = view;
    m_help->setText(ViewText::of(view.help));
    if (m_scope) {
        m_scope->setProblem(view.scopeField && view.scopeField->problem
                                ? std::optional<QString>(ViewText::of(*view.scopeField->problem))
                                : std::nullopt);
    }
    m_key->setProblem(view.keyField.problem ? std::optional<QString>(ViewText::of(*view.keyField.problem))
                                            : std::nullopt);
    m_verify->setText(ViewText::of(view.verifyTitle));
    m_link->setText(QStringLiteral("%1 ↗").arg(ViewText::of(view.keyLink.title)));
    m_link->setToolTip(ViewText::plainToolTip(QString::fromStdString(view.keyLink.host)));
    // "Disconnect" goes with the connection: the keyboard on it goes to the form's first control,
    // not down Qt's Tab chain as it hides (past the form, where the form itself is hidden).
    const FocusMemory disconnectFocus = view.showsDisconnect ? FocusMemory() : FocusMemory::of(m_disconnect);
    if (disconnectFocus.held())
        m_disconnect->clearFocus();
    m_disconnect->setVisible(view.showsDisconnect);
    KeyboardHandOff::into(disconnectFocus, this);
    m_checklist->setVisible(view.checks.has_value());
    if (view.checks)
        m_checklist->setChecks(*view.checks);
    m_explanation->setVisible(!view.checks.has_value());
    // Pressed from the keyboard, the keyboard waits for the outcome in the verification column.
    KeyboardHandOff::setEnabled(m_verify, view.verifyEnabled,
                                view.checks ? static_cast<QWidget*>(m_checklist) : m_explanation);
    ConnectFormControls::showDisconnecting(m_disconnect, view.disconnecting);
}

void IntegrationConnectFormView::setTyped(const std::string& key, const std::string& scope) {
    const QString keyText = QString::fromStdString(key);
    if (m_key->text() != keyText) {
        const QSignalBlocker block(m_key);
        m_key->setText(keyText);
    }
    if (m_scope) {
        const QString scopeText = QString::fromStdString(scope);
        if (m_scope->text() != scopeText) {
            const QSignalBlocker block(m_scope);
            m_scope->setText(scopeText);
        }
    }
}

void IntegrationConnectFormView::setFootnote(QWidget* note) {
    if (m_footnote)
        m_footnote->deleteLater();
    m_footnote = note;
    if (note)
        m_fields->addWidget(note);
}

} // namespace quillbrook
