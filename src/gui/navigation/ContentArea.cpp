#include "gui/navigation/ContentArea.h"

#include "app/design/Palette.h"
#include "app/model/ModelFacets.h"
#include "core/base/OneOf.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/ReadingOrder.h"

#include <QApplication>
#include <QVBoxLayout>

namespace quillbrook {

ContentArea::ContentArea(AppModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_facets(model.facets()), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    connect(&m_model, &AppModel::published, this, &ContentArea::onPublished);
    connect(&m_facets.settings, &SettingsFacet::settingChanged, this, &ContentArea::onSettingChanged);
    build(ContentPage::of(m_facets));
}

ContentArea::~ContentArea() {
    disconnect(&m_model, nullptr, this, nullptr);
    disconnect(&m_facets.settings, nullptr, this, nullptr);
    if (m_page) {
        m_layout->removeWidget(m_page);
        delete m_page;
        m_page = nullptr;
        m_placeholder = nullptr;
    }
}

void ContentArea::setPageFactory(PageFactory factory) {
    m_factory = std::move(factory);
    // The collapsed panel pays for no page: it is built when the area is first shown.
    if (isVisible()) {
        build(ContentPage::of(m_facets));
    } else {
        m_stale = true;
        m_factoryChanged = true;
    }
}

bool ContentArea::showsPlaceholder() const {
    return m_placeholder != nullptr && m_page == static_cast<QWidget*>(m_placeholder);
}

QString ContentArea::placeholderText() const {
    return ViewText::localized(
        QString::fromStdString(m_facets.navigation.title(m_facets.navigation.selectedTab())));
}

void ContentArea::onPublished(AppModel::Field field) {
    if (!isOneOf(field, {AppModel::Field::section, AppModel::Field::toolTab,
                         AppModel::Field::settingsPaneRequest, AppModel::Field::workspace}))
        return;
    if (isVisible())
        follow();
    else
        m_stale = true; // hidden pages are neither built nor laid out
}

void ContentArea::onSettingChanged(SettingField field) {
    // Only what changes how every page looks; the page follows its own settings, and building it
    // again under a control being used (a slider being dragged) would destroy the control.
    if (!isOneOf(field, {SettingField::language, SettingField::panelSize, SettingField::accentColor}))
        return;
    if (isVisible())
        followLater();
    else
        m_stale = true;
}

void ContentArea::showEvent(QShowEvent* event) {
    if (m_stale)
        follow();
    QWidget::showEvent(event);
}

void ContentArea::followLater() {
    if (m_followQueued)
        return;
    m_followQueued = true;
    // The look is chosen with the keyboard on a control of the page (a picker's arrow moves it
    // there): until the page built for the new look has the keyboard, its way is not heard.
    auto hold = std::make_shared<FocusEventHold>();
    QMetaObject::invokeMethod(
        this,
        [this, hold] {
            m_followQueued = false;
            if (isVisible())
                follow();
            else
                m_stale = true;
        },
        Qt::QueuedConnection);
}

void ContentArea::follow() {
    m_stale = false;
    const ContentPage page = ContentPage::of(m_facets);
    if (m_factoryChanged || !page.sameIdentity(m_shown) || ViewLook::current() != m_look) {
        m_factoryChanged = false;
        build(page);
        return;
    }
    m_shown.section = page.section;
    m_shown.settingsPane = page.settingsPane;
    if (showsPlaceholder())
        m_placeholder->setText(placeholderText());
}

void ContentArea::build(const ContentPage& page) {
    // The keyboard stays in the page: on the same control when the same page is built again for a
    // new look, on the new page's first control when another page takes its place.
    const bool samePage = m_page != nullptr && page.sameIdentity(m_shown);
    const bool otherProject = m_page != nullptr && page.project != m_shown.project;
    // The same page made for another project (an import or a new project made it active) shows the
    // control that acted in the same place.
    const bool sameKind =
        m_page != nullptr && page.kind == m_shown.kind && page.integration == m_shown.integration;
    const FocusMemory focus = FocusMemory::ofPageGoing(m_page);
    // The keyboard leaves the old page and lands in the new one, perhaps on the next pass of the
    // event loop: a screen reader hears only where it lands.
    auto hold = std::make_shared<FocusEventHold>();
    // Hidden with the keyboard, the page going would pass it down the Tab order, through its own
    // controls on their way out: it waits for the new page instead.
    if (focus.held())
        if (QWidget* focused = window()->focusWidget())
            focused->clearFocus();
    if (m_page) {
        m_layout->removeWidget(m_page);
        delete m_page;
        m_page = nullptr;
        m_placeholder = nullptr;
    }
    m_shown = page;
    m_look = ViewLook::current();
    ++m_built;
    if (m_factory)
        m_page = m_factory(page);
    if (!m_page) {
        // Plain text: a tab's title is never read as markup.
        m_placeholder = new ThemedLabel(placeholderText(), ViewFonts::system(13), Palette::secondary());
        m_placeholder->setAlignment(Qt::AlignCenter);
        m_page = m_placeholder;
    }
    m_layout->addWidget(m_page);
    // A widget added to a shown parent would only appear after the next pass of the event loop;
    // the page must be there in the very frame that shows it.
    m_page->show();
    // Every page's Tab order follows what it draws, after each of its renders.
    ReadingOrder::keep(m_page);
    ReadingOrder::apply(m_page);
    // The keyboard was in a page that another project's page replaced (the active project was
    // removed from inside it): nothing the keyboard lands on says which project is active now.
    // A project chosen in the switcher says so there; an outcome that made it active (an import)
    // names it, and is said as one with this.
    if (otherProject && focus.held())
        ActionOutcome::tell(
            m_page, ViewText::of(TextKey("Active project: %@", {m_facets.projects.selectedProject().name})));
    Q_EMIT pageBuilt(m_page);
    // A page that gave the keyboard to a control of its own as it showed keeps it there.
    const QWidget* placed = QApplication::focusWidget();
    if (placed == nullptr || !m_page->isAncestorOf(placed)) {
        // The keyboard stays on the control that acted where the new page has it (an import made
        // another project active); a page made for what the user asked for takes it on its declared
        // entry where the control that acted is gone with the old page (a removal's Confirm).
        if (samePage ||
            (sameKind && (!FocusMemory::declaresEntry(m_page) || focus.samePlaceIn(m_page) != nullptr)))
            KeyboardHandOff::backTo(focus, m_page);
        else
            KeyboardHandOff::into(focus, m_page);
    }
    FocusEventHold::endAfterQueued(std::move(hold));
}

} // namespace quillbrook
